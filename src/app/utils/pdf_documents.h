#pragma once

// Where the module's PDF viewers fetch their documents.

#include "ui/core/pdf_viewer.h"

#include <memory>

namespace app {

// Through the HTTP gateway; the "Authorization" header goes only to the college service and web
// site. One source for the module's life.
std::shared_ptr<ui::PdfDocumentSource> pdfDocuments();

}  // namespace app
