/*
 * Forwards the token to the service layer, sparing the header's load template that include.
 */
#include "common/electives/course_lists.h"

#include "common/data_access/webApi/vudo_zav_services.h"

namespace elective_courses::detail {

QCoro::Task<Result> call(QString token) {
    return VudoZavServices::getElectivecourse(std::move(token));
}

}  // namespace elective_courses::detail
