// The web engine library: the one place Qt WebEngine is linked. Loaded by the first web view
// (qt/web_view.cpp), so nothing maps it before.

#include "platform/webview/navigation.h"
#include "platform/webview/qt/web_view.h"

#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebEngine, "college.platform.webview.engine")

namespace platform::webview {
namespace {

std::string text(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded).toStdString();
}

class Page final : public QWebEnginePage {
  public:
    Page(const ViewCallbacks& callbacks, QObject* parent) : QWebEnginePage(parent), callbacks_(callbacks) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    qCInfo(lcWebEngine) << "denied the permission" << feature << "to" << origin.host();
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        // A new window's address opens here instead; the window itself is never made.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl address = request.requestedUrl();
            if (!address.isEmpty()) load(address);
        });
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        const std::string address = text(url);
        switch (destinationOf(address, isMainFrame)) {
            case Destination::view:
                return !isMainFrame || !callbacks_.navigation || callbacks_.navigation(address);
            case Destination::outside:
                // Offered to the page; the system never gets it from here.
                if (callbacks_.navigation) callbacks_.navigation(address);
                return false;
            case Destination::refused:
                qCInfo(lcWebEngine) << "refused a navigation of scheme" << url.scheme();
                return false;
        }
        return false;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (callbacks_.consoleMessage) callbacks_.consoleMessage(message.toStdString());
    }

  private:
    const ViewCallbacks& callbacks_;
};

class EngineView final : public QWidget, public View {
  public:
    EngineView(QWidget* parent, const ViewSettings& settings, ViewCallbacks callbacks)
        : QWidget(parent), callbacks_(std::move(callbacks)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new QWebEngineView(this);
        page_ = new Page(callbacks_, this);
        page_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                        settings.mediaPlaybackRequiresUserGesture);
        view_->setPage(page_);
        // No context menu: the engine's own is in English, its "Save page" does nothing here and
        // "View page source" replaces the page with its markup, and the pages move through their
        // history with buttons of their own where they offer that at all. A selection is still
        // copied with Ctrl+C.
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        layout->addWidget(view_);
        setFocusProxy(view_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    ~EngineView() override {
        // The view does not own the page; the page goes after the view that shows it.
        delete view_;
        delete page_;
    }

    QWidget* widget() override { return this; }
    void load(const std::string& url) override { page_->load(QUrl(QString::fromStdString(url))); }
    void goBack() override { page_->triggerAction(QWebEnginePage::Back); }
    void goForward() override { page_->triggerAction(QWebEnginePage::Forward); }
    void reload() override { page_->triggerAction(QWebEnginePage::Reload); }
    bool canGoBack() const override { return page_->history()->canGoBack(); }
    bool canGoForward() const override { return page_->history()->canGoForward(); }
    std::string url() const override { return text(page_->url()); }

  private:
    ViewCallbacks callbacks_;
    QWebEngineView* view_ = nullptr;
    Page* page_ = nullptr;
};

}  // namespace
}  // namespace platform::webview

extern "C" __attribute__((visibility("default"))) platform::webview::View* collegeCreateWebEngineView(
    QWidget* parent, const platform::webview::ViewSettings& settings,
    platform::webview::ViewCallbacks callbacks) {
    return new platform::webview::EngineView(parent, settings, std::move(callbacks));
}
