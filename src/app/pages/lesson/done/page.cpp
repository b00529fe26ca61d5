/*
 * Assembles the completed-episodes page: the effect loads and saves, the reducer stores the loaded
 * rows, and the connector links them to the adapter.
 */
#include "pages/lesson/done/page.h"

LessonDonePage::LessonDonePage()
    : Page({
          .initState = &lesson_done::initState,
          .effect = lesson_done::buildEffect(),
          .reducer = lesson_done::buildReducer(),
          .view = &lesson_done::buildView,
          .dependencies = {.adapter = fw::connect(DoneItemConnector(), AdDoneAdapter())},
          .typeName = "LessonDonePage",
      }) {}
