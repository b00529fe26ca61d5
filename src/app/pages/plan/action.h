/*
 * Defines the calendar page's actions; onInitList carries the finished rows from the effect.
 */
#pragma once

#include "framework/action.h"
#include "pages/plan/item/state.h"

enum class PlanAction { action, initList };

class PlanActionCreator {
  public:
    static constexpr fw::ActionOf<PlanAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<PlanAction::initList, PlanList> onInitList{};
};
