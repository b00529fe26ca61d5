#include "ui/qt/text_widget.h"

#include "ui/qt/kind_renderer.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace ui::qt {

QFont uiFont(const QFont& base, double size, FontWeight weight, bool traditional) {
    QFont f = base;
    f.setFamilies({traditional ? "Noto Sans CJK TC" : "Noto Sans CJK SC"});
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
    if (same && f == font_) return;
    font_ = f;
    updateGeometry();
    update();
}

void TextWidget::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(e);
}

int TextWidget::layoutLines(int width, QList<QPair<QString, QPointF>>* lines) const {
    QFontMetricsF fm(font_);
    QString text = text_;
    text.replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, font_);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    double y = 0;
    int count = 0;
    const int max = style_.maxLines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1, width));
        ++count;
        if (lines) {
            QString part = text.mid(line.textStart(), line.textLength());
            if (max > 0 && count == max && line.textStart() + line.textLength() < text.length()) {
                part = fm.elidedText(text.mid(line.textStart()).replace(QChar::LineSeparator, ' '),
                                     Qt::ElideRight, width);
            }
            lines->append({part, QPointF(0, y + fm.ascent())});
        }
        y += fm.lineSpacing();
        if (max > 0 && count >= max) break;
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(std::max(y, text_.isEmpty() ? 0.0 : fm.height())));
}

QSize TextWidget::sizeHint() const {
    QFontMetricsF fm(font_);
    double w = 0;
    for (const QString& line : text_.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    int width = static_cast<int>(std::ceil(w)) + 1;
    return QSize(width, heightForWidth(width));
}

QSize TextWidget::minimumSizeHint() const {
    QFontMetricsF fm(font_);
    // A text may be narrowed down to a few characters (it wraps or is cut).
    int w = static_cast<int>(
        std::ceil(std::min(sizeHint().width() * 1.0, fm.horizontalAdvance(QString(2, QChar(0x4E00))))));
    return QSize(w, text_.isEmpty() ? 0 : static_cast<int>(std::ceil(fm.height())));
}

int TextWidget::heightForWidth(int width) const {
    return layoutLines(width, nullptr);
}

void TextWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font_);
    p.setPen(style_.color ? toQColor(*style_.color) : palette().color(QPalette::WindowText));
    QList<QPair<QString, QPointF>> lines;
    layoutLines(width(), &lines);
    QFontMetricsF fm(font_);
    for (auto& [text, pos] : lines) {
        double x = 0;
        if (style_.align != TextAlign::start) {
            double w = fm.horizontalAdvance(text);
            x = style_.align == TextAlign::center ? (width() - w) / 2 : width() - w;
        }
        p.drawText(QPointF(x, pos.y()), text);
    }
}

}  // namespace ui::qt
