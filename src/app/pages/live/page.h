#pragma once

#include "framework/page.h"
#include "pages/live/state.h"

#include <string>
#include <vector>

// "live_leader_page": five live channels as cards; a card opens its channel's web page in the
// system's browser.
class LiveLeaderPage : public fw::Page<LiveLeaderState> {
  public:
    LiveLeaderPage();
};

namespace live_leader {

struct Channel {
    std::string label;
    std::string address;  // the site's root from the settings, then the channel's path
};
// The five channels, in the order of the cards.
std::vector<Channel> channels();

ui::Element buildView(const LiveLeaderState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

}  // namespace live_leader
