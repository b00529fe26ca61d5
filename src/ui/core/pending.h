#pragma once

#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// A value that arrives later (the result of a pushed page or of a dialog), awaited by one coroutine.
// The waiter resumes from the event loop, never inside the call that resolves it, so the code that
// closes a page or a dialog finishes before the opener goes on.
class PendingValue : public std::enable_shared_from_this<PendingValue> {
  public:
    static std::shared_ptr<PendingValue> create() { return std::make_shared<PendingValue>(); }

    // The first resolution counts; later ones are ignored.
    void resolve(Value value);
    // Ends the wait now, with an empty value unless one was already given: for a page or dialog whose
    // navigator or dialog layer goes away. The waiter resumes at once (the event loop may not turn
    // again), so its coroutine runs to its end and its frames are freed instead of left suspended.
    void abandon();
    bool isResolved() const { return value_.has_value(); }
    const std::optional<Value>& value() const { return value_; }

    struct Awaiter {
        std::shared_ptr<PendingValue> pending;
        bool await_ready() const noexcept { return pending->value_.has_value() && !pending->deferred_; }
        void await_suspend(std::coroutine_handle<> h) noexcept { pending->waiter_ = h; }
        Value await_resume() const { return pending->value_.value_or(Value()); }
    };

  private:
    friend struct Awaiter;
    void resumeWaiter();
    std::optional<Value> value_;
    bool deferred_ = false;  // resolved, resumption queued
    std::coroutine_handle<> waiter_;
};

// Values handed over (a page popped, a dialog closed) whose waiters resume only at the next turn of
// the event loop. Their owner finishes them on teardown, as the loop may not turn again.
class PendingDeliveries {
  public:
    void add(const std::shared_ptr<PendingValue>& pending);
    // Resumes every waiter still waiting for its value, now.
    void finishAll();

  private:
    std::vector<std::weak_ptr<PendingValue>> pending_;
};

// Waits for `pending` and yields its value.
QCoro::Task<Value> awaitValue(std::shared_ptr<PendingValue> pending);

// A call-back that resolves `pending` (with an empty value) when it runs, or when its last copy
// goes unrun (a message that another took the place of, a toast that was dropped), so that whoever
// awaits `pending` never waits for good.
std::function<void()> resolveWhenDone(std::shared_ptr<PendingValue> pending);

}  // namespace ui
