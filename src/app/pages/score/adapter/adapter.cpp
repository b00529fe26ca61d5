/*
 * Registers the card component under "scoreItem", the string getItemType returns for every index;
 * the two must stay equal for the cards to be found.
 */
#include "pages/score/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/score/item/component.h"

ScoreApAdapter::ScoreApAdapter()
    : Adapter({
          .items = {{"scoreItem", ScoreItemComponent()}},
          .reducer = {{ScoreApAction::action, &fw::clonedState<ScoreApState>}},
      }) {}
