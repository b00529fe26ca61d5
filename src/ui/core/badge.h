#pragma once

// A badge: a small round label (a count, as a rule) over the top start corner of its child. Built
// from a stack, a padded child and a positioned rounded box; the child keeps its place whether the
// label is shown or not, so rows do not shift when a badge appears, and its end edge lines up with
// the same child without a badge.

#include "ui/core/node.h"
#include "ui/core/style.h"

#include <string>

namespace ui {

struct BadgeProps {
    std::string key;  // the key of the badge's stack
    Element child;
    std::string label;
    bool show = true;  // false: the child alone, in the same place
    Color color = colors::red;
    Color textColor = colors::white;
    double size = 14;  // the height of the round label; its text is 10/14 of it
};
Element Badge(BadgeProps props);

}  // namespace ui
