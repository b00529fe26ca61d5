/*
 * Names lifecycle events and gives untyped access to an action's payload.
 */
#include "framework/action.h"

namespace fw {

std::string_view lifecycleName(Lifecycle event) {
    switch (event) {
        case Lifecycle::initState:
            return "initState";
        case Lifecycle::dispose:
            return "dispose";
        case Lifecycle::appear:
            return "appear";
    }
    return "unknown";
}

const std::any& Action::payloadAny() const {
    // Static, so the returned reference stays valid when there is no payload.
    static const std::any none;
    return payload_ ? *payload_ : none;
}

}  // namespace fw
