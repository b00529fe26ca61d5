#pragma once

#include "framework/page.h"
#include "pages/discuss/view/state.h"

#include <QCoro/QCoroTask>

// "discuss_view_page": a post and all its replies; the author of each may edit or delete it, and
// anyone may reply. Reloads whenever an editor opened from here closes.
class DiscussViewPage : public fw::Page<DiscussViewState> {
  public:
    DiscussViewPage();
};

namespace discuss_view {

ui::Element buildView(const DiscussViewState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

// Loads the post with its replies.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DiscussViewState> ctx);
// Asks, then deletes the post (and closes) or a reply (and reloads).
QCoro::Task<> _onDelete(fw::Action action, fw::EffectContext<DiscussViewState> ctx);

// Opens `route` with `args` above the page at `context` and reloads the post when it closes,
// whatever it returns.
QCoro::Task<> openAndReload(ui::Context& context, fw::Dispatch dispatch, std::string route, ui::Args args);

}  // namespace discuss_view
