/*
 * Wires the post editor together: initState prepares the form, the effects talk to the server and
 * the reducers take up their results. Opening the page runs _onInit through the lifecycle entry; a
 * stored post then comes back as an action to _onInitForm.
 */
#include "pages/discuss/create/page.h"

#include "common/kit/route_args.h"
#include "framework/handlers.h"
#include "pages/discuss/create/action.h"
#include "pages/discuss/forum.h"

namespace discuss_create {

namespace {

using State = std::shared_ptr<DiscussCreateState>;

// Puts new controllers into the clone instead of changing the shared ones, so earlier states keep
// theirs. Anything typed before the post arrived is replaced.
State _onInitForm(const State& state, const StoredPost& post) {
    auto next = state->clone();
    next->type = post.type;
    next->contentController = ui::TextController::create(post.content);
    next->titleController = ui::TextController::create(post.title);
    return next;
}

State _onSelectValue(const State& state, const int& board) {
    auto next = state->clone();
    next->type = board;
    return next;
}

}  // namespace

std::shared_ptr<DiscussCreateState> initState(const ui::Args& args) {
    auto state = std::make_shared<DiscussCreateState>();
    // Without an id the value is 0, which later makes _onInit skip the fetch and _onSave create a
    // post.
    state->id = kit::argumentOr<int>(args, "id", 0);
    for (const forum::Board& board : forum::kBoards) state->types.push_back({std::string(board.name), board.value});
    return state;
}

}  // namespace discuss_create

DiscussCreatePage::DiscussCreatePage()
    : Page({
          .initState = &discuss_create::initState,
          .effect = {{DiscussCreateAction::action, &fw::noEffect<DiscussCreateState>},
                     {fw::Lifecycle::initState, &discuss_create::_onInit},
                     {DiscussCreateAction::onSave, &discuss_create::_onSave}},
          .reducer = {{DiscussCreateAction::action, &fw::clonedState<DiscussCreateState>},
                      fw::on(DiscussCreateActionCreator::onInit, &discuss_create::_onInitForm),
                      fw::on(DiscussCreateActionCreator::select, &discuss_create::_onSelectValue)},
          .view = &discuss_create::buildView,
          .typeName = "DiscussCreatePage",
      }) {}
