// Inputs: text field, form, check box, radio group, date field, drop-down field, pop-up menu button.

#include "ui/core/inputs.h"
#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

// ---- text field ----

class IconBox : public QWidget {
  public:
    using QWidget::QWidget;
    // Whoever changes the name or the colour must call update() afterwards, as the renderers'
    // apply methods do; the box does not notice the change itself.
    std::string name;
    QColor color;
    QSize sizeHint() const override { return QSize(32, 24); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The icon keeps to the left edge and is centred in height: in a box 24 high its top is at
        // (24 - 22) / 2 = 1. Width beyond 22 stays empty and serves as the gap before the text.
        paintIcon(p, name, QRectF(0, (height() - 22) / 2.0, 22, 22), color);
    }
};

// The ground of the text field and of the date field. It paints nothing but the line under the
// field; the layout and the editors are put in by the renderers, which also set the public fields
// and then call update().
class FieldWidget : public QWidget {
  public:
    explicit FieldWidget(QWidget* parent) : QWidget(parent) {}
    bool border = true;
    bool focused = false;
    QColor accent;
    void paintEvent(QPaintEvent*) override {
        if (!border) return;
        QPainter p(this);
        QColor c = focused ? accent : QColor(0xBD, 0xBD, 0xBD);
        // The line grows upwards from its lower edge, so gaining the focus does not change the
        // layout: in a box 60 high it covers y 59 without the focus and y 58 to 59 with it.
        int w = focused ? 2 : 1;
        int bottom = errorTop > 0 ? errorTop : height();
        p.fillRect(QRect(0, bottom - w, width(), w), c);
    }
    int errorTop = 0;
};

// Everything one mounted text field needs between builds, held by Mounted::state. It is a QObject
// so that it can filter the editor's events and be the context of the signal connections, which Qt
// drops when it is destroyed. The child widgets belong to the box; the pointers here only refer to
// them. After create, just one of line and multi is set.
struct FieldState : QObject {
    Mounted* m = nullptr;
    FieldWidget* box = nullptr;
    QLabel* label = nullptr;
    IconBox* icon = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* multi = nullptr;
    QLabel* error = nullptr;
    std::shared_ptr<TextController> controller;
    // The number under which the controller knows our listener; 0 means that none is registered.
    int listener = 0;
    std::shared_ptr<FocusNode> focus;
    // Set while text travels between the editor and the controller, so that edited() ignores the
    // signals such a change causes and does not report it as typing.
    bool syncing = false;

    // The listener and the focus callback capture this object, so they must be gone before it is.
    // After unmount has run, this second unbind finds nothing left to do.
    ~FieldState() override { unbind(); }

    QWidget* editor() const { return line ? static_cast<QWidget*>(line) : multi; }
    QString text() const { return line ? line->text() : multi->toPlainText(); }
    int caret() const { return line ? line->cursorPosition() : multi->textCursor().position(); }
    // Replaces the text without telling the controller or the page. The multi-line editor sends
    // textChanged for changes made by code too, and syncing stops that signal in edited().
    void setText(const QString& t, int caret) {
        syncing = true;
        if (line) {
            line->setText(t);
            line->setCursorPosition(caret);
        } else {
            multi->setPlainText(t);
            QTextCursor c = multi->textCursor();
            // A text cursor does not accept a position past the end of the text, so the caret is
            // limited to it: caret 7 in a text of 3 characters becomes 3.
            c.setPosition(std::min(caret, static_cast<int>(t.size())));
            multi->setTextCursor(c);
        }
        syncing = false;
    }

    // Cuts both ties and clears the fields, so it may be called more than once. The controller and
    // the focus node are shared and can outlive the field.
    void unbind() {
        if (controller && listener) controller->removeListener(listener);
        controller.reset();
        listener = 0;
        if (focus) focus->unbind();
        focus.reset();
    }

    // Called on each apply. Only a different object is bound anew, so a rebuild with the same
    // controller neither adds a second listener nor touches the text. A new controller's text
    // replaces the editor's at once; with a null controller the editor keeps what it shows.
    void bind(const std::shared_ptr<TextController>& c, const std::shared_ptr<FocusNode>& f) {
        if (c != controller) {
            if (controller && listener) controller->removeListener(listener);
            controller = c;
            listener = 0;
            if (controller) {
                listener = controller->addListener([this] { fromController(); });
                fromController();
            }
        }
        if (f != focus) {
            if (focus) focus->unbind();
            focus = f;
            if (focus) {
                // The node asks for the focus, or gives it up, through this callback. The answer
                // comes back by way of eventFilter, which reports the real change to the node.
                focus->bind([this](bool take) {
                    if (take) {
                        editor()->setFocus(Qt::OtherFocusReason);
                    } else {
                        editor()->clearFocus();
                    }
                });
                // A node that already has the focus when it is bound passes it to the editor now,
                // as its callback was not there earlier.
                if (focus->hasFocus()) editor()->setFocus(Qt::OtherFocusReason);
            }
        }
    }

    // Needs a controller, which its callers see to. The text is set only if it differs: setting it
    // again would move the caret and drop the selection under the user's hands. The error text is
    // taken over in either case, and its label takes no room while it is empty.
    void fromController() {
        QString t = QString::fromStdString(controller->text());
        if (t != text()) setText(t, controller->caret());
        QString e = QString::fromStdString(controller->errorText());
        error->setText(e);
        error->setVisible(!e.isEmpty());
    }

    // The way of a user's change: first into the controller, then to the page's handler, so the
    // handler finds the controller up to date. The string is read before either call, and the
    // handler gets that very string.
    void edited() {
        if (syncing) return;
        QString t = text();
        std::string s = t.toStdString();
        if (controller) {
            syncing = true;
            controller->edited(s, caret());
            syncing = false;
        }
        // The handler is copied before the call because it may start a rebuild, which replaces the
        // node's handlers while this one is still running.
        if (auto f = m->node().changed) f(Value(s));
    }

    // Watches the editor's focus for the line under the field and for the focus node. It returns
    // false so that the editor still handles the event itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == editor() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
            bool in = e->type() == QEvent::FocusIn;
            box->focused = in;
            box->update();
            if (focus) focus->focusChanged(in);
        }
        return false;
    }
};

class TextFieldRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        const auto& p = m.props<TextFieldProps>();
        auto st = std::make_shared<FieldState>();
        st->m = &m;
        auto* box = new FieldWidget(parent);
        st->box = box;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        st->label = new QLabel(box);
        col->addWidget(st->label);
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 4, 0, 6);
        row->setSpacing(4);
        st->icon = new IconBox(box);
        st->icon->setFixedSize(30, 24);
        row->addWidget(st->icon);
        // The sort of editor is picked here only. Later on, apply goes by which of the two
        // pointers is set, not by maxLines.
        if (p.maxLines > 1) {
            st->multi = new QPlainTextEdit(box);
            st->multi->setFrameShape(QFrame::NoFrame);
            st->multi->viewport()->setAutoFillBackground(false);
            // This signal also comes when code sets the text, which is why FieldState needs its
            // syncing flag.
            QObject::connect(st->multi, &QPlainTextEdit::textChanged, st.get(),
                             [s = st.get()] { s->edited(); });
        } else {
            st->line = new QLineEdit(box);
            st->line->setFrame(false);
            st->line->setAttribute(Qt::WA_MacShowFocusRect, false);
            QPalette pal = st->line->palette();
            pal.setColor(QPalette::Base, Qt::transparent);
            st->line->setPalette(pal);
            // textEdited is sent for the user's changes only, not for setText, so text coming from
            // the controller does not return as an edit.
            QObject::connect(st->line, &QLineEdit::textEdited, st.get(), [s = st.get()] { s->edited(); });
            QObject::connect(st->line, &QLineEdit::returnPressed, st.get(), [s = st.get()] {
                if (auto f = s->m->node().submitted) f(Value(s->text().toStdString()));
            });
        }
        st->editor()->installEventFilter(st.get());
        row->addWidget(st->editor(), 1);
        col->addLayout(row);
        st->error = new QLabel(box);
        setForeground(st->error, QColor(0xD3, 0x2F, 0x2F));
        st->error->hide();
        col->addWidget(st->error);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (p.maxLines > 1) box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m.widget = box;
        // apply reads the state back from m.state, so it has to be stored before the first call.
        m.state = st;
        apply(m, r);
        // The focus is asked for in the next turn of the event loop, when the tree being built has
        // been put together. The editor is the timer's context, so nothing happens if it is
        // destroyed before that.
        if (p.autofocus) {
            QTimer::singleShot(0, st->editor(), [e = st->editor()] { e->setFocus(Qt::OtherFocusReason); });
        }
        return box;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    // The filter goes first, so that a focus change while the field is taken down does not reach
    // the state; then the controller and the focus node are let go.
    void unmount(Mounted& m) override {
        auto st = std::static_pointer_cast<FieldState>(m.state);
        st->editor()->removeEventFilter(st.get());
        st->unbind();
    }

    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<TextFieldProps>();
        auto st = std::static_pointer_cast<FieldState>(m.state);
        // The node and its handlers are always read through this pointer at the time of an event,
        // so a rebuild needs no new signal connections.
        st->m = &m;
        QFont f = uiFont(st->editor()->font(), p.style.size > 0 ? p.style.size : 16, p.style.weight,
                         p.style.traditional);
        // Font and hint are set only on a change, which spares the editor a new layout on each
        // rebuild.
        if (st->editor()->font() != f) st->editor()->setFont(f);
        if (p.style.color) setForeground(st->editor(), toQColor(*p.style.color));
        QString hint = QString::fromStdString(p.hint);
        if (st->line) {
            if (st->line->placeholderText() != hint) st->line->setPlaceholderText(hint);
            st->line->setEchoMode(p.obscure ? QLineEdit::Password : QLineEdit::Normal);
        } else {
            st->multi->setPlaceholderText(hint);
            int lineH = QFontMetrics(f).lineSpacing();
            // The height is fixed from the font just chosen: with a line spacing of 20 and 3 lines
            // it is 3 * 20 + 12 = 72. Longer text scrolls inside.
            st->multi->setFixedHeight(lineH * p.maxLines + 12);
        }
        st->label->setText(QString::fromStdString(p.label));
        st->label->setVisible(!p.label.empty());
        setForeground(st->label, QColor(0x75, 0x75, 0x75));
        st->icon->name = p.leadingIcon;
        st->icon->color = p.leadingIconColor ? toQColor(*p.leadingIconColor) : QColor(0x75, 0x75, 0x75);
        st->icon->setVisible(!p.leadingIcon.empty());
        st->icon->update();
        st->box->border = p.border;
        st->box->accent = toQColor(r.theme().primary);
        st->editor()->setEnabled(p.enabled);
        // Comes after setEnabled: bind may give the editor the focus, and a disabled widget does
        // not take it.
        st->bind(p.controller, p.focusNode);
        st->box->update();
    }
};

// Shows its single child and ties it to the form's controller. The node must have a child at index
// 0, for it is read without a check; the widget mounted from it may be null.
class FormRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* box = new BoxWidget(parent);
        m.widget = box;
        m.children.resize(1);
        m.children[0] = r.mount(m.node().children[0], box);
        box->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        registerForm(m);
        return box;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        auto* box = static_cast<BoxWidget*>(m.widget);
        if (r.sync(m.children[0], m.node().children[0], box))
            box->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        registerForm(m);
    }
    // Runs after the child is mounted and again after each sync, so the controller holds the
    // element of the latest build and not an earlier one. A form without a controller is only a
    // box around its child.
    static void registerForm(Mounted& m) {
        if (auto& c = m.props<FormProps>().controller) c->setContent(m.element.shared());
    }
};

// ---- check box and radio group ----

// The relative luminance of an opaque colour, and the contrast of two, as the accessibility
// guidelines define them.
double luminance(const QColor& c) {
    // Turns a channel of 0 to 1 from its gamma-coded value into linear light. The weights below
    // add up to 1, so white gives 1 and black 0; the grey 0x75 (0.459) gives about 0.178.
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
// The order of the two colours does not matter. The result runs from 1 for equal luminances to
// 1.05 / 0.05 = 21 for black and white.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chosen mark's colour: the active colour, made darker on a light ground (lighter on a dark one)
// in its own hue just as far as it takes to stand out from the ground by 3:1, the least contrast
// a control's parts need. The theme's pale mint on the grey page stood out less than the grey of a
// disabled mark, and a chosen gender looked disabled.
QColor standingOut(QColor active, const QColor& ground) {
    // Near a luminance of 0.18 black and white stand out about equally (1.05 / 0.23 and 0.23 /
    // 0.05, both near 4.6), so on either side of it the chosen direction has room to reach 3.
    const bool lightGround = luminance(ground) > 0.18;
    // Each round changes the brightness by about 5 percent and stops at the first colour that
    // reaches 3:1; a colour that already does comes back unchanged. The count bounds the loop.
    for (int i = 0; i < 100 && contrast(active, ground) < 3; ++i) {
        const QColor next = lightGround ? active.darker(105) : active.lighter(105);
        // A step can leave the colour as it was, as lighter() does with black; further rounds
        // would then change nothing.
        if (next == active) break;
        active = next;
    }
    return active;
}

// A check box or a radio button, drawn by hand together with its label, so a click on the label
// counts as well. It never changes its own on flag: it only calls onClick, and the renderer sets
// the flag from the page's next build.
class MarkWidget : public QWidget {
  public:
    enum class Shape { box, radio };
    MarkWidget(QWidget* parent, Shape shape) : QWidget(parent), shape(shape) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    Shape shape;
    bool on = false;
    // The widget's own flag, apart from QWidget's enabled state: it greys the mark and silences
    // clicks and the space key. The renderers set it when the node has a changed handler.
    bool enabled = true;
    QColor active;
    QString label;
    QFont labelFont;
    std::function<void()> onClick;

    QSize sizeHint() const override {
        QFontMetrics fm(labelFont);
        // The label is drawn from x 30. One that is 50 wide gives 28 + 50 + 8 = 86, which leaves 6
        // pixels free after it.
        int w = 28 + (label.isEmpty() ? 0 : fm.horizontalAdvance(label) + 8);
        return QSize(w, std::max(32, fm.height()));
    }
    // Never squeezed below its mark and its label: a scroll view lays its content out at its
    // minimum height, and a row beside smaller neighbours then clipped the circle top and bottom.
    QSize minimumSizeHint() const override {
        return QSize(sizeHint().width(), std::max(kMarkSize + 2, QFontMetrics(labelFont).height()));
    }
    static constexpr int kMarkSize = 18;
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A click counts on release, and only inside the widget, so the user can still call it off
        // by dragging away.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && enabled && onClick) {
            // Called through a copy: the handler may lead to a rebuild that replaces onClick or
            // deletes this mark. For the same reason nothing of the widget is used after the call.
            auto f = onClick;
            f();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Space && enabled && onClick) {
            auto f = onClick;
            f();
            return;
        }
        // Other keys, and the space key on a mark that is off duty, go on to Qt's usual handling,
        // by which a parent can still get them.
        QWidget::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The square of 18 starts 5 from the left and is centred in height: in a widget 32 high
        // its top is at 7.
        QRectF mark(5, (height() - kMarkSize) / 2.0, kMarkSize, kMarkSize);
        QColor c =
            enabled ? (on ? standingOut(active, palette().color(QPalette::Window)) : QColor(0x75, 0x75, 0x75))
                    : QColor(0xBD, 0xBD, 0xBD);
        if (shape == Shape::box) {
            if (on) {
                QPainterPath path;
                path.addRoundedRect(mark, 2, 2);
                p.fillPath(path, c);
                paintIcon(p, "check", mark.adjusted(2, 2, -2, -2), Qt::white);
            } else {
                p.setPen(QPen(c, 2));
                // The pen is 2 wide and runs along the middle of the outline, so pulling the
                // outline in by 1 keeps the whole stroke inside the square.
                p.drawRoundedRect(mark.adjusted(1, 1, -1, -1), 2, 2);
            }
        } else {
            p.setPen(QPen(c, 2));
            p.drawEllipse(mark.adjusted(1, 1, -1, -1));
            if (on) {
                p.setBrush(c);
                p.setPen(Qt::NoPen);
                // The dot is 18 - 2 * 5 = 8 across, which leaves a clear gap to the ring.
                p.drawEllipse(mark.adjusted(5, 5, -5, -5));
            }
        }
        if (!label.isEmpty()) {
            p.setFont(labelFont);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
        }
    }
};

class CheckboxRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new MarkWidget(parent, MarkWidget::Shape::box);
        m.widget = w;
        // The click offers the opposite of the value in the current props, read at that moment
        // rather than when the widget was made.
        w->onClick = [&m] {
            // Controlled: the page decides; the rebuild shows its decision.
            if (auto f = m.node().changed) f(Value(!m.props<CheckboxProps>().value));
        };
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<CheckboxProps>();
        auto* w = static_cast<MarkWidget*>(m.widget);
        w->on = p.value;
        // Without a handler nobody could act on a click, so the box is shown as disabled.
        w->enabled = static_cast<bool>(m.node().changed);
        w->active = toQColor(p.activeColor.value_or(r.theme().primary));
        w->label = QString::fromStdString(p.label);
        w->labelFont = uiFont(w->font(), 14, FontWeight::normal, false);
        // Another label changes the size hint, and the layout has to ask for it again.
        w->updateGeometry();
        w->update();
    }
};

class RadioGroupRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        const auto& p = m.props<RadioGroupProps>();
        auto* layout = new QBoxLayout(p.horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        m.widget = w;
        // The layout is still empty here, so this first call makes the marks by the same path as a
        // later change in their number.
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<RadioGroupProps>();
        auto* layout = static_cast<QBoxLayout*>(m.widget->layout());
        layout->setDirection(p.horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // One mark per option; rebuilt only when the number of options changes.
        std::vector<MarkWidget*> marks;
        // The layout itself is the list of marks. The stretch at the end of a horizontal group has
        // no widget and is passed over; the cast holds because only MarkWidgets are added to this
        // layout.
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* mw = qobject_cast<QWidget*>(layout->itemAt(i)->widget()))
                marks.push_back(static_cast<MarkWidget*>(mw));
        }
        if (marks.size() != p.options.size()) {
            // takeAt hands the item over to us, and deleting an item does not delete its widget,
            // so both are deleted. For the stretch the widget is null, which delete accepts.
            while (QLayoutItem* item = layout->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            marks.clear();
            for (size_t i = 0; i < p.options.size(); ++i) {
                auto* mark = new MarkWidget(m.widget, MarkWidget::Shape::radio);
                // Keeps the index and not the value: a mark stays in use when the options change
                // but their number does not, and must then report the new option. The check on i
                // covers a click on a mark whose option is gone from the props.
                mark->onClick = [&m, i] {
                    const auto& props = m.props<RadioGroupProps>();
                    if (auto f = m.node().changed; f && i < props.options.size()) f(props.options[i].value);
                };
                layout->addWidget(mark);
                marks.push_back(mark);
            }
            if (p.horizontal) layout->addStretch(1);
        }
        // From here on there are as many marks as options, so one index serves both. Marks that
        // were kept get the new labels, values and colours too.
        for (size_t i = 0; i < marks.size(); ++i) {
            marks[i]->on = p.options[i].value == p.selected;
            marks[i]->enabled = static_cast<bool>(m.node().changed);
            marks[i]->active = toQColor(p.activeColor.value_or(r.theme().primary));
            marks[i]->label = QString::fromStdString(p.options[i].label);
            marks[i]->labelFont = uiFont(marks[i]->font(), 14, FontWeight::normal, false);
            marks[i]->updateGeometry();
            marks[i]->update();
        }
    }
};

// ---- date field ----
// Children: 0 the error text under the field.

QDate toQDate(const CalendarDate& d) {
    return QDate(d.year, d.month, d.day);
}

// The state of one date field, held like FieldState by Mounted::state. A QDateEdit always has some
// date, so the lack of one is expressed by the date kept in empty, which must never reach the
// page.
struct DateState : QObject {
    Mounted* m = nullptr;
    FieldWidget* box = nullptr;
    IconBox* icon = nullptr;
    QDateEdit* edit = nullptr;
    BoxWidget* errorBox = nullptr;
    // Set around dates put in by code, since dateChanged is sent for those as well as for the
    // user's choice.
    bool syncing = false;
    // Shown in place of a date while the field has none: the day before the first one offered.
    QDate empty;

    // The picker opens on the shown day: while there is none, on today rather than on the stand-in.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && edit->date() == empty) {
            syncing = true;
            // The press is seen here before the edit handles it, so the calendar opens on this
            // day. The lower bound is the minimum plus one, the first day really offered: if that
            // is the 10th and today is the 3rd, it opens on the 10th. clamp needs the first day
            // not to be after the last.
            edit->setDate(std::clamp(QDate::currentDate(), edit->minimumDate().addDays(1), edit->maximumDate()));
            syncing = false;
        }
        return false;
    }

    void chosen(const QDate& date) {
        if (syncing || !date.isValid() || date == empty) return;
        if (auto f = m->node().changed) f(Value(CalendarDate{date.year(), date.month(), date.day()}.text()));
    }
};

// Makes `edit` wide enough for any day and for its hint at its font (of the widest digit, should
// the face's digits differ). Qt's own estimate leaves the line beside the calendar arrow a few
// pixels short of a day, and the day lost its last digit under the arrow.
void fitEveryDay(QDateEdit* edit) {
    const QFontMetrics metrics(edit->font());
    int digit = 0;
    // In some faces the digits differ in width, so the widest one stands for all of them.
    for (char16_t d = u'0'; d <= u'9'; ++d) digit = std::max(digit, metrics.horizontalAdvance(QChar(d)));
    // A day is 8 digits and 2 hyphens, as in the display format set in create; the two must be
    // changed together. With digits of 8 and hyphens of 5 that is 64 + 10 = 74, unless the hint is
    // wider.
    const int text = std::max(8 * digit + 2 * metrics.horizontalAdvance(QChar(u'-')),
                              metrics.horizontalAdvance(edit->specialValueText()));
    // The edit's line sits where a combo box's would, beside the arrow; the line keeps 2 pixels
    // at both ends and 1 for the cursor.
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.editable = true;
    // The width of 1000 is only a probe. What the style leaves out of it for the line is the room
    // for arrow and frame: a line of 970 means 30, and the minimum width becomes 74 + 5 + 30 =
    // 109.
    option.rect = QRect(0, 0, 1000, edit->sizeHint().height());
    const QRect line =
        edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, edit);
    const int width = text + 5 + (option.rect.width() - line.width());
    if (edit->minimumWidth() != width) edit->setMinimumWidth(width);
}

class DateFieldRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto st = std::make_shared<DateState>();
        st->m = &m;
        auto* box = new FieldWidget(parent);
        st->box = box;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 4, 0, 6);
        row->setSpacing(4);
        st->icon = new IconBox(box);
        st->icon->setFixedSize(30, 24);
        row->addWidget(st->icon);
        st->edit = new QDateEdit(box);
        st->edit->setCalendarPopup(true);
        st->edit->setDisplayFormat("yyyy-MM-dd");
        st->edit->setFrame(false);
        QPalette pal = st->edit->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        st->edit->setPalette(pal);
        st->edit->installEventFilter(st.get());
        QObject::connect(st->edit, &QDateEdit::dateChanged, st.get(),
                         [s = st.get()](const QDate& d) { s->chosen(d); });
        // The edit is as wide as its dates, so that its arrow stays beside the day it opens, and
        // the rest of the row stays empty.
        row->addWidget(st->edit);
        row->addStretch(1);
        col->addLayout(row);
        st->errorBox = new BoxWidget(box);
        col->addWidget(st->errorBox);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m.widget = box;
        m.state = st;
        m.children.resize(1);
        // The flag makes apply hand the error box its child even if sync reports no change.
        apply(m, r, true);
        return box;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r, false); }

    void apply(Mounted& m, Reconciler& r, bool first) {
        const auto& p = m.props<DateFieldProps>();
        auto st = std::static_pointer_cast<DateState>(m.state);
        st->m = &m;
        // Both the new range and the new date below can make the edit send dateChanged; without
        // the flag a rebuild would report a choice the user never made.
        st->syncing = true;
        QFont f = uiFont(st->edit->font(), p.style.size > 0 ? p.style.size : 16, p.style.weight,
                         p.style.traditional);
        if (st->edit->font() != f) st->edit->setFont(f);
        // The range begins one day early, because the edit shows its special text in place of the
        // date when it stands on its minimum. The first day offered thus remains a normal date.
        st->empty = toQDate(p.firstDate).addDays(-1);
        st->edit->setDateRange(st->empty, toQDate(p.lastDate));
        // The hint stands where the date would, until one is chosen.
        st->edit->setSpecialValueText(QString::fromStdString(p.hint.empty() ? " " : p.hint));
        // Measures the font and the hint, so it has to follow the lines that set them.
        fitEveryDay(st->edit);
        const QDate shown = p.value ? toQDate(*p.value) : QDate();
        // A missing value and one that is no valid calendar day are both shown as the empty field.
        st->edit->setDate(shown.isValid() ? shown : st->empty);
        st->edit->setEnabled(static_cast<bool>(m.node().changed));
        st->syncing = false;
        st->icon->name = p.leadingIcon;
        st->icon->color = p.leadingIconColor ? toQColor(*p.leadingIconColor) : QColor(0x75, 0x75, 0x75);
        st->icon->setVisible(!p.leadingIcon.empty());
        st->icon->update();
        st->box->border = p.border;
        st->box->accent = toQColor(r.theme().primary);
        // sync stands on the left of the || because it must run on every call, the first included.
        if (r.sync(m.children[0], m.node().children[0], st->errorBox) || first)
            st->errorBox->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        st->errorBox->setVisible(m.children[0] != nullptr);
        st->box->update();
    }
};

// ---- drop-down field ----

class DropdownRenderer : public KindRenderer {
    // Keeps no state object: the label and the combo box are found again by type in apply, so this
    // widget must hold just one of each.
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(w);
        setForeground(label, QColor(0x75, 0x75, 0x75));
        col->addWidget(label);
        auto* combo = new QComboBox(w);
        col->addWidget(combo);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m.widget = w;
        // activated is sent only when the user picks an entry, not for setCurrentIndex, so
        // showValue can set the index without a guard. The value is looked up in the props of that
        // moment, and the index is checked against them.
        QObject::connect(combo, &QComboBox::activated, w, [&m, combo](int index) {
            const auto& p = m.props<DropdownProps>();
            if (index >= 0 && index < static_cast<int>(p.items.size())) {
                if (auto f = m.node().changed) f(p.items[index].value);
            }
            showValue(m, combo);  // until the page's rebuild says otherwise
        });
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    // Selects the entry whose value is the page's. Without a match the index is -1 and the combo
    // box shows its placeholder, the hint; among equal values the last one is selected.
    static void showValue(Mounted& m, QComboBox* combo) {
        const auto& p = m.props<DropdownProps>();
        int current = -1;
        for (size_t i = 0; i < p.items.size(); ++i) {
            if (p.items[i].value == p.value) current = static_cast<int>(i);
        }
        combo->setCurrentIndex(current);
    }
    void apply(Mounted& m, Reconciler&) {
        const auto& p = m.props<DropdownProps>();
        auto* label = m.widget->findChild<QLabel*>();
        auto* combo = m.widget->findChild<QComboBox*>();
        label->setText(QString::fromStdString(p.label));
        label->setVisible(!p.label.empty());
        QStringList labels;
        for (auto& i : p.items) labels << QString::fromStdString(i.label);
        QStringList now;
        for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
        // The list is filled anew only when the labels differ, as clear() loses the current index.
        // Changed values under the same labels need no refill, since they are read from the props.
        // showValue at the end restores the selection.
        if (labels != now) {
            combo->clear();
            combo->addItems(labels);
        }
        combo->setPlaceholderText(QString::fromStdString(p.hint));
        combo->setEnabled(static_cast<bool>(m.node().changed));
        showValue(m, combo);
    }
};

// ---- pop-up menu button ----

// How far a pop-up menu keeps from the window's edges.
constexpr int kMenuMargin = 8;

// Under the button, aligned with its left edge, or with its right edge where the menu would reach
// past the window's; always inside the window and away from its edges where the window has room.
QPoint menuPosition(QSize menu, const QWidget* button) {
    const QWidget* window = button->window();
    // Worked out in screen coordinates, as the menu is a window of its own. A window 800 wide at x
    // 0 gives bounds from 8 to 791; QRect's right() is the last pixel inside, hence the + 1 below.
    const QRect bounds = QRect(window->mapToGlobal(QPoint(0, 0)), window->size())
                             .marginsRemoved(QMargins(kMenuMargin, kMenuMargin, kMenuMargin, kMenuMargin));
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    int x = below.x();
    // For a button at x 700, 40 wide, a menu of 200 would end at 900, past 792, so it is aligned
    // to the right: 700 + 40 - 200 = 540.
    if (x + menu.width() > bounds.right() + 1) x = below.x() + button->width() - menu.width();
    // The inner max keeps clamp's upper end from falling below its lower one when the menu is
    // wider than the bounds; the menu then starts at the left bound. The height is treated
    // likewise, with the top bound winning.
    x = std::clamp(x, bounds.left(), std::max(bounds.left(), bounds.right() + 1 - menu.width()));
    const int y =
        std::clamp(below.y(), bounds.top(), std::max(bounds.top(), bounds.bottom() + 1 - menu.height()));
    return {x, y};
}

class PopupMenuRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* area = new TapArea(parent, TapArea::Look::flat);
        m.widget = area;
        m.children.resize(1);
        auto* icon = new IconBox(area);
        // Presses on the icon pass through to the area, which handles the tap.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m.state = std::shared_ptr<IconBox>(icon, [](IconBox*) {});  // owned by the area
        area->onTap = [&m, area] { open(m, area); };
        area->setTappable(true);
        apply(m, r);
        return area;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { apply(m, r); }
    // Builds a new menu from the current entries at each tap, so apply has nothing to keep up to
    // date for it.
    static void open(Mounted& m, TapArea* area) {
        const auto& p = m.props<PopupMenuProps>();
        auto* menu = new QMenu(area);
        // The menu deletes itself once closed; otherwise every tap would leave one more under the
        // area.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // A menu is a window of its own and takes none of the page's type: it gets it here, at the
        // size of the page's text, with its entries spaced like rows.
        QFont font = area->font();
        font.setPixelSize(15);
        menu->setFont(font);
        menu->setStyleSheet(QStringLiteral(
            "QMenu { background: white; color: #1f1f1f; border: 1px solid #d6d6d6; padding: 6px 0; }"
            "QMenu::item { padding: 9px 32px 9px 20px; }"
            "QMenu::item:selected { background: #ececec; }"));
        for (const Choice& c : p.entries) {
            QAction* a = menu->addAction(QString::fromStdString(c.label));
            // The value is copied into the connection, so the entry reports what it showed even if
            // the entries change while the menu is open. The handler is looked up only when the
            // entry is chosen.
            QObject::connect(a, &QAction::triggered, area, [&m, value = c.value] {
                if (auto f = m.node().changed) f(value);
            });
        }
        // The style sheet's padding must be in force before sizeHint is asked, or the menu would
        // be placed by a wrong size. popup returns at once and the choice arrives later through
        // the signal.
        menu->ensurePolished();
        menu->popup(menuPosition(menu->sizeHint(), area));
    }
    void apply(Mounted& m, Reconciler& r) {
        const auto& p = m.props<PopupMenuProps>();
        auto* area = static_cast<TapArea*>(m.widget);
        auto icon = std::static_pointer_cast<IconBox>(m.state);
        // The child is optional: an empty element stands for none, and the icon is shown in its
        // place. Each apply can switch between the two.
        Element child = m.node().children.empty() ? Element() : m.node().children[0];
        r.sync(m.children[0], child, area);
        if (m.children[0]) {
            icon->hide();
            area->setChild(m.children[0]->widget);
            // Lifts the fixed 40 by 40 of the icon, which would otherwise still hold after a
            // change from icon to child.
            area->setMinimumSize(0, 0);
            area->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            icon->name = p.icon;
            icon->color =
                p.color ? toQColor(*p.color) : area->parentWidget()->palette().color(QPalette::WindowText);
            icon->show();
            area->setChild(icon.get());
            // The icon is painted at the left edge of its box, so 9 pixels before it leave 40 - 9
            // - 22 = 9 after it; 8 above and below leave 24, in which it is centred.
            area->box()->setContentsMargins(9, 8, 0, 8);
            area->setFixedSize(40, 40);
            icon->update();
        }
        area->setToolTip(QString::fromStdString(p.tooltip));
    }
};

// Each entry hands over one renderer for its kind, and that one object serves all elements of the
// kind. The renderers above therefore have no fields: what belongs to one element is kept in its
// Mounted, its state object or its widgets.
const KindRegistration inputKinds[] = {
    {kinds::textField, std::make_unique<TextFieldRenderer>()},
    {kinds::form, std::make_unique<FormRenderer>()},
    {kinds::checkbox, std::make_unique<CheckboxRenderer>()},
    {kinds::radioGroup, std::make_unique<RadioGroupRenderer>()},
    {kinds::dateField, std::make_unique<DateFieldRenderer>()},
    {kinds::dropdown, std::make_unique<DropdownRenderer>()},
    {kinds::popupMenu, std::make_unique<PopupMenuRenderer>()},
};

}  // namespace
}  // namespace ui::qt
