#pragma once

// Typed outcomes: a service operation's reply read into its record type, or the kind of failure.
//
//   const kit::Outcome<notices::NoticeList> news =
//       co_await ctx.whileOpen(kit::fetch<notices::NoticeList>(VudoZavServices::newsList(token, 1, 6)));
//   if (!news) ctx.showError(kFailed[news.failure()]);
//   else for (const auto& notice : kit::listOf(news->data)) ...
//
// The record is read by its field table (models/json_record.h); a reply that cannot be read into it
// is the failure `unreadable`, never an exception. A page maps the kinds to its own texts in one
// `FailureTexts` table.

#include "common/result_models/result.h"
#include "models/json_record.h"
#include "models/users/user_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kit {

using Failure = FailureKind;

// A body that is read as plain JSON, or not read at all (callers that test only the success).
using Body = models::Json;

// Whether the body's own "code" member decides the call's success, as each caller's rule says: not
// looked at; strictly, where only the number 200 is a success; or leniently, where a body without
// "code" is taken as done too and any other "code" is a refusal.
enum class Code { unchecked, must200, absentOr200 };

// A page's texts for the kinds of failure, as one table; an empty text shows nothing.
struct FailureTexts {
    std::string_view noReply;      // no connection, a time-out, an unverifiable peer
    std::string_view refused;      // a status outside 200 to 299, or a status text other than "OK"
    std::string_view notAnObject;  // an "OK" reply whose body is not a JSON object
    std::string_view unreadable;   // a body that cannot be read into the record
    std::string_view code;         // the body's "code" is not 200

    constexpr std::string_view operator[](Failure kind) const {
        const auto text = slot(kind);
        return text ? this->*text : std::string_view();
    }

    // The same table with `text` for `kind`.
    constexpr FailureTexts with(Failure kind, std::string_view text) const {
        FailureTexts out = *this;
        if (const auto slotted = slot(kind)) out.*slotted = text;
        return out;
    }

  private:
    static constexpr std::string_view FailureTexts::*slot(Failure kind) {
        switch (kind) {
            case Failure::noReply:
                return &FailureTexts::noReply;
            case Failure::refused:
                return &FailureTexts::refused;
            case Failure::notAnObject:
                return &FailureTexts::notAnObject;
            case Failure::unreadable:
                return &FailureTexts::unreadable;
            case Failure::code:
                return &FailureTexts::code;
        }
        return nullptr;
    }
};

namespace detail {
// The kind of failure of a Result under `code`, or none when its body may be read.
std::optional<Failure> failureOf(const Result& result, Code code);
// Prints the one console line of a reply that could not be read into its record.
void reportUnreadable(const models::JsonTypeError& error);
}  // namespace detail

// The decoded record of a successful call, or the kind of failure. `R` is a record type
// (models::Record), or models::Json for a body read as plain JSON.
template <class R>
class Outcome {
  public:
    // The reading rule: a failed Result keeps its kind; then the body's "code" when `code` asks
    // for it; then the body is read into R.
    static Outcome read(Result result, Code code = Code::unchecked) {
        Outcome out;
        out.failure_ = detail::failureOf(result, code);
        if (!out.failure_) {
            if constexpr (std::is_same_v<R, models::Json>) {
                out.record_ = result.data;
            } else {
                try {
                    out.record_ = R::fromJson(result.data);
                } catch (const models::JsonTypeError& e) {
                    detail::reportUnreadable(e);
                    out.failure_ = Failure::unreadable;
                }
            }
        }
        out.result_ = std::move(result);
        return out;
    }

    // True when the record was read.
    explicit operator bool() const { return record_.has_value(); }
    const R& operator*() const { return *record_; }
    const R* operator->() const { return &*record_; }
    // The kind of failure; call it only on a failed outcome.
    Failure failure() const { return *failure_; }
    bool failed(Failure kind) const { return failure_ == kind; }
    // The call's Result as the operation gave it (status code, message, body).
    const Result& result() const { return result_; }

  private:
    std::optional<R> record_;
    std::optional<Failure> failure_;
    Result result_;
};

// Awaits a service operation and reads its reply into R.
template <class R>
QCoro::Task<Outcome<R>> fetch(QCoro::Task<Result> call, Code code = Code::unchecked) {
    Result result = co_await std::move(call);
    co_return Outcome<R>::read(std::move(result), code);
}

// The elements of a record list that are present (a null element is left out).
template <class R>
std::vector<R> listOf(const models::List<R>& list) {
    std::vector<R> out;
    if (!list) return out;
    for (const auto& element : *list) {
        if (element) out.push_back(*element);
    }
    return out;
}

// The access token of a user record as the service operations take it ("" without one).
QString tokenOf(const UserInfo* user);
inline QString tokenOf(const std::shared_ptr<const UserInfo>& user) {
    return tokenOf(user.get());
}

}  // namespace kit
