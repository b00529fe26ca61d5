/*
 * Registers the course card component under the item type that the list state reports for its
 * rows.
 */
#include "pages/lesson/index/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/lesson/index/item/component.h"

LessonDetailAdapter::LessonDetailAdapter()
    : Adapter({
          .items = {{"lessonDetail", LessonItemComponent()}},
          .reducer = {{LessonDetailAction::action, &fw::clonedState<LessonDetailState>}},
      }) {}
