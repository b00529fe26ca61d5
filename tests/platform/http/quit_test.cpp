// A program that quits while requests wait: nothing answers after its event loop has ended, so
// every exchange and proxy lookup still waiting fails at that moment (the coroutines that await
// them end instead of staying suspended for good), and a request made afterwards fails at once.
// The application quits only once per process: these cases each run in a process of their own.
#include "platform/http/http_client.h"
#include "platform/http/wire.h"

#include "loopback_http/server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace http = platform::http;
using namespace std::chrono_literals;

namespace {

struct QuitOutcome {
    bool done = false;
    std::optional<http::HttpError> error;
    qint64 atMs = -1;
};

// A named coroutine: it owns what it needs across the wait.
QCoro::Task<> sendAndNote(std::unique_ptr<http::HttpClient> client, http::Request request, QuitOutcome* outcome,
                          const QElapsedTimer* clock) {
    try {
        co_await client->send(std::move(request));
    } catch (const http::HttpError& e) {
        outcome->error = e;
    }
    outcome->done = true;
    outcome->atMs = clock->elapsed();
}

std::unique_ptr<http::HttpClient> quitClientOf(QString baseUrl) {
    http::Options options;
    options.baseUrl = std::move(baseUrl);
    options.connectTimeout = 20s;
    options.receiveTimeout = 20s;
    return http::makeQtHttpClient(options);
}

http::Request quitPost(QString path) {
    http::Request request;
    request.method = http::Method::Post;
    request.path = std::move(path);
    request.body = QByteArray("a=1");
    return request;
}

// Runs the event loop until it quits at `quitAfter`, with `outcome` waiting on the request.
void quitWhileWaiting(std::unique_ptr<http::HttpClient> client, http::Request request, QuitOutcome& outcome,
                      std::chrono::milliseconds quitAfter) {
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<> waiting = sendAndNote(std::move(client), std::move(request), &outcome, &clock);
    QTimer::singleShot(quitAfter, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_TRUE(outcome.done) << "the request still waits after the program quit";
    EXPECT_LT(outcome.atMs, quitAfter.count() + 1000) << "it ended long after the quit";
}

TEST(ProgramQuits, AnExchangeThatWaitsForItsReplyEndsAndNothingStartsAfterwards) {
    loopback_http::Server server;
    ASSERT_TRUE(server.listen());
    // The reply is held for good: the server took the request and never answers.
    const auto never = std::make_shared<loopback_http::ReplyGate>();
    server.route("POST", "/silent", [never](const loopback_http::Request&) {
        return loopback_http::Response::text("late").heldBy(never);
    });
    QuitOutcome outcome;
    quitWhileWaiting(quitClientOf(server.baseUrl()), quitPost("/silent"), outcome, 300ms);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), http::HttpError::Kind::Connection);
    EXPECT_TRUE(outcome.error->text().contains("the program is closing")) << outcome.error->text().toStdString();
    EXPECT_TRUE(http::wire::applicationQuitting());

    // After the quit: at once, and nothing reaches the server.
    const qsizetype requestsBefore = server.requests().size();
    QuitOutcome later;
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<> after = sendAndNote(quitClientOf(server.baseUrl()), quitPost("/silent"), &later, &clock);
    ASSERT_TRUE(later.done) << "a request made after the quit did not fail at once";
    ASSERT_TRUE(later.error);
    EXPECT_TRUE(later.error->text().contains("the program is closing"));
    EXPECT_EQ(server.requests().size(), requestsBefore);
}

TEST(ProgramQuits, AProxyLookupThatDoesNotAnswerEndsTheRequest) {
    // The system's proxy settings can take seconds (a PAC script); this lookup never comes back in
    // time.
    http::wire::setProxyLookup([](const QNetworkProxyQuery&) {
        std::this_thread::sleep_for(3s);
        return QList<QNetworkProxy>{};
    });
    QuitOutcome outcome;
    quitWhileWaiting(quitClientOf(QStringLiteral("https://college.example.com/api")), quitPost("/x"), outcome, 300ms);
    http::wire::setProxyLookup({});
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), http::HttpError::Kind::ConnectTimeout);
}

}  // namespace
