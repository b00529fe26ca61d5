/*
 * Wires the player page from its initial state, effects, reducer and view, without an adapter.
 */
#include "pages/lesson/play/page.h"

PlayPagePage::PlayPagePage()
    : Page({
          .initState = &lesson_play::initState,
          .effect = lesson_play::buildEffect(),
          .reducer = lesson_play::buildReducer(),
          .view = &lesson_play::buildView,
          .typeName = "PlayPagePage",
      }) {}
