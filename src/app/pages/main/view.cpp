/*
 * Draws the home pane and the single notice row. The pane is one scrolled column of banner
 * carousel and tile grid, and it scrolls through the state's controller, whose listener prints the
 * position. Tiles come from a fixed table and open their routes through the view service, as a
 * notice row does, so taps here dispatch no action.
 */
#include "pages/main/page.h"

#include "common/style/app_style.h"
#include "pages/widgets/screen_util.h"
#include "platform/settings/settings.h"
#include "ui/core/ui.h"
#include "utils/browser.h"

namespace main_page {

// The table is built on the first call and lives until the program ends, so callers may hold the
// reference. Order here is the order in the grid, three to a row: ids 1 to 3 on top and 4 to 6
// below. Each route must be a name the app can open.
const std::vector<Tile>& tiles() {
    static const std::vector<Tile> list = {
        {1, "功过格", ui::icons::edit, ui::colors::redAccent, "record_index_page"},
        {2, "提交报告", ui::icons::send, ui::colors::green, "report_list_page"},
        {3, "线上课程", ui::icons::language, ui::colors::blueAccent, "lesson_index_page"},
        {4, "年度事历", ui::icons::today, ui::colors::redAccent, "plan_list_page"},
        {5, "讨论版", ui::icons::announcement, ui::colors::orangeAccent, "discuss_index_page"},
        {6, "教材下载", ui::icons::download, ui::colors::purpleAccent, "down_main_page"},
    };
    return list;
}

namespace {

// The key is made from the id, so tile 3 becomes "tile3"; ids must stay distinct for the keys to
// do so.
ui::Element _buildItem(const Tile& tile, const fw::ViewService& service) {
    // Drawn on three sides only: a left line as well would double the one that the neighbouring
    // tile draws on its right.
    const ui::BorderSide line = app_style::kHairline;
    return ui::GestureDetector({
        .key = "tile" + std::to_string(tile.id),
        .child = ui::Container({
            .child = ui::Column(
                {
                    ui::Container({.child = ui::Icon(tile.icon, 30, tile.color),
                                   .width = 70,
                                   .height = 70,
                                   .alignment = ui::Alignment::center}),
                    ui::Text(tile.title),
                },
                {.mainAxis = ui::MainAxisAlignment::center}),
            .decoration = {.border = {.top = line, .right = line, .bottom = line}},
        }),
        .onTap = service.opener(tile.route),
    });
}

}  // namespace

ui::Element buildView(const MainState& state, const fw::Dispatch&, fw::ViewService& service) {
    // The notice rows are built but, as on every home pane, not shown.
    for (int i = 0; i < service.itemCount(); ++i) service.buildItem(i);
    std::vector<ui::Element> banners;
    // Counts from 1 because the number is part of the file name: main_banner_1.jpg to
    // main_banner_3.jpg. Another banner needs both its picture and a higher limit here.
    for (int i = 1; i <= 3; ++i) {
        banners.push_back(ui::AssetImage("assets/images/main_banner_" + std::to_string(i) + ".jpg",
                                         {.key = "banner" + std::to_string(i), .fit = ui::BoxFit::fitWidth}));
    }
    // Six tiles in three columns make two rows. At a pane width of 1020 without gaps, a tile is
    // 340 wide and 340 / 3.4 = 100 high, so the grid takes 200. A seventh tile would start a third
    // row.
    std::vector<ui::Element> tileViews;
    for (const Tile& tile : tiles()) tileViews.push_back(_buildItem(tile, service));

    // The carousel takes 11/16 of the screen height, so a height of 800 gives it 550. Both element
    // vectors are moved into the tree and must not be used after this point.
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::AssetImage("assets/images/title_logo.png",
                                    {.height = 60, .fit = ui::BoxFit::contain, .scale = 0.5}),
            .automaticallyImplyLeading = false,
            .height = 60,
        }),
        .body = ui::ScrollView({
            .child = ui::Column(
                {
                    ui::Carousel({
                        .key = "banners",
                        .pages = std::move(banners),
                        .height = screenOf(service).height * 11 / 16,
                        .onTap =
                            [] {
                                // The tap does not say which banner was showing, so all three open
                                // the same address, read from the settings at that moment.
                                app::openInBrowser(platform::settings().organisationBlogUrl.toStdString());
                            },
                    }),
                    // As tall as the grid's two rows across the pane.
                    ui::Stack(
                        {
                            ui::AssetImage("assets/images/background_2.jpg", {.fit = ui::BoxFit::fill}),
                            ui::GridView(
                                {.columns = 3, .children = std::move(tileViews), .childAspectRatio = 3.4}),
                        },
                        {.fill = true}),
                    ui::SizedBox({}, 16),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .controller = state.scrollController,
        }),
    });
}

// Title at the top left and creation time at the bottom right, the latter shown as the state holds
// it, without reformatting. The row's id travels as the route argument "id", which tells the
// detail page which notice to show.
ui::Element buildItemView(const ItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::GestureDetector({
        .child = ui::Container({
            .child = ui::Column({ui::Align(ui::Alignment::topLeft,
                                           ui::Text(state.title, {.size = app_style::kNoticeTitleSize})),
                                 ui::Align(ui::Alignment::bottomRight,
                                           ui::Text(state.createdAt, {.size = app_style::kNoticeDateSize}))}),
            .height = 60,
            .decoration = {.border = {.bottom = app_style::kHairline}},
        }),
        .onTap = service.opener("newsdetail_page", {{"id", state.id}}),
    });
}

}  // namespace main_page
