#pragma once

// Points the service operations at a loopback test server: the settings name the server,
// the one WebApi is made afresh, and every client is made on the test's own manager. The base of
// the service tests and of every page test (support/page_test.h).

#include "common/data_io/web_api.h"
#include "platform/http/http_client.h"
#include "platform/settings/settings.h"

#include "console_lines.h"
#include "loopback_http/server.h"
#include "run_task.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <vector>

namespace services_test {

using Json = nlohmann::ordered_json;

class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        server.setHandler([](const loopback_http::Request&) {
            return loopback_http::Response::json(R"({"code":200,"message":"OK","data":{}})");
        });
        platform::setSettings(settingsFor(server.baseUrl()));
        WebApi::_resetForTests();
        platform::http::setClientFactory([this](platform::http::Options options) {
            made.push_back(options);
            options.extraCaCertificates += extraTrust;
            return platform::http::makeQtHttpClient(std::move(options), &manager);
        });
    }

    void TearDown() override {
        platform::http::setClientFactory({});
        WebApi::_resetForTests();
        platform::resetSettings();
    }

    static platform::Settings settingsFor(const QString& root) {
        platform::Settings s;
        s.serviceBaseUrl = root + "/api";
        s.meritRuleUrl = root + "/api/auth/merit_rule";
        s.meritExplanationUrl = root + "/api/auth/merit_explanation";
        s.catalogueRoot = root + "/api/belrosa/";
        s.fineBlogRoot = root + "/blog/wp-json/wp/v2";
        s.cultureBlogRoot = root + "/culture/wp-json/wp/v2";
        return s;
    }

    // The one request the server received.
    loopback_http::Request only() {
        EXPECT_EQ(server.requestCount(), 1);
        return server.requestCount() ? server.requests().last() : loopback_http::Request{};
    }

    loopback_http::Server server;
    QNetworkAccessManager manager;
    std::vector<platform::http::Options> made;  // every client that was made, in order
    QList<QSslCertificate> extraTrust;
    using ConsoleLines = testing_support::ConsoleLines;
};

// Awaits any task and drops its value, so that tables can hold operations of every kind.
template <typename T>
QCoro::Task<> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

}  // namespace services_test
