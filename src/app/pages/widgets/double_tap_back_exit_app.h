#pragma once

// Leaves the application only on a second back request within a window of time; the first one
// shows "再次点击退出应用" and keeps the page.

#include "ui/core/screen.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The rule itself, for a page that answers its own back requests: `refuse` is true when the request
// is refused (the first of two), false when it follows a refused one within the duration.
class BackPressWindow {
  public:
    explicit BackPressWindow(std::chrono::milliseconds duration) : duration_(duration) {}
    bool refuse(ui::Context* context);

  private:
    std::chrono::milliseconds duration_;
    // The monotonic time of the last refused press; never cleared.
    std::optional<std::int64_t> lastPressedAt_;
};

class DoubleTapBackExitApp final : public ui::Page {
  public:
    // Its one use passes 2500 milliseconds.
    DoubleTapBackExitApp(std::unique_ptr<ui::Page> child, std::chrono::milliseconds duration);

    ui::Element build() override;
    void attach(ui::Context& context, std::function<void()> changed) override;
    void appear() override;
    void dispose() override;
    bool handleBack() override;

  private:
    // True when the back request is refused.
    bool _isExit();

    std::unique_ptr<ui::Page> child_;
    BackPressWindow window_;
    ui::Context* context_ = nullptr;
};
