#pragma once

#include "ui/core/screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {

// Colours and sizes the renderer applies to every page of an application (ARGB colours).
struct Theme {
    std::uint32_t primary = 0xFF4CAF50;
    std::uint32_t primaryLight = 0xFFC8E6C9;
    std::uint32_t primaryDark = 0xFF388E3C;
    std::uint32_t background = 0xFFFFFFFF;  // page background
    std::uint32_t appBarBackground = 0xFF4CAF50;
    std::uint32_t appBarForeground = 0xFFFFFFFF;
    double iconSize = 24;
    bool dark = false;
};

// The application object the module hands to the runtime: its title, theme, home page and the
// route generator every named navigation goes through.
struct Application {
    std::string title;
    Theme theme;
    std::function<std::unique_ptr<Page>()> home;
    RouteGenerator routes;
};

// What the window's runtime offers the module before and after its application starts.
// Implemented by the Qt renderer; the engine hands it to the module's entry point.
class Runtime {
  public:
    virtual ~Runtime() = default;
    // Shows the application in the window (replacing whatever was shown).
    virtual void runApp(Application app) = 0;
    // Toasts work before any page exists.
    virtual Toasts& toasts() = 0;
    virtual void setSystemBarColors(std::uint32_t statusBar, std::uint32_t navigationBar) = 0;
    // Loads, while nothing is shown yet, what any first screen needs (fonts, picture decoders), so
    // that the first screen shows without waiting for it. By default nothing.
    virtual void prepareFirstScreen() {}
};

}  // namespace ui
