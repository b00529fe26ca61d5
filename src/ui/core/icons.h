/*
 * Gives each icon name a constant, so a misspelt icon fails to compile instead of failing when it
 * is drawn. The constants are plain strings, and all() returns them as one list for checks that go
 * through every icon. That list is written by hand: a new constant is covered only once it is
 * added there as well.
 */
#pragma once

// Names of the icons elements show; the renderer draws each from the Material Design icon font.
// ui::icons::all() lists them so tests can check every one is drawn.

#include <string>
#include <vector>

namespace ui::icons {

// Being inline, the constants can sit in a header that many sources include and still have one
// definition each. They are pointers, so compare them as text, for instance through std::string,
// and not with == on two pointers.
inline constexpr const char* home = "home";
inline constexpr const char* message = "message";
inline constexpr const char* person = "person";
// The string, not the constant's name, is what an element carries: camel case in code, underscores
// in the value.
inline constexpr const char* imageSearch = "image_search";
inline constexpr const char* explore = "explore";
inline constexpr const char* lock = "lock";
inline constexpr const char* email = "email";
inline constexpr const char* search = "search";
inline constexpr const char* save = "save";
// The plain word is a C++ keyword, so only the constant has the suffix; the value is still
// "delete".
inline constexpr const char* deleteIcon = "delete";
inline constexpr const char* edit = "edit";
inline constexpr const char* video = "video";
inline constexpr const char* play = "play";
inline constexpr const char* arrowBack = "arrow_back";
inline constexpr const char* arrowForward = "arrow_forward";
inline constexpr const char* chevronRight = "chevron_right";
// A name of its own beside chevronRight: the two strings differ, so each needs its own entry
// wherever names are looked up.
inline constexpr const char* navigateNext = "navigate_next";
inline constexpr const char* check = "check";
inline constexpr const char* close = "close";
inline constexpr const char* add = "add";
inline constexpr const char* bookmark = "bookmark";
inline constexpr const char* openInNew = "open_in_new";
inline constexpr const char* refresh = "refresh";
inline constexpr const char* send = "send";
inline constexpr const char* language = "language";
inline constexpr const char* today = "today";
inline constexpr const char* dateRange = "date_range";
inline constexpr const char* announcement = "announcement";
inline constexpr const char* download = "download";
inline constexpr const char* verifiedUser = "verified_user";
inline constexpr const char* notifications = "notifications";
inline constexpr const char* business = "business";
inline constexpr const char* phone = "phone";
inline constexpr const char* location = "location";
inline constexpr const char* bubbleChart = "bubble_chart";
inline constexpr const char* flag = "flag";
inline constexpr const char* golfCourse = "golf_course";
inline constexpr const char* gender = "gender";
inline constexpr const char* moreVert = "more_vert";
inline constexpr const char* menu = "menu";
inline constexpr const char* school = "school";
inline constexpr const char* description = "description";
inline constexpr const char* live = "live";
inline constexpr const char* book = "book";
inline constexpr const char* info = "info";
inline constexpr const char* error = "error";
inline constexpr const char* success = "success";
inline constexpr const char* star = "star";
inline constexpr const char* list = "list";

// Builds a new vector of string copies on each call, so a caller may sort or change its result
// freely.
inline std::vector<std::string> all() {
    // Same order as the declarations above, each constant once, which makes a forgotten entry
    // easier to spot.
    return {home,         message,      person,        imageSearch, explore, lock,      email,
            search,       save,         deleteIcon,    edit,        video,   play,      arrowBack,
            arrowForward, chevronRight, navigateNext,  check,       close,   add,       bookmark,
            openInNew,    refresh,      send,          language,    today,   dateRange, announcement,
            download,     verifiedUser, notifications, business,    phone,   location,  bubbleChart,
            flag,         golfCourse,   gender,        moreVert,    menu,    school,    description,
            live,         book,         info,          error,       success, star,      list};
}

}  // namespace ui::icons
