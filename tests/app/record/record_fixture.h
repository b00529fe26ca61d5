#pragma once

// Merit books, stored days and the service's answers as the record pages' tests need them.

#include "utils/day_text.h"

#include "page_test.h"

#include <ctime>
#include <cstdlib>
#include <optional>
#include <string>

namespace record_test {

using page_test::Json;
using page_test::Overlay;
using page_test::Request;
using page_test::Response;

inline Json item(int id, const std::string& text, int merit) {
    return {{"id", id}, {"merit", merit}, {"item", text}};
}

inline Json group(int id, const std::string& name, int merit, Json items) {
    return {{"id", id}, {"merit", merit}, {"name", name}, {"item", std::move(items)}};
}

inline Json bookJson(int id, Json groups, Json items) {
    return {{"id", id}, {"name", "功过格" + std::to_string(id)}, {"item_group", std::move(groups)},
            {"item", std::move(items)}};
}

// The "data" of a book reply; `lastCreatedAt` none: the student has no record of the book yet.
inline Json bookData(Json book, Json own = Json::array(), std::optional<std::string> lastCreatedAt = {}) {
    Json data = {{"merit", std::move(book)}, {"custom_merit_items", std::move(own)}, {"last_merit_grade", nullptr}};
    if (lastCreatedAt) data["last_merit_grade"] = {{"id", 1}, {"created_at", *lastCreatedAt}};
    return data;
}

inline Response okJson(const Json& data) {
    return Response::json(QByteArray::fromStdString(Json{{"code", 200}, {"data", data}}.dump()));
}

// The book 1 of the tests: a group of good deeds (16) and one of faults to avoid (17).
inline Json bookOne() {
    return bookJson(1,
                    {group(16, "早课", 1, {item(12, "早起诵经", 1), item(13, "念佛千声", 1)}),
                     group(17, "戒除", 1, {item(9, "不妄语", 1)})},
                    {item(99, "不在分组里", 1)});
}

inline Json bookFive() {
    return bookJson(5, Json::array(), {item(501, "听经一小时", 5), item(502, "读经半小时", 5)});
}

inline Json ownItems() {
    return {item(9001, "抄写经文一页", 5), item(9002, "步行上下班", 5)};
}

// The time zone of the process for as long as it lives (POSIX TZ rules need no zone files).
class LocalZone {
  public:
    explicit LocalZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~LocalZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

class RecordTest : public page_test::PageTest {
  protected:
    // Today by the test clock, as the pages see it.
    std::string today() const { return dayTextAt(clock.epochMs()); }
    std::string todayAt(const std::string& time) const { return today() + "T" + time; }

    void answerBook(int id, const Json& data) {
        server.route("GET", QByteArray("/api/auth/merit/") + QByteArray::number(id),
                     [reply = okJson(data)](const Request&) { return reply; });
    }

    std::vector<Overlay::Event> overlay() { return tester->overlay().events(); }
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    std::vector<std::string> infos() { return tester->overlay().texts(Overlay::Kind::info); }
    bool loadingShows() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }
    Json bodyOf(const Request& request) { return Json::parse(request.body.toStdString()); }
};

}  // namespace record_test
