// How replies become `Result`s, which operations catch, what is printed, and where tokens go.
#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/data_io/service_errors.h"
#include "common/data_io/service_limits.h"
#include "common/data_io/web_api.h"

#include "loopback_http/test_ca.h"
#include "service_test.h"

#include <QElapsedTimer>

namespace services_test {
namespace {

using loopback_http::Response;
using testing_support::runTask;
using namespace std::chrono_literals;

// Runs the service operations and the access layer beneath them against a loopback server and
// compares what comes back: a `Result`, a bare body, `std::nullopt` or an exception. A test queues
// replies or sets a handler, runs the operation to its end with `runTask`, then looks at the
// value, the requests the server recorded and the lines `ConsoleLines` captured. A reply folded
// into a `Result` keeps its HTTP status as code, while a caught exception gives code 500. `WebApi`
// holds on to its first base URL and client, so settings must be in place before the first call,
// and a later change of client needs a reset.
const QString kSecretToken = QStringLiteral("tok-SECRET-42");
const std::string kServerError = "服务器返回错误码";

// One row of the table: the reply the server gives and the `Result` it must become. `code` is the
// code of the `Result`, which differs from the HTTP status once an exception was caught: a 404
// gives 500.
struct ResultCase {
    const char* name;
    Response reply;
    bool success;
    int code;
    Json data;            // on success
    std::string message;  // on failure; a prefix for exception texts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ResultCase`. Without it a failing row would be printed as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

// Success takes status 200, an accepted status text (an empty one passes, "Whatever" does not) and
// a JSON object as body. The body's own "code" has no say: 401 inside a 200 reply is still a
// success. Other replies that raise no exception keep their status, as 201 and 204 do. Refused
// statuses, broken JSON and a dropped connection are caught and become 500, with the exception
// text as message.
std::vector<ResultCase> resultCases() {
    return {
        {"OkObject",
         Response::json(R"({"code":401,"data":[1]})"),
         true,
         200,
         {{"code", 401}, {"data", {1}}},
         ""},
        {"EmptyStatusTextOn200", Response::json(R"({"a":1})", 200, ""), true, 200, {{"a", 1}}, ""},
        {"OkArrayFolded", Response::json("[1,2]"), false, 200, nullptr, kServerError},
        {"OkTextFolded", Response::text("hello"), false, 200, nullptr, kServerError},
        {"OkEmptyFolded", Response::json(""), false, 200, nullptr, kServerError},
        {"OtherStatusText", Response::json(R"({"a":1})", 200, "Whatever"), false, 200, nullptr, kServerError},
        {"Created", Response::json(R"({"a":1})", 201, "Created"), false, 201, nullptr, kServerError},
        {"NoContent", Response::status(204, "No Content"), false, 204, nullptr, kServerError},
        {"NotFound", Response::json(R"({"code":404})", 404, "Not Found"), false, 500, nullptr,
         "GET /api/auth/user: status 404"},
        {"ServerError", Response::text("boom", 500, "Internal Server Error"), false, 500, nullptr,
         "GET /api/auth/user: status 500"},
        {"BrokenJson", Response::json(R"({"a":)"), false, 500, nullptr,
         "GET /api/auth/user: reply is not valid JSON"},
        {"Dropped", Response::dropBeforeReply(), false, 500, nullptr,
         "GET /api/auth/user: connection failed"},
    };
}

class CatchingResult : public ServiceTest, public ::testing::WithParamInterface<ResultCase> {};

// Sends one GET per row through a catching operation and checks that either `data` or `error` is
// filled, with the other one null.
TEST_P(CatchingResult, ReplyBecomesResult) {
    const ResultCase& c = GetParam();
    server.enqueue(c.reply);
    ConsoleLines console;
    // The base URL ends in "/api" and the path is added to it, which gives the "/api/auth/user"
    // that the expected exception texts name.
    const Result r =
        runTask(WebApi(server.baseUrl() + "/api").getDataFromWebApiWithToken("/auth/user", kSecretToken));
    EXPECT_EQ(server.requestCount(), 1) << "sent once, whatever came back";
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.code, c.code);
    if (c.success) {
        EXPECT_EQ(r.data, c.data);
        EXPECT_TRUE(r.error.is_null());
    } else {
        EXPECT_TRUE(r.data.is_null());
        // Compared as a prefix, because an exception text may go on with details after the part
        // the table gives, for example after "connection failed".
        EXPECT_TRUE(r.message().toStdString().starts_with(c.message)) << r.message().toStdString();
    }
    // One console line exactly when an exception was caught.
    EXPECT_EQ(console.texts().size(), c.code == 500 ? 1 : 0) << console.texts().join('\n').toStdString();
    // In this table 500 stands for a caught exception and nothing else, since even a reply with
    // status 500 arrives as an exception.
    if (c.code == 500) {
        // `value(0)` gives an empty string when nothing was printed, so a failed count above is
        // reported without an out-of-range access here.
        EXPECT_EQ(console.texts().value(0), r.message());
    }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CatchingResult, ::testing::ValuesIn(resultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The operations that let errors through: a refused status, a broken connection and a body of
// the wrong kind reach the caller; a reply with another status text is still a Result.
TEST_F(ServiceTest, ThrowingAccessOperationsLetErrorsThrough) {
    // One queued reply answers one call, so each `enqueue` belongs to the operation right after
    // it.
    WebApi api(server.baseUrl() + "/api");
    server.enqueue(Response::json("{}", 404, "Not Found"));
    EXPECT_THROW(runTask(api.postJsonDataFromWebApiWithToken("/auth/x", Json::object(), kSecretToken)),
                 platform::http::HttpError);
    // The same kind of reply, an array with status 200, is folded into a `Result` with code 200 by
    // the catching GET in the table. Here it surfaces as `ReplyShapeError`.
    server.enqueue(Response::json("[1]"));
    EXPECT_THROW(runTask(api.postJsonDataFromWebApiWithToken("/auth/x", std::nullopt, kSecretToken)),
                 ReplyShapeError);
    server.enqueue(Response::json("{}", 404, "Not Found"));
    EXPECT_THROW(runTask(api.postDataFromWebApiWithToken("/auth/x", {{"a", "b"}}, kSecretToken)),
                 platform::http::HttpError);
    server.enqueue(Response::json("{}", 404, "Not Found"));
    EXPECT_THROW(runTask(api.deleteDataFromWebApiWithToken("/auth/x", kSecretToken)), platform::http::HttpError);
    // Status 201 is no exception even for a throwing operation. It comes back as a failed `Result`
    // with the reply's own code.
    server.enqueue(Response::json("{}", 201, "Created"));
    const Result created = runTask(api.postJsonDataFromWebApiWithToken("/auth/x", Json::object(), kSecretToken));
    EXPECT_FALSE(created.success);
    EXPECT_EQ(created.code, 201);
    // Comparing the whole object also shows that `error` holds nothing but the message.
    EXPECT_EQ(created.error, Json({{"message", kServerError}}));
}

TEST_F(ServiceTest, CatchingAccessOperationsNeverThrow) {
    WebApi api(server.baseUrl() + "/api");
    // A handler answers every request alike, so the four calls below need no queue.
    server.setHandler([](const auto&) { return Response::json("{}", 404, "Not Found"); });
    ConsoleLines console;
    EXPECT_EQ(runTask(api.getDataFromWebApiWithNoToken()).code, 500);
    EXPECT_EQ(runTask(api.postDataNoToken("/auth/register", {{"a", "b"}})).code, 500);
    EXPECT_EQ(runTask(api.postFromWebApiWithToken("/auth/logout", kSecretToken)).code, 500);
    EXPECT_EQ(runTask(api.deleteFromWebApiWithToken("/auth/merit_item/1", kSecretToken)).code, 500);
    // One line for each of the four caught exceptions.
    EXPECT_EQ(console.texts().size(), 4);
}

// These operations return the body itself, so an array is as good as an object. A 201 yields
// `std::nullopt` although its body says "code":200, because the HTTP status decides. A refused
// status still throws.
TEST_F(ServiceTest, BareBodyOperationsYieldTheBodyOnlyOnOk) {
    WebApi api(server.baseUrl() + "/api");
    server.enqueue(Response::json("[1,2]"));
    EXPECT_EQ(runTask(api.getDataFromWebApi()), Json::array({1, 2}));
    server.enqueue(Response::json(R"({"code":200})", 201, "Created"));
    EXPECT_EQ(runTask(api.getDataFromWebApi()), std::nullopt);
    server.enqueue(Response::json(R"({"code":200})", 201, "Created"));
    EXPECT_EQ(runTask(api.postDataFromWebApi({{"account", "a"}})), std::nullopt);
    server.enqueue(Response::json("{}", 500, "Internal Server Error"));
    EXPECT_THROW(runTask(api.postDataFromWebApi({{"account", "a"}})), platform::http::HttpError);
}

// The base URL and the client outlive the single `WebApi` object: the second and third objects
// name another server, yet requests and `baseUrl()` stay with the first. Code that switches
// servers in one test therefore has to call `_resetForTests()`.
TEST_F(ServiceTest, TheFirstBaseUrlWins) {
    loopback_http::Server other;
    ASSERT_TRUE(other.listen());
    runTask(WebApi(server.baseUrl() + "/api").getDataFromWebApiWithToken("/auth/a", kSecretToken));
    runTask(WebApi(other.baseUrl() + "/api").getDataFromWebApiWithToken("/auth/b", kSecretToken));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_EQ(WebApi(other.baseUrl()).baseUrl(), server.baseUrl() + "/api");
    EXPECT_EQ(made.size(), 1u);  // one client for every call
}

// Service operations that catch around an access operation that throws.
TEST_F(ServiceTest, ServiceOperationsCatchExceptModifypwAndModifyInfo) {
    // The first half refuses by status, which the access operations throw; the second half sends a
    // body of the wrong kind with status 200.
    server.setHandler([](const auto&) { return Response::json("{}", 404, "Not Found"); });
    ConsoleLines console;
    const Result refreshed = runTask(VudoZavServices::refresh(kSecretToken));
    EXPECT_EQ(refreshed.code, 500);
    EXPECT_EQ(runTask(VudoZavServices::deleteElectivecourse(kSecretToken, "3")).code, 500);
    EXPECT_EQ(runTask(VudoZavServices::meritSave(kSecretToken, Json::object())).code, 500);
    EXPECT_EQ(runTask(VudoZavServices::discussCreate(kSecretToken, Json::object())).code, 500);
    // Counted before the two throwing calls below, so the four lines belong to the four catching
    // operations.
    EXPECT_EQ(console.texts().size(), 4);
    EXPECT_THROW(runTask(VudoZavServices::modifypw(kSecretToken, {{"password", "x"}})), platform::http::HttpError);
    EXPECT_THROW(runTask(VudoZavServices::modifyInfo({{"name", "x"}}, kSecretToken)), platform::http::HttpError);

    server.setHandler([](const auto&) { return Response::json("[]"); });
    // The same "[]" has two outcomes: `lessonDone` folds it into a `Result` that keeps code 200,
    // while `modifypw` lets the `ReplyShapeError` through.
    const Result folded = runTask(VudoZavServices::lessonDone(kSecretToken, 1, Json::object()));
    EXPECT_FALSE(folded.success);
    EXPECT_EQ(folded.code, 200);
    EXPECT_EQ(folded.message().toStdString(), kServerError);
    EXPECT_THROW(runTask(VudoZavServices::modifypw(kSecretToken, {{"password", "x"}})), ReplyShapeError);
}

TEST_F(ServiceTest, UnreachableServiceYieldsCode500FromEveryCatchingOperation) {
    // Closed before the first call, so the port no longer accepts connections and no operation
    // gets as far as a reply.
    server.close();
    ConsoleLines console;
    // Functions are stored instead of tasks because a `QCoro::Task` starts running when it is
    // created. This way the six operations run one after another.
    const std::vector<std::function<QCoro::Task<Result>()>> calls = {
        [] { return VudoZavServices::userinfo(kSecretToken); },
        [] { return VudoZavServices::refresh(kSecretToken); },
        [] { return VudoZavServices::planList(); },
        [] {
            return VudoZavServices::forgetPass({{"email", "x"}});
        },
        [] { return VudoZavServices::discussReplyDelete(kSecretToken, 1); },
        [] { return VudoZavServices::commonGet("v2/newcategory"); }};
    for (const auto& call : calls) {
        const Result r = runTask(call());
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.code, 500);
        EXPECT_TRUE(r.message().contains("connection failed")) << r.message().toStdString();
    }
    EXPECT_EQ(console.texts().size(), 6);
}

// Printed exceptions name method, path and kind, never the token, a password or a query value.
TEST_F(ServiceTest, PrintedExceptionsKeepSecretsOut) {
    // The body repeats the token and the status text is unusual, so an exception text that quoted
    // either of them would fail the comparisons below.
    server.setHandler([](const auto&) { return Response::json(R"({"echo":"tok-SECRET-42"})", 500, "Oops"); });
    ConsoleLines console;
    // The search words travel in the query, and the expected text stops at the path
    // "/api/auth/discussion".
    runTask(VudoZavServices::discussList(kSecretToken, 1, "1", "private words"));
    runTask(VudoZavServices::createAccount({{"password", "hunter2"}, {"check_password", "hunter2"}}));
    runTask(VudoZavServices::refresh(kSecretToken));
    // An assertion, since `at()` below needs three entries.
    ASSERT_EQ(console.texts().size(), 3);
    EXPECT_EQ(console.texts().at(0).toStdString(), "GET /api/auth/discussion: status 500");
    EXPECT_EQ(console.texts().at(1).toStdString(), "POST /api/auth/register: status 500");
    EXPECT_EQ(console.texts().at(2).toStdString(), "POST /api/auth/refresh: status 500");
    // Written out instead of `EXPECT_THROW` because the text of the exception is checked too.
    // `ADD_FAILURE` reports the case that nothing was thrown.
    try {
        runTask(VudoZavServices::modifypw(kSecretToken, {{"password", "hunter2"}}));
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "POST /api/auth/changepassword: status 500");
    }
}

// Tokens go only to the configured service and web site.
TEST_F(ServiceTest, TokenGoesOnlyToConfiguredOrigins) {
    // The three servers share a host and differ in port, which is enough to make them three
    // origins.
    loopback_http::Server site, stranger;
    ASSERT_TRUE(site.listen());
    ASSERT_TRUE(stranger.listen());
    for (auto* s : {&site, &stranger}) s->setHandler([](const auto&) { return Response::json("{}"); });
    // `server` becomes the service and `site` the web site, through the address of the merit rule.
    // `stranger` appears in no setting.
    platform::Settings settings = settingsFor(server.baseUrl());
    settings.meritRuleUrl = site.baseUrl() + "/api/auth/merit_rule";
    platform::setSettings(settings);

    runTask(VudoZavServices::getDataUrl(kSecretToken, server.baseUrl() + "/api/auth/merit_rule"));
    // The path differs from the configured "merit_rule" and the token is still sent: the origin
    // counts, not the path.
    runTask(VudoZavServices::getDataUrl(kSecretToken, site.baseUrl() + "/api/auth/merit_explanation"));
    runTask(VudoZavServices::getDataUrl(kSecretToken, stranger.baseUrl() + "/api/auth/merit_rule"));

    EXPECT_EQ(only().header("authorization").toStdString(), "Bearer " + kSecretToken.toStdString());
    ASSERT_EQ(site.requestCount(), 1);
    EXPECT_EQ(site.lastRequest().header("authorization").toStdString(), "Bearer " + kSecretToken.toStdString());
    // The request to the unknown origin is still made; it just goes out without the header.
    ASSERT_EQ(stranger.requestCount(), 1);
    EXPECT_FALSE(stranger.requests().at(0).hasHeader("authorization"));

    // Scheme, host and port must all match.
    const QString base = server.baseUrl() + "/api";
    const QString port = QString::number(server.port());
    EXPECT_TRUE(mayCarryToken(QUrl(server.baseUrl() + "/elsewhere/on/the/site"), base));
    EXPECT_FALSE(mayCarryToken(QUrl("https://127.0.0.1:" + port + "/api/auth/user"), base));
    EXPECT_FALSE(mayCarryToken(QUrl("http://localhost:" + port + "/api/auth/user"), base));
    EXPECT_FALSE(mayCarryToken(QUrl("http://127.0.0.1:" + QString::number(stranger.port()) + "/api"), base));
    EXPECT_FALSE(mayCarryToken(QUrl(), base));
}

TEST_F(ServiceTest, RedirectToAnotherHostNeverCarriesTheToken) {
    loopback_http::Server stranger;
    ASSERT_TRUE(stranger.listen());
    // The Location points at the second server, so a client that followed the redirect would show
    // up in that server's request count.
    server.setHandler([&](const auto&) {
        return Response::status(302, "Found").withHeader("Location", stranger.url("/collect").toEncoded());
    });
    ConsoleLines console;
    const Result r = runTask(VudoZavServices::userinfo(kSecretToken));
    EXPECT_EQ(r.code, 500);
    EXPECT_EQ(r.message().toStdString(), "GET /api/auth/user: redirect refused");
    // Waits up to 300 ms for a request that must not come. Reading the count at once could miss
    // one still on its way.
    testing_support::waitUntil([&] { return stranger.requestCount() > 0; }, 300ms);
    EXPECT_EQ(stranger.requestCount(), 0);
}

// The catalogue and blog operations: their own client per call, the body under "data".
TEST_F(ServiceTest, CatalogueAndBlogWrapTheBodyWhateverItsKind) {
    // Unlike the `WebApi` operations, which fold an array or a text into a failure, these take the
    // body as it is and put it under "data".
    server.enqueue(Response::json(R"([{"id":1}])"));
    const Result array = runTask(VudoZavServices::commonGet("v2/newcategory?scope=all"));
    EXPECT_TRUE(array.success);
    EXPECT_EQ(array.data, Json({{"data", Json::array({{{"id", 1}}})}}));

    server.enqueue(Response::text("<html>"));
    EXPECT_EQ(runTask(VudoZavServices::commonGet("v2/medias/1")).data, Json({{"data", "<html>"}}));

    // The kind of body is free but the status text is not: "Fine" with status 200 is still a
    // failure.
    server.enqueue(Response::json("{}", 200, "Fine"));
    const Result fine = runTask(VudoZavServices::fineBlogImage(server.baseUrl() + "/blog/wp-json/wp/v2", 3));
    EXPECT_FALSE(fine.success);
    EXPECT_EQ(fine.code, 200);
    EXPECT_EQ(fine.message().toStdString(), kServerError);

    ConsoleLines console;
    // The refusal is caught and becomes 500, but the "code" of its JSON body is copied into
    // `error` beside the message, so a caller can tell a page beyond the last from other failures.
    server.enqueue(Response::json(R"({"code":"rest_post_invalid_page_number"})", 400, "Bad Request"));
    const Result beyond =
        runTask(VudoZavServices::fineBlogList(server.baseUrl() + "/blog/wp-json/wp/v2", 10, 99));
    EXPECT_EQ(beyond.code, 500);
    EXPECT_EQ(console.texts().size(), 1);
    EXPECT_EQ(beyond.error,
              Json({{"message", beyond.message().toStdString()}, {"code", "rest_post_invalid_page_number"}}));
    // Only a JSON refusal names its code.
    server.enqueue(Response::text(R"({"code":"rest_post_invalid_page_number"})", 400, "Bad Request"));
    EXPECT_FALSE(runTask(VudoZavServices::fineBlogList(server.baseUrl() + "/blog/wp-json/wp/v2", 10, 99))
                     .error.contains("code"));

    // Two calls of `commonGet`, one of `fineBlogImage` and two of `fineBlogList` make the five.
    EXPECT_EQ(made.size(), 5u);  // a client per call, none shared with WebApi
    for (const auto& r : server.requests()) EXPECT_FALSE(r.hasHeader("authorization"));
}

// `made` lists the clients in the order they were created, so the four calls must stay in step
// with the rows of `expected`.
TEST_F(ServiceTest, EachServiceGetsItsTimeOuts) {
    runTask(VudoZavServices::userinfo(kSecretToken));
    runTask(VudoZavServices::commonGet("v2/newcategory?scope=tarvo"));
    runTask(VudoZavServices::fineBlogList(server.baseUrl() + "/blog/wp-json/wp/v2", 10, 1));
    runTask(VudoZavServices::fineBlogImage(server.baseUrl() + "/blog/wp-json/wp/v2", 1));
    ASSERT_EQ(made.size(), 4u);
    // Connect time-out first, receive time-out second. The first row is the service itself, with 5
    // s to connect and 3 s to receive.
    const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> expected[] = {
        {5000ms, 3000ms}, {300000ms, 300000ms}, {30000ms, 30000ms}, {300000ms, 300000ms}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i].connectTimeout, expected[i].first) << i;
        EXPECT_EQ(made[i].receiveTimeout, expected[i].second) << i;
    }
    // The two base URLs differ in form: that of `WebApi` has no slash at its end, that of the
    // catalogue client has one.
    EXPECT_EQ(made[0].baseUrl, server.baseUrl() + "/api");
    EXPECT_EQ(made[1].baseUrl, server.baseUrl() + "/api/belrosa/");
}

// The service's receive time-out, for real: 2.5 s of silence passes, 3.5 s does not.
TEST_F(ServiceTest, ServiceReceiveTimeOutIsThreeSeconds) {
    // Both sides of the 3000 ms limit are tried with real waiting, so this test takes more than
    // five seconds.
    server.enqueue(Response::json("{}").withHeaderDelay(2500ms));
    EXPECT_TRUE(runTask(VudoZavServices::userinfo(kSecretToken)).success);
    server.enqueue(Response::json("{}").withHeaderDelay(3500ms));
    ConsoleLines console;
    QElapsedTimer clock;
    clock.start();
    const Result r = runTask(VudoZavServices::userinfo(kSecretToken));
    // The reply would come after 3500 ms. Ending before 3450 shows that the client gave up by its
    // own time-out, with 450 ms to spare for a slow machine.
    EXPECT_LT(clock.elapsed(), 3450);
    EXPECT_EQ(r.code, 500);
    EXPECT_EQ(r.message().toStdString(), "GET /api/auth/user: receive time-out (3000 ms)");
}

// The service over TLS: a certificate the client does not trust is a failure.
TEST_F(ServiceTest, UntrustedServiceCertificateFailsTrustedOneWorks) {
    loopback_http::Server secure;
    ASSERT_TRUE(secure.listen(loopback_http::TestCa::shared().serverIdentity()));
    secure.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    // Set before the first service call, because `WebApi` keeps the base URL it starts with.
    platform::setSettings(settingsFor(secure.baseUrl()));

    ConsoleLines console;
    const Result refused = runTask(VudoZavServices::userinfo(kSecretToken));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.code, 500);
    EXPECT_TRUE(refused.message().startsWith("GET /api/auth/user: TLS verification failed"))
        << refused.message().toStdString();
    // The handshake fails before the HTTP request is sent, so the token does not leave the client.
    EXPECT_EQ(secure.requestCount(), 0);

    // A fresh WebApi whose client trusts the test CA.
    WebApi::_resetForTests();
    // The factory takes effect when a client is made. The reset above is needed because `WebApi`
    // would otherwise keep the client made without the test CA.
    platform::http::setClientFactory([&](platform::http::Options options) {
        options.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
        return platform::http::makeQtHttpClient(std::move(options));
    });
    const Result accepted = runTask(VudoZavServices::userinfo(kSecretToken));
    EXPECT_TRUE(accepted.success) << accepted.message().toStdString();
    ASSERT_EQ(secure.requestCount(), 1);
    EXPECT_EQ(secure.lastRequest().header("authorization").toStdString(), "Bearer " + kSecretToken.toStdString());
}

}  // namespace
}  // namespace services_test
