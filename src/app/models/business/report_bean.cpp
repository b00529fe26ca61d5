/*
 * Emits the report's record code; Studentcurricula's table joins shared course-unit fields with
 * its own two.
 */
#include "models/business/report_bean.h"

template struct models::Record<report_bean::Studentcurricula>;
template struct models::Record<report_bean::ReportBean>;
template struct models::Record<report_bean::ReportBeanReply>;
