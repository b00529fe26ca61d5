// Buttons: text, raised, floating action and icon buttons.

#include "ui/core/buttons.h"
#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/widgets.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui::qt {
namespace {

// Paints one icon centred in whatever space the layout gives it, in the palette's ButtonText
// colour. The fields are plain data, so whoever changes them must call update() to have the icon
// repainted.
class IconLabel : public QWidget {
  public:
    using QWidget::QWidget;
    std::string name;
    int size = 18;
    QSize sizeHint() const override { return QSize(size, size); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintIcon(p, name, QRectF((width() - size) / 2.0, (height() - size) / 2.0, size, size),
                  palette().color(QPalette::ButtonText));
    }
};

// The button is a tap area holding [icon] label.
struct ButtonState {
    // Both pointers are non-owning: the widgets belong to their Qt parents, the icon to the
    // content and the content to the tap area.
    IconLabel* icon = nullptr;
    QWidget* content = nullptr;
};

// One instance serves all buttons of its kind, so it keeps nothing but the kind; what belongs to a
// single button lives in its Mounted. Both create and update end in apply, which sets the
// properties from the current node and theme.
class ButtonRenderer : public KindRenderer {
  public:
    enum class Kind { text, raised, fab };
    explicit ButtonRenderer(Kind kind) : kind_(kind) {}

    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* area = new TapArea(parent, kind_ == Kind::text  ? TapArea::Look::flat
                                         : kind_ == Kind::fab ? TapArea::Look::round
                                                              : TapArea::Look::raised);
        auto st = std::make_shared<ButtonState>();
        st->content = new QWidget(area);
        // Presses on the icon or label pass through to the tap area beneath, which handles the
        // tap.
        st->content->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(st->content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        st->icon = new IconLabel(st->content);
        row->addWidget(st->icon);
        area->setChild(st->content);
        // The widget and state must be stored before apply runs, since it reads both from m.
        m.widget = area;
        m.state = st;
        m.children.resize(1);
        // The node must have a first child entry, but that may be an empty element: mount then
        // returns null and the button shows its icon alone.
        m.children[0] = r.mount(m.node().children[0], st->content);
        if (m.children[0]) row->addWidget(m.children[0]->widget);
        apply(m, r);
        return area;
    }

    void update(Mounted& m, const Node&, Reconciler& r) override {
        auto st = std::static_pointer_cast<ButtonState>(m.state);
        // True also when the label went away, hence the second check. A new label widget is
        // appended to the row, so it lands after the icon, which stays first.
        if (r.sync(m.children[0], m.node().children[0], st->content) && m.children[0]) {
            static_cast<QHBoxLayout*>(st->content->layout())->addWidget(m.children[0]->widget);
        }
        apply(m, r);
    }

  private:
    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<ButtonProps>();
        auto* area = static_cast<TapArea*>(m.widget);
        auto st = std::static_pointer_cast<ButtonState>(m.state);
        const Theme& theme = r.theme();
        // A button without a tap callback counts as disabled.
        bool enabled = static_cast<bool>(m.node().tapped);
        QColor fill = toQColor(p.background.value_or(theme.primary));
        QColor fg = p.color
                        ? toQColor(*p.color)
                        : toQColor(kind_ == Kind::text ? theme.primary : static_cast<Color>(colors::white));
        if (!enabled) fg = kind_ == Kind::text ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x9E, 0x9E, 0x9E);
        area->setLook(lookOf(), fill);
        setForeground(area, fg);
        // Handed over on each apply, so a rebuild that brings a new callback replaces the old one.
        area->onTap = m.node().tapped;
        area->setTappable(enabled);
        area->setToolTip(QString::fromStdString(p.tooltip));
        st->icon->name = p.icon;
        // A size of zero or less means the default: 24 for the floating button, 18 for the others.
        st->icon->size = px(p.iconSize > 0 ? p.iconSize : (kind_ == Kind::fab ? 24 : 18));
        st->icon->setVisible(!p.icon.empty());
        st->icon->update();
        if (kind_ == Kind::fab) {
            // A floating button with a label is extended and gets 16 pixels of padding at each
            // side; one without a label gets none.
            bool extended = m.children[0] != nullptr;
            area->box()->setContentsMargins(extended ? 16 : 0, 0, extended ? 16 : 0, 0);
            area->box()->setChildAlignment(Qt::AlignCenter);
            if (extended) {
                area->setMinimumSize(48, 48);
                area->setFixedHeight(48);
            } else {
                area->setFixedSize(56, 56);
            }
        } else {
            area->box()->setContentsMargins(kind_ == Kind::text ? 8 : 16, 6, kind_ == Kind::text ? 8 : 16, 6);
            area->box()->setChildAlignment(Qt::AlignCenter);
            area->setMinimumHeight(36);
        }
        // The button may be narrower than its size hint but does not grow past it when the layout
        // has room to spare.
        area->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    TapArea::Look lookOf() const {
        return kind_ == Kind::text  ? TapArea::Look::flat
               : kind_ == Kind::fab ? TapArea::Look::round
                                    : TapArea::Look::raised;
    }
    Kind kind_;
};

// An icon button has no child elements to reconcile, so update only applies the new properties to
// the widgets create made.
class IconButtonRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* area = new TapArea(parent, TapArea::Look::flat);
        auto* icon = new IconLabel(area);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        area->setChild(icon);
        area->box()->setChildAlignment(Qt::AlignCenter);
        m.widget = area;
        apply(m, r);
        return area;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<IconButtonProps>();
        auto* area = static_cast<TapArea*>(m.widget);
        // The icon is found again as the child given to the tap area in create, so no separate
        // state is kept; the cast relies on that child being an IconLabel.
        auto* icon = static_cast<IconLabel*>(area->box()->widget());
        bool enabled = static_cast<bool>(m.node().tapped);
        icon->name = p.icon;
        icon->size = px(p.size > 0 ? p.size : r.theme().iconSize);
        icon->update();
        // The default is read from the parent, because the area's own palette may still carry a
        // colour set by an earlier apply.
        QColor fg =
            p.color ? toQColor(*p.color) : area->parentWidget()->palette().color(QPalette::WindowText);
        // Disabled icons keep their hue and are drawn at an alpha of 100 out of 255.
        if (!enabled) fg.setAlpha(100);
        if (p.color || !enabled) {
            setForeground(area, fg);
        } else {
            area->setPalette(QPalette());  // follow the surroundings (an app bar's white, say)
        }
        area->onTap = m.node().tapped;
        area->setTappable(enabled);
        area->setToolTip(QString::fromStdString(p.tooltip));
        // Leaves 8 pixels around the icon but never goes below 40: an icon of 18 gives 40, one of
        // 32 gives 48.
        int side = std::max(40, icon->size + 16);
        area->setFixedSize(side, side);
    }
};

// Constructing these objects registers the renderers during static initialisation. The first three
// kinds share one class, each with its own instance and Kind.
const KindRegistration buttonKinds[] = {
    {kinds::textButton, std::make_unique<ButtonRenderer>(ButtonRenderer::Kind::text)},
    {kinds::raisedButton, std::make_unique<ButtonRenderer>(ButtonRenderer::Kind::raised)},
    {kinds::fab, std::make_unique<ButtonRenderer>(ButtonRenderer::Kind::fab)},
    {kinds::iconButton, std::make_unique<IconButtonRenderer>()},
};

}  // namespace
}  // namespace ui::qt
