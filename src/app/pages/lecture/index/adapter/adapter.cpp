/*
 * Maps the item type "lectureItem", which LectureApState returns for every index, to the component
 * drawing a hall group.
 */
#include "pages/lecture/index/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/lecture/index/item/component.h"

LectureApAdapter::LectureApAdapter()
    : Adapter({
          .items = {{"lectureItem", LectureItemComponent()}},
          .reducer = {{LectureApAction::action, &fw::clonedState<LectureApState>}},
      }) {}
