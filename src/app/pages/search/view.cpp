/*
 * Draws the search pane as a scrolling column of picture, gap and button. The tap leaves here as
 * an action, and the effect opens the browser.
 */
#include "pages/search/action.h"
#include "pages/search/page.h"

#include "pages/widgets/submit_button.h"
#include "ui/core/ui.h"

namespace search {
namespace {

constexpr ui::Color kBlueAccent = ui::colors::blueAccent;
constexpr ui::Color kBlueAccentDark = 0xFF2962FF;

// The dispatcher is captured by value because the tap comes after this function has returned.
ui::Element _buildRegisterButton(const fw::Dispatch& dispatch) {
    return SubmitButton(
        "进入检索", [dispatch] { dispatch(onSearch()); }, kBlueAccent, kBlueAccentDark);
}

// Draws no line: the childless 250 by 1 box and its padding take up 21 of height below the button.
ui::Element _buildBottomLine() {
    return ui::Padding({.bottom = 20}, ui::SizedBox(250, 1));
}

}  // namespace

ui::Element buildView(const SearchState&, const fw::Dispatch& dispatch, fw::ViewService&) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("图文检索中心"), .automaticallyImplyLeading = false}),
        .body = ui::ScrollView({
            .child = ui::Column(
                {
                    ui::AssetImage("assets/images/sp_page.jpg",
                                   {.key = "searchPicture", .fit = ui::BoxFit::fitWidth}),
                    ui::SizedBox({}, 160),
                    ui::Form({.child = ui::Column({_buildRegisterButton(dispatch), _buildBottomLine()})}),
                },
                {.crossAxis = ui::CrossAxisAlignment::center}),
        }),
    });
}

}  // namespace search
