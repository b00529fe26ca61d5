/*
 * Draws one lecture series as a card and passes the row's values to the series player when its
 * play button is pressed. The row's fields may each be absent: the card shows empty text for them,
 * while the player's arguments keep them as empty values. The component has no effect of its own,
 * since opening the player goes through the view service.
 */
#include "pages/lecture/results/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

namespace lecture_results_item {

namespace {

constexpr double kCardHeight = 150;
constexpr ui::Color kLightText = 0xFF8A8A8A;

// Keeps absent apart from zero or empty text: an empty optional becomes an empty value, not a
// made-up 0 or "".
template <typename T>
ui::Value valueOf(const std::optional<T>& value) {
    return value ? ui::Value(*value) : ui::Value();
}

// A count of 12 gives "共12集"; without a count the number is simply left out.
std::string episodeCount(const models::Int& numbers) {
    return "共" + (numbers ? std::to_string(*numbers) : std::string()) + "集";
}

// The card has a fixed height. The Spacer in the column takes up what the texts leave, which keeps
// the divider and the play button at the bottom whether the title needs one line or two.
ui::Element buildView(const ResultItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    const ui::TextStyle light{.size = 12, .color = kLightText};
    // Copied from the light style so that only the place is held to one line; the date keeps the
    // plain style.
    ui::TextStyle place = light;
    place.maxLines = 1;
    // Makes the card and its button distinct in the list: id 42 gives "series:42" and "play:42".
    // Rows without an id share the bare prefixes.
    const std::string key = state.id ? std::to_string(*state.id) : std::string();
    return ui::Card({
        .key = "series:" + key,
        .child = ui::SizedBox(
            {}, kCardHeight,
            ui::Padding(ui::EdgeInsets::symmetric(16, 8),
                        ui::Column(
                            {
                                ui::Row({ui::Expanded(ui::Text(state.titlealt.value_or(""), {.size = 16, .maxLines = 2})),
                                         ui::Text(episodeCount(state.numbers))},
                                        {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 8}),
                                ui::Row({ui::Expanded(ui::Text(state.speechplace.value_or(""), place)),
                                         ui::Text(state.speechdate.value_or(""), light)},
                                        {.spacing = 8}),
                                ui::Spacer(),
                                ui::Divider({.space = 1}),
                                ui::Row({ui::Spacer(), ui::IconButton({
                                                           .key = "play:" + key,
                                                           .icon = ui::icons::video,
                                                           .onPressed = service.opener("video_play_page", playerArgs(state)),
                                                       })}),
                            },
                            {.crossAxis = ui::CrossAxisAlignment::stretch}))),
    });
}

}  // namespace

// The key names must match those the player's initState reads, and the types too: "menuidparent"
// and "voice" are text, "menuidchild" and "mp4" integers. Under a changed name the player would
// fall back to its defaults, and without "voice" it does not ask for the series at all.
ui::Args playerArgs(const ResultItemState& row) {
    // "numbers" carries the series id; the player does not read it.
    return {{"menuidparent", valueOf(row.menuidparent)},
            {"menuidchild", valueOf(row.menuidchild)},
            {"mp4", valueOf(row.mp4)},
            {"voice", valueOf(row.voice)},
            {"numbers", valueOf(row.id)}};
}

}  // namespace lecture_results_item

// The one reducer only clones the row, so a card never changes its values itself.
ResultItemComponent::ResultItemComponent()
    : Component({
          .reducer = {{ResultItemAction::action, &fw::clonedState<ResultItemState>}},
          .view = &lecture_results_item::buildView,
          .typeName = "ResultItemComponent",
      }) {}
