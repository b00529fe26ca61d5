#include "ui/qt/element_view.h"

#include "ui/qt/widgets.h"

namespace ui::qt {

QFont defaultFont(const QFont& base) {
    QFont f = base;
    f.setFamilies({"Noto Sans CJK SC"});
    f.setPixelSize(14);
    return f;
}

ElementView::ElementView(QWidget* parent) : QWidget(parent), reconciler_(*this) {
    new SingleLayout(this);
    setFont(defaultFont(font()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ElementView::~ElementView() {
    reconciler_.destroy(root_);
}

QString ElementView::assetDirectory() const {
    return assets_.isEmpty() ? Host::assetDirectory() : assets_;
}

void ElementView::setTheme(const Theme& theme) {
    theme_ = theme;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(theme.background));
    pal.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    setPalette(pal);
}

QWidget* ElementView::rootWidget() const {
    return root_ ? root_->widget : nullptr;
}

void ElementView::setElement(Element element) {
    element_ = std::move(element);
    if (reconciler_.sync(root_, element_, this)) {
        static_cast<SingleLayout*>(layout())->setWidget(rootWidget());
    }
    // Geometry is settled now rather than at the next turn of the event loop, so what is read or
    // grabbed right after a rebuild is what will be shown.
    layout()->activate();
}

}  // namespace ui::qt
