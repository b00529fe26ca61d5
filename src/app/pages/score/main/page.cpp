/*
 * Wires the grades page. The connector derives the adapter's card list from the page state, and
 * the adapter supplies the rows that the view's list shows.
 */
#include "pages/score/main/page.h"

#include "pages/score/adapter/adapter.h"

ScoreIndexPage::ScoreIndexPage()
    : Page({
          .initState = &score_main::initState,
          .effect = score_main::buildEffect(),
          .reducer = score_main::buildReducer(),
          .view = &score_main::buildView,
          .dependencies = {.adapter = fw::connect(ScoreConnector(), ScoreApAdapter())},
          .typeName = "ScoreIndexPage",
      }) {}
