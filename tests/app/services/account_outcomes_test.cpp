// What sign-in and the registration guide make of each kind of reply.
#include "common/data_access/webApi/vudo_zav_services.h"

#include "service_test.h"

namespace services_test {
namespace {

using loopback_http::Response;
using testing_support::runTask;

// How a login can end. User is a user that differs from the shared UserInfo::getInstance(),
// Placeholder is one equal to that instance, and Nothing is no user at all. Rows with Nothing name
// a failure; rows with the other two leave it unset, and the test compares that as well.
enum class Outcome { User, Placeholder, Nothing };

// One reply of the service and what the login must make of it. The members with defaults come
// last, so that a row for a signed-in user or a placeholder can stop after the outcome.
struct LoginCase {
    const char* name;
    Response reply;
    Outcome outcome;
    // Without a user: why, and the refused status.
    std::optional<FailureKind> failure = std::nullopt;
    // Zero unless the refusal comes with a status worth telling apart: the rows for 401, 422 and
    // 503 expect that number, while 200 "Fine" and 201 "Created" are refused with 0.
    int status = 0;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// LoginCase. With it a failing row is reported by name rather than as a dump of bytes.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

// `depth` arrays, one inside the other.
QByteArray nested(int depth) {
    // For example, nested(2) is "[[]]". The brackets always balance, so the text is valid JSON and
    // only its depth can be the reason for turning it down.
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

class LoginOutcome : public ServiceTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcome, SignedInPlaceholderOrNothing) {
    // The reply is queued before the login runs, so that it is waiting when the request comes in.
    server.enqueue(GetParam().reply);
    ConsoleLines console;
    const SignIn signIn = runTask(VudoZavServices::login("20230001", "secret-pw"));
    const std::optional<UserInfo>& user = signIn.user;
    // Holds for the failing rows too: after a dropped connection or a 503 the login is not tried
    // again.
    EXPECT_EQ(server.requestCount(), 1) << "the password goes out once";
    switch (GetParam().outcome) {
        case Outcome::Nothing:
            EXPECT_FALSE(user.has_value());
            break;
        case Outcome::Placeholder:
            // ASSERT leaves the test here when there is no user, so the dereference on the next
            // line is not reached with an empty optional.
            ASSERT_TRUE(user.has_value());
            // Equality of contents, not identity: the login may return its own copy of the
            // placeholder.
            EXPECT_EQ(*user, *UserInfo::getInstance());
            break;
        case Outcome::User:
            ASSERT_TRUE(user.has_value());
            // Tells a real user from the placeholder and no more; the members themselves are
            // compared in the test after the table.
            EXPECT_NE(*user, *UserInfo::getInstance());
            break;
    }
    // A placeholder counts as no failure. A body with code 401 under HTTP status 200 gives the
    // placeholder and no failure, while HTTP status 401 gives no user and a refusal.
    EXPECT_EQ(signIn.failure, GetParam().failure);
    EXPECT_EQ(signIn.status, GetParam().status);
    EXPECT_TRUE(console.texts().isEmpty()) << console.texts().join('\n').toStdString();
}

// The rows also fix which check wins. The status line comes before the body: code 200 under 200
// "Fine" is refused. A body that is no object, or is nested too deep, is notAnObject, whereas an
// object with code 200 but no usable user or token is unreadable. The lambda at the end turns each
// name into part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginOutcome,
    ::testing::Values(
        LoginCase{
            "Code200WithUser",
            Response::json(R"({"code":200,"access_token":"t","expires_in":60,"user":{"id":7,"name":"慧"}})"),
            Outcome::User},
        LoginCase{"Code401", Response::json(R"({"code":401,"message":"bad"})"), Outcome::Placeholder},
        LoginCase{"CodeAsText", Response::json(R"({"code":"200","user":{"id":7}})"), Outcome::Placeholder},
        LoginCase{"CodeAbsent", Response::json(R"({"user":{"id":7}})"), Outcome::Placeholder},
        LoginCase{"Code200WithoutUser", Response::json(R"({"code":200,"access_token":"t"})"),
                  Outcome::Nothing, FailureKind::unreadable},
        // Nothing after the sign-in could be asked without the token.
        LoginCase{"Code200WithoutToken", Response::json(R"({"code":200,"expires_in":60,"user":{"id":7}})"),
                  Outcome::Nothing, FailureKind::unreadable},
        LoginCase{"Code200WithAnEmptyToken",
                  Response::json(R"({"code":200,"access_token":"","expires_in":60,"user":{"id":7}})"),
                  Outcome::Nothing, FailureKind::unreadable},
        LoginCase{"UserOfWrongShape", Response::json(R"({"code":200,"user":{"id":"seven"}})"),
                  Outcome::Nothing, FailureKind::unreadable},
        LoginCase{"UserNotAnObject", Response::json(R"({"code":200,"user":[1]})"), Outcome::Nothing,
                  FailureKind::unreadable},
        // A refused status keeps its code, for the page to tell turned-away credentials from a
        // server in trouble.
        LoginCase{"Status401", Response::json(R"({"code":401})", 401, "Unauthorized"), Outcome::Nothing,
                  FailureKind::refused, 401},
        LoginCase{"Status422", Response::json(R"({"message":"invalid"})", 422, "Unprocessable Entity"),
                  Outcome::Nothing, FailureKind::refused, 422},
        LoginCase{"Status503", Response::status(503, "Service Unavailable"), Outcome::Nothing,
                  FailureKind::refused, 503},
        LoginCase{"StatusTextNotOk", Response::json(R"({"code":200,"user":{}})", 200, "Fine"),
                  Outcome::Nothing, FailureKind::refused},
        LoginCase{"Created", Response::json(R"({"code":200,"user":{}})", 201, "Created"), Outcome::Nothing,
                  FailureKind::refused},
        LoginCase{"ArrayBody", Response::json("[200]"), Outcome::Nothing, FailureKind::notAnObject},
        LoginCase{"TextBody", Response::text("code=200"), Outcome::Nothing, FailureKind::notAnObject},
        LoginCase{"Dropped", Response::dropBeforeReply(), Outcome::Nothing, FailureKind::noReply},
        // Nested far too deep: unreadable, like broken JSON, and never recursed over.
        LoginCase{
            "UserNestedTooDeep",
            Response::json(R"({"code":200,"access_token":"t","user":{"id":7,"x":)" + nested(100'000) + "}}"),
            Outcome::Nothing, FailureKind::notAnObject},
        LoginCase{"KeyAfterADeepValue",
                  Response::json(R"({"code":200,"deep":)" + nested(60'000) + R"(,"user":{"id":7}})"),
                  Outcome::Nothing, FailureKind::notAnObject}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, LoginTakesTokenExpiryCodeAndMessageFromTheTopLevel) {
    // The user object holds decoys for three of the outer members: "inner", 1 and 500. If the
    // outer values were not written over them, the checks below would see these instead.
    server.enqueue(Response::json(R"({"code":200,"message":"登录成功","access_token":"top-token",
        "token_type":"bearer","expires_in":1209600,
        "user":{"id":7,"name":"慧明","account":"20230001","access_token":"inner","expires_in":1,"code":500,
                "data":{"dharma_name":"慧明","level":{"id":3,"level":"初级"}}}})"));
    const auto user = runTask(VudoZavServices::login("20230001", "pw")).user;
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->accessToken, "top-token");
    EXPECT_EQ(user->expiresIn, 1209600);
    EXPECT_EQ(user->code, 200);
    EXPECT_EQ(user->id, 7);
    EXPECT_EQ(user->name, "慧明");
    EXPECT_FALSE(user->tokenType.has_value());  // only the four members are copied up
    // The nested data object must survive the copying; only its presence is checked here.
    ASSERT_TRUE(user->data.has_value());
}

TEST_F(ServiceTest, LoginAgainstAnUnreachableServiceYieldsNothingSilently) {
    // Closed before the login, so nothing listens at the address. The "Dropped" row differs: there
    // the request arrives and the connection ends without a reply. Both count as noReply.
    server.close();
    ConsoleLines console;
    const SignIn signIn = runTask(VudoZavServices::login("20230001", "pw"));
    EXPECT_FALSE(signIn.user.has_value());
    EXPECT_EQ(signIn.failure, FailureKind::noReply);
    EXPECT_TRUE(console.texts().isEmpty());
}

struct GuideCase {
    const char* name;
    Response reply;
    // Three results are possible: the guide's text, no value when the reply is good but holds no
    // content, and kFailed when the reply is not as agreed.
    std::optional<QString> guide;
};

void PrintTo(const GuideCase& c, std::ostream* os) {
    *os << c.name;
}

// Converted once to the QString that the operation returns, so the rows can compare against it
// directly.
const QString kFailed = QString::fromUtf8(kRegisterGuideFailed);

class RegisterGuide : public ServiceTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(RegisterGuide, GuideTextOrTheFailureText) {
    server.enqueue(GetParam().reply);
    ConsoleLines console;
    // Compares optionals, so a missing guide and an empty text would not pass for each other.
    EXPECT_EQ(runTask(VudoZavServices::getRegisterGuide()), GetParam().guide);
    EXPECT_EQ(server.requestCount(), 1);
}

// The message is compared with its case, so "ok" fails where "OK" passes, and the code must be the
// number 200, not the text "200". An empty data object gives no value, but a missing one gives the
// failure text, as does content that is a number.
INSTANTIATE_TEST_SUITE_P(
    Table, RegisterGuide,
    ::testing::Values(
        GuideCase{"Ok", Response::json(R"({"code":200,"message":"OK","data":{"content":"<p>须知</p>"}})"),
                  QStringLiteral("<p>须知</p>")},
        GuideCase{"NoContent", Response::json(R"({"code":200,"message":"OK","data":{}})"), std::nullopt},
        GuideCase{"MessageOtherCase", Response::json(R"({"code":200,"message":"ok","data":{"content":"x"}})"),
                  kFailed},
        GuideCase{"CodeNot200", Response::json(R"({"code":201,"message":"OK","data":{"content":"x"}})"),
                  kFailed},
        GuideCase{"CodeAsText", Response::json(R"({"code":"200","message":"OK","data":{"content":"x"}})"),
                  kFailed},
        GuideCase{"DataMissing", Response::json(R"({"code":200,"message":"OK"})"), kFailed},
        GuideCase{"ContentNotText", Response::json(R"({"code":200,"message":"OK","data":{"content":5}})"),
                  kFailed},
        GuideCase{"TextBody", Response::text("guide"), kFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a reply, or with one whose status text is not "OK", there is no text at all: the caller
// gets the error.
struct GuideFailure {
    const char* name;
    Response reply;
};

void PrintTo(const GuideFailure& c, std::ostream* os) {
    *os << c.name;
}

class RegisterGuideFails : public ServiceTest, public ::testing::WithParamInterface<GuideFailure> {};

TEST_P(RegisterGuideFails, TheErrorReachesTheCaller) {
    server.enqueue(GetParam().reply);
    // The exception has to come out of runTask, which shows that the operation does not turn it
    // into kFailed. Its type is left open.
    EXPECT_ANY_THROW(runTask(VudoZavServices::getRegisterGuide()));
    // The request did go out, so the error stems from the reply and not from a failed connection.
    EXPECT_EQ(server.requestCount(), 1);
}

// The first row's body would be a good guide under the status text "OK"; only "Whatever" makes it
// an error.
INSTANTIATE_TEST_SUITE_P(
    Table, RegisterGuideFails,
    ::testing::Values(
        GuideFailure{"StatusTextNotOk",
                     Response::json(R"({"code":200,"message":"OK","data":{"content":"x"}})", 200, "Whatever")},
        GuideFailure{"Status500", Response::json("{}", 500, "Internal Server Error")},
        GuideFailure{"Dropped", Response::dropBeforeReply()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, RegisterGuideWithTheServiceUnreachableFailsWithTheError) {
    // With no listener there is no request to count, so only the error is checked.
    server.close();
    EXPECT_ANY_THROW(runTask(VudoZavServices::getRegisterGuide()));
}

}  // namespace
}  // namespace services_test
