#include "engine/engine.h"

#include "ui/platform_views/platform_views.h"
#include "ui/qt/root_view.h"

namespace engine {

RootView createDefaultRootView(const std::string& assetsDirectory) {
    ui::platform_views::registerKinds();
    auto view = std::make_unique<ui::qt::RootView>(nullptr, QString::fromStdString(assetsDirectory));
    ui::qt::RootView* root = view.get();
    // A back request at the first page leaves the application the way closing the window does.
    QObject::connect(
        root, &ui::qt::RootView::exitRequested, root, [root] { root->window()->close(); },
        Qt::QueuedConnection);
    RootView result;
    result.runtime = root;
    result.widget = std::move(view);
    return result;
}

}  // namespace engine
