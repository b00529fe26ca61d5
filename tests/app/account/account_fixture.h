#pragma once

// The account pages over the page-test base: form bodies as the service receives them, and the
// overlay's messages.

#include "page_test.h"

#include <QUrlQuery>

#include <string>
#include <utility>
#include <vector>

namespace account_test {

using namespace page_test;
using ui::test::byHint;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

// The fields of a form body in the order they were sent, decoded.
inline std::vector<std::pair<std::string, std::string>> formFields(const Request& request) {
    std::vector<std::pair<std::string, std::string>> fields;
    const QUrlQuery form(QString::fromUtf8(request.body).replace('+', ' '));
    for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded))
        fields.emplace_back(key.toStdString(), value.toStdString());
    return fields;
}

inline std::vector<std::string> formKeys(const Request& request) {
    std::vector<std::string> keys;
    for (const auto& field : formFields(request)) keys.push_back(field.first);
    return keys;
}

inline std::string formValue(const Request& request, const std::string& key) {
    for (const auto& [k, v] : formFields(request))
        if (k == key) return v;
    return "<absent>";
}

class AccountTest : public PageTest {
  protected:
    std::vector<std::string> overlayTexts(Overlay::Kind kind) const { return tester->overlay().texts(kind); }

    // Settles until `done` holds (or the wait gives up).
    template <typename F>
    bool settleUntil(F done) {
        return testing_support::waitUntil([&] {
            tester->settle();
            return done();
        });
    }

    bool loadingShows() const {
        return tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading;
    }
};

}  // namespace account_test
