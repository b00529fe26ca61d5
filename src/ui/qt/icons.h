#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <string>

namespace ui::qt {

// The icons the elements name (ui/core/icons.h), drawn from the Material Design icon font: the
// copy beside the program (data/fonts), or the one the system has installed.
bool hasIcon(const std::string& name);
void paintIcon(QPainter& p, const std::string& name, const QRectF& rect, const QColor& color);
QPixmap iconPixmap(const std::string& name, int size, const QColor& color, qreal dpr = 1);
// The font and the character of an icon ("" for an unknown name), for tests and measuring.
QFont iconFont(qreal pixelSize);
QString iconGlyph(const std::string& name);

}  // namespace ui::qt
