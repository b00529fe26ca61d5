/*
 * Loads the student's profile into the form and sends the edited form back. Loading starts with
 * the page and ends in onInit only if the profile can be shown; otherwise the reason is just
 * logged. Saving checks the form, asks the user and then sends, and shows the outcome as a
 * message. Both requests take their token from the page state's userInfo.
 */
#include "pages/mine/info/action.h"
#include "pages/mine/info/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/utilites/dialogs.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/users/account_replies.h"
#include "models/users/user_replies.h"
#include "utils/refusal_text.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcProfile, "college.app.mine.info")

namespace mine_info {
namespace {

// Gender 1 is sent as "男" and any other set value as "女"; an unset gender or birthday goes out as
// an empty string. A set day gets a midnight time appended to its text.
VudoZavServices::Json formBody(const UserInfoState& s) {
    const std::string gender = !s.gender ? "" : *s.gender == 1 ? "男" : "女";
    const std::string birthday = s.birthday ? s.birthday->text() + " 00:00:00.000" : "";
    VudoZavServices::Json body = person_fields::body(s, gender, birthday);
    body["volunteer"] = "";
    return body;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<UserInfoState> ctx) {
    try {
        ui::LoadingScope loading = ctx.showLoading("loading");
        const auto profile = co_await ctx.whileOpen(
            kit::fetch<user_replies::Profile>(VudoZavServices::userinfo(kit::tokenOf(ctx.state()->userInfo))));
        loading.hide();
        if (!profile) {
            qCInfo(lcProfile) << "the profile could not be loaded; the form stays empty";
            co_return;
        }
        const UserInfo& user = models::need(profile->user, "user");
        if (!user.data) {
            qCInfo(lcProfile) << "the reply holds no student profile; the form stays empty";
            co_return;
        }
        // An empty birthday is none; any other text must be a day.
        const std::string birthday = user.data->birthday.value_or("");
        // Checked before dispatching because the reducer parses the same text again and would turn
        // an unreadable one into no birthday, which a later save would send back as empty.
        if (!birthday.empty() && !ui::CalendarDate::parse(birthday)) {
            qCInfo(lcProfile) << "the stored birthday is no date; the form stays empty";
            co_return;
        }
        // The action gets its own copy, since user refers into the reply, which ends with this
        // coroutine.
        ctx.dispatch(UserInfoActionCreator::onInit(std::make_shared<const UserInfo>(user)));
    } catch (const std::exception&) {
        qCWarning(lcProfile).noquote() << "loading the profile failed:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onSave(fw::Action, fw::EffectContext<UserInfoState> ctx) {
    // Held until the coroutine ends, so it covers the question as well as the request; a save that
    // does not get the guard returns without a message.
    const fw::InFlight running = ctx.inFlight("save");
    if (!running) co_return;
    // The check comes before the question, so the user is asked to confirm only a form that passed
    // it.
    if (const auto error = person_fields::firstError(*ctx.state())) {
        ctx.showError(*error);
        co_return;
    }
    const std::string answer = co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), kConfirm));
    if (answer != "yes") co_return;
    try {
        // The form as it stands once the question is answered.
        const std::shared_ptr<UserInfoState> state = ctx.state();
        ui::LoadingScope loading = ctx.showLoading("loading");
        const auto reply = co_await ctx.whileOpen(kit::fetch<account_replies::Submission>(
            VudoZavServices::modifyInfo(formBody(*state), kit::tokenOf(state->userInfo))));
        // The overlay is taken down before the outcome is shown.
        loading.hide();
        // No usable reply shows kNoFormalAccount, as an exception does below; a reply that was
        // read but not accepted shows its own refusal text.
        if (!reply) {
            ctx.showError(kNoFormalAccount);
        } else if (reply->accepted()) {
            ctx.context().overlay().showSuccess(kSaved);
        } else {
            ctx.showError(utils::refusalText(*reply), utils::kRefusalLook);
        }
    } catch (const std::exception&) {
        qCWarning(lcProfile).noquote() << "saving the profile failed:" << kit::errorText(std::current_exception());
        ctx.showError(kNoFormalAccount);
    }
}

fw::EffectTable<UserInfoState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {UserInfoActionCreator::onSave, &_onSave},
        {UserInfoAction::action, &fw::noEffect<UserInfoState>},
    };
}

}  // namespace mine_info
