/*
 * Wires the course list page from its state, effects, reducer and view; the connector feeds the
 * page's cards to the adapter that lists them.
 */
#include "pages/lesson/index/page.h"

#include "pages/lesson/index/adapter/adapter.h"

LessonIndexPage::LessonIndexPage()
    : Page({
          .initState = &lesson_index::initState,
          .effect = lesson_index::buildEffect(),
          .reducer = lesson_index::buildReducer(),
          .view = &lesson_index::buildView,
          .dependencies = {.adapter = fw::connect(LessonDetailConnector(), LessonDetailAdapter())},
          .typeName = "LessonIndexPage",
      }) {}
