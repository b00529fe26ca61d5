/*
 * Measures, wraps and paints a text from layouts kept by width. setContent() stores the text and
 * font and drops those layouts when something changed. The size hints and heightForWidth() then
 * lead to layoutAt(), which shapes the lines for a width, and paintEvent() draws from the same
 * cache, so a width already measured is usually not shaped again.
 */
#include "ui/qt/text_widget.h"

#include "ui/qt/kind_renderer.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace ui::qt {

QFont uiFont(const QFont& base, double size, FontWeight weight, bool traditional) {
    QFont f = base;
    f.setFamilies({traditional ? "Noto Sans CJK TC" : "Noto Sans CJK SC"});
    // The size is in pixels, rounded to a whole one; zero or less keeps the size of the base font.
    if (size > 0) f.setPixelSize(static_cast<int>(std::lround(size)));
    switch (weight) {
        case FontWeight::normal:
            f.setWeight(QFont::Normal);
            break;
        case FontWeight::medium:
            f.setWeight(QFont::Medium);
            break;
        case FontWeight::semiBold:
            f.setWeight(QFont::DemiBold);
            break;
        case FontWeight::bold:
            f.setWeight(QFont::Bold);
            break;
    }
    return f;
}

namespace {
long layoutsMade = 0;
}

long textLayoutsMade() {
    return layoutsMade;
}

TextWidget::TextWidget(QWidget* parent) : QWidget(parent) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextWidget::setContent(const QString& text, const TextStyle& style, double defaultSize) {
    bool same = text == text_ && style == style_;
    text_ = text;
    style_ = style;
    QFont f = uiFont(font(), style.size > 0 ? style.size : defaultSize, style.weight, style.traditional);
    f.setUnderline(style.underline);
    // The font is compared too, since a new default size or inherited font changes the result
    // while text and style stay equal.
    if (same && f == font_) return;
    font_ = f;
    forgetLayouts();
    updateGeometry();
    update();
}

void TextWidget::forgetLayouts() {
    for (Layout& layout : layouts_) layout = Layout();
    naturalWidth_ = -1;
    minimumSize_ = QSize();
}

void TextWidget::changeEvent(QEvent* e) {
    // The palette only supplies the fallback colour, read while painting, so the layouts stay
    // valid.
    if (e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
}

const TextWidget::Layout& TextWidget::layoutAt(int width) const {
    for (const Layout& layout : layouts_) {
        if (layout.width == width) return layout;
    }
    ++layoutsMade;
    Layout& made = layouts_[nextLayout_];
    // Slots are reused in turn: a fifth distinct width overwrites the oldest. The returned
    // reference therefore holds only until its slot comes round again or the layouts are
    // forgotten.
    nextLayout_ = (nextLayout_ + 1) % layouts_.size();
    made = Layout();
    made.width = width;

    QFontMetricsF fm(font_);
    QString text = text_;
    // QTextLayout breaks lines at this separator, not at a newline. The swap is one character for
    // one, so positions stay the same.
    text.replace('\n', QChar::LineSeparator);
    made.text = std::make_shared<QTextLayout>(text, font_);
    QTextLayout& layout = *made.text;
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    int count = 0;
    const int max = style_.maxLines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1, width));
        ++count;
        // Cut only if text remains after the last allowed line: with two lines allowed, a second
        // line starting at 10 with 12 characters ends at 22, so a text of 30 is cut. All the rest
        // from 10 on is elided, its line breaks turned into spaces to keep it on one line.
        if (max > 0 && count == max && line.textStart() + line.textLength() < text.length()) {
            const QString cut = fm.elidedText(text.mid(line.textStart()).replace(QChar::LineSeparator, ' '),
                                              Qt::ElideRight, width);
            made.elided = std::make_shared<QTextLayout>(cut, font_);
            made.elided->setCacheEnabled(true);
            made.elided->beginLayout();
            made.elided->createLine();
            made.elided->endLayout();
        }
        // With an ascent of 12 and a spacing of 18, the baselines are 12, 30, 48.
        made.baselines.push_back(y + fm.ascent());
        y += fm.lineSpacing();
        if (max > 0 && count >= max) break;
    }
    layout.endLayout();
    made.height = static_cast<int>(std::ceil(std::max(y, text_.isEmpty() ? 0.0 : fm.height())));
    return made;
}

QSize TextWidget::sizeHint() const {
    if (naturalWidth_ < 0) {
        QFontMetricsF fm(font_);
        double w = 0;
        for (const QString& line : text_.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
        // Rounded up with a pixel to spare, so the widest line fits unwrapped: 83.2 gives 85.
        naturalWidth_ = static_cast<int>(std::ceil(w)) + 1;
    }
    return QSize(naturalWidth_, heightForWidth(naturalWidth_));
}

QSize TextWidget::minimumSizeHint() const {
    if (!minimumSize_.isValid()) {
        QFontMetricsF fm(font_);
        // A text may be narrowed down to a few characters (it wraps or is cut).
        const int w = static_cast<int>(
            std::ceil(std::min(sizeHint().width() * 1.0, fm.horizontalAdvance(QString(2, QChar(0x4E00))))));
        // The width is that of two wide characters, or the natural width if smaller; the height is
        // one line, however many the text wraps to.
        minimumSize_ = QSize(w, text_.isEmpty() ? 0 : static_cast<int>(std::ceil(fm.height())));
    }
    return minimumSize_;
}

int TextWidget::heightForWidth(int width) const {
    return layoutAt(width).height;
}

void TextWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font_);
    p.setPen(style_.color ? toQColor(*style_.color) : palette().color(QPalette::WindowText));
    // Drawn from the cached layout, whose lines are shaped once.
    const Layout& layout = layoutAt(width());
    for (std::size_t i = 0; i < layout.baselines.size(); ++i) {
        // The full layout still holds the uncut last line, so the elided one is drawn in its
        // place.
        const bool cut = layout.elided && i + 1 == layout.baselines.size();
        const QTextLine line = cut ? layout.elided->lineAt(0) : layout.text->lineAt(static_cast<int>(i));
        if (!line.isValid()) continue;
        double x = -line.x();
        if (style_.align != TextAlign::start) {
            const double w = line.naturalTextWidth();
            x += style_.align == TextAlign::center ? (width() - w) / 2 : width() - w;
        }
        // Each line sits on its own baseline, one line spacing below the one before.
        line.draw(&p, QPointF(x, layout.baselines[i] - line.y() - line.ascent()));
    }
}

}  // namespace ui::qt
