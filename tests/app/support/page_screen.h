#pragma once

// A page of a page test on the Qt renderer, in a window of 1280 x 720, rendered to PNG files a
// reviewer can open. A test that uses it links `ui_qt`.
//
//   page_test::PageScreen screen(routes, "down_main_page");
//   ASSERT_TRUE(testing_support::waitUntil([&] { return screen.state<SomedownloadState>(); }));
//   screen.render("downloads.png");

#include "app.h"
#include "framework/page.h"
#include "ui/qt/root_view.h"

#include "screenshots.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <iostream>
#include <memory>
#include <string>

namespace page_test {

class PageScreen {
  public:
    // Opens `route` with `args` as the application's first page.
    PageScreen(std::shared_ptr<fw::PageRoutes> routes, std::string route, ui::Args args = {})
        : root_(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets"))) {
        root_.resize(1280, 720);
        ui::Application app = createApp();
        app.home = [routes = std::move(routes), route = std::move(route), args = std::move(args)] {
            return routes->buildPage(route, args);
        };
        root_.runApp(std::move(app));
        root_.show();
    }

    ui::qt::RootView& root() { return root_; }

    // The state of the page on top; null while it is not a page of type S.
    template <typename S>
    std::shared_ptr<S> state() {
        auto* page = dynamic_cast<fw::PageInstance*>(root_.topPage());
        return page ? page->state<S>() : nullptr;
    }

    // Draws what is due and writes the window to `name` in the screenshot folder.
    void render(const char* name) {
        root_.flush();
        QApplication::processEvents();
        root_.flush();
        const QString path = testing_support::screenshotPath(QString::fromUtf8(name));
        ASSERT_TRUE(root_.renderImage().save(path)) << path.toStdString();
        std::cout << "screenshot: " << path.toStdString() << "\n";
    }

  private:
    ui::qt::RootView root_;
};

}  // namespace page_test
