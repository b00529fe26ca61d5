// Content kinds: text, icon, image.

#include "ui/core/content.h"
#include "ui/qt/icons.h"
#include "ui/qt/image_loader.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/pictures.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ui::qt {
namespace {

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
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {
        QObject::connect(&Pictures::instance(), &Pictures::decoded, this,
                         [this](const QString& key, const QImage& image) {
                             if (key != picture.key) return;
                             // Decoded for a size it has since left, or while it is hidden.
                             if (image.size() != wantedPixels() || isHidden()) {
                                 Pictures::instance().letGo(picture, image.size());
                                 return;
                             }
                             display(image);
                             updateOpaque();
                             update();
                         });
    }
    ImageProps props;
    EncodedPicture picture;  // none while a network picture loads, or when there is no picture
    QSize pixels;            // the picture's own size; empty when there is none
    QImage shown;            // the picture decoded at the size it is drawn (or was last drawn)
    QWidget* placeholder = nullptr;
    bool requestQueued = false;

    bool hasPicture() const { return !pixels.isEmpty(); }
    void setPicture(EncodedPicture p) {
        release();
        picture = std::move(p);
        pixels = Pictures::instance().naturalSize(picture);
        updateOpaque();
    }

    // A picture without transparency that covers the whole widget at its drawn size hides what
    // lies beneath: the widgets under it are not painted (a sliding carousel page repaints only
    // its own pixels, not the background of the page under it as well).
    void updateOpaque() {
        const bool opaque = !shown.isNull() && !shown.hasAlphaChannel() && props.radius <= 0 &&
                            shown.size() == wantedPixels() && target().contains(rect());
        if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }

    QSize natural() const {
        if (!hasPicture()) return QSize(0, 0);
        return QSize(px(pixels.width() / props.scale), px(pixels.height() / props.scale));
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
    bool hasHeightForWidth() const override { return !props.height && hasPicture(); }
    int heightForWidth(int w) const override {
        QSize n = natural();
        if (props.width) w = std::min(w, px(*props.width));
        return n.width() > 0 ? px(double(w) * n.height() / n.width()) : 0;
    }

    // Where the picture goes, by its fit; it may reach beyond the widget (cover, none).
    QRect target() const {
        QRectF box = rect();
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
        return QRectF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height())
            .toRect();
    }
    QSize wantedPixels() const {
        if (!hasPicture()) return {};
        return (QSizeF(target().size()) * devicePixelRatioF()).toSize();
    }
    // Shows the picture at a new size; the one at the old size is let go.
    void display(const QImage& image) {
        if (shown.size() != image.size()) release();
        shown = image;
    }
    // Lets the picture shown go.
    void release() {
        if (!shown.isNull()) Pictures::instance().letGo(picture, shown.size());
        shown = QImage();
    }
    // Takes the picture at the drawn size from the cache, or has it decoded.
    void request() {
        const QSize wanted = wantedPixels();
        if (wanted.isEmpty() || shown.size() == wanted || isHidden()) return;
        QImage image = Pictures::instance().scaled(picture, wanted);
        if (!image.isNull()) display(image);
        updateOpaque();
    }

    // Hidden on its own (a carousel's page out of view), the widget lets its picture go; shown
    // again, it has it decoded anew. Hidden with a page or a pane around it, it keeps it.
    void hideEvent(QHideEvent*) override {
        if (!isHidden()) return;
        release();
        updateOpaque();
    }
    void showEvent(QShowEvent*) override { request(); }

    // A layout may pass through several sizes in one turn of the event loop: the picture is
    // asked for at the size it settles at.
    void resizeEvent(QResizeEvent*) override {
        if (placeholder) placeholder->setGeometry(rect());
        updateOpaque();  // drawn stretched at the old size until the new one is decoded
        if (requestQueued) return;
        requestQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                requestQueued = false;
                request();
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent*) override {
        if (!hasPicture()) return;
        request();
        if (shown.isNull()) return;  // decoding; painted when it is done
        QPainter p(this);
        const QRect box = rect();
        if (props.radius > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addRoundedRect(QRectF(box), props.radius, props.radius);
            p.setClipPath(clip);
        }
        p.setClipRect(box, props.radius > 0 ? Qt::IntersectClip : Qt::ReplaceClip);
        const QRect t = target();
        if (shown.size() == wantedPixels()) {
            // One picture pixel to one screen pixel: a plain copy.
            p.drawImage(QRectF(t.topLeft(), QSizeF(shown.size()) / devicePixelRatioF()), shown);
        } else {
            p.drawImage(t, shown);  // the old size, until the new one is decoded
        }
    }
};

// A name for bytes shown as a picture: equal bytes share their decoded pictures.
QString bytesKey(const Bytes& bytes) {
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    return QStringLiteral("bytes:%1:%2").arg(bytes.size()).arg(qHashBits(data, bytes.size()));
}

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
        bool sameSource = old && old->get<ImageProps>().source == p.source && w->hasPicture();
        w->props = p;
        if (!sameSource) {
            const ImageSource& s = p.source;
            switch (s.kind) {
                case ImageSource::Kind::asset: {
                    const QString file = QDir(r.host().assetDirectory()).filePath(QString::fromStdString(s.path));
                    w->setPicture({.key = file, .file = file, .bytes = {}});
                    break;
                }
                case ImageSource::Kind::network: {
                    const QString url = QString::fromStdString(s.path);
                    const QByteArray bytes = ImageLoader::instance().get(url);
                    w->setPicture(bytes.isNull() ? EncodedPicture{} : EncodedPicture{.key = url, .file = {}, .bytes = bytes});
                    break;
                }
                case ImageSource::Kind::bytes:
                    w->setPicture(s.bytes ? EncodedPicture{.key = bytesKey(*s.bytes),
                                                           .file = {},
                                                           .bytes = QByteArray(reinterpret_cast<const char*>(
                                                                                   s.bytes->data()),
                                                                               qsizetype(s.bytes->size()))}
                                          : EncodedPicture{});
                    break;
            }
        }
        // The placeholder shows until there is a picture.
        Element placeholder = !w->hasPicture() && !m.node().children.empty() ? m.node().children[0] : Element();
        r.sync(m.children[0], placeholder, w);
        w->placeholder = m.children[0] ? m.children[0]->widget : nullptr;
        if (w->placeholder) {
            w->placeholder->setGeometry(w->rect());
            w->placeholder->show();
        }
        if (p.width) w->setFixedWidth(px(*p.width));
        if (p.height) w->setFixedHeight(px(*p.height));
        w->updateOpaque();
        w->updateGeometry();
        w->update();
    }
};

const KindRegistration contentKinds[] = {
    {kinds::text, std::make_unique<TextRenderer>()},
    {kinds::icon, std::make_unique<IconRenderer>()},
    {kinds::image, std::make_unique<ImageRenderer>()},
};

}  // namespace
}  // namespace ui::qt
