#pragma once

// Records the window metrics of the screen the tab shell is built in.

#include "ui/core/screen.h"

#include <optional>

struct MediaQueryData {
    double width = 0;
    double height = 0;
    double devicePixelRatio = 1;
    friend bool operator==(const MediaQueryData&, const MediaQueryData&) = default;
};

class ScreenUtil {
  public:
    static ScreenUtil& getInstance();

    void init(ui::Context& context);
    const std::optional<MediaQueryData>& mediaQueryData() const { return _mediaQueryData; }

  private:
    ScreenUtil() = default;
    std::optional<MediaQueryData> _mediaQueryData;
};

void initScreenUtil(ui::Context& context);
