/*
 * Holds the state change of the own-posts page and wires its parts together. Opening loads kind 1
 * and a tab tap the chosen kind; the reply to the newest request comes back as an init action,
 * whose reducer puts the rows in the state from which the connector feeds the cards.
 */
#include "pages/discuss/mine/page.h"

#include "framework/handlers.h"
#include "pages/discuss/mine/action.h"
#include "pages/discuss/mine/adapter/adapter.h"

namespace discuss_mine {

namespace {

// Replaces the whole list. A failed load sends empty rows, so the posts of the tab left behind do
// not stay under the new one.
std::shared_ptr<DiscussMineState> _onInitList(const std::shared_ptr<DiscussMineState>& state,
                                              const forum::PostRows& rows) {
    auto next = state->clone();
    next->list = rows;
    return next;
}

}  // namespace

std::shared_ptr<DiscussMineState> initState(const ui::Args&) {
    return std::make_shared<DiscussMineState>();
}

}  // namespace discuss_mine

DiscussMinePage::DiscussMinePage()
    : Page({
          .initState = &discuss_mine::initState,
          .effect = {{DiscussMineAction::action, &fw::noEffect<DiscussMineState>},
                     {fw::Lifecycle::initState, &discuss_mine::_onInit},
                     {DiscussMineAction::onSelect, &discuss_mine::_onSelect}},
          .reducer = {{DiscussMineAction::action, &fw::clonedState<DiscussMineState>},
                      fw::on(DiscussMineActionCreator::init, &discuss_mine::_onInitList)},
          .view = &discuss_mine::buildView,
          .dependencies = {.adapter = fw::connect(MineConnector(), MineApAdapter())},
          .typeName = "DiscussMinePage",
      }) {}
