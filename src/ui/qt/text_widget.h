#pragma once

#include "ui/core/style.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QTextLayout;

namespace ui::qt {

// A text laid out over as many lines as its width needs, cut after `maxLines` with an ellipsis.
class TextWidget : public QWidget {
    Q_OBJECT

  public:
    explicit TextWidget(QWidget* parent);
    void setContent(const QString& text, const TextStyle& style, double defaultSize);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

  private:
    // The text laid out at one width: its height, and the shaped lines that paint draws (the last
    // one elided when the text is cut).
    struct Layout {
        int width = -1;  // none yet
        int height = 0;
        std::shared_ptr<QTextLayout> text;
        std::shared_ptr<QTextLayout> elided;  // the cut last line, when there is one
        std::vector<double> baselines;        // of the lines drawn, from the top
    };
    // The layout at `width`, made only when no recent one has that width.
    const Layout& layoutAt(int width) const;
    void forgetLayouts();

    QString text_;
    TextStyle style_;
    QFont font_;
    // Layouts of the last few widths the layout system asked about (it tries several while it
    // settles a row or column); they stay until the text, its style or its font change.
    mutable std::array<Layout, 4> layouts_;
    mutable std::size_t nextLayout_ = 0;
    mutable int naturalWidth_ = -1;
    // Asked for on every layout pass of a row or column; it measures text, so it is kept too.
    mutable QSize minimumSize_;
};

// How many times a text was laid out by any TextWidget (a count for tests and benchmarks).
long textLayoutsMade();

// The font of the ui (Noto Sans CJK SC, or TC for traditional text) at a point size and weight.
QFont uiFont(const QFont& base, double size, FontWeight weight, bool traditional);

}  // namespace ui::qt
