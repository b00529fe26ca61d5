#pragma once

// The records these tests read and write, and the outcome of reading one.

#include "models/business/curricula_media.h"
#include "models/business/curriculas.h"
#include "models/business/discuss.h"
#include "models/business/elective_course.h"
#include "models/business/gg_record.h"
#include "models/business/jingwen_download.h"
#include "models/business/merit_grades.h"
#include "models/business/merit_ration.h"
#include "models/business/merit_simple.h"
#include "models/business/my_merit.h"
#include "models/business/report_bean.h"
#include "models/business/report_list.h"
#include "models/business/student_curricula.h"
#include "models/play/video_play.h"
#include "models/users/user_info.h"

#include "models/json_record.h"

#include <string>

namespace models_test {

// The path of the type error a read of `R` raises, or "ok" when it succeeds.
template <class R>
std::string readOutcome(const models::Json& j) {
    try {
        R::fromJson(j);
        return "ok";
    } catch (const models::JsonTypeError& e) {
        return "error at '" + e.path() + "'";
    }
}

}  // namespace models_test
