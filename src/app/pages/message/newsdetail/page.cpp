/*
 * Assembles the notice page from the state, effect, reducer and view functions of
 * message_newsdetail.
 */
#include "pages/message/newsdetail/page.h"

NewsDetailPage::NewsDetailPage()
    : Page({
          .initState = &message_newsdetail::initState,
          .effect = message_newsdetail::buildEffect(),
          .reducer = message_newsdetail::buildReducer(),
          .view = &message_newsdetail::buildView,
          .typeName = "NewsDetailPage",
      }) {}
