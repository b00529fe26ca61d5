/*
 * Emits the report list's record code, including User, an alias for an account template filled
 * with This_curriculas.
 */
#include "models/business/report_list.h"

template struct models::Record<report_list::This_curriculas>;
template struct models::Record<report_list::User>;
template struct models::Record<report_list::ReportList>;
template struct models::Record<report_list::ReportListReply>;
