#pragma once

// The part of a page state that mirrors the app-wide user. The route table connects every page
// whose state has it to the app-wide store, which fills in the signed-in user before the page's
// first effect and again on every app-wide dispatch.

#include "models/users/user_info.h"

#include <cstdint>
#include <memory>
#include <optional>

struct GlobalBaseState {
    // Copied in from the app-wide state; nothing sets a colour, so it stays empty.
    std::optional<std::uint32_t> themeColor;
    // The signed-in user (shared, never changed in place); effects take the access token from here.
    std::shared_ptr<const UserInfo> userInfo;
};
