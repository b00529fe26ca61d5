/*
 * Sends method calls through a Messenger to coroutine handlers and checks the replies, including
 * those for a missing or throwing handler. The small handlers at the top cover an immediate, a
 * failing and a delayed reply, and runTask waits for the resulting task. The last test drives the
 * URL launcher and window control clients over the same messenger and checks how they turn a reply
 * into a bool.
 */
#include "engine/channels/messenger.h"
#include "engine/channels/url_launcher_channel.h"
#include "engine/channels/window_control_channel.h"
#include "run_task.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::channels::Messenger;
using engine::channels::MethodCall;
using engine::channels::MethodResult;

// Puts the call into its own reply, so a test can see exactly what arrived at the handler.
QCoro::Task<MethodResult> echo(MethodCall call) {
    co_return MethodResult::success(ui::ValueMap{{"method", call.method}, {"arguments", call.arguments}});
}

QCoro::Task<MethodResult> fail(MethodCall) {
    throw std::runtime_error("broken");
    // Never reached, but a co_return is what makes this function a coroutine: the exception is
    // then kept in the task instead of leaving the call itself.
    co_return MethodResult::success();
}

QCoro::Task<MethodResult> later(MethodCall call) {
    // The timer lives in the coroutine frame, so it survives the suspension; the reply comes after
    // 20 ms and needs a running event loop.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(20);
    co_await timer;
    co_return MethodResult::success(call.arguments);
}

// Takes the value by copy because a coroutine's reference parameter could outlive what it refers
// to.
QCoro::Task<MethodResult> replyWith(ui::Value value) {
    co_return MethodResult::success(std::move(value));
}

TEST(Messenger, RoutesACallToItsChannelsHandlerAndBringsTheReplyBack) {
    Messenger messenger;
    messenger.setMethodHandler("a", echo);
    const MethodResult r = testing_support::runTask(messenger.invokeMethod("a", "open", ui::Value(3)));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, ui::Value(ui::ValueMap{{"method", "open"}, {"arguments", 3}}));
}

TEST(Messenger, RepliesWithoutAHandlerOrWhenTheHandlerThrows) {
    Messenger messenger;
    EXPECT_EQ(testing_support::runTask(messenger.invokeMethod("nobody", "x")).kind,
              MethodResult::Kind::notImplemented);

    messenger.setMethodHandler("bad", fail);
    const MethodResult thrown = testing_support::runTask(messenger.invokeMethod("bad", "x"));
    EXPECT_EQ(thrown.kind, MethodResult::Kind::error);
    EXPECT_EQ(thrown.errorCode, "exception");
    EXPECT_EQ(thrown.errorMessage, "broken");

    // An empty handler unregisters the channel, which then answers like one that never had a
    // handler.
    messenger.setMethodHandler("bad", {});
    EXPECT_FALSE(messenger.hasHandler("bad"));
    EXPECT_EQ(testing_support::runTask(messenger.invokeMethod("bad", "x")).kind,
              MethodResult::Kind::notImplemented);
}

TEST(Messenger, ACallInFlightSurvivesTheMessengerAndAReplacedHandler) {
    auto messenger = std::make_unique<Messenger>();
    messenger->setMethodHandler("slow", later);
    // A QCoro task starts running when it is created, so `later` is already waiting on its timer
    // when the handler is replaced and the messenger destroyed. The reply is the bare argument
    // "kept"; `echo` would have returned a map.
    auto pending = messenger->invokeMethod("slow", "x", ui::Value("kept"));
    messenger->setMethodHandler("slow", echo);
    messenger.reset();
    const MethodResult r = testing_support::runTask(std::move(pending));
    EXPECT_EQ(r.value, ui::Value("kept"));
}

TEST(ChannelClients, ReadOnlyATrueFlagAsSuccess) {
    struct Case {
        const char* name;
        std::optional<ui::Value> reply;  // nullopt: no handler
        bool expected;
    };
    // Only a boolean true counts: the text "true", a null and a missing handler all read as false,
    // and none of them throws.
    const Case cases[] = {
        {"true", ui::Value(true), true},    {"false", ui::Value(false), false}, {"null", ui::Value(), false},
        {"text", ui::Value("true"), false}, {"no plugin", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messenger messenger;
        std::vector<std::string> urls;
        if (c.reply) {
            // Copied so that the handlers hold the value themselves. They are plain lambdas that
            // pass it to a coroutine, so no capture is needed after they return.
            const ui::Value reply = *c.reply;
            messenger.setMethodHandler(
                engine::channels::url_launcher::channel, [&urls, reply](MethodCall call) {
                    urls.push_back(engine::channels::url_launcher::urlOf(call.arguments));
                    return replyWith(reply);
                });
            messenger.setMethodHandler(engine::channels::window_control::channel,
                                       [reply](MethodCall) { return replyWith(reply); });
        }
        EXPECT_EQ(testing_support::runTask(
                      engine::channels::url_launcher::launch(&messenger, "https://a.example/")),
                  c.expected);
        EXPECT_EQ(
            testing_support::runTask(engine::channels::url_launcher::canLaunch(&messenger, "mailto:x@y")),
            c.expected);
        EXPECT_EQ(testing_support::runTask(engine::channels::window_control::close(&messenger)), c.expected);
        // The handler saw both addresses in call order, so launch and canLaunch share one channel
        // and argument form.
        if (c.reply) EXPECT_EQ(urls, (std::vector<std::string>{"https://a.example/", "mailto:x@y"}));
    }
}

}  // namespace
