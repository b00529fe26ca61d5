#pragma once

#include "framework/page.h"
#include "pages/discuss/reply/state.h"

#include <QCoro/QCoroTask>

#include <string>

// "discuss_reply_page": the rich-text editor of a forum reply; closes with "replypop" once the
// reply was sent.
class ReplyPage : public fw::Page<ReplyState> {
  public:
    ReplyPage();
};

namespace discuss_reply {

ui::Element buildView(const ReplyState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

// Fetches the reply being rewritten, or starts a new one.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ReplyState> ctx);
// Converts the document and sends it; one send at a time.
QCoro::Task<> _onSubmit(fw::Action action, fw::EffectContext<ReplyState> ctx);

}  // namespace discuss_reply
