#include "common/electives/course_lists.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"
#include "ui/core/pending.h"

#include <exception>

namespace elective_courses::detail {

QCoro::Task<std::optional<Reply>> fetch(fw::EffectContextBase ctx, QString token) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const auto reply =
        co_await ctx.whileOpen(kit::fetch<Reply>(VudoZavServices::getElectivecourse(std::move(token))));
    loading.hide();
    if (!reply) {
        ctx.showError(kit::kListLoadFailed[reply.failure()]);
        co_return std::nullopt;
    }
    co_return *reply;
}

void reportUnlisted(const fw::EffectContextBase& ctx, const QLoggingCategory& category,
                    std::string_view what) {
    qCWarning(category).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))
                                  << "cannot be listed:" << kit::errorText(std::current_exception());
    ctx.showError(kit::kUnreadable);
}

}  // namespace elective_courses::detail
