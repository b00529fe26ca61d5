/*
 * Draws the account pane as three stacked parts: a header, a grid of tiles and a list of rows.
 * Most taps open a route through the view service and touch no state. Signing out is the exception
 * and is dispatched as an action, because it needs an effect. The tile table and tileRoute are
 * joined by the tile id, so a new tile needs an entry in both.
 */
#include "pages/mine/action.h"
#include "pages/mine/page.h"

#include "common/style/app_style.h"
#include "ui/core/ui.h"

namespace mine {

// Built on the first call and kept for the life of the program, so the returned reference and the
// tiles in it stay valid. The order is the order on screen: with four columns, ids 1 to 4 fill the
// first row and 5 to 8 the second.
const std::vector<Tile>& tiles() {
    static const std::vector<Tile> list = {
        {1, "功过格", ui::icons::edit, ui::colors::redAccent},
        {2, "提交报告", ui::icons::send, ui::colors::greenAccent},
        {3, "线上课程", ui::icons::language, ui::colors::blueAccent},
        {4, "年度行事历", ui::icons::today, ui::colors::redAccent},
        {5, "讨论版", ui::icons::announcement, ui::colors::orangeAccent},
        {6, "教材下载", ui::icons::download, ui::colors::purpleAccent},
        {7, "成绩查询", ui::icons::search, ui::colors::greenAccent},
        {8, "加课选课", ui::icons::verifiedUser, ui::colors::yellow},
    };
    return list;
}

// The ids must match those in tiles(). An id without a case, such as 9, gives "", which _buildTile
// takes as the sign to show the tile's title instead of opening a page.
std::string tileRoute(int id) {
    switch (id) {
        case 1:
            return "record_index_page";
        case 2:
            return "report_list_page";
        case 3:
            return "lesson_index_page";
        case 4:
            return "plan_list_page";
        case 5:
            return "discuss_index_page";
        case 6:
            return "down_main_page";
        case 7:
            return "score_main_page";
        case 8:
            return "elective_index_page";
        default:
            return "";
    }
}

namespace {

constexpr double kHeaderHeight = 220;

// The account is a button that opens the profile, but only when the state has one; otherwise an
// empty text takes its place and cannot be tapped. An account that is present but empty, as in the
// default state, still counts as present and gives a button without visible text.
ui::Element _buildHeader(const MineState& state, const fw::ViewService& service) {
    const ui::TextStyle white{.color = ui::colors::white};
    ui::Element account =
        state.account
            ? ui::TextButton({
                  .key = "account",
                  .child = ui::Text(*state.account,
                                    {.size = 18, .weight = ui::FontWeight::bold, .color = ui::colors::white}),
                  .onPressed = service.opener("user_info_page"),
                  .color = ui::colors::white,
              })
            : ui::Text("");
    ui::Element level = state.levelName ? ui::Text(*state.levelName, white) : ui::Text("a");
    return ui::Container({
        .key = "mineHeader",
        .child = ui::Column(
            {
                ui::Row({ui::Spacer(), ui::Icon(ui::icons::notifications, 24, ui::colors::white)}),
                ui::Row(
                    {
                        ui::AssetImage("assets/images/user_icon.jpg", {.key = "userIcon",
                                                                       .width = 100,
                                                                       .height = 100,
                                                                       .fit = ui::BoxFit::cover,
                                                                       .radius = 10}),
                        std::move(account),
                        ui::GestureDetector({
                            .key = "modifyPassword",
                            .child = ui::Text("修改密码", white),
                            .onTap = service.opener("user_modifypw_page"),
                        }),
                    },
                    {.spacing = 16}),
                ui::Padding({.left = 8, .top = 8}, std::move(level)),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
        .height = kHeaderHeight,
        .padding = {.left = 24, .top = 12, .right = 24, .bottom = 12},
        .color = app_style::kSystemBarColor,
    });
}

// The left border is left out because the right border of the neighbouring tile already draws that
// line; with both, the lines between columns would be doubled.
ui::Element _buildTile(const Tile& tile, const fw::ViewService& service) {
    const ui::BorderSide line = app_style::kHairline;
    // Looked up once, as it decides the tap action as well as the target: tile 3 opens
    // "lesson_index_page", while an empty route shows the title as a message. That callback copies
    // the title, so it does not depend on the tile reference.
    const std::string route = tileRoute(tile.id);
    return ui::GestureDetector({
        .key = "tile" + std::to_string(tile.id),
        .child = ui::Container({
            .child = ui::Column({ui::Icon(tile.icon, 26, tile.color), ui::SizedBox({}, 8),
                                 ui::Text(tile.title, {.size = 12})},
                                {.mainAxis = ui::MainAxisAlignment::center}),
            .decoration = {.border = {.top = line, .right = line, .bottom = line}},
        }),
        .onTap = route.empty() ? service.withContext([title = tile.title](ui::Context& context) {
            context.overlay().showInfo(title);
        })
                               : service.opener(route),
    });
}

// The picture comes first in the stack, so the grid is painted on top of it.
ui::Element _buildTiles(const fw::ViewService& service) {
    std::vector<ui::Element> cells;
    for (const Tile& tile : tiles()) cells.push_back(_buildTile(tile, service));
    // Square tiles across the pane, over the picture.
    return ui::Stack(
        {
            ui::AssetImage("assets/images/background_1.jpg", {.fit = ui::BoxFit::fill}),
            ui::GridView({.key = "mineTiles", .columns = 4, .children = std::move(cells)}),
        },
        {.fill = true});
}

// The key is made from the label, as in "row:退出", so two rows must not share a label. The arrow is
// passed in ready-made, which lets the update row wrap it in a badge while the others use it bare.
// The label is used for both key and text and therefore is not moved.
ui::Element _buildRow(std::string label, ui::Element arrow, std::function<void()> onTap) {
    return ui::GestureDetector({
        .key = "row:" + label,
        .child = ui::Container({
            .child = ui::Row(
                {ui::Expanded(ui::Text(label, {.size = app_style::kRowLabelSize})), std::move(arrow)}),
            .height = 52,
        }),
        .onTap = std::move(onTap),
    });
}

ui::Element arrow() {
    return ui::Icon(ui::icons::chevronRight, 26, ui::colors::grey);
}

// A divider stands before each row and one more closes the list, so a new row needs its own
// divider after it. The badge reflects hasNewRelease, but the update row opens its page with or
// without it. Both notices share one route and differ in the "id" argument, 62 for the privacy
// policy and 56 for the contact page.
ui::Element _buildRows(const MineState& state, const fw::Dispatch& dispatch, const fw::ViewService& service) {
    const ui::DividerProps line{.space = 1};
    return ui::Padding(
        {.left = 16, .right = 16},
        ui::Column(
            {
                ui::Divider(line),
                _buildRow(
                    "检查更新",
                    ui::Badge(
                        {.key = "updateBadge", .child = arrow(), .label = "1", .show = state.hasNewRelease}),
                    service.opener("update_index_page")),
                ui::Divider(line),
                _buildRow("隐私政策", arrow(), service.opener("newsdetail_page", {{"id", 62}})),
                ui::Divider(line),
                _buildRow("联系我们", arrow(), service.opener("newsdetail_page", {{"id", 56}})),
                ui::Divider(line),
                _buildRow("退出", arrow(), [dispatch] { dispatch(MineActionCreator::onExit()); }),
                ui::Divider(line),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}));
}

}  // namespace

// All three parts share a single scroll view, so the header scrolls away with the rest; the last
// box leaves 16 of space below the sign-out row.
ui::Element buildView(const MineState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .body = ui::ScrollView({
            .key = "mineScroll",
            .child = ui::Column(
                {
                    _buildHeader(state, service),
                    _buildTiles(service),
                    _buildRows(state, dispatch, service),
                    ui::SizedBox({}, 16),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
        }),
    });
}

}  // namespace mine
