// The sample service, run in-process on a loopback port and read through plain HTTP/1.1 the
// way the client reads it: sign-in, one read of every endpoint, the token rules, and the
// writes that change what later reads show.
#include "sample_service.h"
#include "assets.h"
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QTimer>

#include <set>

using sample_service::Json;

// Qt PDF's engine keeps process-wide allocations that it never frees; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its exact C name, hence extern "C". The pattern is
    // matched against the frames of a leak's stack, so a leak of our own that was allocated
    // through Qt PDF is hidden as well.
    return "leak:libQt6Pdf.so\n";
}

namespace {

// A reply copied out of its QNetworkReply, so that tests can go on using it after call() has
// deleted the reply. Status 0 means that no HTTP status arrived, for instance because the
// connection failed.
struct Answer {
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    QByteArray raw;
    // Null when the content type is not JSON, and a discarded value when the type says JSON but
    // the body does not parse.
    Json json;
    QList<QNetworkReply::RawHeaderPair> headers;
    // Header names are case-insensitive in HTTP, so they are compared that way. The first match
    // wins, and an absent header gives the same empty result as one with an empty value.
    QByteArray header(const QByteArray& name) const {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
        return {};
    }
};

// Chooses the Content-Type header and nothing else: the body is sent as given, so the caller has
// to encode it.
enum class Body { None, Form, Json };

// Gives each test its own server and its own SampleService object, while the media directory is
// shared. Members are destroyed in reverse order, so the network manager goes first, then the
// service, then the server it was installed on.
class SampleServiceTest : public ::testing::Test {
  protected:
    // The clips are made once and kept between runs (every test runs in a process of its own).
    static void SetUpTestSuite() {
        mediaDir_ = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                        .filePath("college-sample-service-test-media");
        // False does not fail the suite. Only the media playback test looks at the result, and it
        // skips itself; the others run without the clips.
        mediaReady_ = sample_service::prepareMedia(mediaDir_);
    }

    void SetUp() override {
        // Port 0 lets the system pick a free port. Listening must therefore come before the
        // service is built, because its options take the base address, port included. PlainOrTls
        // lets this one port answer both the plain calls and the https media addresses.
        ASSERT_TRUE(server.listen(ca().serverIdentity(), 0, loopback_http::TlsMode::PlainOrTls));
        service = std::make_unique<sample_service::SampleService>(
            sample_service::Options{server.baseUrl(false), mediaDir_});
        service->install(server);
    }

    static const loopback_http::TestCa& ca() { return loopback_http::TestCa::shared(); }

    // `address` is a path under the college base ("/auth/...") or a full address.
    Answer call(const QByteArray& method, const QString& address, const QString& token = {},
                Body kind = Body::None, const QByteArray& body = {}, bool trustCa = false) {
        // Paths in the tests start with "/", so a leading "http" is enough to recognise a full
        // address, such as a link taken from an earlier reply.
        const QString full = address.startsWith("http") ? address : service->roots().college + address;
        // Strict mode makes a malformed address an invalid QUrl where the tolerant mode would
        // repair it, so a badly encoded link from the service fails the call.
        QNetworkRequest request(QUrl(full, QUrl::StrictMode));
        // Qt would otherwise offer HTTP/2 on TLS connections.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // Needed for https addresses only: the server's certificate comes from the test CA, which
        // the default configuration does not know.
        if (trustCa) request.setSslConfiguration(ca().trustingConfiguration());
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        if (kind == Body::Form)
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        if (kind == Body::Json) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // A POST carries a body even when it is empty, while other methods carry one only if a
        // body kind is named. A body passed with Body::None to a method other than POST is
        // dropped.
        QNetworkReply* reply = kind == Body::None && method != "POST"
                                   ? manager.sendCustomRequest(request, method)
                                   : manager.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after ten seconds, so an unanswered request becomes a failed check and not
        // a hang. The loop is the timer's context object, so a timer still pending when this
        // function returns is dropped with it.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // If the reply had already finished, its signal would have come before the loop ran, and
        // exec() would then wait for the timer.
        if (!reply->isFinished()) loop.exec();
        Answer a;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        a.raw = reply->readAll();
        a.headers = reply->rawHeaderPairs();
        // Parameters such as the charset are cut off before comparing. Parsing runs with
        // exceptions off, so a broken body reaches the test as a discarded value that it can
        // report together with the raw text.
        if (a.contentType.split(';').first() == "application/json")
            a.json = Json::parse(a.raw.toStdString(), nullptr, false);
        delete reply;
        return a;
    }

    // Posts the sign-in form and returns the token, or an empty string if the reply has none. The
    // checks in here do not stop the caller, so a test that cannot go on without a token asserts
    // on the result. Only the password is percent-encoded; the account must hold no character that
    // has a meaning in a form.
    QString signIn(const char* account, const char* password) {
        const Answer a =
            call("POST", "/auth/login", {}, Body::Form,
                 QByteArray("account=") + account + "&password=" + QUrl::toPercentEncoding(password));
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.json.value("code", 0), 200) << a.raw.constData();
        return QString::fromStdString(a.json.value("access_token", ""));
    }

    static QByteArray json(const Json& j) { return QByteArray::fromStdString(j.dump()); }

    static QString mediaDir_;
    static bool mediaReady_;
    loopback_http::Server server;
    std::unique_ptr<sample_service::SampleService> service;
    QNetworkAccessManager manager;
};

QString SampleServiceTest::mediaDir_;
bool SampleServiceTest::mediaReady_ = false;

enum class Kind { Int, Text, Array, Object };

// An array must have at least one element, since an empty list would show nothing about its
// entries; an object may be empty. Int accepts integers only, so neither "1" nor 1.0 passes.
bool hasKind(const Json& v, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return v.is_number_integer();
        case Kind::Text:
            return v.is_string();
        case Kind::Array:
            return v.is_array() && !v.empty();
        case Kind::Object:
            return v.is_object();
    }
    return false;
}

// One field that a reply must have, named by a JSON pointer in which numbers are array indices:
// "/data/merits/0/img" is the img of the first entry in data.merits.
struct Probe {
    const char* pointer;
    Kind kind;
};

// One row of the endpoint table. With token false the request goes out without an Authorization
// header, so the row also shows that the endpoint answers a reader who is not signed in.
struct Read {
    const char* address;  // under the college base, or "catalogue:"/"fine:"/"culture:" + path
    bool token;
    bool envelope;  // the body carries "code" 200
    std::vector<Probe> probes;
};

// Runs through a table, so a further endpoint needs a further row and no new code. The probes
// check types as well as presence, because one name can hold different types: /data/host is an
// integer in the classroom list but an object in the reply for a single medium.
TEST_F(SampleServiceTest, SignInAndReadEveryEndpoint) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    ASSERT_FALSE(token.isEmpty());

    const std::vector<Read> reads = {
        {"/auth/user", true, true, {{"/user/account", Kind::Text}, {"/user/data/level/id", Kind::Int}}},
        {"/auth/news?news_type=1&per_page=6", true, true, {{"/data/news_list/data/0/content", Kind::Text}}},
        {"/auth/news?news_type=3&per_page=20", true, true, {{"/data/news_list/data/0/type", Kind::Int}}},
        {"/auth/shownews/1", true, true, {{"/data/title", Kind::Text}, {"/data/watched", Kind::Int}}},
        {"/auth/appupdate", true, true, {{"/data/windName", Kind::Text}, {"/data/winLink", Kind::Text}}},
        {"/auth/material_download?course=2",
         true,
         true,
         {{"/data/resource/jiaocai/links/0/attr", Kind::Text}}},
        {"/auth/classroom",
         true,
         true,
         {{"/data/host", Kind::Int},
          {"/data/hosts", Kind::Array},
          {"/data/host_attr/resource_attr", Kind::Text},
          {"/data/user/this_curriculas/0/course/coursedata/get_medias/0/attr", Kind::Text},
          {"/data/user/this_curriculas/0/course/coursedata/resources/0/attr", Kind::Text}}},
        {"/auth/classroom/1202",
         true,
         true,
         {{"/data/curriculamedia/lecture", Kind::Text},
          {"/data/hostid", Kind::Int},
          {"/data/host", Kind::Object}}},
        {"/auth/studentcurricula/201", true, true, {{"/data/studentcurricula/done_ep", Kind::Text}}},
        {"/auth/jingwendownload/201",
         true,
         true,
         {{"/data/studentcurricula/course/coursedata/resources/0/type", Kind::Text}}},
        {"/auth/calendar",
         false,
         true,
         {{"/data/calendar/0/list", Kind::Text}, {"/data/calendar/0/id", Kind::Int}}},
        {"/auth/guide", false, true, {{"/data/content", Kind::Text}}},
        {"/auth/electivecourse",
         true,
         true,
         {{"/data/curricula/0/course_data/teacher", Kind::Text},
          {"/data/has_curricula/0/id", Kind::Int},
          {"/data/has_curricula/0/course/course_data", Kind::Int}}},
        {"/auth/merit",
         true,
         true,
         {{"/data/merits/0/img", Kind::Text}, {"/data/links/merit_rule/title", Kind::Text}}},
        {"/auth/merit/1",
         true,
         true,
         {{"/data/merit/item_group/0/item/0/item", Kind::Text},
          {"/data/last_merit_grade/created_at", Kind::Text}}},
        {"/auth/merit/5",
         true,
         true,
         {{"/data/merit/item", Kind::Array}, {"/data/custom_merit_items/0/id", Kind::Int}}},
        {"/auth/merit/7001/edit",
         true,
         true,
         {{"/data/meritGrade/yes", Kind::Text}, {"/data/merit/id", Kind::Int}}},
        {"/auth/merit_ration/1",
         true,
         true,
         {{"/data/meritGrades/0/grade", Kind::Int}, {"/data/merit/name", Kind::Text}}},
        {"/auth/merit_rule", true, true, {{"/data/content", Kind::Text}, {"/data/remark", Kind::Text}}},
        {"/auth/merit_explanation", true, true, {{"/data/created_at", Kind::Text}}},
        {"/auth/report",
         true,
         true,
         {{"/data/user/this_curriculas/0/course_data/sn", Kind::Text},
          {"/data/user/this_curriculas/0/course/report", Kind::Int}}},
        {"/auth/report/201", true, true, {{"/data/studentcurricula/respond", Kind::Text}}},
        {"/auth/queryhistory?level=1",
         true,
         true,
         {{"/data/history/0/level", Kind::Text},
          {"/data/curriculas/0/course_data/title", Kind::Text},
          {"/data/export/export_all_pdf_link", Kind::Text}}},
        {"/auth/discussion?page=1&type=1&search=",
         true,
         true,
         {{"/data/posts/data/0/type_name/name", Kind::Text},
          {"/data/posts/total", Kind::Int},
          {"/data/type", Kind::Text}}},
        {"/auth/discussion_personal?page=1&type=2&search=&per_page=1000",
         true,
         true,
         {{"/data/posts/data/0/last_reply/get_student_name/account", Kind::Text}}},
        {"/auth/discussion/1", true, true, {{"/data/post/replies/0/get_student_name/account", Kind::Text}}},
        {"/auth/replies/1", true, true, {{"/data/reply/content", Kind::Text}}},
        {"catalogue:v2/newcategory?scope=tarvo",
         false,
         true,
         {{"/categories/0/categories/0/categories/0/TARVO_ID", Kind::Int}}},
        {"catalogue:v2/newcategory?scope=all",
         false,
         true,
         {{"/categories/0/categories/0/TARVO_NAME", Kind::Text}}},
        {"catalogue:v2/newcategory/111?scope=tarvo&per_page=1000",
         false,
         true,
         {{"/sutables/data/0/titlealt", Kind::Text},
          {"/sutables/data/0/new_categories/0/pivot", Kind::Object}}},
        {"catalogue:v2/medias/02/37/0",
         false,
         true,
         {{"/jiangtanginfo/mp4list/0/fileHttpUrl", Kind::Text},
          {"/bestserverinfo/domain", Kind::Text},
          {"/jiangtanginfo/doc/jingwencontent", Kind::Text}}},
        {"fine:/posts?per_page=10&page=1&orderby=date", false, false, {{"/0/title/rendered", Kind::Text}}},
        {"fine:/media/401", false, false, {{"/guid/rendered", Kind::Text}}},
        {"culture:/posts?per_page=10&page=1&orderby=date", false, false, {{"/0/featured_media", Kind::Int}}},
    };
    for (const Read& read : reads) {
        QString address = QString::fromUtf8(read.address);
        // Swaps the prefix for the root it stands for; 10, 5 and 8 are the lengths of
        // "catalogue:", "fine:" and "culture:". Blog rows keep a leading slash after the prefix
        // and catalogue rows do not, so the catalogue root has to end with one.
        if (address.startsWith("catalogue:")) address = service->roots().catalogue + address.mid(10);
        if (address.startsWith("fine:")) address = service->roots().fineBlog + address.mid(5);
        if (address.startsWith("culture:")) address = service->roots().cultureBlog + address.mid(8);
        const Answer a = call("GET", address, read.token ? token : QString());
        SCOPED_TRACE(read.address);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.reason, "OK");
        EXPECT_EQ(a.contentType.split(';').first(), "application/json");  // the blogs add a charset
        // This check is fatal because the probes below need a parsed value. A failure ends the
        // whole test, so the rows after this one are not read.
        ASSERT_FALSE(a.json.is_discarded()) << a.raw.constData();
        // The blog rows have the flag off: their replies are the bare list or object, with no
        // "code" to compare.
        if (read.envelope) {
            EXPECT_EQ(a.json.value("code", 0), 200);
        }
        for (const Probe& p : read.probes) {
            const Json::json_pointer pointer(p.pointer);
            // The lookup with [] on a constant value requires the element to exist, so presence is
            // a fatal check that comes first.
            ASSERT_TRUE(a.json.contains(pointer)) << p.pointer;
            EXPECT_TRUE(hasKind(a.json[pointer], p.kind)) << p.pointer << " = " << a.json[pointer].dump();
        }
    }

    // The event report is a body-less post with its values in the query.
    const Answer event =
        call("POST",
             "/auth/userevents?eventLable=user_login_count&eventCategory=userAlive&eventAction=windows_login",
             token, Body::Form);
    // Body::Form with no bytes sends the form content type with an empty body, so the values can
    // reach the service through the query alone.
    EXPECT_EQ(event.json.value("code", 0), 200);
}

// The notice detail shows pictures embedded in the content and from the service, and the mine
// pane opens two fixed notices (62, 56) that no notice list shows.
TEST_F(SampleServiceTest, NoticesEmbedPicturesAndHoldTheFixedPages) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    const std::string content = call("GET", "/auth/shownews/2", token).json["data"]["content"].get<std::string>();
    const std::string marker = "src=\"data:image/png;base64,";
    const std::size_t at = content.find(marker);
    ASSERT_NE(at, std::string::npos) << content;
    // The search starts behind the marker because the marker itself contains a quote, the one
    // after "src=". With the marker at 10 and its 27 characters, the picture data starts at 37; if
    // the closing quote is at 137, the length is 137 - 10 - 27 = 100.
    const std::size_t end = content.find('"', at + marker.size());
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(content.substr(at + marker.size(), end - at - marker.size())));
    // Data that does not decode to a picture gives a null image of size 0 by 0, so this one
    // comparison covers decoding and dimensions.
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(640, 400));
    const QString picture = server.baseUrl(false) + "/images/notice.png";
    EXPECT_NE(content.find(picture.toStdString()), std::string::npos) << content;
    // The picture is fetched without a token, as an address inside page content would be.
    EXPECT_EQ(call("GET", picture).contentType, "image/png");

    for (int id : {56, 62}) {
        const Json notice = call("GET", "/auth/shownews/" + QString::number(id), token).json["data"];
        // The get call throws if the content is absent or not a string, so a notice that does not
        // exist fails here too.
        EXPECT_FALSE(notice["content"].get<std::string>().empty()) << id;
        for (int type : {1, 2, 3}) {
            const Json list = call("GET", "/auth/news?news_type=" + QString::number(type) + "&per_page=100", token)
                                  .json["data"]["news_list"]["data"];
            for (const Json& n : list) EXPECT_NE(n["id"], id);
        }
    }
}

TEST_F(SampleServiceTest, AddressesInRepliesPointAtThisService) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    const Json room = call("GET", "/auth/classroom", token).json["data"];
    // The client puts "https:" in front of a line's addresses and appends a medium's path.
    const std::string media =
        "https:" + room["host_attr"]["attr"].get<std::string>() +
        room["user"]["this_curriculas"][0]["course"]["coursedata"]["get_medias"][0]["attr"]
            .get<std::string>();
    EXPECT_EQ(QString::fromStdString(media), service->roots().media + "/line1/audio1.mp3");
    // Neighbouring media ids are the neighbouring episodes of one course.
    const Json medias = room["user"]["this_curriculas"][0]["course"]["coursedata"]["get_medias"];
    // Stepping to the next episode by adding one to the id works only while the ids are
    // consecutive. The request that follows confirms it from the other side: the reply for the
    // first id plus one must carry the second medium's ep.
    EXPECT_EQ(medias[1]["id"].get<int>(), medias[0]["id"].get<int>() + 1);
    EXPECT_EQ(call("GET", "/auth/classroom/" + QString::number(medias[0]["id"].get<int>() + 1), token)
                  .json["data"]["curriculamedia"]["ep"],
              medias[1]["ep"]);

    const Json series = call("GET", service->roots().catalogue + "v2/medias/02/41_0/1/60022").json;
    // The last part of the path, 60022, picks an entry of the series. The index counts from zero,
    // so 1 is the second entry, the same one read from mp3list below.
    EXPECT_EQ(series["jiangtanginfo"]["playlistindex"], 1);
    EXPECT_EQ("https://" + series["bestserverinfo"]["domain"].get<std::string>() +
                  series["jiangtanginfo"]["mp3list"][1]["fileHttpUrl"].get<std::string>(),
              service->roots().media.toStdString() + "/catalogue/audio2.mp3");

    const Json rules = call("GET", "/auth/merit", token).json["data"]["links"];
    EXPECT_EQ(QString::fromStdString(rules["merit_rule"]["href"]),
              service->roots().college + "/auth/merit_rule");
}

// Follows a token through its life: refused when absent or unknown, issued at sign-in, replaced by
// a refresh and ended by a sign-out.
TEST_F(SampleServiceTest, TokenRules) {
    const std::vector<const char*> guarded = {"/auth/user",
                                              "/auth/classroom",
                                              "/auth/news?news_type=1&per_page=6",
                                              "/auth/merit",
                                              "/auth/report",
                                              "/auth/discussion?page=1&type=&search=",
                                              "/auth/electivecourse",
                                              "/auth/score_report/year.pdf"};
    for (const char* path : guarded) {
        // No token and an unknown token must give the same status, for the PDF as well as for the
        // JSON endpoints.
        EXPECT_EQ(call("GET", path).status, 401) << path;
        EXPECT_EQ(call("GET", path, "not-a-token").status, 401) << path;
    }
    // A wrong password is an "OK" reply whose body refuses.
    const Answer wrong = call("POST", "/auth/login", {}, Body::Form, "account=20260001&password=nope");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_NE(wrong.json.value("code", 0), 200);
    EXPECT_FALSE(wrong.json.contains("access_token"));

    const QString first = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    // Authorised by the old token, which the refresh uses up: from here on the first token gets
    // 401 and only the second is accepted. A client has to store the new token before its next
    // request.
    const Answer refreshed = call("POST", "/auth/refresh", first, Body::Json);
    ASSERT_EQ(refreshed.json.value("code", 0), 200);
    const QString second = QString::fromStdString(refreshed.json.value("access_token", ""));
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    EXPECT_EQ(call("GET", "/auth/user", first).status, 401);
    EXPECT_EQ(call("GET", "/auth/user", second).status, 200);

    EXPECT_EQ(call("POST", "/auth/logout", second, Body::Form).json.value("code", 0), 200);
    EXPECT_EQ(call("GET", "/auth/user", second).status, 401);
}

// The tests' switch: while its file exists a sign-out is refused and the token stays valid.
TEST_F(SampleServiceTest, SignOutIsRefusedWhileTheSwitchFileExists) {
    // The process id in the name keeps test processes that run side by side from switching each
    // other's sign-out.
    const QString flag = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QString("college-sample-refuse-logout-%1").arg(QCoreApplication::applicationPid()));
    // SetUp has already installed a service that knows no switch file. Its routes are removed
    // before the assignment below destroys it, and the new one is then installed on the same
    // server and port.
    server.clearRoutes();
    service = std::make_unique<sample_service::SampleService>(
        sample_service::Options{server.baseUrl(false), mediaDir_, flag});
    service->install(server);
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);

    // The file is created and left empty: its existence is the switch, not its content.
    QFile file(flag);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Answer refused = call("POST", "/auth/logout", token, Body::Form);
    // The refusal is a real HTTP error status, unlike a wrong password, which is refused in the
    // body of an "OK" reply.
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.reason, "Internal Server Error");
    EXPECT_EQ(call("GET", "/auth/user", token).status, 200) << "the token stays valid";

    // The service is neither rebuilt nor told about the removal, so it has to notice by itself
    // that the file is gone.
    ASSERT_TRUE(QFile::remove(flag));
    EXPECT_EQ(call("POST", "/auth/logout", token, Body::Form).json.value("code", 0), 200);
    EXPECT_EQ(call("GET", "/auth/user", token).status, 401);
}

// The guest's token is valid, so the refusals are 403 and not 401: the service knows who is asking
// and denies the action.
TEST_F(SampleServiceTest, GuestReadsButMayNotWrite) {
    const QString guest = signIn(sample_service::kGuest.account, sample_service::kGuest.password);
    ASSERT_FALSE(guest.isEmpty());
    EXPECT_EQ(call("GET", "/auth/user", guest).json["user"]["name"], "anonymity");
    EXPECT_EQ(call("GET", "/auth/classroom", guest).status, 200);
    const Answer post = call("POST", "/auth/discussion", guest, Body::Json,
                             json({{"title", "游客"}, {"content", "x"}, {"type", "1"}}));
    EXPECT_EQ(post.status, 403);
    // The two passwords agree, so nothing in the form itself gives a reason to refuse; the refusal
    // comes from the account.
    EXPECT_EQ(call("POST", "/auth/changepassword", guest, Body::Form, "password=123456&check_password=123456")
                  .status,
              403);
}

// Takes one post through its whole life: created, found on the board, by search and among the
// student's own posts, answered, edited and deleted. Later steps use the ids returned by earlier
// ones, so the order matters.
TEST_F(SampleServiceTest, ForumWritesShowInLaterReads) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    const Answer created =
        call("POST", "/auth/discussion", token, Body::Json,
             json({{"title", "新帖 & 测试 #1"}, {"content", "<p>内容 100%</p>"}, {"type", "3"}}));
    ASSERT_EQ(created.json.value("code", 0), 200) << created.raw.constData();
    // The conversion to int throws if the id is not a number, so the fatal check on the code has
    // to come first.
    const int postId = created.json["data"]["id"];

    const Json board =
        call("GET", "/auth/discussion?page=1&type=3&search=", token).json["data"]["posts"]["data"];
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board[0]["id"], postId);  // newest first
    EXPECT_EQ(board[0]["title"], "新帖 & 测试 #1");
    // The type was sent as the string "3" and is read back as a number. The edit further down
    // sends the number 5, so the service has to accept both forms.
    EXPECT_EQ(board[0]["type"], 3);
    // The search text arrives as one encoded value, "&" and "#" included.
    const Json found = call("GET",
                            "/auth/discussion?page=1&type=&search=" +
                                QString::fromLatin1(QUrl::toPercentEncoding("新帖 & 测试 #")),
                            token)
                           .json["data"]["posts"]["data"];
    // The type parameter was left empty, which must not narrow the search: the post found has type
    // 3.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["id"], postId);
    const Json mine = call("GET", "/auth/discussion_personal?page=1&type=1&search=&per_page=1000", token)
                          .json["data"]["posts"]["data"];
    EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), [&](const Json& p) { return p["id"] == postId; }));

    const Answer replied = call("POST", "/auth/replies", token, Body::Json,
                                json({{"content", "<p>第一条回复</p>"}, {"post", postId}}));
    ASSERT_EQ(replied.json.value("code", 0), 200);
    const int replyId = replied.json["data"]["id"];
    // A POST to /auth/replies creates a reply, while one with an id behind it changes that reply.
    // The count of one checked below shows that the text was replaced and no second reply was
    // added.
    EXPECT_EQ(call("POST", "/auth/replies/" + QString::number(replyId), token, Body::Json,
                   json({{"content", "<p>改过的回复</p>"}, {"id", replyId}}))
                  .json.value("code", 0),
              200);
    const Json view = call("GET", "/auth/discussion/" + QString::number(postId), token).json["data"]["post"];
    ASSERT_EQ(view["replies"].size(), 1u);
    EXPECT_EQ(view["replies"][0]["content"], "<p>改过的回复</p>");
    EXPECT_EQ(view["replies"][0]["get_student_name"]["account"], "20260001");

    EXPECT_EQ(call("POST", "/auth/discussion/" + QString::number(postId), token, Body::Json,
                   json({{"title", "改过的标题"}, {"content", "c"}, {"type", 5}}))
                  .json.value("code", 0),
              200);
    // The edit is read back from the post itself and not from the answer to the write.
    EXPECT_EQ(call("GET", "/auth/discussion/" + QString::number(postId), token).json["data"]["post"]["type"],
              5);

    // The reply is deleted while its post still exists, so its 404 comes from its own deletion.
    // For deleted entries the HTTP status itself is 404, not just a code in the body.
    EXPECT_EQ(call("DELETE", "/auth/replies/" + QString::number(replyId), token, Body::Form).status, 200);
    EXPECT_EQ(call("GET", "/auth/replies/" + QString::number(replyId), token).status, 404);
    EXPECT_EQ(call("DELETE", "/auth/discussion/" + QString::number(postId), token, Body::Form).status, 200);
    EXPECT_EQ(call("GET", "/auth/discussion/" + QString::number(postId), token).status, 404);
    // Someone else's post stays.
    EXPECT_EQ(call("DELETE", "/auth/discussion/1", token, Body::Form).status, 403);
    // A post without a title is refused in the body.
    EXPECT_EQ(call("POST", "/auth/discussion", token, Body::Json,
                   json({{"title", ""}, {"content", "c"}, {"type", 1}}))
                  .json.value("code", 0),
              422);
}

TEST_F(SampleServiceTest, CourseworkWritesShowInLaterReads) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);

    // Completed episodes.
    EXPECT_EQ(call("POST", "/auth/studentcurricula/201", token, Body::Json,
                   json({{"custom_done_ep", {"12_1", "12_3"}}}))
                  .json.value("code", 0),
              200);
    // The episodes go out as a JSON array and come back as one string joined by ";", with none at
    // the end. The merit records further down do end with one: "401;402;".
    EXPECT_EQ(call("GET", "/auth/studentcurricula/201", token).json["data"]["studentcurricula"]["done_ep"],
              "12_1;12_3");
    // Tells an unknown course apart from one without completed episodes, which must not be a 404.
    EXPECT_EQ(call("GET", "/auth/studentcurricula/999", token).status, 404);

    // Elective courses: choose one, then withdraw it by the id of the choice.
    EXPECT_EQ(call("POST", "/auth/electivecourse", token, Body::Json, json({{"course", {"31"}}}))
                  .json.value("code", 0),
              200);
    Json chosen = call("GET", "/auth/electivecourse", token).json["data"]["has_curricula"];
    // The course number is sent as the string "31" and comes back as the number 31 under
    // "curricula". The entry's own "id" is a different field, and that is the one the withdrawal
    // needs.
    const auto choice =
        std::find_if(chosen.begin(), chosen.end(), [](const Json& c) { return c["curricula"] == 31; });
    // The iterator is dereferenced next, so a choice that was not found has to end the test here.
    ASSERT_NE(choice, chosen.end());
    EXPECT_EQ(call("DELETE", "/auth/electivecourse/" + QString::number((*choice)["id"].get<int>()), token,
                   Body::Form)
                  .json.value("code", 0),
              200);
    // Reassigning the list invalidates the iterator found above, so the choice must not be used
    // after this line.
    chosen = call("GET", "/auth/electivecourse", token).json["data"]["has_curricula"];
    EXPECT_TRUE(
        std::none_of(chosen.begin(), chosen.end(), [](const Json& c) { return c["curricula"] == 31; }));
    EXPECT_EQ(call("POST", "/auth/electivecourse", token, Body::Json, json({{"course", {"31", "33", "34"}}}))
                  .json.value("code", 0),
              422);  // four with the one already chosen

    // Merit record: today's record, then a change to it through the edit path.
    EXPECT_EQ(
        call("POST", "/auth/merit/", token, Body::Json, json({{"check_item", {"401", "402"}}, {"merit", 4}}))
            .json.value("code", 0),
        200);
    const Json table = call("GET", "/auth/merit_ration/4", token).json["data"]["meritGrades"];
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    // With start position 0, rfind can match only at the very beginning, so this tests whether
    // created_at starts with today's date. A time of day may follow it.
    const auto day = std::find_if(table.begin(), table.end(), [&](const Json& g) {
        return g["created_at"].get<std::string>().rfind(today, 0) == 0;
    });
    ASSERT_NE(day, table.end());
    EXPECT_EQ((*day)["yes"], "401;402;");
    // The request names just the items and the book, so the grade is worked out by the service.
    EXPECT_EQ((*day)["grade"], 20);
    // The book's own page must name the same record as its latest one, so both views have to agree
    // on the id.
    EXPECT_EQ(call("GET", "/auth/merit/4", token).json["data"]["last_merit_grade"]["id"], (*day)["id"]);
    // The id goes into the path of the next write: "/auth/merit/" with nothing behind it records
    // the day, and with a record's id it corrects that record.
    const QString dayId = QString::number((*day)["id"].get<int>());
    EXPECT_EQ(
        call("POST", "/auth/merit/" + dayId, token, Body::Json, json({{"check_item", {"410"}}, {"merit", 4}}))
            .json.value("code", 0),
        200);
    // Only "410;" is left of the earlier "401;402;": a correction replaces the whole list and does
    // not add to it.
    EXPECT_EQ(call("GET", "/auth/merit/" + dayId + "/edit", token).json["data"]["meritGrade"]["yes"], "410;");
    // A correction that names another book, or none, is refused.
    for (const Json& merit : {Json(5), Json()})
        EXPECT_EQ(call("POST", "/auth/merit/" + dayId, token, Body::Json, json({{"check_item", {"410"}}, {"merit", merit}}))
                      .json.value("code", 0),
                  422);
    // The book is the same as in the accepted record, so the refusal is due to the item: numbers
    // are checked and not simply stored.
    EXPECT_EQ(call("POST", "/auth/merit/", token, Body::Json, json({{"check_item", {"999"}}, {"merit", 4}}))
                  .json.value("code", 0),
              422);

    // Own items of a book.
    const Answer added =
        call("POST", "/auth/merit_item", token, Body::Json, json({{"merit", 6}, {"item", "早睡早起"}}));
    ASSERT_EQ(added.json.value("code", 0), 200);
    // The id is given by the service, and the steps below need it to find, mark and delete the
    // item.
    const int itemId = added.json["data"]["id"];
    Json own = call("GET", "/auth/merit/6", token).json["data"]["custom_merit_items"];
    EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const Json& i) { return i["id"] == itemId; }));
    // An item of one's own is marked under custom_done_ep, with its id as a string. No book is
    // sent along, so the item's id has to be enough for the service to accept the mark.
    EXPECT_EQ(
        call("POST", "/auth/merit/", token, Body::Json, json({{"custom_done_ep", {std::to_string(itemId)}}}))
            .json.value("code", 0),
        200);
    // The item has just been marked as done, so this also shows that an item in use can be
    // deleted.
    EXPECT_EQ(call("DELETE", "/auth/merit_item/" + QString::number(itemId), token, Body::Form).status, 200);
    own = call("GET", "/auth/merit/6", token).json["data"]["custom_merit_items"];
    EXPECT_TRUE(std::none_of(own.begin(), own.end(), [&](const Json& i) { return i["id"] == itemId; }));

    // A study report goes to review.
    EXPECT_EQ(call("POST", "/auth/report/203", token, Body::Json,
                   json({{"content", "<p>新的报告</p>"}, {"id", 203}}))
                  .json.value("code", 0),
              200);
    const Json report = call("GET", "/auth/report/203", token).json["data"]["studentcurricula"];
    // The report comes back with its markup as it was written, neither stripped nor escaped.
    EXPECT_EQ(report["content"], "<p>新的报告</p>");
    EXPECT_EQ(report["done"], 1);
}

TEST_F(SampleServiceTest, AccountWrites) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    // The names are encoded here because call() sends a form body unchanged. The blank in the name
    // goes out as "%20" and the one in the job as "+", so the service has to decode both
    // spellings.
    const QByteArray profile = "name=" + QUrl::toPercentEncoding("陈 思远") +
                               "&gender=" + QUrl::toPercentEncoding("男") +
                               "&job=a+b%2Bc&phone=1&address=x&dharma_name=y&birthday=1990-05-18&language=z"
                               "&nationality=n&email=new%40example.com&skill=s&volunteer=";
    EXPECT_EQ(call("POST", "/auth/user", token, Body::Form, profile).json.value("code", 0), 200);
    const Json user = call("GET", "/auth/user", token).json["user"];
    EXPECT_EQ(user["name"], "陈 思远");
    EXPECT_EQ(user["email"], "new@example.com");
    // The job sits one level deeper, under "data", while name and email belong to the user object
    // itself.
    EXPECT_EQ(user["data"]["job"], "a b+c");  // "+" is a blank in a form, "%2B" a plus

    // The address belongs to another account, so the whole change is refused. The reason is filed
    // under the name of the field, as a list of messages.
    const Answer taken = call("POST", "/auth/user", token, Body::Form, "name=x&email=guest%40example.com");
    EXPECT_EQ(taken.json.value("code", 0), 422);
    EXPECT_TRUE(taken.json["errors"]["email"].is_array());

    // The two entries differ in their last letter only. This comes before the accepted change, so
    // the service has to compare them, not just look for their presence.
    EXPECT_EQ(call("POST", "/auth/changepassword", token, Body::Form, "password=abcdef&check_password=abcdeg")
                  .json.value("code", 0),
              422);
    EXPECT_EQ(call("POST", "/auth/changepassword", token, Body::Form, "password=abcdef&check_password=abcdef")
                  .json.value("code", 0),
              200);
    // Signs in afresh, since a token that still works would say nothing about the stored password.
    EXPECT_FALSE(signIn(sample_service::kStudent.account, "abcdef").isEmpty());

    // Sent without a token, as there is no account yet. Fields without a value are sent empty and
    // must not stop the registration.
    const Answer registered =
        call("POST", "/auth/register", {}, Body::Form,
             "name=%E6%96%B0%E5%90%8C%E5%AD%A6&gender=&job=&phone=&address=&dharma_name="
             "&birthday=&language=&nationality=&email=fresh%40example.com&skill="
             "&password=123456&check_password=123456&volunteer=");
    ASSERT_EQ(registered.json.value("code", 0), 200) << registered.raw.constData();
    // The service assigns the account number, so the test has to take it from the reply before it
    // can sign in.
    const std::string number = registered.json["user"]["account"];
    EXPECT_FALSE(signIn(number.c_str(), "123456").isEmpty());
    // The passwords agree, so the repeated address is the one thing to object to, and exactly one
    // message is expected for it.
    EXPECT_EQ(call("POST", "/auth/register", {}, Body::Form,
                   "name=x&email=fresh%40example.com&password=123456&check_password=123456")
                  .json["errors"]["email"]
                  .size(),
              1u);
    EXPECT_EQ(call("POST", "/auth/forgetpassword", {}, Body::Form, "email=fresh%40example.com")
                  .json.value("code", 0),
              200);
    // The student number serves as well as the address.
    EXPECT_EQ(call("POST", "/auth/forgetpassword", {}, Body::Form, ("email=" + number).c_str())
                  .json.value("code", 0),
              200);
    EXPECT_NE(call("POST", "/auth/forgetpassword", {}, Body::Form, "email=nobody%40example.com")
                  .json.value("code", 0),
              200);
}

// The blogs answer as a real blog's REST interface does: paging headers, a refusal past the last
// page, posts without a featured picture, titles with character references, and picture addresses
// with raw Chinese file names.
TEST_F(SampleServiceTest, BlogPagingAndMedia) {
    const QString fine = service->roots().fineBlog;
    const Answer first = call("GET", fine + "/posts?per_page=10&page=1&orderby=date");
    // Thirteen posts at ten to a page give ten on the first page, three on the second and a page
    // count of two, which the headers must repeat.
    ASSERT_EQ(first.json.size(), 10u);
    EXPECT_EQ(first.header("X-WP-Total"), "13");
    EXPECT_EQ(first.header("X-WP-TotalPages"), "2");
    EXPECT_TRUE(first.header("Link").contains("page=2>; rel=\"next\"")) << first.header("Link").constData();
    const Answer second = call("GET", fine + "/posts?per_page=10&page=2&orderby=date");
    ASSERT_EQ(second.json.size(), 3u);
    // Compares the last post of page one with the first of page two. JSON strings are compared
    // character by character, which orders times correctly as long as they are written at a fixed
    // width with the year first.
    EXPECT_LT(second.json[0]["modified_gmt"], first.json[9]["modified_gmt"]);  // newest first, no overlap
    // The last page links back but not on, so a reader that follows "next" stops here without
    // running into the refusal.
    EXPECT_TRUE(second.header("Link").contains("rel=\"prev\""));
    EXPECT_FALSE(second.header("Link").contains("rel=\"next\""));

    // The second blog fills exactly two pages: the third is refused.
    const QString culture = service->roots().cultureBlog;
    // A full last page is the edge case: ten posts look as if more could follow, and only the page
    // count or the refusal tells otherwise.
    EXPECT_EQ(call("GET", culture + "/posts?per_page=10&page=2&orderby=date").json.size(), 10u);
    const Answer beyond = call("GET", culture + "/posts?per_page=10&page=3&orderby=date");
    EXPECT_EQ(beyond.status, 400);
    // Errors of the blogs carry a text in "code", where the college's replies carry a number, so
    // the two cannot be read by the same check.
    EXPECT_EQ(beyond.json["code"], "rest_post_invalid_page_number");

    std::set<std::string> titles;
    int withoutPicture = 0;
    // Both pages are gathered first, so the checks below do not depend on which page a post is on.
    for (const Answer* page : {&first, &second}) {
        for (const Json& post : page->json) {
            titles.insert(post["title"]["rendered"].get<std::string>());
            if (post["featured_media"] == 0) ++withoutPicture;
        }
    }
    // Rendered titles are HTML, so the references have to arrive undecoded; turning "&amp;" into
    // "&" is left to the reader.
    EXPECT_TRUE(titles.count("读经的三个次第 &amp; 要领"));
    EXPECT_TRUE(titles.count("念佛与生活 &#8211; 讲座摘录"));
    EXPECT_GE(withoutPicture, 2);
    // Posts without a picture carry 0 in featured_media. Asking for that medium has to give an
    // error body and not somebody else's picture.
    EXPECT_EQ(call("GET", fine + "/media/0").json["code"], "rest_post_invalid_id");
    EXPECT_EQ(call("GET", fine + "/media/403").json["guid"]["rendered"], "");  // the placeholder picture case

    const std::string picture = call("GET", fine + "/media/401").json["guid"]["rendered"];
    EXPECT_TRUE(QString::fromStdString(picture).endsWith("/冬日-300x300.png")) << picture;
    // QUrl accepts the raw Chinese name and percent-encodes it for sending, so the service has to
    // decode the path before it can find the picture.
    const Answer image = call("GET", QString::fromStdString(picture));
    EXPECT_EQ(image.contentType, "image/png");
    EXPECT_FALSE(QImage::fromData(image.raw).isNull());
    // Cuts the 14 characters of the REST path off the end to get the blog's own address, under
    // which the uploads lie.
    const Answer placeholder =
        call("GET", service->roots().fineBlog.chopped(QString("/wp-json/wp/v2").size()) +
                        "/wp-content/uploads/2021/03/561_b-106x150.jpg");
    // The picture served must have the size that its file name announces.
    EXPECT_EQ(QImage::fromData(placeholder.raw).size(), QSize(106, 150));
    EXPECT_EQ(call("GET", QString::fromStdString(first.json[0]["link"])).status, 200);
}

TEST_F(SampleServiceTest, CatalogueSearchAndScopes) {
    const QString root = service->roots().catalogue;
    const Json hits = call("GET", root + "v2/newcategorysearch/" + QUrl::toPercentEncoding("弟子") +
                                      "?scope=tarvo&per_page=1000")
                          .json["sutables"]["data"];
    // The search word is only part of the title, so the match is by substring.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["titlealt"], "弟子规与家庭和乐");
    // A series outside the first hall's scope is found only in the second.
    EXPECT_TRUE(
        call("GET", root + "v2/newcategory/211?scope=tarvo&per_page=1000").json["sutables"]["data"].empty());
    EXPECT_FALSE(
        call("GET", root + "v2/newcategory/211?scope=all&per_page=1000").json["sutables"]["data"].empty());
    // The word contains "/", "?" and "#", which unencoded would split the path, start the query or
    // cut off the rest. A search that finds nothing is an empty list and not an error.
    EXPECT_EQ(call("GET", root + "v2/newcategorysearch/" + QUrl::toPercentEncoding("无此讲座/?#") +
                              "?scope=all&per_page=1000")
                  .json["sutables"]["data"]
                  .size(),
              0u);
    // The form with a voice, 41_0, is the one that another test reads successfully.
    EXPECT_EQ(call("GET", root + "v2/medias/02/41/1").status, 404);  // this series has a voice
    // The series is right this time, but the last part names no entry of it; 60022 is one that
    // exists.
    EXPECT_EQ(call("GET", root + "v2/medias/02/41_0/1/1").status, 404);
}

TEST_F(SampleServiceTest, ScoreReportIsAPdfWithBookmarks) {
    const QString token = signIn(sample_service::kStudent.account, sample_service::kStudent.password);
    // The addresses are taken from the reply and then opened, so this also tests that the links
    // the service hands out lead to its own PDFs.
    const Json exportLinks = call("GET", "/auth/queryhistory?level=2", token).json["data"]["export"];
    for (const char* key : {"export_year_pdf_link", "export_all_pdf_link"}) {
        const Answer pdf = call("GET", QString::fromStdString(exportLinks[key]), token);
        ASSERT_EQ(pdf.status, 200) << key;
        EXPECT_EQ(pdf.contentType, "application/pdf");
        // The document reads from this device and does not copy it, so the buffer is declared
        // first and is therefore destroyed last.
        QBuffer buffer;
        buffer.setData(pdf.raw);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // The whole file is already in memory, so the status can be checked right after loading,
        // with no event loop in between.
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready) << key;
        EXPECT_GE(document.pageCount(), 2);
        QPdfBookmarkModel bookmarks;
        bookmarks.setDocument(&document);
        // The rows read below need to exist, so too few bookmarks end the test here.
        ASSERT_GE(bookmarks.rowCount(), 2) << key;
        EXPECT_EQ(bookmarks.index(0, 0).data(int(QPdfBookmarkModel::Role::Title)).toString(),
                  QString::fromStdString(std::string(key) == "export_year_pdf_link" ? "2026 年度成绩单"
                                                                                    : "历年成绩单"));
        // On the top level, row 0 is the report's title and row 1 is a level, with its courses as
        // child rows.
        const QModelIndex level = bookmarks.index(1, 0);
        EXPECT_GT(bookmarks.rowCount(level), 0) << "courses under the level";
        // Pages count from zero, so 1 is the second page: the first course stands after the title
        // page.
        EXPECT_EQ(bookmarks.index(0, 0, level).data(int(QPdfBookmarkModel::Role::Page)).toInt(), 1);
    }
}

TEST_F(SampleServiceTest, MediaPlaysOverHttpsOnTheSamePort) {
    if (!mediaReady_) GTEST_SKIP() << "ffmpeg is not available";
    const QString address = service->roots().media + "/line2/video1.mp4";
    EXPECT_TRUE(address.startsWith("https://127.0.0.1:"));
    // The last argument makes the call accept the test CA; without it the TLS handshake would fail
    // and the status would be 0. No token is sent, so media are open to all.
    const Answer whole = call("GET", address, {}, Body::None, {}, true);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.contentType, "video/mp4");
    // An MP4 file begins with a four-byte box length followed by the box type, so "ftyp" is found
    // at offset 4.
    EXPECT_EQ(whole.raw.mid(4, 4), "ftyp");

    // Built by hand because call() offers no way to add a Range header.
    QNetworkRequest ranged{QUrl(service->roots().media + "/catalogue/audio3.mp3")};
    ranged.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    ranged.setSslConfiguration(ca().trustingConfiguration());
    ranged.setRawHeader("Range", "bytes=10-19");
    QNetworkReply* reply = manager.get(ranged);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
    // Both ends of a byte range are included, so 10 to 19 is ten bytes and not nine.
    EXPECT_EQ(reply->readAll().size(), 10);
    // The total length follows the slash. It depends on the generated clip, so it is left out of
    // the comparison.
    EXPECT_TRUE(reply->rawHeader("Content-Range").startsWith("bytes 10-19/"));
    delete reply;

    // A 404 and not 0 shows that the secure connection worked and that the server itself gave the
    // refusal.
    EXPECT_EQ(call("GET", service->roots().media + "/line1/missing.mp3", {}, Body::None, {}, true).status,
              404);
}

TEST_F(SampleServiceTest, RetrievalSiteShowsItsSearchBoxAndEscapesTheWords) {
    const QString site = service->roots().webSite + "/retrievalSite";
    const Answer empty = call("GET", site);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.contentType, "text/html; charset=utf-8");
    EXPECT_TRUE(QString::fromUtf8(empty.raw).contains("<h1>图文检索</h1>"));
    // Opened without a query, the page must show no "nothing found" message, since nothing has
    // been searched for yet.
    EXPECT_FALSE(QString::fromUtf8(empty.raw).contains("没有找到"));

    // Decoded, the query is "<b>心</b> 经", with "+" read as a blank. The page has to show these
    // words with the angle brackets escaped.
    const Answer searched = call("GET", site + "?q=%3Cb%3E%E5%BF%83%3C%2Fb%3E+%E7%BB%8F");
    const QString page = QString::fromUtf8(searched.raw);
    EXPECT_TRUE(page.contains("没有找到与“&lt;b&gt;心&lt;/b&gt; 经”相关的图文")) << page.toStdString();
    EXPECT_FALSE(page.contains("<b>心")) << "the words are never markup";
}

}  // namespace
