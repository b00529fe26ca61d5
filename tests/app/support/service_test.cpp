/*
 * Prepares each test's service environment and takes it down again. Clients made through the
 * installed factory are wrapped so that shared counters tell how many exchanges began and ended,
 * and tear-down waits for the two to meet before it removes the factory and settings.
 */
#include "service_test.h"

#include <chrono>

namespace services_test {

namespace {

QCoro::Task<platform::http::Response> counted(QCoro::Task<platform::http::Response> exchange,
                                              std::shared_ptr<int> ended) {
    // The destructor counts, so a reply and an exception both add one, and it runs before the
    // awaiting caller resumes.
    struct Count {
        std::shared_ptr<int> ended;
        ~Count() { ++*ended; }
    } count{std::move(ended)};
    co_return co_await std::move(exchange);
}

}  // namespace

CountingClient::CountingClient(std::unique_ptr<platform::http::HttpClient> inner, std::shared_ptr<int> ended,
                               std::shared_ptr<int> begun)
    : inner_(std::move(inner)), ended_(std::move(ended)), begun_(std::move(begun)) {}

const platform::http::Options& CountingClient::options() const {
    return inner_->options();
}

QCoro::Task<platform::http::Response> CountingClient::send(platform::http::Request request) {
    // Counted before the inner send starts, so the ended count cannot run ahead of the begun one.
    ++*begun_;
    return counted(inner_->send(std::move(request)), ended_);
}

void ServiceTest::SetUp() {
    ASSERT_TRUE(server.listen());
    server.setHandler([](const loopback_http::Request&) {
        return loopback_http::Response::json(R"({"code":200,"message":"OK","data":{}})");
    });
    // Comes after listen(), since the addresses are built from the running server's base URL.
    platform::setSettings(settingsFor(server.baseUrl()));
    WebApi::_resetForTests();
    platform::http::setClientFactory([this](platform::http::Options options) {
        // Recorded before `extraTrust` is added, so `made` holds the options just as the caller
        // gave them.
        made.push_back(options);
        options.extraCaCertificates += extraTrust;
        return std::make_unique<CountingClient>(platform::http::makeQtHttpClient(std::move(options)),
                                                exchangesEnded, exchangesBegun);
    });
}

void ServiceTest::TearDown() {
    // Goes first, while the factory, settings and server are all still in place for whatever
    // resumes.
    endExchanges();
    platform::http::setClientFactory({});
    WebApi::_resetForTests();
    platform::resetSettings();
}

void ServiceTest::endExchanges() {
    // Returns at once when nothing was begun (0 >= 0).
    testing_support::waitUntil([&] { return *exchangesEnded >= *exchangesBegun; }, std::chrono::seconds(15));
}

platform::Settings ServiceTest::settingsFor(const QString& root) {
    platform::Settings s;
    s.serviceBaseUrl = root + "/api";
    s.meritRuleUrl = root + "/api/auth/merit_rule";
    s.meritExplanationUrl = root + "/api/auth/merit_explanation";
    s.catalogueRoot = root + "/api/belrosa/";
    s.fineBlogRoot = root + "/blog/wp-json/wp/v2";
    s.cultureBlogRoot = root + "/culture/wp-json/wp/v2";
    return s;
}

loopback_http::Request ServiceTest::only() {
    // Not fatal: with three requests the test fails but gets the third, with none an empty one.
    EXPECT_EQ(server.requestCount(), 1);
    return server.requestCount() ? server.requests().last() : loopback_http::Request{};
}

}  // namespace services_test
