/*
 * Wires the report view page from the initial state, effects, reducer and view of the report_view
 * namespace.
 */
#include "pages/report/view/page.h"

ReportViewPage::ReportViewPage()
    : Page({
          .initState = &report_view::initState,
          .effect = report_view::buildEffect(),
          .reducer = report_view::buildReducer(),
          .view = &report_view::buildView,
          .typeName = "ReportViewPage",
      }) {}
