/*
 * Wires the report editor together from the state, effect, reducer and view functions of
 * report_create.
 */
#include "pages/report/create/page.h"

ReportCreatePage::ReportCreatePage()
    : Page({
          .initState = &report_create::initState,
          .effect = report_create::buildEffect(),
          .reducer = report_create::buildReducer(),
          .view = &report_create::buildView,
          .typeName = "ReportCreatePage",
      }) {}
