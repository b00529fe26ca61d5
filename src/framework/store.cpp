/*
 * Keeps a list of callbacks and hands out a move-only handle for each one. The handle holds a weak
 * reference and an id, so cancelling looks the entry up again and does nothing once the list is
 * gone. Id 0 marks a handle that holds nothing.
 */
#include "framework/store.h"

#include <algorithm>

namespace fw {

Subscription::Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) {
    other.id_ = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Overwriting the fields first would leave the old listener registered with no handle to
        // remove it.
        cancel();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Subscription::cancel() {
    if (id_ == 0) return;
    if (auto list = list_.lock()) list->remove(id_);
    list_.reset();
    id_ = 0;
}

namespace detail {

Subscription ListenerList::add(std::function<void()> listener) {
    const std::uint64_t id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return Subscription(weak_from_this(), id);
}

void ListenerList::remove(std::uint64_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->active = false;
    // A running notify may still hold this entry through its snapshot, so erasing alone would not
    // stop the call; the flag does.
    entries_.erase(it);
}

void ListenerList::notify() {
    // A snapshot: listeners added meanwhile wait for the next dispatch, cancelled ones are skipped.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        if (entry->active) entry->fn();
    }
}

}  // namespace detail
}  // namespace fw
