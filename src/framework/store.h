#pragma once

#include "framework/action.h"
#include "framework/table.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

// A pure function from a state and an action to the next state. Returning the given state object
// means "unchanged"; a changed state is a new object (as a rule a clone of the given one).
template <typename S>
using Reducer = std::function<std::shared_ptr<S>(const std::shared_ptr<S>& state, const Action& action)>;

template <typename S>
using ReducerTable = Table<Reducer<S>>;

// One reducer over a table: the entry for the action's type, or the state unchanged.
template <typename S>
Reducer<S> asReducer(ReducerTable<S> table) {
    return [table = std::move(table)](const std::shared_ptr<S>& state, const Action& action) {
        const Reducer<S>* reducer = table.find(action.type());
        return reducer ? (*reducer)(state, action) : state;
    };
}

namespace detail {
class ListenerList;
}

// Ends a store subscription when destroyed or when `cancel` is called; safe after the store is gone.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel();

  private:
    std::weak_ptr<detail::ListenerList> list_;
    std::uint64_t id_ = 0;
};

namespace detail {
// Listeners of a store. Listeners may subscribe or cancel while the list is being notified.
class ListenerList : public std::enable_shared_from_this<ListenerList> {
  public:
    Subscription add(std::function<void()> listener);
    void remove(std::uint64_t id);
    void notify();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        std::function<void()> fn;
        bool active = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};
}  // namespace detail

// A store: the current state, one reducer and subscribers. Every dispatch runs the reducer and then
// tells every subscriber, whether or not the state changed.
template <typename S>
class Store {
  public:
    Store(std::shared_ptr<S> initial, Reducer<S> reducer)
        : state_(std::move(initial)),
          reducer_(std::move(reducer)),
          listeners_(std::make_shared<detail::ListenerList>()) {}
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The current state object. Start-up may fill in the very first state in place; from then on it
    // changes only by dispatch.
    const std::shared_ptr<S>& getState() const { return state_; }

    void dispatch(const Action& action) {
        if (reducer_) state_ = reducer_(state_, action);
        listeners_->notify();
    }

    Subscription subscribe(std::function<void()> listener) { return listeners_->add(std::move(listener)); }
    std::size_t subscriberCount() const { return listeners_->size(); }

  private:
    std::shared_ptr<S> state_;
    Reducer<S> reducer_;
    std::shared_ptr<detail::ListenerList> listeners_;
};

}  // namespace fw
