#pragma once

#include "common/result_models/result.h"
#include "platform/http/http_client.h"

#include <QString>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// The one access object of the college's REST service. Every `WebApi(baseUrl)` refers to the
// same instance, bound to the base URL of the first use for the life of the process.
//
// Paths are appended to the base URL as text (a whole "http(s):" address is used as it is).
// Operations marked "catching" never throw: a failed request is printed and yields a failed
// `Result` with code 500. The others let every error reach their caller.
class WebApi {
  public:
    using Json = nlohmann::ordered_json;

    explicit WebApi(const QString& baseUrl);

    // GET with token, form content type. Catching.
    QCoro::Task<Result> getDataFromWebApiWithToken(QString path, QString token) const;
    // GET "/auth/calendar" without token or content type. Catching.
    QCoro::Task<Result> getDataFromWebApiWithNoToken() const;
    // GET "/auth/guide" without token or content type: the body when the status text is "OK".
    QCoro::Task<std::optional<Json>> getDataFromWebApi() const;
    // POST the body as JSON (nothing when absent), with token. Throws.
    QCoro::Task<Result> postJsonDataFromWebApiWithToken(QString path, std::optional<Json> body,
                                                        QString token) const;
    // POST the body as a form, with token. Throws.
    QCoro::Task<Result> postDataFromWebApiWithToken(QString path, Json body, QString token) const;
    // POST the body as a form, without token. Catching.
    QCoro::Task<Result> postDataNoToken(QString path, Json body) const;
    // POST the body as a form to "/auth/login": the reply body when the status text is "OK". Throws.
    QCoro::Task<std::optional<Json>> postDataFromWebApi(Json body) const;
    // POST without body, with token, form content type. Catching.
    QCoro::Task<Result> postFromWebApiWithToken(QString path, QString token) const;
    // DELETE with token, form content type. Catching.
    QCoro::Task<Result> deleteFromWebApiWithToken(QString path, QString token) const;
    // The same request as deleteFromWebApiWithToken. Throws.
    QCoro::Task<Result> deleteDataFromWebApiWithToken(QString path, QString token) const;

    QString baseUrl() const;

    // Tests only: forgets the instance, so the next use binds a new base URL and client.
    static void _resetForTests();

    struct Instance;

  private:
    static std::shared_ptr<Instance> _getInstance(const QString& baseUrl);
    static std::shared_ptr<Instance> _internal(const QString& baseUrl);

    std::shared_ptr<Instance> self_;
};

// True when the status line counts as "OK" (HTTP/1.1 servers may leave a 200's text empty).
bool isOkStatus(const platform::http::Response& response);

// Whether a bearer token may go to this address: only the configured college service and web
// site (scheme, host and port of their settings).
bool mayCarryToken(const QUrl& address, const QString& serviceBaseUrl);
