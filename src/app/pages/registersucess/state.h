#pragma once

// The registration success: the service's confirmation and the new student number, from the
// registration reply the page is opened with.

#include "framework/component.h"
#include "ui/core/value.h"

#include <memory>
#include <string>

struct successState : fw::Cloneable<successState> {
    std::string message;
    std::string studentNumber;
};

namespace registersucess {
// "message" and "user"."account" of the arguments; empty texts for what is missing.
std::shared_ptr<successState> initState(const ui::Args& args);
}  // namespace registersucess
