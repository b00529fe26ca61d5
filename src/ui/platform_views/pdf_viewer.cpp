// The PDF viewer kind: its widget comes from the viewer library (ui/pdf_viewer/viewer.h), which the
// first viewer loads from the directory of this library, mapping Qt PDF then.

#include "ui/core/pdf_viewer.h"
#include "kinds.h"
#include "ui/pdf_viewer/viewer.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"
#include "shared/library/entry_point.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPdfKind, "college.ui.pdf")

namespace ui::qt {
namespace {

// The viewer library, loaded by the first viewer from the directory of this library, where it is
// built and installed.
pdf_viewer::CreateViewerFunction loadViewerLibrary() {
    static const auto create = [] {
        const std::string directory =
            shared::library::directoryOf(reinterpret_cast<const void*>(&loadViewerLibrary));
        std::string problem;
        auto* entry = reinterpret_cast<pdf_viewer::CreateViewerFunction>(shared::library::entryPoint(
            directory + "/" + pdf_viewer::kLibraryFile, pdf_viewer::kCreateViewerSymbol, problem));
        if (!entry) qCWarning(lcPdfKind) << "PDF viewer not available:" << problem.c_str();
        return entry;
    }();
    return create;
}

// What a mounted viewer keeps: the viewer while its widget lives.
struct PdfBinding {
    pdf_viewer::Viewer* viewer = nullptr;
    QPointer<QWidget> widget;
    pdf_viewer::Viewer* live() const { return widget ? viewer : nullptr; }
};

// Without the viewer library no document can be shown: the viewer says so, as for a document it
// cannot read.
QWidget* unavailable(const PdfViewerProps& props, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(pdf_texts::unreadable), parent);
    label->setObjectName("pdfMessage");
    label->setAlignment(Qt::AlignCenter);
    label->setFont(uiFont(label->font(), 16, FontWeight::normal, false));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (props.controller) {
        props.controller->reported(
            {.phase = PdfViewerStatus::Phase::failed, .failureText = pdf_texts::unreadable});
    }
    return label;
}

class PdfViewerRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        auto binding = std::make_shared<PdfBinding>();
        const auto& props = m.props<PdfViewerProps>();
        if (pdf_viewer::CreateViewerFunction make = loadViewerLibrary()) binding->viewer = make(parent);
        QWidget* widget = binding->viewer ? binding->viewer->widget() : unavailable(props, parent);
        binding->widget = widget;
        m.widget = widget;
        m.state = binding;
        if (binding->viewer) binding->viewer->show(props);
        return widget;
    }

    void update(Mounted& m, const Node&, Reconciler&) override {
        if (auto* viewer = static_cast<PdfBinding*>(m.state.get())->live()) viewer->show(m.props<PdfViewerProps>());
    }

    void unmount(Mounted& m) override {
        if (auto* viewer = static_cast<PdfBinding*>(m.state.get())->live()) viewer->unbind();
    }
};

}  // namespace
}  // namespace ui::qt

namespace ui::platform_views {

void registerPdfViewer() {
    qt::registerKind(kinds::pdfViewer, std::make_unique<qt::PdfViewerRenderer>());
}

}  // namespace ui::platform_views
