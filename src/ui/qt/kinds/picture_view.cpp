// The zoomable picture view kind.

#include "ui/core/picture_view.h"
#include "platform/html/image_data.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/picture_view_widget.h"

#include <QDir>

namespace ui::qt {
namespace {

// Turns an ImageSource into a QImage and hands it to a zoomable widget. Both create and update go
// through apply, which sets the background and scale limit on each call but loads the picture only
// on the first mount or when the source differs from the old node's. Loading happens inside that
// call, so the widget has its picture, or a null one, when apply returns.
QImage pictureOf(const ImageSource& source, const Host& host) {
    switch (source.kind) {
        case ImageSource::Kind::bytes:
            if (!source.bytes) return {};
            // fromRawData copies nothing: the array borrows the source's bytes, which must stay
            // alive until the decoder returns.
            return platform::html::decodePicture(QByteArray::fromRawData(
                reinterpret_cast<const char*>(source.bytes->data()), static_cast<qsizetype>(source.bytes->size())));
        case ImageSource::Kind::asset:
            return QImage(QDir(host.assetDirectory()).filePath(QString::fromStdString(source.path)));
        case ImageSource::Kind::network:
            return {};
    }
    return {};
}

class PictureViewRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new PictureViewWidget(parent);
        m.widget = w;
        // With no old node to compare against, apply loads the picture. It reads m.widget, so that
        // has to be set first.
        apply(m, r, nullptr);
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override { apply(m, r, &old); }

    static void apply(Mounted& m, Reconciler& r, const Node* old) {
        const auto& p = m.props<PictureViewProps>();
        auto* w = static_cast<PictureViewWidget*>(m.widget);
        w->setBackground(toQColor(p.background));
        w->setMaxScale(p.maxScale);
        // The same picture keeps its zoom and position across rebuilds.
        if (!old || !(old->get<PictureViewProps>().source == p.source)) w->setPicture(pictureOf(p.source, r.host()));
    }
};

const KindRegistration registration(kinds::pictureView, std::make_unique<PictureViewRenderer>());

}  // namespace
}  // namespace ui::qt
