#include "common/electives/course_lists.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "ui/core/pending.h"

#include <exception>

namespace elective_courses::detail {

namespace {

constexpr const char* kServiceFailed = "网路或数据服务器异常";
constexpr const char* kUnreadable = "数据解析异常";

// The list's "code" is not tested.
constexpr kit::FailureTexts kLoadFailed{.noReply = kServiceFailed,
                                        .refused = kServiceFailed,
                                        .notAnObject = kUnreadable,
                                        .unreadable = kUnreadable};

}  // namespace

QCoro::Task<std::optional<Reply>> fetch(fw::EffectContextBase ctx, QString token) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const auto reply =
        co_await ctx.whileOpen(kit::fetch<Reply>(VudoZavServices::getElectivecourse(std::move(token))));
    loading.hide();
    if (!reply) {
        ctx.showError(kLoadFailed[reply.failure()]);
        co_return std::nullopt;
    }
    co_return *reply;
}

void reportUnlisted(const fw::EffectContextBase& ctx, const QLoggingCategory& category,
                    std::string_view what) {
    qCWarning(category).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))
                                  << "cannot be listed:" << kit::errorText(std::current_exception());
    ctx.showError(kUnreadable);
}

}  // namespace elective_courses::detail
