#pragma once

// The page has no action of its own: the viewer loads the document itself.
enum class PdfReportAction { action };
