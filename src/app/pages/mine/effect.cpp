// The sign-out: confirmed by the user, it always ends signed out. The service is told to forget
// the stored token, but its answer changes nothing: the user asked to leave, so the client forgets
// the record whether or not the service could be reached.

#include "pages/mine/action.h"
#include "pages/mine/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/utilites/dialogs.h"
#include "platform/json/json_text.h"
#include "platform/prefs/preferences.h"
#include "utils/app_close.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <optional>

namespace mine {

namespace {

// The stored record, or none when it is absent or not a JSON object of the record's types.
std::optional<UserInfo> readRecord(const std::string& text) {
    try {
        const auto json = platform::json::parseOrThrow(text);
        if (!json.is_object()) return std::nullopt;
        return UserInfo::fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

QCoro::Task<> _onExit(fw::Action, fw::EffectContext<MineState> ctx) {
    platform::Preferences* prefs = co_await platform::sharedPreferences();
    if (!ctx.alive()) co_return;
    const std::optional<UserInfo> record = readRecord(prefs->getString("userInfo").value_or(""));

    const std::string answer = co_await Dialogs::showConfirmDialog(ctx.context(), "确定要退出吗？");
    if (answer != "yes" || !ctx.alive()) co_return;

    try {
        // The token of the stored record, not the page's or the app-wide one; without a record
        // there is no token for the service to forget.
        const std::string token = record && record->accessToken ? *record->accessToken : std::string();
        if (!token.empty()) {
            const Result result = co_await VudoZavServices::logout(QString::fromStdString(token));
            if (!result.success) std::cout << "the service did not confirm the sign-out" << std::endl;
        }

        const bool removed = co_await prefs->remove("userInfo");
        std::cout << (removed ? "the stored user record was removed"
                              : "removing the stored user record did not reach the disk")
                  << std::endl;
        if (!ctx.alive()) co_return;

        // The shell that hosts the pane gives way to the sign-in page.
        ui::Navigator& navigator = ctx.context().navigator();
        navigator.pop();
        [[maybe_unused]] QCoro::Task<ui::Value> opened = navigator.pushNamed("login_page");

        const bool delivered = co_await app::requestAppClose();
        if (!delivered) std::cout << "the close request was not delivered" << std::endl;
    } catch (const std::exception& e) {
        std::cout << "signing out failed: " << e.what() << std::endl;
    }
}

fw::EffectTable<MineState> buildEffect() {
    return {{MineAction::onExit, &_onExit}};
}

}  // namespace mine
