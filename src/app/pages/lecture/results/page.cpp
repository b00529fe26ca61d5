/*
 * Assembles the results page: route arguments seed the state, the effect loads the series, the
 * reducer stores them, and the connector hands them to the adapter as rows.
 */
#include "pages/lecture/results/page.h"

ResultListPage::ResultListPage()
    : Page({
          .initState = &lecture_results::initState,
          .effect = lecture_results::buildEffect(),
          .reducer = lecture_results::buildReducer(),
          .view = &lecture_results::buildView,
          .dependencies = {.adapter = fw::connect(ResultListConnector(), ResultApAdapter())},
          .typeName = "ResultListPage",
      }) {}
