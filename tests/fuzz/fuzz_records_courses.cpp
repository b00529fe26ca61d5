// The course and elective replies, read back.

#include "fuzz_records.h"

#include "models/business/curricula_media.h"
#include "models/business/curriculas.h"
#include "models/business/elective_course.h"
#include "models/business/jingwen_download.h"
#include "models/business/student_curricula.h"

namespace fuzz_records {

// The string only labels the abort message and nothing ties it to the type before it, so keep the
// two in step by hand, or a fault is reported under another record's name.
void readCourses(const models::Json& reply) {
    readBack<curriculas::curriculas>(reply, "curriculas");
    readBack<student_curricula::StudentCurricula>(reply, "StudentCurricula");
    readBack<jingwen_download::JingwenDownload>(reply, "JingwenDownload");
    readBack<curricula_media::CurriculaMedia>(reply, "CurriculaMedia");
    readBack<elective_course::ElectiveCourse>(reply, "ElectiveCourse");
}

}  // namespace fuzz_records
