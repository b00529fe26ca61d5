#include "pages/wintabs/action.h"
#include "pages/wintabs/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/clock/clock.h"
#include "platform/json/json_text.h"
#include "platform/prefs/preferences.h"
#include "platform/version/version.h"

#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace wintabs {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kTokenLifetimeMs = 604800000;  // 7 days

// A value of a notice: absent or null gives the default, another JSON type throws.
template <typename T>
T field(const Json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end() || it->is_null()) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::runtime_error(std::string("notice \"") + key + "\" is not a text");
    } else {
        if (!it->is_number_integer())
            throw std::runtime_error(std::string("notice \"") + key + "\" is not a whole number");
    }
    return it->get<T>();
}

std::shared_ptr<NewsItemState> newsItem(const Json& item) {
    auto row = std::make_shared<NewsItemState>();
    row->id = field<int>(item, "id");
    row->watched = field<int>(item, "watched");
    row->createdAt = field<std::string>(item, "created_at");
    row->type = field<int>(item, "type");
    row->title = field<std::string>(item, "title");
    row->content = field<std::string>(item, "content");
    return row;
}

// The notices of a reply body: "data" → "news_list" → "data".
const Json& notices(const Json& body) {
    const Json& list = body.at("data").at("news_list").at("data");
    if (!list.is_array()) throw std::runtime_error("the notice list is not a list");
    return list;
}

std::shared_ptr<NewsList> errorList() {
    auto row = std::make_shared<NewsItemState>();
    row->type = 1;
    row->title = "网路或数据服务器异常";
    return std::make_shared<NewsList>(NewsList{row});
}

QString tokenOf(const std::shared_ptr<const UserInfo>& user) {
    return user && user->accessToken ? QString::fromStdString(*user->accessToken) : QString();
}

// The stored record, or none when it is not a JSON object of the record's types.
std::optional<UserInfo> readRecord(const std::string& text) {
    try {
        const Json json = platform::json::parseOrThrow(text);
        if (!json.is_object()) return std::nullopt;
        return UserInfo::fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void publish(UserInfo user) {
    GlobalStore::store().dispatch(
        GlobalReducerCreator::setUserInfoReducer(std::make_shared<const UserInfo>(std::move(user))));
}

// Closes the shell and opens the sign-in page; the result is not awaited.
void toLogin(const fw::EffectContext<WinTabsState>& ctx) {
    if (!ctx.alive()) return;
    ui::Context& context = ctx.context();
    context.navigator().pop();
    [[maybe_unused]] QCoro::Task<ui::Value> opened = context.navigator().pushNamed("login_page");
}

// Steps after the sign-in: notices, profile, version, with the token of the record `stored`.
QCoro::Task<> _loadAfterSignIn(std::string stored, fw::EffectContext<WinTabsState> ctx) {
    const UserInfo record = UserInfo::fromJson(platform::json::parseOrThrow(stored));
    const QString token = record.accessToken ? QString::fromStdString(*record.accessToken) : QString();

    const Result news = co_await VudoZavServices::newsList(token, 1, 6);
    if (!ctx.alive()) co_return;
    std::shared_ptr<NewsList> list;
    if (!news.success) {
        list = errorList();
    } else {
        list = std::make_shared<NewsList>();
        for (const Json& item : notices(news.data)) {
            std::cout << item.dump() << std::endl;
            list->push_back(newsItem(item));
        }
    }
    ctx.dispatch(WinTabsActionCreator::initMessagePage(list));

    const Result profile = co_await VudoZavServices::userinfo(tokenOf(ctx.state()->userInfo));
    if (!ctx.alive()) co_return;
    std::shared_ptr<const UserInfo> user = UserInfo::getInstance();
    if (profile.success) user = std::make_shared<const UserInfo>(UserInfo::fromJson(profile.data.at("user")));
    ctx.dispatch(WinTabsActionCreator::initMinePage(user));

    const Result version = co_await VudoZavServices::versionUpdate(token);
    const platform::PackageInfo installed = co_await platform::versionService().packageInfo();
    if (!ctx.alive() || !version.success) co_return;
    const Json* published = nullptr;
    if (const auto data = version.data.find("data"); data != version.data.end() && data->is_object()) {
        if (const auto name = data->find("windName"); name != data->end()) published = &*name;
    }
    if (published && published->is_string() && published->get<std::string>() == installed.version) {
        ctx.dispatch(WinTabsActionCreator::haveRelease(false));
    } else {
        ctx.dispatch(WinTabsActionCreator::haveRelease(true));
        [[maybe_unused]] QCoro::Task<ui::Value> opened =
            ctx.context().navigator().pushNamed("update_index_page");
    }
}

}  // namespace

QCoro::Task<> _init(fw::Action, fw::EffectContext<WinTabsState> ctx) {
    platform::Preferences* prefs = co_await platform::sharedPreferences();
    if (!ctx.alive()) co_return;
    std::string stored = prefs->getString("userInfo").value_or("");
    if (stored.empty()) {
        toLogin(ctx);
        co_return;
    }
    const std::optional<UserInfo> saved = readRecord(stored);
    if (!saved) {
        // A record that cannot be read is no record: it is dropped and the user signs in again.
        std::cout << "the stored user record cannot be read; it is removed" << std::endl;
        co_await prefs->remove("userInfo");
        toLogin(ctx);
        co_return;
    }

    try {
        publish(*saved);
        const std::int64_t now = platform::clock().epochMs();
        // A record without an expiry has no validity left.
        if (!saved->expiresIn || now >= *saved->expiresIn) {
            toLogin(ctx);
            co_return;
        }
        const Result refreshed =
            co_await VudoZavServices::refresh(QString::fromStdString(saved->accessToken.value_or("")));
        if (!ctx.alive()) co_return;
        const auto code = refreshed.success ? refreshed.data.find("code") : refreshed.data.end();
        if (!refreshed.success || code == refreshed.data.end() || *code != 200) {
            toLogin(ctx);
            co_return;
        }
        const std::string token = refreshed.data.at("access_token").get<std::string>();
        const std::int64_t expiry = platform::clock().epochMs() + kTokenLifetimeMs;

        Json record = saved->toJson();
        record["expires_in"] = expiry;
        record["access_token"] = token;

        UserInfo renewed = UserInfo::fromJson(platform::json::parseOrThrow(stored));
        renewed.accessToken = token;
        renewed.expiresIn = expiry;
        publish(std::move(renewed));

        co_await GlobalStore::clearLocalCache();
        co_await prefs->setString("userInfo", record.dump());
        if (!ctx.alive()) co_return;
        stored = prefs->getString("userInfo").value_or("");
        ctx.dispatch(WinTabsActionCreator::updateUserinfo(token));
    } catch (const std::exception& e) {
        std::cout << "signing in from the stored record failed: " << e.what() << std::endl;
    }

    try {
        co_await _loadAfterSignIn(stored, ctx);
    } catch (const std::exception& e) {
        std::cout << "loading the shell failed: " << e.what() << std::endl;
    }
}

QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<WinTabsState> ctx) {
    const int type = action.payload<int>();
    ui::Overlay& overlay = ctx.context().overlay();
    overlay.showLoading("加载中...");
    auto list = std::make_shared<NewsList>();
    const Result news =
        co_await VudoZavServices::newsList(QString::fromStdString(ctx.state()->token), type, 20);
    overlay.dismiss();
    if (!ctx.alive()) co_return;
    if (!news.success) {
        overlay.showError("网路或数据服务器异常");
    } else {
        for (const Json& item : notices(news.data)) list->push_back(newsItem(item));
    }
    ctx.dispatch(WinTabsActionCreator::updateMessage(list));
}

namespace {
QCoro::Task<> _onAction(fw::Action, fw::EffectContext<WinTabsState>) {
    co_return;
}
}  // namespace

fw::EffectTable<WinTabsState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_init},
        {WinTabsAction::onUpdateMessage, &_onUpdateMessage},
        {WinTabsAction::action, &_onAction},
    };
}

}  // namespace wintabs
