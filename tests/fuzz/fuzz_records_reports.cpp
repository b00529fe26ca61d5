// The report and forum replies, read back.

#include "fuzz_records.h"

#include "models/business/discuss.h"
#include "models/business/report_bean.h"
#include "models/business/report_list.h"

namespace fuzz_records {

// A list or bean and its Reply type get the same value. Each call catches its own refusal, so a
// value that fits only one of the two still has that one checked.
void readReportsAndForum(const models::Json& reply) {
    readBack<report_list::ReportList>(reply, "ReportList");
    readBack<report_list::ReportListReply>(reply, "ReportListReply");
    readBack<report_bean::ReportBean>(reply, "ReportBean");
    readBack<report_bean::ReportBeanReply>(reply, "ReportBeanReply");
    readBack<discuss::Discuss>(reply, "Discuss");
}

}  // namespace fuzz_records
