/*
 * Declares the one action that the picture page's tables use.
 */
#pragma once

#include "framework/action.h"

// Nothing sends it.
enum class ImageviewAction { action };

class ImageviewActionCreator {
  public:
    static constexpr fw::ActionOf<ImageviewAction::action> action{};
};
