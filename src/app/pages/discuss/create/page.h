#pragma once

#include "framework/page.h"
#include "pages/discuss/create/state.h"

#include <QCoro/QCoroTask>

// "discuss_create_page": writes a new forum post, or changes the post of {"id"}; closes without a
// result once it was saved.
class DiscussCreatePage : public fw::Page<DiscussCreateState> {
  public:
    DiscussCreatePage();
};

namespace discuss_create {

ui::Element buildView(const DiscussCreateState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

// Fills the form from the stored post when one is being changed.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DiscussCreateState> ctx);
// Sends the form; one save at a time.
QCoro::Task<> _onSave(fw::Action action, fw::EffectContext<DiscussCreateState> ctx);

}  // namespace discuss_create
