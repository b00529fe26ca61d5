/*
 * Draws one post as a card with its texts on the left and a square picture on the right, and opens
 * the post's link in the browser on a tap. The picture falls back in steps: the post's own image,
 * then the placeholder from the settings, then an empty box. The view dispatches no action, so a
 * tap leaves the page's state alone.
 */
#include "pages/articles/item/component.h"

#include "framework/handlers.h"
#include "platform/settings/settings.h"
#include "shared/web/web_address.h"
#include "ui/core/ui.h"
#include "utils/browser.h"

namespace articles {

namespace {

// Width and height of the picture in each fallback step, so the texts keep their width whichever
// one is shown.
constexpr double kPicture = 96;

// The picture shown where a post has none, or while its own loads, or when it fails.
ui::Element placeholderPicture() {
    const std::string address = platform::settings().placeholderPicture.toStdString();
    // Without a usable placeholder address the box still takes up the picture's space.
    if (!isWebAddress(address, AddressReading::tolerant)) return ui::SizedBox(kPicture, kPicture);
    return ui::NetworkImage(address, {.width = kPicture, .height = kPicture, .fit = ui::BoxFit::cover});
}

ui::Element picture(const ItemState& row) {
    // A row whose image is not a web address, for example an empty one, goes straight to the
    // placeholder and no request is made for it.
    if (!isWebAddress(row.image, AddressReading::tolerant)) return placeholderPicture();
    return ui::NetworkImage(row.image, {.width = kPicture,
                                        .height = kPicture,
                                        .fit = ui::BoxFit::cover,
                                        .placeholder = placeholderPicture()});
}

ui::Element buildItemView(const ItemState& row, const fw::Dispatch&, fw::ViewService&) {
    return ui::Card({
        .key = "post" + std::to_string(row.id),
        .child = ui::Padding(
            ui::EdgeInsets::all(12),
            ui::Row(
                {
                    ui::Expanded(ui::Column(
                        {
                            ui::Text(row.title, {.size = 16, .maxLines = 3}),
                            ui::Text(row.date, {.size = 12, .color = ui::colors::grey, .maxLines = 1}),
                        },
                        {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 8})),
                    picture(row),
                },
                {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 12})),
        .margin = ui::EdgeInsets::symmetric(12, 6),
        // A post's link is read as a browser reads it; what the launcher makes of it is not awaited.
        .onTap = [link = row.link] { app::openInBrowser(link, {.reading = AddressReading::tolerant}); },
    });
}

}  // namespace

// The type name comes from the caller because several sites share this component under different
// names.
ArticleItemComponent::ArticleItemComponent(std::string typeName)
    : Component({
          .reducer = {{ArticleItemAction::action, &fw::clonedState<ItemState>}},
          .view = &buildItemView,
          .typeName = std::move(typeName),
      }) {}

}  // namespace articles
