/*
 * Assembles the teaching-material page: the effect reads the handouts once, the reducer stores
 * them, and the connector passes them to the adapter as rows.
 */
#include "pages/lesson/downresource/page.h"

DownResourcePage::DownResourcePage()
    : Page({
          .initState = &lesson_downresource::initState,
          .effect = lesson_downresource::buildEffect(),
          .reducer = lesson_downresource::buildReducer(),
          .view = &lesson_downresource::buildView,
          .dependencies = {.adapter = fw::connect(ResourceItemConnector(), ApResourceAdapter())},
          .typeName = "DownResourcePage",
      }) {}
