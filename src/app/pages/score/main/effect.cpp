#include "pages/score/main/action.h"
#include "pages/score/main/page.h"
#include "pages/score/main/reply.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"

#include <QLoggingCategory>

#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcScore, "college.app.score")

namespace score_main {

namespace {

constexpr const char* kLoading = "加载中...";
// Every failed call is the same to this page: the body is read as plain JSON and its "code" member
// is not looked at.
constexpr const kit::FailureTexts& kLoadFailed = kit::kServiceLoadFailed;

// The class level of the signed-in user's profile.
int levelOf(const std::shared_ptr<const UserInfo>& user) {
    if (!user) throw models::JsonTypeError("user", "no signed-in user");
    const auto& profile = models::need(user->data, "data");
    const auto& level = models::need(profile.level, "data.level");
    return static_cast<int>(models::need(level.id, "data.level.id"));
}

// Shows the reply's report buttons, then its cards, then its levels; what was dispatched before a
// piece that cannot be read stays.
void show(const fw::EffectContext<IndexState>& ctx, const models::Json& body) {
    const models::Json& data = member(body, "data");
    ctx.dispatch(IndexActionCreator::onInitLink(member(data, "export")));
    if (const models::Json& rows = member(data, "curriculas"); !rows.is_null())
        ctx.dispatch(IndexActionCreator::onInit(cardsOf(rows)));
    const models::Json& history = member(data, "history");
    if (!history.is_null() && !(history.is_array() && history.empty()))
        ctx.dispatch(IndexActionCreator::onInitGradeItem(levelsOf(history)));
}

// The grades of a class level: the chosen one, or the user's own when none is given. Only the
// level chosen last is shown: the reply for a level left before it came changes nothing and says
// nothing.
QCoro::Task<> load(fw::EffectContext<IndexState> ctx, std::optional<int> chosenLevel) {
    try {
        const int level = chosenLevel ? *chosenLevel : levelOf(ctx.state()->userInfo);
        const QString token = kit::tokenOf(ctx.state()->userInfo);
        const kit::Outcome<kit::Body> reply = co_await kit::fetchNewest<kit::Body>(
            ctx, "level", kLoading, VudoZavServices::scoreList(level, token));
        if (!reply) {
            ctx.showError(kLoadFailed[reply.failure()]);
            co_return;
        }
        show(ctx, *reply);
    } catch (const std::exception&) {
        qCWarning(lcScore).noquote() << "the grades could not be read:" << kit::errorText(std::current_exception());
        ctx.showError(kit::kUnreadable);
    }
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<IndexState> ctx) {
    return load(std::move(ctx), std::nullopt);
}

QCoro::Task<> _onSelectGrade(fw::Action action, fw::EffectContext<IndexState> ctx) {
    return load(std::move(ctx), IndexActionCreator::onSelectGrade.payload(action));
}

fw::EffectTable<IndexState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {IndexAction::onSelectGrade, &_onSelectGrade},
        {IndexAction::action, &fw::noEffect<IndexState>},
    };
}

}  // namespace score_main
