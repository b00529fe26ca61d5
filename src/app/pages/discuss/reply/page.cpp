#include "pages/discuss/reply/page.h"

#include "framework/handlers.h"
#include "pages/discuss/reply/action.h"

#include <limits>

namespace discuss_reply {

namespace {

constexpr const char* kNewReply = "回复.\n";

int intArgument(const ui::Args& args, const std::string& key) {
    const auto found = args.find(key);
    if (found == args.end()) return 0;
    const std::int64_t* value = found->second.get<std::int64_t>();
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*value);
}

std::shared_ptr<ReplyState> withDocument(const std::shared_ptr<ReplyState>& state, const std::string& text) {
    auto next = state->clone();
    next->controller = ui::RichTextController::create(ui::RichTextController::Document::fromText(text));
    next->editorReady = true;
    return next;
}

std::shared_ptr<ReplyState> _onCreate(const std::shared_ptr<ReplyState>& state) {
    return withDocument(state, kNewReply);
}

std::shared_ptr<ReplyState> _onInitDocument(const std::shared_ptr<ReplyState>& state, const std::string& content) {
    return withDocument(state, startingText(content));
}

}  // namespace

std::string startingText(const std::string& storedContent) {
    if (!storedContent.empty() && storedContent.back() == '\n') return storedContent;
    return storedContent + ".\n";
}

std::shared_ptr<ReplyState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReplyState>();
    state->id = intArgument(args, "id");
    state->replyId = intArgument(args, "replyId");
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
