/*
 * Assembles the selection page from its start state, effects, reducer and view; the connector
 * feeds the page's list to the row adapter.
 */
#include "pages/elective/index/page.h"

ElectivePage::ElectivePage()
    : Page({
          .initState = &elective::initState,
          .effect = elective::buildEffect(),
          .reducer = elective::buildReducer(),
          .view = &elective::buildView,
          .dependencies = {.adapter = fw::connect(ElectiveItemConnector(), ElectiveApAdapter())},
          .typeName = "ElectivePage",
      }) {}
