/*
 * Assembles the calendar page; the connector links its state to the adapter that draws the cards.
 */
#include "pages/plan/page.h"

PlanPage::PlanPage()
    : Page({
          .initState = &plan::initState,
          .effect = plan::buildEffect(),
          .reducer = plan::buildReducer(),
          .view = &plan::buildView,
          .dependencies = {.adapter = fw::connect(PlanConnector(), PlanApAdapter())},
          .typeName = "PlanPage",
      }) {}
