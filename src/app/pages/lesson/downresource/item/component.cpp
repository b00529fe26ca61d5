/*
 * Draws a handout row and opens its address on a tap. The address is tested when tapped, not when
 * drawn, so the button appears for every non-empty one.
 */
#include "pages/lesson/downresource/item/component.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"
#include "utils/html_taps.h"

#include <QUrl>

namespace lesson_downresource_item {

namespace {

ui::Element buildView(const ResourceItemState& state, const fw::Dispatch&, fw::ViewService&) {
    std::vector<ui::Element> row{ui::Expanded(ui::Text(state.title))};
    if (!state.url.empty()) {
        row.push_back(ui::TextButton({
            .key = "download:" + state.url,
            .child = ui::Text("下载"),
            .onPressed = [url = state.url] {
                // An address that does not pass the test is not opened, and the tap has no effect.
                if (isDownloadAddress(url)) linkTapHandler(url);
            },
        }));
    }
    return ui::Container({
        .child = ui::Row(std::move(row)),
        .height = 52,
        .padding = {.left = 16, .right = 16},
        .decoration = {.border = {.bottom = ui::BorderSide{0.5, ui::colors::lightGrey}}},
    });
}

}  // namespace

bool isDownloadAddress(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    return address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty();
}

}  // namespace lesson_downresource_item

ResourceItemComponent::ResourceItemComponent()
    : Component({
          .reducer = {{ResourceItemAction::action, &fw::clonedState<ResourceItemState>}},
          .view = &lesson_downresource_item::buildView,
          .typeName = "ResourceItemComponent",
      }) {}
