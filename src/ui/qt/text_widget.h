#pragma once

#include "ui/core/style.h"

#include <QWidget>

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
    int layoutLines(int width, QList<QPair<QString, QPointF>>* lines) const;
    QString text_;
    TextStyle style_;
    QFont font_;
};

// The font of the ui (Noto Sans CJK SC, or TC for traditional text) at a point size and weight.
QFont uiFont(const QFont& base, double size, FontWeight weight, bool traditional);

}  // namespace ui::qt
