/*
 * Wires the post view together: initial state from the route arguments, effects that load and
 * delete, and a reducer that stores the loaded cards.
 */
#include "pages/discuss/view/page.h"

#include "common/kit/route_args.h"
#include "framework/handlers.h"
#include "pages/discuss/view/action.h"
#include "pages/discuss/view/adapter/adapter.h"

namespace discuss_view {

namespace {

std::shared_ptr<DiscussViewState> _onInitItems(const std::shared_ptr<DiscussViewState>& state,
                                               const ReplyItems& items) {
    // Works on a clone, so the previous state keeps its own list; the new cards replace the old
    // ones as a whole.
    auto next = state->clone();
    next->replyItems = items;
    return next;
}

}  // namespace

std::shared_ptr<DiscussViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<DiscussViewState>();
    state->id = kit::argumentOr<int>(args, "id", 0);
    return state;
}

}  // namespace discuss_view

// Two similar names differ here. DiscussViewAction::onInit, sent by reload(), runs the loading
// effect, while the creator's onInit carries DiscussViewAction::init with the finished cards to
// the reducer. Opening and reloading share one effect.
DiscussViewPage::DiscussViewPage()
    : Page({
          .initState = &discuss_view::initState,
          .effect = {{DiscussViewAction::action, &fw::noEffect<DiscussViewState>},
                     {fw::Lifecycle::initState, &discuss_view::_onInit},
                     {DiscussViewAction::onInit, &discuss_view::_onInit},
                     {DiscussViewAction::onDelete, &discuss_view::_onDelete}},
          .reducer = {{DiscussViewAction::action, &fw::clonedState<DiscussViewState>},
                      fw::on(DiscussViewActionCreator::onInit, &discuss_view::_onInitItems)},
          .view = &discuss_view::buildView,
          .dependencies = {.adapter = fw::connect(DiscussViewConnector(), ReplyApAdapter())},
          .typeName = "DiscussViewPage",
      }) {}
