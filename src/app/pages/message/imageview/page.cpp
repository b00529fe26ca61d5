/*
 * Assembles the picture page from its state builder and view; its one action has an empty effect
 * and a reducer that only clones.
 */
#include "pages/message/imageview/page.h"

#include "pages/message/imageview/action.h"

ImageviewPage::ImageviewPage()
    : Page({
          .initState = &message_imageview::initState,
          .effect = {{ImageviewActionCreator::action, &fw::noEffect<ImageviewState>}},
          .reducer = {{ImageviewActionCreator::action, &fw::clonedState<ImageviewState>}},
          .view = &message_imageview::buildView,
          .typeName = "ImageviewPage",
      }) {}
