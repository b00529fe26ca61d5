/*
 * Wraps a page and passes its life-cycle calls straight through, stepping in only when the child
 * passes on a back request; that request then goes to the press window, together with the context
 * kept from attach().
 */
#include "pages/widgets/double_tap_back_exit_app.h"

#include "common/utilites/dialogs.h"
#include "platform/clock/clock.h"

DoubleTapBackExitApp::DoubleTapBackExitApp(std::unique_ptr<ui::Page> child,
                                           std::chrono::milliseconds duration)
    : child_(std::move(child)), window_(duration) {}

ui::Element DoubleTapBackExitApp::build() {
    return child_->build();
}

void DoubleTapBackExitApp::attach(ui::Context& context, std::function<void()> changed) {
    context_ = &context;
    child_->attach(context, std::move(changed));
}

void DoubleTapBackExitApp::appear() {
    child_->appear();
}

void DoubleTapBackExitApp::dispose() {
    child_->dispose();
}

ui::Back DoubleTapBackExitApp::handleBack() {
    if (const ui::Back child = child_->handleBack(); child != ui::Back::pass) return child;
    return _isExit();
}

ui::Back DoubleTapBackExitApp::_isExit() {
    return window_.answer(context_);
}

ui::Back BackPressWindow::answer(ui::Context* context) {
    // Measured on the monotonic clock: a wall clock that moves must not open or shut the window.
    const std::int64_t now = platform::clock().monotonicMs();
    // The bound is inclusive: with 2500 ms, after a press refused at 10000 one at 12500 leaves,
    // while one at 12501 is refused and starts a new window.
    if (lastPressedAt_ && now - *lastPressedAt_ <= duration_.count()) {
        Toast::cancelToast();
        return ui::Back::leave;
    }
    lastPressedAt_ = now;
    // Without a context the press still counts, but no hint is shown.
    if (context) context->overlay().showInfo("再次点击退出应用");
    return ui::Back::taken;
}
