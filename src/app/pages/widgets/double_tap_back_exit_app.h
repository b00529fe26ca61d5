#pragma once

// Leaves the application only on a second back request within a window of time; the first one
// shows "再次点击退出应用" and keeps the page.

#include "ui/core/screen.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The rule itself, for a page that answers its own back requests: the request is taken (refused,
// with the hint) as the first of two, and leaves the application when it follows a refused one
// within the duration.
class BackPressWindow {
  public:
    explicit BackPressWindow(std::chrono::milliseconds duration) : duration_(duration) {}
    ui::Back answer(ui::Context* context);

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
    ui::Back handleBack() override;

  private:
    // Whether the back request leaves the application or is refused.
    ui::Back _isExit();

    std::unique_ptr<ui::Page> child_;
    BackPressWindow window_;
    ui::Context* context_ = nullptr;
};
