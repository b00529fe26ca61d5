// Every operation of the college service, the catalogue and the blogs, as it goes over the wire.
#include "common/data_access/webApi/vudo_zav_services.h"

#include "service_test.h"

#include <functional>
#include <set>

namespace services_test {
namespace {

using S = VudoZavServices;
using testing_support::runTask;

// Mixed case and punctuation, so that any change to the token on its way into the Authorization
// header shows up.
const QString kToken = QStringLiteral("tok-Abc.123");
// Expected not only with form bodies: the GET and DELETE rows that carry the token announce this
// type too, with an empty body. GET rows without the token announce no type.
constexpr const char* kForm = "application/x-www-form-urlencoded";
constexpr const char* kJson = "application/json";

// One operation call and the request it must produce. The expectations are the raw bytes on the
// wire, so a change in encoding, in the order of query items or in the order of body members fails
// the row.
struct WireCase {
    const char* name;
    // A function rather than a task, because the table is built before a test has its server; the
    // address is passed in when the row runs. Most rows ignore it.
    std::function<QCoro::Task<>(const QString& root)> run;  // root: the server's base address
    QByteArray method;
    // Path and query, still percent-encoded and without scheme or host.
    QByteArray target;  // exactly as sent
    bool token;
    // No value means that the header must be absent, not that it goes unchecked.
    std::optional<QByteArray> contentType;
    QByteArray body;
};

// Keeps failure messages to the row's name, since the function member has no useful printed form.
void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.name;
}

// Fits an operation with a result of type T to WireCase::run by ignoring the address and dropping
// the result. T has to be named by the caller, because it cannot be deduced from a lambda passed
// as a std::function.
template <typename T>
std::function<QCoro::Task<>(const QString&)> call(std::function<QCoro::Task<T>()> f) {
    // The function is captured by value, since the table outlives the call that built it.
    return [f](const QString&) { return drop(f()); };
}

// Spares the rows naming Result. Rows whose operation returns something else, or which need the
// server's address, write their lambda out and call drop themselves.
std::function<QCoro::Task<>(const QString&)> op(std::function<QCoro::Task<Result>()> f) {
    return call<Result>(f);
}

// The values exercise the form encoding: a space in the phone number, "+" and "@" in the email,
// "&" and "=" in the password, Chinese text, and an empty member, which must still be sent.
const Json kRegistration = {{"name", "张三"},
                            {"gender", "男"},
                            {"job", "教师"},
                            {"phone", "138 0000"},
                            {"address", "北京"},
                            {"dharma_name", "慧明"},
                            {"birthday", "1990-01-01"},
                            {"language", "中文"},
                            {"nationality", "中国"},
                            {"email", "a+b@c.org"},
                            {"skill", "书法"},
                            {"password", "p&ss=1"},
                            {"check_password", "p&ss=1"},
                            {"volunteer", ""}};

// Works out the expected body with the platform's own encoder, so the rows using it show which
// members are sent and in what order. The encoding itself is pinned by the bodies written out in
// full, such as those of login and forgetPass.
QByteArray formOf(const Json& j) {
    return platform::http::encodeForm(j);
}

// Builds the whole table. The JSON values below are captured by value in the rows' lambdas,
// because these locals are gone by the time a row runs.
std::vector<WireCase> cases() {
    // A copy, so that kRegistration keeps its passwords for the createAccount row. The profile
    // goes out without either password member.
    Json profile = kRegistration;
    profile.erase("password");
    profile.erase("check_password");
    // The episodes are texts and must stay quoted in the body, as "1" and "3". In the merit value
    // below, the number 3 stays unquoted.
    const Json custom = {{"custom_done_ep", Json::array({"1", "3"})}};
    const Json merit = {{"check_item", Json::array({"11", "12"})}, {"merit", 3}};
    const Json post = {{"content", "正文 & more"}, {"title", "标题"}, {"type", "2"}};
    // Where an operation puts a value into its address, some rows repeat it with an awkward one:
    // the action "a&eventLable=x #" must arrive as "a%26eventLable%3Dx%20%23", and the id "7/../x"
    // as the single segment "7%2F..%2Fx".
    return {
        // Account, notices and updates.
        {"login",
         [](const QString&) {
             // The space becomes %20 rather than "+", "@" becomes %40, and "&" becomes %26, as it
             // would otherwise end the password and start another member.
             return drop(S::login(QStringLiteral("20230001"), QStringLiteral("p@ss w&rd")));
         },
         "POST", "/api/auth/login", false, kForm, "account=20230001&password=p%40ss%20w%26rd"},
        {"refresh", op([] { return S::refresh(kToken); }), "POST", "/api/auth/refresh", true, kJson, ""},
        {"logout", op([] { return S::logout(kToken); }), "POST", "/api/auth/logout", true, kForm, ""},
        {"userinfo", op([] { return S::userinfo(kToken); }), "GET", "/api/auth/user", true, kForm, ""},
        {"createAccount", op([] { return S::createAccount(kRegistration); }), "POST", "/api/auth/register",
         false, kForm, formOf(kRegistration)},
        {"forgetPass", op([] {
             // A bare "+" in a form is read back as a space, so it has to be sent as %2B for the
             // address to arrive intact.
             return S::forgetPass({{"email", "a+b@c.org"}});
         }),
         "POST", "/api/auth/forgetpassword", false, kForm, "email=a%2Bb%40c.org"},
        {"modifypw", op([] {
             // The body keeps the order in which the members are given: password first, then
             // check_password, though the alphabet would have it the other way round.
             return S::modifypw(kToken, {{"password", "n3w&"}, {"check_password", "n3w&"}});
         }),
         "POST", "/api/auth/changepassword", true, kForm, "password=n3w%26&check_password=n3w%26"},
        {"modifyInfo", op([profile] { return S::modifyInfo(profile, kToken); }), "POST", "/api/auth/user",
         true, kForm, formOf(profile)},
        {"getRegisterGuide", [](const QString&) { return drop(S::getRegisterGuide()); }, "GET",
         "/api/auth/guide", false, std::nullopt, ""},
        {"userEvents", op([] { return S::userEvents(kToken, QStringLiteral("windows_login")); }), "POST",
         "/api/auth/userevents?eventLable=user_login_count&eventCategory=userAlive&eventAction=windows_login",
         true, kForm, ""},
        {"userEventsEncodesTheAction",
         op([] { return S::userEvents(kToken, QStringLiteral("a&eventLable=x #")); }), "POST",
         "/api/auth/userevents?eventLable=user_login_count&eventCategory=userAlive&eventAction=a%26eventLable%3Dx%20%23",
         true, kForm, ""},
        {"newsList", op([] { return S::newsList(kToken, 1, 6); }), "GET",
         "/api/auth/news?news_type=1&per_page=6", true, kForm, ""},
        {"newsView", op([] { return S::newsView(kToken, 9); }), "GET", "/api/auth/shownews/9", true, kForm,
         ""},
        {"versionUpdate", op([] { return S::versionUpdate(kToken); }), "GET", "/api/auth/appupdate", true,
         kForm, ""},
        {"someDownList", op([] { return S::someDownList(kToken, 4); }), "GET",
         "/api/auth/material_download?course=4", true, kForm, ""},
        // Courses, calendar and elective courses.
        {"lessonClassroom", op([] { return S::lessonClassroom(kToken); }), "GET", "/api/auth/classroom", true,
         kForm, ""},
        {"lessonClassroomHost", op([] { return S::lessonClassroomHost(kToken, 2); }), "GET",
         "/api/auth/classroom?host=2", true, kForm, ""},
        {"lessonClassroomGet", op([] { return S::lessonClassroomGet(kToken, 31); }), "GET",
         "/api/auth/classroom/31", true, kForm, ""},
        {"getLessonDone", op([] { return S::getLessonDone(kToken, 15); }), "GET",
         "/api/auth/studentcurricula/15", true, kForm, ""},
        {"lessonDone", op([] {
             // An empty list is sent as [] and not left out, so the service is told that no
             // episode is done. The elective courses below are held to the same rule.
             return S::lessonDone(kToken, 15, {{"custom_done_ep", Json::array()}});
         }),
         "POST", "/api/auth/studentcurricula/15", true, kJson, R"({"custom_done_ep":[]})"},
        {"lessonDoneWithEpisodes", op([custom] { return S::lessonDone(kToken, 15, custom); }), "POST",
         "/api/auth/studentcurricula/15", true, kJson, R"({"custom_done_ep":["1","3"]})"},
        {"lessonDownGet", op([] { return S::lessonDownGet(kToken, 15); }), "GET",
         "/api/auth/jingwendownload/15", true, kForm, ""},
        {"planList", op([] { return S::planList(); }), "GET", "/api/auth/calendar", false, std::nullopt, ""},
        {"getElectivecourse", op([] { return S::getElectivecourse(kToken); }), "GET",
         "/api/auth/electivecourse", true, kForm, ""},
        {"submitElectivecourse", op([] {
             return S::submitElectivecourse(kToken, {{"course", Json::array()}});
         }),
         "POST", "/api/auth/electivecourse", true, kJson, R"({"course":[]})"},
        {"deleteElectivecourse", op([] { return S::deleteElectivecourse(kToken, QStringLiteral("7")); }),
         "DELETE", "/api/auth/electivecourse/7", true, kForm, ""},
        {"deleteElectivecourseOneSegment",
         op([] { return S::deleteElectivecourse(kToken, QStringLiteral("7/../x")); }), "DELETE",
         "/api/auth/electivecourse/7%2F..%2Fx", true, kForm, ""},
        {"deleteElectivecourseDotsInsideAnId",
         op([] { return S::deleteElectivecourse(kToken, QStringLiteral("...")); }), "DELETE",
         "/api/auth/electivecourse/...", true, kForm, ""},
        // The media catalogue and the blog sites.
        {"commonGetTree", op([] { return S::commonGet(QStringLiteral("v2/newcategory?scope=tarvo")); }),
         "GET", "/api/belrosa/v2/newcategory?scope=tarvo", false, std::nullopt, ""},
        {"commonGetSearch", op([] {
             // commonGet sends the address as given, so the caller encodes what the user typed.
             // pathSegment turns the space into %20 and the slash into %2F, which keeps "念佛 a/b"
             // one segment; the "?" is added afterwards because it has to stay a separator.
             return S::commonGet(QStringLiteral("v2/newcategorysearch/") +
                                 pathSegment(QStringLiteral("念佛 a/b")) + "?scope=all&per_page=1000");
         }),
         "GET", "/api/belrosa/v2/newcategorysearch/%E5%BF%B5%E4%BD%9B%20a%2Fb?scope=all&per_page=1000", false,
         std::nullopt, ""},
        {"fineBlogList",
         [](const QString& root) { return drop(S::fineBlogList(root + "/blog/wp-json/wp/v2", 10, 1)); },
         "GET", "/blog/wp-json/wp/v2/posts?per_page=10&page=1&orderby=date", false, std::nullopt, ""},
        {"fineBlogImage",
         [](const QString& root) { return drop(S::fineBlogImage(root + "/culture/wp-json/wp/v2", 0)); },
         "GET", "/culture/wp-json/wp/v2/media/0", false, std::nullopt, ""},
        // Merit record, reports and grades.
        {"recordList", op([] { return S::recordList(kToken); }), "GET", "/api/auth/merit", true, kForm, ""},
        {"getRecordMeritId", op([] { return S::getRecordMeritId(kToken, 3); }), "GET", "/api/auth/merit/3",
         true, kForm, ""},
        {"getRecordMeritGrades", op([] { return S::getRecordMeritGrades(kToken, 42); }), "GET",
         "/api/auth/merit/42/edit", true, kForm, ""},
        {"getRecordMeritRation", op([] { return S::getRecordMeritRation(kToken, 3); }), "GET",
         "/api/auth/merit_ration/3", true, kForm, ""},
        {"meritSave", op([merit] { return S::meritSave(kToken, merit); }), "POST", "/api/auth/merit/", true,
         kJson, R"({"check_item":["11","12"],"merit":3})"},
        {"meritSaveSecondForm", op([custom] { return S::meritSave(kToken, custom); }), "POST",
         "/api/auth/merit/", true, kJson, R"({"custom_done_ep":["1","3"]})"},
        {"meritModify", op([merit] { return S::meritModify(kToken, 42, merit); }), "POST",
         "/api/auth/merit/42", true, kJson, R"({"check_item":["11","12"],"merit":3})"},
        {"meritItemSave", op([] {
             // "merit" stays ahead of "item" in the body. Members are sent in the order given, and
             // the body is compared as text.
             return S::meritItemSave(kToken, {{"merit", 3}, {"item", "早起"}});
         }),
         "POST", "/api/auth/merit_item", true, kJson, R"({"merit":3,"item":"早起"})"},
        {"meritItemDelete", op([] { return S::meritItemDelete(kToken, 8); }), "DELETE",
         "/api/auth/merit_item/8", true, kForm, ""},
        {"getDataUrlPath", op([] { return S::getDataUrl(kToken, QStringLiteral("/auth/merit_rule")); }),
         "GET", "/api/auth/merit_rule", true, kForm, ""},
        {"getDataUrlWholeAddress",
         [](const QString& root) {
             // getDataUrl takes a whole address as it stands, but puts the service's /api in front
             // of a bare path, as the row above shows. The address is made from root so that the
             // request reaches this test's server.
             return drop(S::getDataUrl(kToken, root + "/api/auth/merit_explanation"));
         },
         "GET", "/api/auth/merit_explanation", true, kForm, ""},
        {"reportList", op([] { return S::reportList(kToken); }), "GET", "/api/auth/report", true, kForm, ""},
        {"reportInfo", op([] { return S::reportInfo(kToken, 5); }), "GET", "/api/auth/report/5", true, kForm,
         ""},
        {"reportSubmit", op([] {
             return S::reportSubmit(kToken, 5, {{"content", "<p>心得</p>"}, {"id", 5}});
         }),
         "POST", "/api/auth/report/5", true, kJson, R"({"content":"<p>心得</p>","id":5})"},
        {"scoreList", op([] { return S::scoreList(3, kToken); }), "GET", "/api/auth/queryhistory?level=3",
         true, kForm, ""},
        // Forum.
        {"discussList", op([] { return S::discussList(kToken, 2, QStringLiteral("3"), QString()); }), "GET",
         "/api/auth/discussion?page=2&type=3&search=", true, kForm, ""},
        {"discussListSearch",
         op([] { return S::discussList(kToken, 1, QString(), QStringLiteral("中文 a&=#+%b")); }), "GET",
         "/api/auth/discussion?page=1&type=&search=%E4%B8%AD%E6%96%87%20a%26%3D%23%2B%25b", true, kForm, ""},
        {"discussPersonList", op([] { return S::discussPersonList(kToken, QStringLiteral("2")); }), "GET",
         "/api/auth/discussion_personal?page=1&type=2&search=&per_page=1000", true, kForm, ""},
        {"discussView", op([] { return S::discussView(kToken, 11); }), "GET", "/api/auth/discussion/11", true,
         kForm, ""},
        {"discussCreate", op([post] { return S::discussCreate(kToken, post); }), "POST",
         "/api/auth/discussion", true, kJson, R"({"content":"正文 & more","title":"标题","type":"2"})"},
        {"discussUpdate", op([post] { return S::discussUpdate(kToken, 11, post); }), "POST",
         "/api/auth/discussion/11", true, kJson, R"({"content":"正文 & more","title":"标题","type":"2"})"},
        {"discussDelete", op([] { return S::discussDelete(kToken, 11); }), "DELETE",
         "/api/auth/discussion/11", true, kForm, ""},
        {"discussReplyView", op([] { return S::discussReplyView(kToken, 12); }), "GET",
         "/api/auth/replies/12", true, kForm, ""},
        {"replySubmit", op([] {
             // A new reply names its post in the body alone, since the path has no id.
             return S::replySubmit(kToken, {{"content", "<p>同意</p>"}, {"post", 11}});
         }),
         "POST", "/api/auth/replies", true, kJson, R"({"content":"<p>同意</p>","post":11})"},
        {"replyUpdate", op([] {
             // Here the path's 12 is the reply's own id, not that of the post it answers.
             return S::replyUpdate(kToken, 12, {{"content", "<p>改</p>"}, {"id", 12}});
         }),
         "POST", "/api/auth/replies/12", true, kJson, R"({"content":"<p>改</p>","id":12})"},
        {"discussReplyDelete", op([] { return S::discussReplyDelete(kToken, 12); }), "DELETE",
         "/api/auth/replies/12", true, kForm, ""},
    };
}

class OperationOnTheWire : public ServiceTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(OperationOnTheWire, MethodTargetTokenContentTypeAndBody) {
    const WireCase& c = GetParam();
    // The call's own result is dropped, so the test judges only the request and not what the
    // operation makes of the reply.
    runTask(c.run(server.baseUrl()));
    const loopback_http::Request r = only();
    // Compared as std::string, which GoogleTest prints as readable text when the two differ.
    EXPECT_EQ(r.method.toStdString(), c.method.toStdString());
    EXPECT_EQ(r.target.toStdString(), c.target.toStdString());
    EXPECT_EQ(r.version, "HTTP/1.1");
    // Checked both ways: an operation that needs no sign-in, such as the calendar or the blogs,
    // must not send the token along.
    if (c.token)
        EXPECT_EQ(r.header("authorization").toStdString(), "Bearer " + kToken.toStdString());
    else
        EXPECT_FALSE(r.hasHeader("authorization"));
    // Compares the list of all values, so a second Content-Type header fails the row, as does an
    // addition such as a charset.
    if (c.contentType)
        EXPECT_EQ(r.headerValues("content-type"), QList<QByteArray>{*c.contentType});
    else
        EXPECT_FALSE(r.hasHeader("content-type"));
    EXPECT_EQ(r.body.toStdString(), c.body.toStdString());
    // Authorization and Content-Type, and of the transport only Host, the body's length and the
    // codings the client reads.
    static const std::set<QByteArray> sent = {"host", "content-length", "accept-encoding", "authorization",
                                              "content-type"};
    // Header names have no fixed case, so they are lowered to match the set. The set says what may
    // be sent, not what must be: a missing Content-Length passes, but a User-Agent fails.
    for (const auto& [name, value] : r.headers)
        EXPECT_TRUE(sent.count(name.toLower())) << "unexpected header " << name.toStdString();
}

// A further operation needs only a row in cases(), with a name that is unique and made of letters,
// digits and underscores, since it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(EveryOperation, OperationOnTheWire, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An id that is no segment of its own would address another resource: nothing is sent.
TEST_F(ServiceTest, DeletingAnElectiveCourseRefusesIdsThatAreNoSegment) {
    // As path segments, ".." and "." mean the parent and the same level, and an empty id leaves
    // the address of the whole collection. Three dots have no such meaning, which is why the table
    // expects "..." to be sent.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        SCOPED_TRACE(id.toStdString());
        // Made anew for each id, so that the count below is one line per refusal and not a running
        // total.
        ConsoleLines console;
        const Result result = runTask(S::deleteElectivecourse(kToken, id));
        EXPECT_FALSE(result.success);
        // This 500 is the client's own, as no request reaches the server to be answered.
        EXPECT_EQ(result.code, 500);
        EXPECT_EQ(console.texts().size(), 1) << console.texts().join('\n').toStdString();
    }
    // Checked after the loop, so it covers all three ids.
    EXPECT_EQ(server.requestCount(), 0);
}

// The search value arrives as one value, whatever it holds.
TEST_F(ServiceTest, ForumSearchArrivesAsOneValue) {
    // Left unencoded, "&type=9" would add a second type, "#" would cut the address short, and "%z"
    // would be a broken escape.
    const QString search = QStringLiteral("中文 a&type=9#x+y%z");
    runTask(VudoZavServices::discussList(kToken, 1, QStringLiteral("4"), search));
    const QUrlQuery query = only().query();
    // FullyDecoded is needed because QUrlQuery by default leaves some characters percent-encoded,
    // and the value would then differ from the text typed.
    EXPECT_EQ(query.queryItemValue("search", QUrl::FullyDecoded), search);
    // Asks for all values of type, since a lookup of one value would not reveal a second, such as
    // the 9 held in the search text.
    EXPECT_EQ(query.allQueryItemValues("type", QUrl::FullyDecoded), QStringList{"4"});
    EXPECT_EQ(query.queryItemValue("page"), "1");
}

}  // namespace
}  // namespace services_test
