// The merit record's replies, read back.

#include "fuzz_records.h"

#include "models/business/merit_replies.h"

namespace fuzz_records {

// The fuzz entry point calls this area last, so an input that aborts in an earlier area never
// reaches these readers until that fault is gone.
void readMeritRecord(const models::Json& reply) {
    readBack<merit_replies::BookListReply>(reply, "BookListReply");
    readBack<merit_replies::BookReply>(reply, "BookReply");
    readBack<merit_replies::GradeReply>(reply, "GradeReply");
    readBack<merit_replies::RationReply>(reply, "RationReply");
    readBack<merit_replies::RuleDocumentReply>(reply, "RuleDocumentReply");
}

}  // namespace fuzz_records
