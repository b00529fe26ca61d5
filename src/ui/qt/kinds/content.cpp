// Content kinds: text, icon, image.

#include "ui/core/content.h"
#include "ui/qt/icons.h"
#include "ui/qt/image_loader.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ui::qt {
namespace {

int px(double v) {
    return static_cast<int>(std::lround(v));
}

class TextRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        const auto& style = m.props<TextStyle>();
        QWidget* w;
        if (style.selectable) {
            auto* label = new QLabel(parent);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            label->setWordWrap(true);
            label->setTextFormat(Qt::PlainText);
            w = label;
        } else {
            w = new TextWidget(parent);
        }
        m.widget = w;
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override {
        if (old.text == m.node().text && old.get<TextStyle>() == m.props<TextStyle>()) return;
        apply(m, r);
    }
    void apply(Mounted& m, Reconciler&) {
        const auto& style = m.props<TextStyle>();
        QString text = QString::fromStdString(m.node().text);
        if (auto* t = dynamic_cast<TextWidget*>(m.widget)) {
            t->setContent(text, style, 14);
            return;
        }
        // Selectable text.
        auto* label = static_cast<QLabel*>(m.widget);
        label->setFont(
            uiFont(label->font(), style.size > 0 ? style.size : 14, style.weight, style.traditional));
        if (style.color) setForeground(label, toQColor(*style.color));
        label->setAlignment(style.align == TextAlign::center ? Qt::AlignHCenter
                            : style.align == TextAlign::end  ? Qt::AlignRight
                                                             : Qt::AlignLeft);
        label->setText(text);
    }
};

class IconWidget : public QWidget {
  public:
    using QWidget::QWidget;
    IconProps props;
    double defaultSize = 24;
    double size() const { return props.size > 0 ? props.size : defaultSize; }
    QSize sizeHint() const override { return QSize(px(size()), px(size())); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c = props.color ? toQColor(*props.color) : palette().color(QPalette::WindowText);
        double s = size();
        QRectF r((width() - s) / 2, (height() - s) / 2, s, s);
        paintIcon(p, props.name, r, c);
    }
};

class IconRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new IconWidget(parent);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        m.widget = w;
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override {
        if (old.get<IconProps>() == m.props<IconProps>()) return;
        apply(m, r);
    }
    void apply(Mounted& m, Reconciler& r) {
        auto* w = static_cast<IconWidget*>(m.widget);
        w->props = m.props<IconProps>();
        w->defaultSize = r.theme().iconSize;
        w->setFixedSize(px(w->size()), px(w->size()));
        w->update();
    }
};

// ---- image ----

class ImageWidget : public QWidget {
  public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
    ImageProps props;
    QImage image;
    QWidget* placeholder = nullptr;

    QSize natural() const {
        if (image.isNull()) return QSize(0, 0);
        return QSize(px(image.width() / props.scale), px(image.height() / props.scale));
    }
    QSize sizeHint() const override {
        QSize n = natural();
        if (n.isEmpty() && placeholder) n = placeholder->sizeHint();
        double w = props.width.value_or(-1), h = props.height.value_or(-1);
        if (w < 0 && h < 0) return n;
        if (w < 0) w = n.height() > 0 ? h * n.width() / n.height() : h;
        if (h < 0) h = n.width() > 0 ? w * n.height() / n.width() : w;
        return QSize(px(w), px(h));
    }
    bool hasHeightForWidth() const override { return !props.height && !image.isNull(); }
    int heightForWidth(int w) const override {
        QSize n = natural();
        if (props.width) w = std::min(w, px(*props.width));
        return n.width() > 0 ? px(double(w) * n.height() / n.width()) : 0;
    }
    void resizeEvent(QResizeEvent*) override {
        if (placeholder) placeholder->setGeometry(rect());
    }
    void paintEvent(QPaintEvent*) override {
        if (image.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF box = rect();
        if (props.radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(box, props.radius, props.radius);
            p.setClipPath(clip);
        }
        QSizeF n = natural();
        QSizeF s = n;
        switch (props.fit) {
            case BoxFit::fill:
                s = box.size();
                break;
            case BoxFit::contain:
                s = n.scaled(box.size(), Qt::KeepAspectRatio);
                break;
            case BoxFit::cover:
                s = n.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
                break;
            case BoxFit::fitWidth:
                s = QSizeF(box.width(), box.width() * n.height() / std::max(1.0, n.width()));
                break;
            case BoxFit::fitHeight:
                s = QSizeF(box.height() * n.width() / std::max(1.0, n.height()), box.height());
                break;
            case BoxFit::none:
                break;
            case BoxFit::scaleDown:
                if (n.width() > box.width() || n.height() > box.height())
                    s = n.scaled(box.size(), Qt::KeepAspectRatio);
                break;
        }
        QRectF target(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(),
                      s.height());
        p.setClipRect(box, props.radius > 0 ? Qt::IntersectClip : Qt::ReplaceClip);
        p.drawImage(target, image);
    }
};

class ImageRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new ImageWidget(parent);
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m.widget = w;
        m.children.resize(1);
        load(m, r, nullptr);
        QObject::connect(&ImageLoader::instance(), &ImageLoader::loaded, w, [w, &m, &r](const QString& url) {
            const auto& p = m.props<ImageProps>();
            if (p.source.kind == ImageSource::Kind::network && url == QString::fromStdString(p.source.path)) {
                load(m, r, nullptr);
            }
        });
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override { load(m, r, &old); }

    static void load(Mounted& m, Reconciler& r, const Node* old) {
        auto* w = static_cast<ImageWidget*>(m.widget);
        const auto& p = m.props<ImageProps>();
        bool sameSource = old && old->get<ImageProps>().source == p.source && !w->image.isNull();
        w->props = p;
        if (!sameSource) {
            const ImageSource& s = p.source;
            switch (s.kind) {
                case ImageSource::Kind::asset:
                    w->image =
                        QImage(QDir(r.host().assetDirectory()).filePath(QString::fromStdString(s.path)));
                    break;
                case ImageSource::Kind::network:
                    w->image = ImageLoader::instance().get(QString::fromStdString(s.path));
                    break;
                case ImageSource::Kind::bytes:
                    w->image = s.bytes ? QImage::fromData(s.bytes->data(), static_cast<int>(s.bytes->size()))
                                       : QImage();
                    break;
            }
        }
        // The placeholder shows until there is a picture.
        Element placeholder =
            w->image.isNull() && !m.node().children.empty() ? m.node().children[0] : Element();
        r.sync(m.children[0], placeholder, w);
        w->placeholder = m.children[0] ? m.children[0]->widget : nullptr;
        if (w->placeholder) {
            w->placeholder->setGeometry(w->rect());
            w->placeholder->show();
        }
        if (p.width) w->setFixedWidth(px(*p.width));
        if (p.height) w->setFixedHeight(px(*p.height));
        w->updateGeometry();
        w->update();
    }
};

const KindRegistration regs[] = {
    {kinds::text, std::make_unique<TextRenderer>()},
    {kinds::icon, std::make_unique<IconRenderer>()},
    {kinds::image, std::make_unique<ImageRenderer>()},
};

}  // namespace
}  // namespace ui::qt
