// The route table's pages of the merit record, the study reports and the grades, made in this unit
// (see route_pages.h).

#include "route_pages.h"

#include "pages/record/create/page.h"
#include "pages/record/create2/page.h"
#include "pages/record/edit/page.h"
#include "pages/record/htmlview/page.h"
#include "pages/record/index/page.h"
#include "pages/record/main/page.h"
#include "pages/report/create/page.h"
#include "pages/report/edit/page.h"
#include "pages/report/list/page.h"
#include "pages/report/view/page.h"
#include "pages/score/main/page.h"
#include "pages/score/pdfreport/page.h"

namespace app {

template fw::AnyPage makePage<ReportListPage>();
template fw::AnyPage makePage<ReportViewPage>();
template fw::AnyPage makePage<ReportCreatePage>();
template fw::AnyPage makePage<ReportEditPage>();
template fw::AnyPage makePage<RecordIndexPage>();
template fw::AnyPage makePage<RecordCreatePage>();
template fw::AnyPage makePage<Create2IndexPage>();
template fw::AnyPage makePage<RecordEditPage>();
template fw::AnyPage makePage<RecordMainPage>();
template fw::AnyPage makePage<HtmlViewPage>();
template fw::AnyPage makePage<ScoreIndexPage>();
template fw::AnyPage makePage<PdfReportPage>();

}  // namespace app
