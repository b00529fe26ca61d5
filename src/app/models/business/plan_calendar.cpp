/*
 * Emits the record code for the calendar reply, from Entry outward to CalendarReply.
 */
#include "models/business/plan_calendar.h"

template struct models::Record<plan_calendar::Entry>;
template struct models::Record<plan_calendar::Calendar>;
template struct models::Record<plan_calendar::CalendarReply>;
