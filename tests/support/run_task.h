#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace testing_support {

struct TaskTimedOut : std::runtime_error {
    TaskTimedOut() : std::runtime_error("coroutine did not finish in time") {}
};

namespace detail {
template <typename T>
struct RunState {
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    QPointer<QEventLoop> loop;
};

// A named coroutine (not a lambda) that owns its inputs, so it may outlive the caller safely.
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, std::shared_ptr<RunState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->value = true;
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop) state->loop->quit();
}
}  // namespace detail

// Spins the event loop until `task` finishes or `timeout` passes; rethrows the task's exception.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto state = std::make_shared<detail::RunState<T>>();
    QEventLoop loop;
    state->loop = &loop;
    auto running = detail::finish<T>(std::move(task), state);
    if (!state->done) {
        QTimer::singleShot(timeout, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
    if (!state->done) throw TaskTimedOut();
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state->value);
}

// Processes pending events until `predicate` holds or `timeout` passes. Returns the predicate.
template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    if (predicate()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate()) loop.quit();
    });
    QTimer::singleShot(timeout, &loop, [&loop] { loop.quit(); });
    poll.start(5);
    loop.exec();
    return predicate();
}

}  // namespace testing_support
