#include "common/kit/info.h"

#include "ui/core/pending.h"

namespace kit {

QCoro::Task<> showInfoUntilShown(const fw::EffectContextBase& ctx, std::string text) {
    const auto shown = ui::PendingValue::create();
    ctx.context().overlay().showInfo(std::move(text), [shown] { shown->resolve({}); });
    co_await ctx.whileOpen(ui::awaitValue(shown));
}

QCoro::Task<> closeWhenShown(fw::EffectContextBase ctx, std::string text, ui::Value result) {
    co_await showInfoUntilShown(ctx, std::move(text));
    ctx.context().navigator().pop(std::move(result));
}

}  // namespace kit
