// The web view kind: the platform's web view (platform/webview/qt), created when the element is
// first mounted, which is when the web engine gets loaded into the process.

#include "platform/webview/qt/web_view.h"
#include "ui/core/web_view.h"
#include "kinds.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/shared_opengl.h"

#include <QPointer>
#include <QTimer>

namespace ui::qt {
namespace {

// What a mounted web view shares with its callbacks and its controller: the newest props and the
// view. It dies with the Mounted, after which the controller does nothing and navigations stop.
struct WebViewBinding {
    WebViewProps props;
    platform::webview::View* view = nullptr;
    QPointer<QWidget> widget;

    platform::webview::View* live() const { return widget ? view : nullptr; }
};

class Controller final : public WebViewController {
  public:
    explicit Controller(std::weak_ptr<WebViewBinding> binding) : binding_(std::move(binding)) {}
    void goBack() override {
        if (auto* v = view()) v->goBack();
    }
    void goForward() override {
        if (auto* v = view()) v->goForward();
    }
    void reload() override {
        if (auto* v = view()) v->reload();
    }
    std::string url() const override {
        auto* v = view();
        return v ? v->url() : std::string();
    }

  private:
    platform::webview::View* view() const {
        auto b = binding_.lock();
        return b ? b->live() : nullptr;
    }
    std::weak_ptr<WebViewBinding> binding_;
};

platform::webview::ViewCallbacks callbacksFor(const std::weak_ptr<WebViewBinding>& weak, bool askPage) {
    platform::webview::ViewCallbacks callbacks;
    if (askPage) {
        callbacks.navigation = [weak](const std::string& url) {
            auto b = weak.lock();
            if (!b) return false;
            const auto& ask = b->props.onNavigation;
            return !ask || ask(url) == NavigationAction::allow;
        };
    }
    callbacks.consoleMessage = [weak](const std::string& message) {
        auto b = weak.lock();
        if (b && b->props.onConsoleMessage) b->props.onConsoleMessage(message);
    };
    return callbacks;
}

class WebViewRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        auto binding = std::make_shared<WebViewBinding>();
        binding->props = m.props<WebViewProps>();
        std::weak_ptr<WebViewBinding> weak = binding;
        const WebViewSettings& settings = binding->props.settings;
        shareOpenGLContexts();
        binding->view = platform::webview::createView(
            parent, {.mediaPlaybackRequiresUserGesture = settings.mediaPlaybackRequiresUserGesture},
            callbacksFor(weak, settings.useNavigationCallback));
        QWidget* w = binding->view ? binding->view->widget() : new QWidget(parent);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        binding->widget = w;
        m.widget = w;
        m.state = binding;
        if (binding->view) {
            // After the mount: the page's callback must not run in the middle of a rebuild.
            QTimer::singleShot(0, w, [weak] {
                auto b = weak.lock();
                if (!b || !b->live()) return;
                if (!b->props.initialUrl.empty()) b->view->load(b->props.initialUrl);
                if (b->props.onCreated) b->props.onCreated(std::make_shared<Controller>(weak));
            });
        }
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler&) override {
        // The address and the settings are read once; only the callbacks follow the rebuilds.
        static_cast<WebViewBinding*>(m.state.get())->props = m.props<WebViewProps>();
    }
};

}  // namespace
}  // namespace ui::qt

namespace ui::platform_views {

void registerWebView() {
    qt::registerKind(kinds::webView, std::make_unique<qt::WebViewRenderer>());
}

}  // namespace ui::platform_views
