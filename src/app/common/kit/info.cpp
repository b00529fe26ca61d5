#include "common/kit/info.h"

#include "ui/core/pending.h"

#include <memory>

namespace kit {

namespace {

QCoro::Task<> showUntilShown(fw::EffectContextBase ctx, ui::Overlay::Message kind, std::string text) {
    // The waiter resumes at the next turn of the event loop, also for a message the overlay dropped.
    std::shared_ptr<ui::PendingValue> shown = ui::PendingValue::create();
    ctx.context().overlay().showMessage(kind, std::move(text), {}, ui::resolveWhenDone(shown));
    co_await ctx.whileOpen(ui::awaitValue(shown));
}

}  // namespace

QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text) {
    return showUntilShown(ctx, ui::Overlay::Message::info, std::move(text));
}

QCoro::Task<> closeWhenShown(fw::EffectContextBase ctx, std::string text, ui::Value result,
                             ui::Overlay::Message kind) {
    ctx.closingWith(result);
    co_await showUntilShown(ctx, kind, std::move(text));
    ctx.context().navigator().pop(std::move(result));
}

}  // namespace kit
