#pragma once

#include "framework/action.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace fw {

// A table from action types to handlers (reducers or effects). Tables are small, so a flat list
// searched in order is both the simplest and the fastest form.
template <typename Fn>
class Table {
  public:
    Table() = default;
    Table(std::initializer_list<std::pair<ActionType, Fn>> entries) {
        for (const auto& [type, fn] : entries) set(type, fn);
    }

    // Adds or replaces the handler of `type`.
    void set(ActionType type, Fn fn) {
        for (auto& entry : entries_) {
            if (entry.first == type) {
                entry.second = std::move(fn);
                return;
            }
        }
        entries_.emplace_back(type, std::move(fn));
    }

    const Fn* find(const ActionType& type) const {
        for (const auto& entry : entries_) {
            if (entry.first == type) return &entry.second;
        }
        return nullptr;
    }
    bool contains(const ActionType& type) const { return find(type) != nullptr; }
    const std::vector<std::pair<ActionType, Fn>>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<std::pair<ActionType, Fn>> entries_;
};

}  // namespace fw
