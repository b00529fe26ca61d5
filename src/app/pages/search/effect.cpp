/*
 * Answers a tap on the search button by opening the address held in the platform settings, without
 * reading or changing the pane's state.
 */
#include "pages/search/action.h"
#include "pages/search/page.h"

#include "platform/settings/settings.h"
#include "utils/browser.h"

namespace search {

QCoro::Task<> _onSearch(fw::Action, fw::EffectContext<SearchState>) {
    co_await app::openInBrowser(platform::settings().retrievalSiteUrl.toStdString());
}

fw::EffectTable<SearchState> buildEffect() {
    return {
        {SearchAction::action, &fw::noEffect<SearchState>},
        {onSearch, &_onSearch},
    };
}

}  // namespace search
