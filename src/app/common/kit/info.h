#pragma once

#include "framework/component.h"
#include "ui/core/screen.h"
#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <string>

namespace kit {

// The information overlay with `text`; completes once the message has been shown for its time or
// tapped away, and ends the effect there (PageClosed) when the page closed meanwhile. A message
// that another overlay replaces has closed too: the effect goes on then (the overlay drops the
// call-back of such a message, and an effect waiting for it would wait for good).
QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text);

// "Show, then close": the information overlay (or another `kind`) with `text`, and once it has
// gone the page closes with `result`; nothing more when the page closed meanwhile. The page's
// messages end with it, so a page that says something before it closes says it this way. The
// effect runs until then, so that work it marked as running (EffectContext::inFlight) is not
// started again under the message; a back request meanwhile closes the page with `result` too.
QCoro::Task<> closeWhenShown(fw::EffectContextBase ctx, std::string text, ui::Value result = {},
                             ui::Overlay::Message kind = ui::Overlay::Message::info);

}  // namespace kit
