#include "pages/main/page.h"

#include "pages/main/action.h"

#include <iostream>

namespace main_page {
namespace {

std::shared_ptr<MainState> _onAction(const std::shared_ptr<MainState>& state, const fw::Action&) {
    return state->clone();
}

std::shared_ptr<MainState> _onInitList(const std::shared_ptr<MainState>& state, const fw::Action& action) {
    auto next = state->clone();
    const auto* list = action.payloadIf<std::shared_ptr<ItemList>>();
    next->list = list && *list ? *list : std::make_shared<ItemList>();
    return next;
}

std::shared_ptr<MainState> _onListAction(const std::shared_ptr<MainState>& state, const fw::Action&) {
    return state->clone();
}

std::shared_ptr<ItemState> _onClick(const std::shared_ptr<ItemState>& state, const fw::Action&) {
    return state->clone();
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<MainState>) {
    co_return;
}

}  // namespace

std::shared_ptr<MainState> initState(const ui::Args&) {
    auto state = std::make_shared<MainState>();
    state->scrollController = ui::ScrollController::create();
    std::weak_ptr<ui::ScrollController> weak = state->scrollController;
    state->scrollController->addListener([weak] {
        auto controller = weak.lock();
        if (!controller) return;
        std::cout << "位置" << controller->offset() << std::endl;
        if (controller->offset() >= controller->maxScrollExtent()) std::cout << "触底了" << std::endl;
    });
    return state;
}

}  // namespace main_page

ItemComponent::ItemComponent()
    : Component({
          .reducer = {{ItemAction::onClick, &main_page::_onClick}},
          .view = &main_page::buildItemView,
          .typeName = "ItemComponent",
      }) {}

MainListAdapter::MainListAdapter()
    : Adapter({
          .items = {{"news", ItemComponent()}},
          .reducer = {{MainListAction::action, &main_page::_onListAction}},
      }) {}

MainPage::MainPage()
    : Page({
          .initState = &main_page::initState,
          .effect = {{fw::Lifecycle::initState, &main_page::_onInit}},
          .reducer = {{MainAction::action, &main_page::_onAction},
                      {MainAction::initList, &main_page::_onInitList}},
          .view = &main_page::buildView,
          .dependencies = {.adapter = fw::self(MainListAdapter())},
          .typeName = "MainPage",
      }) {}
