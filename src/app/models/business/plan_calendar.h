#pragma once

// The yearly study calendar of the college service ("/auth/calendar"): the entries sit under
// "data" → "calendar", each with its month's to-do items as HTML.

#include "models/json_record.h"

#include <tuple>

namespace plan_calendar {

using models::Int;
using models::List;
using models::Rec;
using models::Text;

struct Entry : models::Record<Entry> {
    Int id;
    Text list;  // the to-do items, HTML
    Text date;  // the heading's month, as text ("9")
    Text month;
    Text year;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Entry::id), models::field("list", &Entry::list),
                          models::field("date", &Entry::date), models::field("month", &Entry::month),
                          models::field("year", &Entry::year)};
    }
    bool operator==(const Entry&) const = default;
};

struct Calendar : models::Record<Calendar> {
    List<Entry> calendar;

    static constexpr auto fields() { return std::tuple{models::field("calendar", &Calendar::calendar)}; }
    bool operator==(const Calendar&) const = default;
};

// The whole reply body.
struct CalendarReply : models::Record<CalendarReply> {
    Rec<Calendar> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &CalendarReply::data)}; }
    bool operator==(const CalendarReply&) const = default;
};

}  // namespace plan_calendar

// The readers and writers of these records are compiled once, in plan_calendar.cpp.
extern template struct models::Record<plan_calendar::Entry>;
extern template struct models::Record<plan_calendar::Calendar>;
extern template struct models::Record<plan_calendar::CalendarReply>;
