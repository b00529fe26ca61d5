// The picture workers end with the application object: the decodes still running are waited for,
// the queued ones dropped, and no worker thread is left for the process's exit (where the decoders
// they ran are unloaded). A program of its own, since it ends its application. Exits 0 when that
// holds.

#include "ui/qt/pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

int threadCount() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QByteArray largePng(QColor colour) {
    QImage image(3000, 2000, QImage::Format_RGB32);
    QPainter(&image).fillRect(image.rect(), colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const int before = threadCount();
    {
        QApplication app(argc, argv);
        ui::qt::Pictures& pictures = ui::qt::Pictures::instance();
        // More decodes than workers, so that some are still queued when the application goes.
        for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
            const QByteArray bytes = largePng(colour);
            const ui::qt::EncodedPicture picture{.key = colour.name(), .bytes = bytes};
            pictures.scaled(picture, QSize(1500, 1000));
        }
        if (!pictures.decoding()) {
            std::fprintf(stderr, "no decode was started\n");
            return 2;
        }
    }
    const int after = threadCount();
    if (after > before) {
        std::fprintf(stderr, "%d threads were left after the application ended, against %d before it\n", after,
                     before);
        return 1;
    }
    return 0;
}
