/*
 * Hands a late value to the one coroutine waiting for it. Resolving stores the value and queues
 * the resumption on the application's event loop, or resumes directly when there is no
 * application; abandoning resumes on the spot. These paths end in resumeWaiter, which clears the
 * handle before resuming, so whichever comes second finds nothing to resume.
 */
#include "ui/core/pending.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ui {

void PendingValue::resolve(Value value) {
    if (value_) return;
    value_ = std::move(value);
    if (!QCoreApplication::instance()) {
        resumeWaiter();
        return;
    }
    // Until the queued call runs, the value counts as not ready, so a coroutine that starts to
    // await in between suspends and is resumed by that call.
    deferred_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this()] {
            self->deferred_ = false;
            self->resumeWaiter();
        },
        Qt::QueuedConnection);
}

void PendingValue::abandon() {
    if (!value_) value_ = Value();
    deferred_ = false;  // a queued resumption then finds no waiter
    resumeWaiter();
}

void PendingValue::resumeWaiter() {
    if (auto h = waiter_) {
        waiter_ = nullptr;
        h.resume();
    }
}

void PendingDeliveries::add(const std::shared_ptr<PendingValue>& pending) {
    std::erase_if(pending_, [](const std::weak_ptr<PendingValue>& p) { return p.expired(); });
    pending_.push_back(pending);
}

void PendingDeliveries::finishAll() {
    // Moved out first, because a resumed coroutine may add to pending_ during the loop.
    std::vector<std::weak_ptr<PendingValue>> all = std::move(pending_);
    pending_.clear();
    for (auto& weak : all) {
        if (auto pending = weak.lock()) pending->abandon();
    }
}

QCoro::Task<Value> awaitValue(std::shared_ptr<PendingValue> pending) {
    // A named awaiter: GCC 12 may destroy a temporary operand of co_await twice.
    PendingValue::Awaiter awaiter{std::move(pending)};
    Value value = co_await awaiter;
    co_return value;
}

std::function<void()> resolveWhenDone(std::shared_ptr<PendingValue> pending) {
    // Resolves when the last copy of the call-back goes: after it ran, or unrun.
    struct WhenGone {
        explicit WhenGone(std::shared_ptr<PendingValue> p) : pending(std::move(p)) {}
        // A copy's destructor would resolve too early; copies of the call-back share one guard
        // instead.
        WhenGone(const WhenGone&) = delete;
        WhenGone& operator=(const WhenGone&) = delete;
        ~WhenGone() { pending->resolve({}); }
        std::shared_ptr<PendingValue> pending;
    };
    auto gone = std::make_shared<WhenGone>(std::move(pending));
    return [gone] { gone->pending->resolve({}); };
}

}  // namespace ui
