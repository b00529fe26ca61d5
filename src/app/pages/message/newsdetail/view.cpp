/*
 * Lays out one notice as a scrolling column of title, date and HTML content. It only reads the
 * state, which the onInit reducer fills, and leaves taps in the content to the handlers that
 * htmlContentTaps makes.
 */
#include "pages/message/newsdetail/page.h"

#include "common/style/app_style.h"
#include "ui/core/ui.h"
#include "utils/html_taps.h"

namespace message_newsdetail {

// An absent text is drawn as an empty one, so the page can be built before the reply arrives or
// when it was unreadable. The error texts come in through the same fields and need no branch here.
ui::Element buildView(const NewsDetailState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text(""),
            .background = app_style::kSystemBarColor,
            .foreground = app_style::kSystemBarForeground,
        }),
        .body = ui::ScrollView({
            .key = "newsDetail",
            .child = ui::Column(
                {
                    // The title in a band three times its size.
                    ui::Padding({.top = 16, .bottom = 16},
                                ui::Text(state.title.value_or(""), {.size = 16,
                                                                    .weight = ui::FontWeight::bold,
                                                                    .align = ui::TextAlign::center})),
                    ui::Text(state.creatDate.value_or(""),
                             {.size = 12, .color = ui::colors::grey, .align = ui::TextAlign::center}),
                    ui::Html(state.content.value_or(""), htmlContentTaps(service)),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .padding = {.left = 16, .right = 16},
        }),
    });
}

}  // namespace message_newsdetail
