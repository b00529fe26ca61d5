/*
 * Builds the home pane's first state and wires up the page, its notice adapter and the row
 * component. A new state has no list, which counts as zero rows, until the initList reducer puts
 * one in. Scrolling changes no state; it only prints to the console.
 */
#include "pages/main/page.h"

#include "pages/main/action.h"

#include "common/kit/console.h"
#include "framework/handlers.h"

#include <sstream>
#include <string>

namespace main_page {
namespace {

std::shared_ptr<MainState> _onInitList(const std::shared_ptr<MainState>& state,
                                       const std::shared_ptr<ItemList>& list) {
    auto next = state->clone();
    // A null payload becomes an empty list, so the new state has a list in either case. The
    // pointer is replaced, not the rows behind it, so the earlier state keeps its own.
    next->list = list ? list : std::make_shared<ItemList>();
    return next;
}

// The position as the console shows it: "位置" and the offset, written as a stream writes a double.
std::string positionLine(double offset) {
    // Default stream formatting keeps six significant digits: 120.0 gives "120" and 1234.5678
    // gives "1234.57".
    std::ostringstream line;
    line << "位置" << offset;
    return line.str();
}

}  // namespace

std::shared_ptr<MainState> initState(const ui::Args&) {
    auto state = std::make_shared<MainState>();
    state->scrollController = ui::ScrollController::create();
    // The controller keeps the listener, so a shared pointer captured in it would make the
    // controller own itself and never be freed.
    std::weak_ptr<ui::ScrollController> weak = state->scrollController;
    state->scrollController->addListener([weak] {
        auto controller = weak.lock();
        if (!controller) return;
        kit::printLine(positionLine(controller->offset()));
        // An offset of 300 with an extent of 300 counts as the bottom, and so does one beyond it.
        if (controller->offset() >= controller->maxScrollExtent()) kit::printLine("触底了");
    });
    return state;
}

}  // namespace main_page

ItemComponent::ItemComponent()
    : Component({
          .reducer = {{ItemAction::onClick, &fw::clonedState<ItemState>}},
          .view = &main_page::buildItemView,
          .typeName = "ItemComponent",
      }) {}

// The key "news" must match what MainState::getItemType returns, since that is how a row finds its
// component.
MainListAdapter::MainListAdapter()
    : Adapter({
          .items = {{"news", ItemComponent()}},
          .reducer = {{MainListAction::action, &fw::clonedState<MainState>}},
      }) {}

MainPage::MainPage()
    : Page({
          .initState = &main_page::initState,
          .effect = {{fw::Lifecycle::initState, &fw::noEffect<MainState>}},
          .reducer = {{MainAction::action, &fw::clonedState<MainState>},
                      fw::on(main_page::initList, &main_page::_onInitList)},
          .view = &main_page::buildView,
          .dependencies = {.adapter = fw::self(MainListAdapter())},
          .typeName = "MainPage",
      }) {}
