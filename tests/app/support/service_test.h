#pragma once

// Points the service operations at a loopback test server: the settings name the server,
// the one WebApi is made afresh, and every client that is made is recorded. The base of the
// service tests and of every page test (support/page_test.h). Compiled once, in app_test_base.

#include "common/data_io/web_api.h"
#include "platform/http/http_client.h"
#include "platform/settings/settings.h"

#include "console_lines.h"
#include "loopback_http/server.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <vector>

namespace services_test {

using Json = nlohmann::ordered_json;

// A client that counts the exchanges it has begun and those it has ended, answered or failed.
class CountingClient final : public platform::http::HttpClient {
  public:
    CountingClient(std::unique_ptr<platform::http::HttpClient> inner, std::shared_ptr<int> ended,
                   std::shared_ptr<int> begun);
    const platform::http::Options& options() const override;
    QCoro::Task<platform::http::Response> send(platform::http::Request request) override;

  private:
    std::unique_ptr<platform::http::HttpClient> inner_;
    std::shared_ptr<int> ended_;
    std::shared_ptr<int> begun_;
};

class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An exchange still on its way holds the coroutines that await it (a closed page's effect
    // among them) until its reply or failure comes: let it end against the server, so that nothing
    // of this test outlives it (the leak checker counts what is left). Page tests call it while
    // their screen still stands: the effects that resume then still reach their overlay.
    void endExchanges();

    static platform::Settings settingsFor(const QString& root);

    // The one request the server received.
    loopback_http::Request only();

    loopback_http::Server server;
    std::vector<platform::http::Options> made;  // every client that was made, in order
    QList<QSslCertificate> extraTrust;
    // Exchanges the clients have ended (their replies read, or failed), before the caller goes on,
    // and those they have begun.
    std::shared_ptr<int> exchangesEnded = std::make_shared<int>(0);
    std::shared_ptr<int> exchangesBegun = std::make_shared<int>(0);
    using ConsoleLines = testing_support::ConsoleLines;
};

// Awaits any task and drops its value, so that tables can hold operations of every kind.
template <typename T>
QCoro::Task<> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

}  // namespace services_test
