/*
 * Draws one card per channel in a centred row, each with a button that opens the channel's address
 * in the browser.
 */
#include "pages/live/page.h"

#include "ui/core/ui.h"
#include "utils/browser.h"

namespace live_leader {

ui::Element buildView(const LiveLeaderState&, const fw::Dispatch&, fw::ViewService&) {
    std::vector<ui::Element> cards;
    int index = 0;
    // The returned vector lives until the loop ends, and the non-const reference lets each address
    // be moved into its button's handler.
    for (Channel& channel : channels()) {
        cards.push_back(ui::Card({
            .key = "channel" + std::to_string(++index),
            .child = ui::Padding(
                ui::EdgeInsets::all(8),
                ui::TextButton({
                    .child = ui::Text(channel.label),
                    // What the launcher answers changes nothing on the page.
                    .onPressed = [address = std::move(channel.address)] { app::openInBrowser(address); },
                })),
        }));
    }
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("")}),
        .body = ui::Center(ui::Row(std::move(cards), {.mainAxis = ui::MainAxisAlignment::spaceEvenly})),
    });
}

}  // namespace live_leader
