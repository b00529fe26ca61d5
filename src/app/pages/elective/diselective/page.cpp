/*
 * Assembles the withdrawal page from the state, effect, reducer and view functions of its
 * namespace.
 */
#include "pages/elective/diselective/page.h"

// The connector supplies the adapter's list state from the page's state.
DiselectivePage::DiselectivePage()
    : Page({
          .initState = &diselective::initState,
          .effect = diselective::buildEffect(),
          .reducer = diselective::buildReducer(),
          .view = &diselective::buildView,
          .dependencies = {.adapter = fw::connect(DiselectiveItemConnector(), DiselectiveApAdapter())},
          .typeName = "DiselectivePage",
      }) {}
