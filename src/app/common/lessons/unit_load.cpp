/*
 * Walks the optional layers of a unit reply, where models::need throws at the first missing one
 * and names it by the path passed along.
 */
#include "common/lessons/unit_load.h"

#include "common/kit/outcome.h"

namespace lessons {

const models::shapes::EnrolledUnit& unitOf(const UnitReply& reply) {
    return models::need(models::need(reply.data, "data").studentcurricula, "data.studentcurricula");
}

const models::shapes::ContentWithMedia& contentOf(const models::shapes::EnrolledUnit& unit) {
    return models::need(models::need(unit.course, "studentcurricula.course").coursedata,
                        "studentcurricula.course.coursedata");
}

}  // namespace lessons
