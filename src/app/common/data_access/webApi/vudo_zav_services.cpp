/*
 * Turns service operations into HTTP calls. A public operation builds its path and query, takes a
 * `WebApi` on the configured base URL from `api()` and returns the task of that call, in many
 * cases wrapped in `guarded` so that thrown errors become a failed `Result`. Sign-in and the
 * register guide run through coroutines of their own because they read the reply body themselves.
 * The catalogue and blog sites go round `WebApi` through `getElsewhere`, with their own roots and
 * timeouts. Nothing is remembered between calls here, so the token is passed in wherever one is
 * needed.
 */
#include "common/data_access/webApi/vudo_zav_services.h"

#include "common/data_io/service_errors.h"
#include "common/data_io/service_limits.h"
#include "common/data_io/web_api.h"
#include "platform/settings/settings.h"

namespace http = platform::http;
using Json = nlohmann::ordered_json;

namespace {

// Asks for the base URL again at each operation instead of holding one, so no operation depends on
// a `WebApi` made earlier.
WebApi api() {
    return WebApi(VudoZavServices::baseUrl());
}

// Plain decimal digits without group separators, whatever the locale: 1000 gives "1000". The
// result holds digits and at most a leading minus, so callers put it into paths and queries
// without encoding.
QString number(int value) {
    return QString::number(value);
}

// The catalogue and blog sites: a client of its own per call; the body, whatever its kind,
// under "data".
QCoro::Task<Result> getElsewhere(QString root, QString path, std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds receiveTimeout) {
    // Both live outside the `try` so that the two handlers can meet in one place after it. The
    // exception pointer keeps the exception alive once its handler is left.
    std::exception_ptr error;
    Json refusal;
    try {
        http::Options options;
        options.baseUrl = root;
        options.connectTimeout = connectTimeout;
        options.receiveTimeout = receiveTimeout;
        std::unique_ptr<http::HttpClient> client = http::makeClient(std::move(options));
        http::Request request;
        request.method = http::Method::Get;
        request.path = path;
        // `client` is a local of the coroutine and so outlives the suspension here. The strings
        // are taken by value for the same reason: the caller's may be gone before the reply comes.
        http::Response response = co_await client->send(std::move(request));
        if (!isOkStatus(response))
            co_return Result::failed(FailureKind::refused, response.statusCode,
                                     QString::fromUtf8(kServerErrorMessage));
        // The body's shape is not checked. A list of posts `[a, b]` becomes `{"data": [a, b]}`, so
        // callers get an object even where the site answers with an array.
        co_return Result::ok(response.statusCode, Json{{"data", std::move(response.body)}});
    } catch (const http::HttpError& e) {
        error = std::current_exception();
        // Only this exception type carries a reply body. After any other exception `refusal` stays
        // null and the "code" step below is skipped.
        refusal = e.replyBody();
    } catch (...) {
        error = std::current_exception();
    }
    // Prints the error and sets code 500 whatever the HTTP status was: a thrown status error of
    // 400 comes out as `refused` with 500. The site's own text code is therefore what tells one
    // such refusal from another.
    Result failed = caughtFailure(error);
    // A blog names why it refused (a page past the last one, say); the pages may tell such
    // refusals from failures.
    if (refusal.is_object() && refusal.contains("code") && refusal["code"].is_string())
        failed.error["code"] = refusal["code"];
    co_return failed;
}

}  // namespace

// The check runs on the raw text and refuses only whole values, so "a.b" or "..." pass and go on
// to be encoded. An empty value would leave the path ending at its slash.
QString pathSegment(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String("..")) throw BadPathSegment();
    return http::encodeComponent(text);
}

QString VudoZavServices::baseUrl() {
    return platform::settings().serviceBaseUrl;
}

// Account, notices and updates.

namespace {
// The members of the sign-in reply that replace those of its "user".
const std::vector<std::string> kCopiedToUser = {"access_token", "expires_in", "code", "message"};

// Accepts any JSON number equal to 200, so 200 and 200.0 pass while the string "200" does not. The
// type test comes first because `get<double>` throws on a string.
bool isCode200(const Json& value) {
    return value.is_number() && value.get<double>() == 200;
}

// The braces fill `SignIn` in member order: user, failure, status. Reordering the struct's members
// would break this.
SignIn noUser(FailureKind kind, int status = 0) {
    return {std::nullopt, kind, status};
}

// A free coroutine that takes everything by value, so the `WebApi` and both strings stay in its
// frame after `login` has returned. The steps run from the outside in: body, its "code", its
// "user", then the token.
QCoro::Task<SignIn> signIn(WebApi webApi, QString account, QString password) {
    // A failed sign-in is told by the missing user and its kind; the password stays out of the
    // console, so nothing is printed.
    try {
        Json form = Json::object();
        form["account"] = account.toStdString();
        form["password"] = password.toStdString();
        const std::optional<Json> body = co_await webApi.postDataFromWebApi(std::move(form));
        // A missing body counts as a refusal; no status code comes with it, so the status stays 0.
        if (!body) co_return noUser(FailureKind::refused);
        if (!body->is_object()) co_return noUser(FailureKind::notAnObject);
        const auto code = body->find("code");
        // Not reported as a failure: the result holds a copy of the placeholder user and no
        // failure kind. A missing "code" or a textual "200" ends here too, so callers must not
        // take a present user as proof of a sign-in.
        if (code == body->end() || !isCode200(*code)) co_return SignIn{*UserInfo::getInstance()};
        const auto found = body->find("user");
        if (found == body->end() || !found->is_object()) co_return noUser(FailureKind::unreadable);
        Json user = *found;
        // Members absent from the reply are written as null, so a value of the same name inside
        // "user" does not survive. With `{"code": 200, "access_token": "t", "user": {"id": 7,
        // "code": 1}}` the user ends with id 7, token "t", code 200 and null for "expires_in" and
        // "message".
        for (const std::string& key : kCopiedToUser) user[key] = body->contains(key) ? body->at(key) : Json();
        UserInfo signedIn = UserInfo::fromJson(user);
        // Without a token nothing after the sign-in could be asked: that is no sign-in either.
        if (!signedIn.accessToken || signedIn.accessToken->empty()) co_return noUser(FailureKind::unreadable);
        co_return SignIn{std::move(signedIn)};
    } catch (const http::HttpError& e) {
        // The status code is passed on for refused statuses only; other HTTP errors leave it at 0.
        co_return noUser(failureKindOf(std::current_exception()),
                         e.kind() == http::HttpError::Kind::Status ? e.statusCode() : 0);
    } catch (const models::JsonTypeError&) {
        // Needs its own handler ahead of the general one: `failureKindOf` would call this
        // `noReply`, although a reply came and only its fields had the wrong types.
        co_return noUser(FailureKind::unreadable);
    } catch (...) {
        co_return noUser(failureKindOf(std::current_exception()));
    }
}
}  // namespace

QCoro::Task<SignIn> VudoZavServices::login(QString account, QString password) {
    return signIn(api(), std::move(account), std::move(password));
}

// Posts without a body. The JSON post lets its errors through, so here and in the operations below
// it is wrapped in `guarded`; a new operation built on it needs the same.
QCoro::Task<Result> VudoZavServices::refresh(QString token) {
    return guarded(
        api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/refresh"), std::nullopt, token));
}

QCoro::Task<Result> VudoZavServices::logout(QString token) {
    return api().postFromWebApiWithToken(QStringLiteral("/auth/logout"), token);
}

QCoro::Task<Result> VudoZavServices::userinfo(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/user"), token);
}

QCoro::Task<Result> VudoZavServices::createAccount(Json body) {
    return api().postDataNoToken(QStringLiteral("/auth/register"), std::move(body));
}

QCoro::Task<Result> VudoZavServices::forgetPass(Json body) {
    return api().postDataNoToken(QStringLiteral("/auth/forgetpassword"), std::move(body));
}

// Not wrapped in `guarded`: an exception from the post surfaces where the caller awaits the task.
QCoro::Task<Result> VudoZavServices::modifypw(QString token, Json body) {
    return api().postDataFromWebApiWithToken(QStringLiteral("/auth/changepassword"), std::move(body), token);
}

// Takes the body before the token, the reverse of `modifypw`, and is likewise unguarded.
QCoro::Task<Result> VudoZavServices::modifyInfo(Json body, QString token) {
    return api().postDataFromWebApiWithToken(QStringLiteral("/auth/user"), std::move(body), token);
}

namespace {
QCoro::Task<std::optional<QString>> readRegisterGuide(WebApi webApi) {
    const QString failed = QString::fromUtf8(kRegisterGuideFailed);
    // A failed request reaches the caller, and so does a reply without a body (its status text is
    // not "OK"): there is no guide to show, not even the failure text.
    std::optional<Json> body = co_await webApi.getDataFromWebApi();
    if (!body) throw std::runtime_error(kServerErrorMessage);
    // Has to precede the lookups by key, which throw on a body such as an array.
    if (!body->is_object()) co_return failed;
    const Json& code = (*body)["code"];
    const Json& message = (*body)["message"];
    if (!code.is_number() || code.get<double>() != 200 || !message.is_string() ||
        message.get<std::string>() != "OK")
        co_return failed;
    const Json& data = (*body)["data"];
    if (!data.is_object()) co_return failed;
    // Absent and null content both mean that there is no guide, which callers can tell from the
    // failure text. Content of another type, a number for instance, gives the failure text
    // instead.
    if (!data.contains("content") || data["content"].is_null()) co_return std::nullopt;
    if (!data["content"].is_string()) co_return failed;
    co_return QString::fromStdString(data["content"].get<std::string>());
}
}  // namespace

QCoro::Task<std::optional<QString>> VudoZavServices::getRegisterGuide() {
    return readRegisterGuide(api());
}

QCoro::Task<Result> VudoZavServices::userEvents(QString token, QString action) {
    // The action is a query value: encoded, it cannot add parameters of its own.
    return api().postFromWebApiWithToken(QStringLiteral("/auth/userevents?eventLable=") + "user_login_count" +
                                             "&eventCategory=" + "userAlive" +
                                             "&eventAction=" + http::encodeComponent(action),
                                         token);
}

// Type 2 and size 10 give "/auth/news?news_type=2&per_page=10".
QCoro::Task<Result> VudoZavServices::newsList(QString token, int type, int size) {
    return api().getDataFromWebApiWithToken(
        QStringLiteral("/auth/news?news_type=") + number(type) + "&per_page=" + number(size), token);
}

QCoro::Task<Result> VudoZavServices::newsView(QString token, int id) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/shownews/") + number(id), token);
}

QCoro::Task<Result> VudoZavServices::versionUpdate(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/appupdate"), token);
}

QCoro::Task<Result> VudoZavServices::someDownList(QString token, int course) {
    return api().getDataFromWebApiWithToken(
        QStringLiteral("/auth/material_download?course=") + number(course), token);
}

// Courses, calendar and elective courses.

QCoro::Task<Result> VudoZavServices::lessonClassroom(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/classroom"), token);
}

// Selects by query, where `lessonClassroomGet` selects by path: 3 gives "/auth/classroom?host=3"
// here and "/auth/classroom/3" there. The two ids are not interchangeable.
QCoro::Task<Result> VudoZavServices::lessonClassroomHost(QString token, int lineId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/classroom?host=") + number(lineId), token);
}

QCoro::Task<Result> VudoZavServices::lessonClassroomGet(QString token, int mediumId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/classroom/") + number(mediumId), token);
}

QCoro::Task<Result> VudoZavServices::getLessonDone(QString token, int unitId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/studentcurricula/") + number(unitId),
                                            token);
}

// Posts to the address that `getLessonDone` reads, so a change to the path must be made in both.
QCoro::Task<Result> VudoZavServices::lessonDone(QString token, int unitId, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(
        QStringLiteral("/auth/studentcurricula/") + number(unitId), std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::lessonDownGet(QString token, int unitId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/jingwendownload/") + number(unitId), token);
}

// Passes neither a path nor a token: the address is settled inside `WebApi`, not here.
QCoro::Task<Result> VudoZavServices::planList() {
    return api().getDataFromWebApiWithNoToken();
}

QCoro::Task<Result> VudoZavServices::getElectivecourse(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/electivecourse"), token);
}

QCoro::Task<Result> VudoZavServices::submitElectivecourse(QString token, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/electivecourse"),
                                                         std::move(body), token));
}

namespace {
// A coroutine of its own, so that an id that cannot be a segment fails like the request would.
QCoro::Task<Result> deleteChosenCourse(WebApi webApi, QString token, QString id) {
    // The id comes from a reply: one segment, whatever it holds.
    const QString path = QStringLiteral("/auth/electivecourse/") + pathSegment(id);
    // Reached only with a valid segment; otherwise `pathSegment` has thrown and no request is
    // sent. An id of "12" gives "/auth/electivecourse/12".
    co_return co_await webApi.deleteDataFromWebApiWithToken(path, token);
}
}  // namespace

// An id of ".." throws inside the inner coroutine, and `guarded` turns that into a failed `Result`
// of kind `noReply` with code 500.
QCoro::Task<Result> VudoZavServices::deleteElectivecourse(QString token, QString id) {
    return guarded(deleteChosenCourse(api(), std::move(token), std::move(id)));
}

// The media catalogue and the blog sites.

QCoro::Task<Result> VudoZavServices::commonGet(QString path) {
    // The root comes from the settings, but the path is used as given, so the caller must have
    // encoded any values in it.
    return getElsewhere(platform::settings().catalogueRoot, std::move(path),
                        service_limits::kCatalogueConnect, service_limits::kCatalogueReceive);
}

QCoro::Task<Result> VudoZavServices::fineBlogList(QString root, int size, int page) {
    // Size 10 and page 2 give "/posts?per_page=10&page=2&orderby=date". When the site refuses a
    // page with a thrown error and a text code, `getElsewhere` keeps that code for the caller.
    return getElsewhere(
        std::move(root),
        QStringLiteral("/posts?per_page=") + number(size) + "&page=" + number(page) + "&orderby=date",
        service_limits::kBlogListConnect, service_limits::kBlogListReceive);
}

QCoro::Task<Result> VudoZavServices::fineBlogImage(QString root, int mediaId) {
    return getElsewhere(std::move(root), QStringLiteral("/media/") + number(mediaId),
                        service_limits::kBlogMediaConnect, service_limits::kBlogMediaReceive);
}

// Merit record, reports and grades.

QCoro::Task<Result> VudoZavServices::recordList(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/merit"), token);
}

QCoro::Task<Result> VudoZavServices::getRecordMeritId(QString token, int bookId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/merit/") + number(bookId), token);
}

// Takes a record id, where `getRecordMeritId` takes a book id under the same prefix: 5 gives
// "/auth/merit/5/edit" here and "/auth/merit/5" there.
QCoro::Task<Result> VudoZavServices::getRecordMeritGrades(QString token, int recordId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/merit/") + number(recordId) + "/edit",
                                            token);
}

QCoro::Task<Result> VudoZavServices::getRecordMeritRation(QString token, int bookId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/merit_ration/") + number(bookId), token);
}

QCoro::Task<Result> VudoZavServices::meritSave(QString token, Json body) {
    return guarded(
        api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/merit/"), std::move(body), token));
}

// The number in the path is a record id, although `getRecordMeritId` reads the same form of
// address with a book id. Only the HTTP method and the caller's id tell the two apart.
QCoro::Task<Result> VudoZavServices::meritModify(QString token, int recordId, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/merit/") + number(recordId),
                                                         std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::meritItemSave(QString token, Json body) {
    return guarded(
        api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/merit_item"), std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::meritItemDelete(QString token, int itemId) {
    return api().deleteFromWebApiWithToken(QStringLiteral("/auth/merit_item/") + number(itemId), token);
}

// The address goes on unchanged, so any values in it must be encoded already.
QCoro::Task<Result> VudoZavServices::getDataUrl(QString token, QString address) {
    return api().getDataFromWebApiWithToken(std::move(address), token);
}

QCoro::Task<Result> VudoZavServices::reportList(QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/report"), token);
}

QCoro::Task<Result> VudoZavServices::reportInfo(QString token, int id) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/report/") + number(id), token);
}

QCoro::Task<Result> VudoZavServices::reportSubmit(QString token, int id, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/report/") + number(id),
                                                         std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::scoreList(int levelId, QString token) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/queryhistory?level=") + number(levelId),
                                            token);
}

// Forum. Board, kind and search texts go into the query as encoded values.

QCoro::Task<Result> VudoZavServices::discussList(QString token, int page, QString board, QString search) {
    // All three parameters are written on every call, including when the search text is empty.
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/discussion?page=") + number(page) +
                                                "&type=" + http::encodeComponent(board) +
                                                "&search=" + http::encodeComponent(search),
                                            token);
}

QCoro::Task<Result> VudoZavServices::discussPersonList(QString token, QString kind) {
    // No paging: one request asks for page 1 with 1000 entries, so this call does not ask for
    // anything beyond the first thousand.
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/discussion_personal?page=") + number(1) +
                                                "&type=" + http::encodeComponent(kind) + "&search=" + "" +
                                                "&per_page=1000",
                                            token);
}

QCoro::Task<Result> VudoZavServices::discussView(QString token, int postId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/discussion/") + number(postId), token);
}

QCoro::Task<Result> VudoZavServices::discussCreate(QString token, Json body) {
    return guarded(
        api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/discussion"), std::move(body), token));
}

// Shares "/auth/discussion/" plus the post id with `discussView` and `discussDelete`; the HTTP
// method decides what happens to the post.
QCoro::Task<Result> VudoZavServices::discussUpdate(QString token, int postId, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/discussion/") + number(postId),
                                                         std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::discussDelete(QString token, int postId) {
    return api().deleteFromWebApiWithToken(QStringLiteral("/auth/discussion/") + number(postId), token);
}

QCoro::Task<Result> VudoZavServices::discussReplyView(QString token, int replyId) {
    return api().getDataFromWebApiWithToken(QStringLiteral("/auth/replies/") + number(replyId), token);
}

QCoro::Task<Result> VudoZavServices::replySubmit(QString token, Json body) {
    return guarded(
        api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/replies"), std::move(body), token));
}

QCoro::Task<Result> VudoZavServices::replyUpdate(QString token, int replyId, Json body) {
    return guarded(api().postJsonDataFromWebApiWithToken(QStringLiteral("/auth/replies/") + number(replyId),
                                                         std::move(body), token));
}

// Expects the reply's own id, not that of the post it belongs to.
QCoro::Task<Result> VudoZavServices::discussReplyDelete(QString token, int replyId) {
    return api().deleteFromWebApiWithToken(QStringLiteral("/auth/replies/") + number(replyId), token);
}
