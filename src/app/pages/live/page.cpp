/*
 * Builds the channel list from three configured site roots and sets up a page whose state holds no
 * data. The addresses are joined when channels() is called, not when the page is constructed.
 */
#include "pages/live/page.h"

#include "pages/live/action.h"

#include "framework/handlers.h"
#include "platform/settings/settings.h"

namespace live_leader {

namespace {

// The root without a trailing "/", so that every path starts at the root's own path.
std::string rootOf(const QString& site) {
    // Works on a copy because the setting is read-only here. Several slashes are all removed, so
    // "site//" becomes "site" and joins to "site/livestreaming"; an empty root ends the loop at
    // once and stays empty.
    QString root = site;
    while (root.endsWith('/')) root.chop(1);
    return root.toStdString();
}

}  // namespace

std::vector<Channel> channels() {
    const platform::Settings& settings = platform::settings();
    // The five channels share three roots; the sibling site serves three of them.
    const std::string main = rootOf(settings.liveMainSite);
    const std::string streaming = rootOf(settings.liveStreamingSite);
    const std::string sibling = rootOf(settings.liveSiblingSite);
    return {
        {"清岩老法师直播台", main + "/#/livetv"},
        {"远山法师直播台", sibling + "/education/live/ysmaster"},
        {"多元文化台", streaming + "/livestreaming"},
        {"网路三时系念", sibling + "/education/live/sanshi"},
        {"网路念佛堂", sibling + "/education/live/tarvo"},
    };
}

}  // namespace live_leader

LiveLeaderPage::LiveLeaderPage()
    : Page({
          .initState = [](const ui::Args&) { return std::make_shared<LiveLeaderState>(); },
          .effect = {{LiveLeaderAction::action, &fw::noEffect<LiveLeaderState>}},
          .reducer = {{LiveLeaderAction::action, &fw::clonedState<LiveLeaderState>}},
          .view = &live_leader::buildView,
          .typeName = "LiveLeaderPage",
      }) {}
