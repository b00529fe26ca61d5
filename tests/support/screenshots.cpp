/*
 * Builds an absolute path for a screenshot, and draws a small picture whose PNG bytes become a
 * data address. The two functions share no state, and the picture is made entirely in memory.
 */
#include "screenshots.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace testing_support {

QString screenshotPath(const QString& name) {
    const QString dir = qEnvironmentVariableIsEmpty("COLLEGE_SCREENSHOT_DIR")
                            ? QDir::currentPath()
                            : QDir(qEnvironmentVariable("COLLEGE_SCREENSHOT_DIR")).absolutePath();
    // mkpath also makes missing parent folders and succeeds when the folder exists.
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

std::string drawnPictureAddress() {
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(QColor(0xE3, 0xF2, 0xFD));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 4));
    painter.drawRect(QRect(2, 2, 236, 116));
    painter.drawEllipse(QPoint(120, 60), 36, 36);
    // The painter must let go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

}  // namespace testing_support
