#pragma once

#include <memory>
#include <string>

namespace ui {

struct Node;

// One immutable node of a screen description. Cheap to copy (shared). A default-constructed
// Element is "nothing": it takes no space. Built by the plain functions of the ui core
// (ui::Text, ui::Column, ...), never by hand.
class Element {
  public:
    Element() = default;
    explicit Element(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    bool isEmpty() const { return node_ == nullptr; }
    const Node* node() const { return node_.get(); }
    const std::shared_ptr<const Node>& shared() const { return node_; }

  private:
    std::shared_ptr<const Node> node_;
};

// An element of width 0 and height 0: what a failing view shows in its place.
Element Empty();

}  // namespace ui
