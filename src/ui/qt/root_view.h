#pragma once

// The window's root: the runtime the module runs its application in.
//
//   auto* root = new ui::qt::RootView(mainWindow);       // assets from <exe dir>/data
//   mainWindow->setCentralWidget(root);
//   moduleMain(*root);                                    // the module calls root.runApp(...)
//
// It shows the navigator's pages (only the top one is visible; those below keep their widgets),
// modal dialogs above them, the app-wide loading overlay (pages show on it through their own
// ui::PageOverlay, so what a page shows ends with it) and the toasts above everything. Esc,
// Alt+Left and the mouse's back button are back requests: a dismissible dialog closes, else a widget
// of the top page that shows something of its own closes it (TakesBackRequests, widgets.h), else the
// top page may take it, else the page is popped; at the first page a request the page does not take
// does nothing. A page that answers a back request by leaving the application makes the root emit
// exitRequested(). Toasts work before runApp.

#include "ui/core/pending.h"
#include "ui/core/runtime.h"
#include "ui/core/screen.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace ui::qt {

class ElementView;
class OverlayLayer;
class ToastLayer;
class PageHost;
class DialogLayer;

class RootView : public QWidget, public Runtime, public Context {
    Q_OBJECT
  public:
    // `assetDirectory`: where asset image paths are read from; empty: "data" beside the executable.
    explicit RootView(QWidget* parent = nullptr, QString assetDirectory = {});
    ~RootView() override;

    // Runtime
    void runApp(Application app) override;
    Toasts& toasts() override;
    void setSystemBarColors(std::uint32_t statusBar, std::uint32_t navigationBar) override;
    void prepareFirstScreen() override;

    // Context (every page's screen position)
    Navigator& navigator() override;
    Dialogs& dialogs() override;
    Overlay& overlay() override;
    WindowMetrics windowMetrics() const override;

    // A back request, as Esc, Alt+Left, the mouse's back button or an app bar's back button make.
    void requestBack();

    // For tests, benchmarks and screenshots.
    int pageCount() const;
    ElementView* topPageView() const;
    Page* topPage() const;
    std::vector<std::string> routes() const;
    int dialogCount() const;
    ElementView* dialogView(int index) const;  // from the bottom
    OverlayLayer& overlayLayer() const { return *overlay_; }
    ToastLayer& toastLayer() const { return *toasts_; }
    const Theme& theme() const { return theme_; }
    std::optional<std::uint32_t> statusBarColor() const { return statusBar_; }
    // Rebuilds pages that asked for it now instead of at the next turn of the event loop.
    void flush();
    // Lays out and paints the window into an image, with every picture decoded (works on the
    // offscreen platform).
    QImage renderImage();

  signals:
    void exitRequested();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class NavigatorImpl;
    class DialogsImpl;
    class OverlayImpl;
    class ToastsImpl;
    friend class NavigatorImpl;
    friend class DialogsImpl;

    PageHost* addPage(std::string route, std::unique_ptr<Page> page, std::shared_ptr<PendingValue> result);
    PageHost* makeHost(std::string route, std::unique_ptr<Page> page, std::shared_ptr<PendingValue> result);
    void attachPage(PageHost* host);
    // Puts the page in the place of the one at `index`, which is closed.
    void replacePage(std::size_t index, std::string route, std::unique_ptr<Page> page);
    void removeTop(Value result, bool resolve);
    // Closes every dialog and page; their openers resume with an empty result. `later`: the widgets
    // are deleted from the event loop.
    void closeAll(bool later);
    void showTop();
    void layoutLayers();
    bool ownsEvent(QObject* watched) const;

    Theme theme_;
    RouteGenerator routes_;
    QString assets_;
    std::vector<PageHost*> pages_;
    std::vector<DialogLayer*> dialogs_;
    OverlayLayer* overlay_;
    ToastLayer* toasts_;
    std::unique_ptr<NavigatorImpl> navigatorImpl_;
    std::unique_ptr<DialogsImpl> dialogsImpl_;
    std::unique_ptr<OverlayImpl> overlayImpl_;
    std::unique_ptr<ToastsImpl> toastsImpl_;
    std::optional<std::uint32_t> statusBar_, navigationBar_;
    bool closing_ = false;
    PendingDeliveries delivering_;  // results of popped pages and closed dialogs  // inside closeAll: the
                                    // navigator and the dialogs open nothing
};

}  // namespace ui::qt
