#pragma once

// Reads every root record of the replies from one JSON value and checks each one that was read on
// its way back (fuzz_records.cpp). The records are read in units by area, so that no unit
// compiles every reader.

#include "models/json_record.h"
#include "shared/json/json_text.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz_records {

[[noreturn]] inline void fault(const char* record, const char* what) {
    std::fprintf(stderr, "%s: %s\n", record, what);
    std::abort();
}

template <class R>
void readBack(const models::Json& reply, const char* name) {
    R record;
    try {
        record = R::fromJson(reply);
    } catch (const models::JsonTypeError&) {
        return;
    }
    const models::Json written = record.toJson();
    // The written record goes through text as the stored user record does.
    const auto reread = platform::json::parse(written.dump());
    if (!reread) fault(name, "the written record is not readable text");
    R again;
    try {
        again = R::fromJson(*reread);
    } catch (const models::JsonTypeError&) {
        fault(name, "the written record cannot be read again");
    }
    if (!(again == record)) fault(name, "the record read again differs");
    if (again.toJson() != written) fault(name, "the record written again differs");
}

// Each reads the records of its area (fuzz_records_<area>.cpp).
void readAccountAndNotices(const models::Json& reply);
void readCourses(const models::Json& reply);
void readCatalogueAndBlogs(const models::Json& reply);
void readReportsAndForum(const models::Json& reply);
void readMeritRecord(const models::Json& reply);

}  // namespace fuzz_records
