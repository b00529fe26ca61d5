#pragma once

#include "common/result_models/result.h"
#include "models/users/user_info.h"

#include <QString>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <optional>

// What a sign-in yields: the user, or why there is none.
struct SignIn {
    // The signed-in user; the placeholder when the reply's "code" is not 200; none when the call
    // failed or its reply names no user that could be signed in.
    std::optional<UserInfo> user;
    // Without a user: no reply, a refused status, a body that is not a JSON object, or a body
    // without a usable user or token (`unreadable`).
    std::optional<FailureKind> failure;
    // The refused reply's status code; 0 when none is known.
    int status = 0;
};

// One static operation per endpoint of the college's REST service, plus the media catalogue
// and the blog sites. The access token comes first, except for `scoreList` and `modifyInfo`.
// Every operation that yields a `Result` never throws, except `modifypw` and `modifyInfo`.
class VudoZavServices {
  public:
    using Json = nlohmann::ordered_json;

    // The college service's base URL (its path ends in "/api"), from the settings.
    static QString baseUrl();

    // Account, notices and updates.
    // The signed-in user, the placeholder or no user (never throws, prints nothing).
    static QCoro::Task<SignIn> login(QString account, QString password);
    static QCoro::Task<Result> refresh(QString token);
    static QCoro::Task<Result> logout(QString token);
    static QCoro::Task<Result> userinfo(QString token);
    static QCoro::Task<Result> createAccount(Json body);
    static QCoro::Task<Result> forgetPass(Json body);
    static QCoro::Task<Result> modifypw(QString token, Json body);
    static QCoro::Task<Result> modifyInfo(Json body, QString token);
    // The guide text; nothing when the guide has no content; "请求数据失败了" when the service
    // answers with another code or message. Throws when the request fails or the reply's status
    // text is not "OK".
    static QCoro::Task<std::optional<QString>> getRegisterGuide();
    static QCoro::Task<Result> userEvents(QString token, QString action);
    static QCoro::Task<Result> newsList(QString token, int type, int size);
    static QCoro::Task<Result> newsView(QString token, int id);
    static QCoro::Task<Result> versionUpdate(QString token);
    static QCoro::Task<Result> someDownList(QString token, int course);

    // Courses, calendar and elective courses.
    static QCoro::Task<Result> lessonClassroom(QString token);
    static QCoro::Task<Result> lessonClassroomHost(QString token, int lineId);
    static QCoro::Task<Result> lessonClassroomGet(QString token, int mediumId);
    static QCoro::Task<Result> getLessonDone(QString token, int unitId);
    static QCoro::Task<Result> lessonDone(QString token, int unitId, Json body);
    static QCoro::Task<Result> lessonDownGet(QString token, int unitId);
    static QCoro::Task<Result> planList();
    static QCoro::Task<Result> getElectivecourse(QString token);
    static QCoro::Task<Result> submitElectivecourse(QString token, Json body);
    static QCoro::Task<Result> deleteElectivecourse(QString token, QString id);

    // The media catalogue and the blog sites: no token, a client per call, the whole reply
    // body under `data["data"]`.
    static QCoro::Task<Result> commonGet(QString path);
    static QCoro::Task<Result> fineBlogList(QString root, int size, int page);
    static QCoro::Task<Result> fineBlogImage(QString root, int mediaId);

    // Merit record, reports and grades.
    static QCoro::Task<Result> recordList(QString token);
    static QCoro::Task<Result> getRecordMeritId(QString token, int bookId);
    static QCoro::Task<Result> getRecordMeritGrades(QString token, int recordId);
    static QCoro::Task<Result> getRecordMeritRation(QString token, int bookId);
    static QCoro::Task<Result> meritSave(QString token, Json body);
    static QCoro::Task<Result> meritModify(QString token, int recordId, Json body);
    static QCoro::Task<Result> meritItemSave(QString token, Json body);
    static QCoro::Task<Result> meritItemDelete(QString token, int itemId);
    // A path under the base URL, or a whole address on the college's web site.
    static QCoro::Task<Result> getDataUrl(QString token, QString address);
    static QCoro::Task<Result> reportList(QString token);
    static QCoro::Task<Result> reportInfo(QString token, int id);
    static QCoro::Task<Result> reportSubmit(QString token, int id, Json body);
    static QCoro::Task<Result> scoreList(int levelId, QString token);

    // Forum.
    static QCoro::Task<Result> discussList(QString token, int page, QString board, QString search);
    static QCoro::Task<Result> discussPersonList(QString token, QString kind);
    static QCoro::Task<Result> discussView(QString token, int postId);
    static QCoro::Task<Result> discussCreate(QString token, Json body);
    static QCoro::Task<Result> discussUpdate(QString token, int postId, Json body);
    static QCoro::Task<Result> discussDelete(QString token, int postId);
    static QCoro::Task<Result> discussReplyView(QString token, int replyId);
    static QCoro::Task<Result> replySubmit(QString token, Json body);
    static QCoro::Task<Result> replyUpdate(QString token, int replyId, Json body);
    static QCoro::Task<Result> discussReplyDelete(QString token, int replyId);
};

// The text `getRegisterGuide` yields when the guide cannot be had.
inline constexpr const char* kRegisterGuideFailed = "请求数据失败了";

// A value from a reply or from the user written into a path as one segment. Throws BadPathSegment
// for the values that are no segment of their own: empty, "." and "..".
QString pathSegment(const QString& text);
