#pragma once

#include "framework/page.h"
#include "pages/discuss/mine/state.h"

#include <QCoro/QCoroTask>

// "discuss_mine_page": the student's own posts, or on the second tab their replies, as post cards
// that open the post.
class DiscussMinePage : public fw::Page<DiscussMineState> {
  public:
    DiscussMinePage();
};

namespace discuss_mine {

ui::Element buildView(const DiscussMineState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

// The student's posts, at opening.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DiscussMineState> ctx);
// The list of the tapped kind.
QCoro::Task<> _onSelect(fw::Action action, fw::EffectContext<DiscussMineState> ctx);

}  // namespace discuss_mine
