#include "pages/discuss/reply/page.h"

#include "common/kit/route_args.h"
#include "framework/handlers.h"
#include "pages/discuss/reply/action.h"
#include "platform/richtext/content_text.h"

namespace discuss_reply {

namespace {

constexpr const char* kNewReply = "回复.\n";

std::shared_ptr<ReplyState> withDocument(const std::shared_ptr<ReplyState>& state, const std::string& text) {
    auto next = state->clone();
    next->controller = ui::RichTextController::create(ui::RichTextController::Document::fromText(text));
    next->editorReady = true;
    return next;
}

std::shared_ptr<ReplyState> _onCreate(const std::shared_ptr<ReplyState>& state) {
    return withDocument(state, kNewReply);
}

// A stored reply: its content as stored (markup shows as typed characters) but for the '<', '>'
// and '&' typed into it, which show as typed; followed by ".\n", also after a content that ends
// with a line end.
std::shared_ptr<ReplyState> _onInitDocument(const std::shared_ptr<ReplyState>& state, const std::string& content) {
    return withDocument(state, platform::richtext::typedText(content) + ".\n");
}

}  // namespace

std::shared_ptr<ReplyState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReplyState>();
    state->id = kit::argumentOr<int>(args, "id", 0);
    state->replyId = kit::argumentOr<int>(args, "replyId", 0);
    return state;
}

}  // namespace discuss_reply

ReplyPage::ReplyPage()
    : Page({
          .initState = &discuss_reply::initState,
          .effect = {{ReplyAction::action, &fw::noEffect<ReplyState>},
                     {fw::Lifecycle::initState, &discuss_reply::_onInit},
                     {ReplyAction::onSubmit, &discuss_reply::_onSubmit}},
          .reducer = {{ReplyAction::action, &fw::clonedState<ReplyState>},
                      fw::on(ReplyActionCreator::create, &discuss_reply::_onCreate),
                      fw::on(ReplyActionCreator::onInit, &discuss_reply::_onInitDocument)},
          .view = &discuss_reply::buildView,
          .typeName = "ReplyPage",
      }) {}
