/*
 * Assembles the lecture hall page from its state, effects, reducer and view; the connector passes
 * the groups to the row adapter.
 */
#include "pages/lecture/index/page.h"

LecturePage::LecturePage()
    : Page({
          .initState = &lecture_index::initState,
          .effect = lecture_index::buildEffect(),
          .reducer = lecture_index::buildReducer(),
          .view = &lecture_index::buildView,
          .dependencies = {.adapter = fw::connect(LectureConnector(), LectureApAdapter())},
          .typeName = "LecturePage",
      }) {}
