#include "pages/search/action.h"
#include "pages/search/page.h"

#include "platform/launcher/launcher.h"
#include "platform/settings/settings.h"

namespace search {

QCoro::Task<> _onSearch(fw::Action, fw::EffectContext<SearchState>) {
    const std::string address = platform::settings().retrievalSiteUrl.toStdString();
    co_await platform::launcher().launch(address);
}

fw::EffectTable<SearchState> buildEffect() {
    return {
        {SearchAction::action, &fw::noEffect<SearchState>},
        {onSearch, &_onSearch},
    };
}

}  // namespace search
