// The HTML kind: the HTML view of the platform's renderer, at its full height inside the page's
// scrolling; taps on links and pictures go to the element's handlers.

#include "ui/core/html.h"
#include "platform/html/html_view.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"

namespace ui::qt {
namespace {

using platform::html::HtmlView;

class HtmlRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        auto* view = new HtmlView(parent);
        m.widget = view;
        // The handlers of the element shown now (a rebuild replaces them).
        view->onLinkTapped = [&m](const QString& address) {
            if (LinkTapHandler handler = m.props<HtmlProps>().onLinkTap) handler(address.toStdString());
        };
        view->onPictureTapped = [&m](const QStringList& sources) {
            ImageTapHandler handler = m.props<HtmlProps>().onImageTap;
            if (!handler) return;
            HtmlImageMetadata image;
            for (const QString& s : sources) image.sources.push_back({s.toStdString()});
            handler(image);
        };
        apply(m, nullptr);
        return view;
    }

    void update(Mounted& m, const Node& old, Reconciler&) override { apply(m, &old); }

    static void apply(Mounted& m, const Node* old) {
        const auto& p = m.props<HtmlProps>();
        auto* view = static_cast<HtmlView*>(m.widget);
        if (!old || !(old->get<HtmlProps>().style == p.style)) {
            const TextStyle& style = p.style;
            view->setFont(uiFont(view->font(), style.size > 0 ? style.size : 14, style.weight, style.traditional));
            view->setTextColor(style.color ? toQColor(*style.color) : QColor());
        }
        view->setSelectable(p.selectable);
        if (!old || old->get<HtmlProps>().html != p.html) view->setHtml(QString::fromStdString(p.html));
    }
};

const KindRegistration registration(kinds::html, std::make_unique<HtmlRenderer>());

}  // namespace
}  // namespace ui::qt
