#include "common/kit/info.h"

#include "ui/core/pending.h"

#include <memory>

namespace kit {

namespace {

// Resolves its value when the last copy of the call-back that holds it goes: after the call-back
// ran, or when the overlay dropped it unrun. The waiter resumes at the next turn of the event loop.
struct WhenGone {
    std::shared_ptr<ui::PendingValue> pending = ui::PendingValue::create();
    ~WhenGone() { pending->resolve({}); }
};

using Show = void (ui::Overlay::*)(std::string, std::function<void()>);

QCoro::Task<> showUntilShown(fw::EffectContextBase ctx, Show show, std::string text) {
    std::shared_ptr<ui::PendingValue> shown;
    {
        auto gone = std::make_shared<WhenGone>();
        shown = gone->pending;
        (ctx.context().overlay().*show)(std::move(text), [gone] { gone->pending->resolve({}); });
    }
    co_await ctx.whileOpen(ui::awaitValue(shown));
}

}  // namespace

QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text) {
    return showUntilShown(ctx, &ui::Overlay::showInfo, std::move(text));
}

QCoro::Task<> showSuccessUntilShown(const fw::EffectContextBase& ctx, std::string text) {
    return showUntilShown(ctx, &ui::Overlay::showSuccess, std::move(text));
}

QCoro::Task<> closeWhenShown(fw::EffectContextBase ctx, std::string text, ui::Value result) {
    co_await showInfoUntilShown(ctx, std::move(text));
    ctx.context().navigator().pop(std::move(result));
}

}  // namespace kit
