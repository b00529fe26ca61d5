/*
 * Joins the series player's initial state, effect, reducer and view into one page for the
 * framework.
 */
#include "pages/lecture/play/page.h"

VideoPlayPage::VideoPlayPage()
    : Page({
          .initState = &series_play::initState,
          .effect = series_play::buildEffect(),
          .reducer = series_play::buildReducer(),
          .view = &series_play::buildView,
          .typeName = "VideoPlayPage",
      }) {}
