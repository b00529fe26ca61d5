#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace ui::qt {

// The bundled icon set (names in ui/core/icons.h), drawn as vector shapes on a 24 x 24 grid.
bool hasIcon(const std::string& name);
void paintIcon(QPainter& p, const std::string& name, const QRectF& rect, const QColor& color);
QPixmap iconPixmap(const std::string& name, int size, const QColor& color, qreal dpr = 1);

}  // namespace ui::qt
