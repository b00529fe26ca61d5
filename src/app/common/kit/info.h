#pragma once

#include "framework/component.h"

#include <QCoro/QCoroTask>

#include <string>

namespace kit {

// The information overlay with `text`; completes once the overlay has been shown and closed, and
// ends the effect there (PageClosed) when the page closed meanwhile.
QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text);

}  // namespace kit
