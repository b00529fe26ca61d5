/*
 * Draws the discover pane from a fixed table of entries. Each entry becomes a tappable row that
 * opens its route with its arguments, and lines separate the rows. All rows share one block of
 * fixed height at the top, so an added entry makes every row lower.
 */
#include "pages/find/page.h"

#include "common/style/app_style.h"
#include "ui/core/ui.h"

namespace find {

// Built on the first call and kept for the whole run, so the returned reference stays valid. Two
// entries share "lecture_index_page" and differ only in the "type" argument.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"法音宣流", ui::icons::book, "fine_index_page", {}},
        {"儒释道文化", ui::icons::description, "culture_index_page", {}},
        {"松涛讲堂", ui::icons::school, "lecture_index_page", {{"type", 1}}},
        {"zover", ui::icons::video, "lecture_index_page", {{"type", 2}}},
        {"直播台", ui::icons::live, "live_leader_page", {}},
    };
    return list;
}

namespace {

// Height of all rows and lines together: five entries need six lines of 1, which leaves 254, or
// 50.8 for each row.
constexpr double kBlockHeight = 260;

ui::Element _line() {
    return ui::Divider({.thickness = 1, .space = 1});
}

// Keys count from 1, so index 0 gets "entry1"; moving an entry in the table changes its key.
ui::Element _buildRow(int index, const Entry& entry, const fw::ViewService& service) {
    return ui::GestureDetector({
        .key = "entry" + std::to_string(index + 1),
        .child = ui::Container({
            .child = ui::Row(
                {
                    ui::Icon(entry.icon, 30, ui::colors::amber),
                    ui::Expanded(ui::Text(entry.label, {.size = app_style::kRowLabelSize})),
                    ui::Icon(ui::icons::chevronRight, 24, ui::colors::grey),
                },
                {.spacing = 16}),
            .padding = ui::EdgeInsets::symmetric(16, 0),
            .color = ui::colors::white,
        }),
        .onTap = service.opener(entry.route, entry.args),
    });
}

}  // namespace

ui::Element buildView(const FindState&, const fw::Dispatch&, fw::ViewService& service) {
    // One line comes first and one follows each row, so five entries give eleven children.
    std::vector<ui::Element> rows{_line()};
    for (std::size_t i = 0; i < entries().size(); ++i) {
        rows.push_back(ui::Expanded(_buildRow(static_cast<int>(i), entries()[i], service)));
        rows.push_back(_line());
    }
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("发现"), .automaticallyImplyLeading = false}),
        .body = ui::Align(
            ui::Alignment::topCenter,
            ui::SizedBox(std::nullopt, kBlockHeight,
                         ui::Column(std::move(rows),
                                    {.key = "findEntries", .crossAxis = ui::CrossAxisAlignment::stretch}))),
    });
}

}  // namespace find
