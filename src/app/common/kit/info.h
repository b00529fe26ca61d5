#pragma once

#include "framework/component.h"
#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <string>

namespace kit {

// The information overlay with `text`; completes once the message has been shown for its time or
// tapped away, and ends the effect there (PageClosed) when the page closed meanwhile. A message
// that another overlay replaces has closed too: the effect goes on then (the overlay drops the
// call-back of such a message, and an effect waiting for it would wait for good).
QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text);
// The same with the success overlay.
QCoro::Task<> showSuccessUntilShown(const fw::EffectContextBase& ctx, std::string text);

// "Show, then close": the information overlay with `text`, and once it has closed the page closes
// with `result`; nothing more when the page closed meanwhile. The effect runs until then, so that
// work it marked as running (EffectContext::inFlight) is not started again under the message.
QCoro::Task<> closeWhenShown(fw::EffectContextBase ctx, std::string text, ui::Value result = {});

}  // namespace kit
