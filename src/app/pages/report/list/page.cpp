/*
 * Wires the report list page together; the connector hands the page's cards to the adapter, which
 * draws them.
 */
#include "pages/report/list/page.h"

#include "pages/report/list/adapter/adapter.h"

ReportListPage::ReportListPage()
    : Page({
          .initState = &report_list::initState,
          .effect = report_list::buildEffect(),
          .reducer = report_list::buildReducer(),
          .view = &report_list::buildView,
          .dependencies = {.adapter = fw::connect(ReportItemConnector(), ReportApAdapter())},
          .typeName = "ReportListPage",
      }) {}
