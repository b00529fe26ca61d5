#pragma once

// The records these tests read and write.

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
