#pragma once

// The window metrics views size against: the one place that knows the window's real size. A view
// that sizes something by the window takes it from here as it is built; the page is built again
// whenever the window changes size.

#include "framework/component.h"
#include "ui/core/screen.h"

#include <optional>

using MediaQueryData = ui::WindowMetrics;

class ScreenUtil {
  public:
    static ScreenUtil& getInstance();

    // Records the metrics of the window `context` shows its page in.
    void init(ui::Context& context);
    const std::optional<MediaQueryData>& mediaQueryData() const { return _mediaQueryData; }

  private:
    ScreenUtil() = default;
    std::optional<MediaQueryData> _mediaQueryData;
};

void initScreenUtil(ui::Context& context);

// The window a view is built for: recorded from the view's screen position; before its page is
// shown, the metrics recorded last (none at all: a window of no size).
MediaQueryData screenOf(fw::ViewService& service);
