#pragma once

// The PDF viewer's widget on Qt PDF. Qt PDF and its document engine cost half a megabyte and more
// once mapped, so they live in a library of their own that the first viewer loads by file name from
// the directory of the code that asks (ui_platform_views): screens without a PDF never map them.

#include "ui/core/pdf_viewer.h"

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace ui::pdf_viewer {

// One viewer. Its widget is owned by the parent it was made under, and the Viewer lives as long as
// the widget.
class Viewer {
  public:
    virtual QWidget* widget() = 0;
    // Shows `props`'s document (fetched from its source), unless it is the one shown, and binds the
    // props' controller.
    virtual void show(const PdfViewerProps& props) = 0;
    // Lets the bound controller go, before the widget goes away.
    virtual void unbind() = 0;

  protected:
    ~Viewer() = default;
};

// The library's entry point, found by name: a new viewer under `parent`.
using CreateViewerFunction = Viewer* (*)(QWidget* parent);
inline constexpr const char* kCreateViewerSymbol = "collegeCreatePdfViewer";
inline constexpr const char* kLibraryFile = "libui_pdf_viewer.so";

}  // namespace ui::pdf_viewer
