/*
 * Draws the grades page: the class level menu in the app bar, a fixed area with two report
 * buttons, and the card list in the remaining height. Choosing a level only dispatches its id; the
 * page changes when the reply has produced a new state. The report buttons open the PDF page with
 * the links held in the state.
 */
#include "pages/score/main/action.h"
#include "pages/score/main/page.h"

#include "ui/core/ui.h"

namespace score_main {

namespace {

constexpr double kReportAreaHeight = 120;

ui::Element _buildMenu(const IndexState& state, const fw::Dispatch& dispatch) {
    std::vector<ui::Choice> entries;
    // Each entry pairs the id to send with the name to show: the default level gives 1 and
    // "基础班一年级". A level without a name keeps its entry, with an empty text. The cast fits because
    // levelsOf refuses ids outside the range of int.
    for (const ScoreLevel& level : state.levels)
        entries.push_back({ui::Value(static_cast<int>(level.id.value_or(0))), level.level.value_or("")});
    // The callback runs after this function has returned, so it keeps its own copy of dispatch.
    return ui::PopupMenuButton({
        .key = "levels",
        .entries = std::move(entries),
        .onSelected =
            [dispatch](const ui::Value& id) {
                // The pointer is null when the value holds no 64-bit integer, and then nothing is
                // dispatched. The action carries an int, hence the cast.
                if (const auto* level = id.get<std::int64_t>())
                    dispatch(IndexActionCreator::onSelectGrade(static_cast<int>(*level)));
            },
    });
}

// Both buttons are built even while their names are empty, and the area keeps its height of 120,
// so the list below does not move when the reply arrives. The links are bound at build time; new
// ones take effect with the next build.
ui::Element _buildReports(const IndexState& state, fw::ViewService& service) {
    return ui::SizedBox(
        {}, kReportAreaHeight,
        ui::Padding({.left = 16, .right = 16},
                    ui::Column(
                        {
                            ui::TextButton({.key = "yearReport",
                                            .child = ui::Text(state.yearReportName),
                                            .onPressed = service.opener("score_pdf_page",
                                                                        {{"link", state.yearReportLink}})}),
                            ui::Divider(),
                            ui::TextButton({.key = "allReport",
                                            .child = ui::Text(state.allReportName),
                                            .onPressed = service.opener("score_pdf_page",
                                                                        {{"link", state.allReportLink}})}),
                        },
                        {.mainAxis = ui::MainAxisAlignment::center, .crossAxis = ui::CrossAxisAlignment::stretch})));
}

}  // namespace

ui::Element buildView(const IndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("查詢歷年課程", {.traditional = true}),
            .actions = {_buildMenu(state, dispatch)},
        }),
        .body = ui::Column(
            {
                _buildReports(state, service),
                ui::Expanded(ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "scores"})),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace score_main
