/*
 * Draws one download group as a bold heading followed by a card for each file. File entries are
 * raw JSON from the service, so their members are read through a checking helper, and a malformed
 * entry costs only its own texts, not the whole group.
 */
#include "pages/somedownload/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"
#include "utils/browser.h"

namespace somedownload_item {
namespace {

// A text member of a file's map; "" when it is missing or not a text.
std::string textOf(const models::Json& link, const char* key) {
    if (!link.is_object()) return {};
    const auto found = link.find(key);
    // The type is tested before the conversion: a name of 5 gives an empty text instead of a
    // conversion error.
    return found != link.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ui::Element buildView(const SomeDownItemState& state, const fw::Dispatch&, fw::ViewService&) {
    std::vector<ui::Element> rows;
    rows.push_back(ui::Padding({.left = 16, .top = 16, .right = 16, .bottom = 8},
                               ui::Text(state.name, {.size = 16, .weight = ui::FontWeight::bold})));
    // Cards keep the order of the links: three files give four rows, the heading included.
    for (const models::Json& link : state.links) rows.push_back(_buildItem(link));
    return ui::Column(std::move(rows), {.crossAxis = ui::CrossAxisAlignment::stretch, .mainAxisMin = true});
}

}  // namespace

// The address is read while the card is built and stored in the button's callback, so a later tap
// does not need the JSON reference.
ui::Element _buildItem(const models::Json& link) {
    return ui::Card({
        .child = ui::Padding(
            {.left = 16, .top = 4, .right = 8, .bottom = 4},
            ui::Row({
                ui::Expanded(ui::Text(textOf(link, "name"), {.maxLines = 1})),
                ui::TextButton("下载", [address = textOf(link, "attr")] { app::openInBrowser(address); }),
            })),
        .margin = {16, 4, 16, 4},
    });
}

}  // namespace somedownload_item

SomeDownItemComponent::SomeDownItemComponent()
    : Component({
          .effect = {{SomeDownItemAction::action, &fw::noEffect<SomeDownItemState>}},
          .reducer = {{SomeDownItemAction::action, &fw::clonedState<SomeDownItemState>}},
          .view = &somedownload_item::buildView,
          .typeName = "SomeDownItemComponent",
      }) {}
