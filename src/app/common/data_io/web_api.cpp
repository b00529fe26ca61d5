/*
 * Each request method builds a request with makeRequest, adds the bearer token through addToken
 * where it takes one, and ends in one of three helpers that send it. exchangeForResult turns the
 * reply into a Result and lets errors through, catching runs that same exchange inside guarded,
 * and exchangeForBody hands back the bare body or nothing. The helper chosen therefore decides how
 * a failure reaches the caller. The objects share one Instance through self_, and its base URL
 * serves both to resolve paths and to decide where a token may go.
 */
#include "common/data_io/web_api.h"

#include "common/data_io/service_errors.h"
#include "common/data_io/service_limits.h"
#include "platform/settings/settings.h"

namespace http = platform::http;
using Json = nlohmann::ordered_json;

struct WebApi::Instance {
    QString baseUrl;
    std::unique_ptr<http::HttpClient> client;
};

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr const char* kJsonType = "application/json";

// Returned by reference, so that _getInstance can fill the slot and _resetForTests can empty it.
std::shared_ptr<WebApi::Instance>& current() {
    static std::shared_ptr<WebApi::Instance> instance;
    return instance;
}

http::Request makeRequest(http::Method method, QString path, std::optional<const char*> contentType) {
    http::Request request;
    request.method = method;
    request.path = std::move(path);
    if (contentType) request.contentType = QByteArray(*contentType);
    return request;
}

// The path may itself be a whole address, so the destination is resolved first and checked as it
// will be requested. When the check fails the request still goes out, only without the
// Authorization header. The path must be set before this call.
void addToken(http::Request& request, const WebApi::Instance& api, const QString& token) {
    const QUrl address = http::resolveAddress(api.baseUrl, request.path);
    if (mayCarryToken(address, api.baseUrl))
        request.addHeader("Authorization", QByteArray("Bearer ") + token.toUtf8());
}

QUrl addressOf(const WebApi::Instance& api, const http::Request& request) {
    return http::resolveAddress(api.baseUrl, request.path);
}

// The status is judged before the shape: a refused reply yields a failed Result with its own
// status code whatever its body holds, and only an OK reply whose body is no JSON object throws.
Result toResult(const WebApi::Instance& api, const http::Request& request, http::Response response) {
    if (!isOkStatus(response))
        return Result::failed(FailureKind::refused, response.statusCode,
                              QString::fromUtf8(kServerErrorMessage));
    if (!response.body.is_object())
        throw ReplyShapeError(request.method, addressOf(api, request), response.statusCode);
    return Result::ok(response.statusCode, std::move(response.body));
}

// The operations that let errors through.
QCoro::Task<Result> exchangeForResult(std::shared_ptr<WebApi::Instance> api, http::Request request) {
    // The request is passed without being moved, because toResult still needs its method and path
    // for the error. The by-value api parameter lives in the coroutine frame and keeps the client
    // alive while the send is suspended, even after a reset.
    http::Response response = co_await api->client->send(request);
    co_return toResult(*api, request, std::move(response));
}

// Unlike toResult this does not check the shape, so a caller may receive an array or a JSON null
// as the body.
QCoro::Task<std::optional<Json>> exchangeForBody(std::shared_ptr<WebApi::Instance> api,
                                                 http::Request request) {
    http::Response response = co_await api->client->send(request);
    if (!isOkStatus(response)) co_return std::nullopt;
    co_return std::move(response.body);
}

// The catching operations: nothing escapes.
QCoro::Task<Result> catching(std::shared_ptr<WebApi::Instance> api, http::Request request) {
    return guarded(exchangeForResult(std::move(api), std::move(request)));
}

}  // namespace

// The text outranks the code: 201 with "OK" passes, 200 with an empty text passes, but 200 with
// "Created" or 204 with "No Content" does not. The comparison is case-sensitive.
bool isOkStatus(const http::Response& response) {
    return response.statusText == QLatin1String("OK") ||
           (response.statusCode == 200 && response.statusText.isEmpty());
}

// Compares origins only, so the path of an address plays no part. The base URL in use is tried
// first, then the three configured sites.
bool mayCarryToken(const QUrl& address, const QString& serviceBaseUrl) {
    if (!address.isValid()) return false;
    const QString origin = http::originOf(address);
    if (origin == http::originOf(QUrl(serviceBaseUrl))) return true;
    const platform::Settings& settings = platform::settings();
    for (const QString& site :
         {settings.serviceBaseUrl, settings.meritRuleUrl, settings.meritExplanationUrl}) {
        // An unset site is skipped, so that an empty setting never takes part in the comparison.
        if (!site.isEmpty() && origin == http::originOf(QUrl(site))) return true;
    }
    return false;
}

WebApi::WebApi(const QString& baseUrl) : self_(_getInstance(baseUrl)) {}

std::shared_ptr<WebApi::Instance> WebApi::_getInstance(const QString& baseUrl) {
    auto& instance = current();
    if (!instance) instance = _internal(baseUrl);
    return instance;
}

// The base URL is stored beside the client as well, since addToken and addressOf resolve paths
// without asking the client.
std::shared_ptr<WebApi::Instance> WebApi::_internal(const QString& baseUrl) {
    http::Options options;
    options.baseUrl = baseUrl;
    options.connectTimeout = service_limits::kServiceConnect;
    options.receiveTimeout = service_limits::kServiceReceive;
    auto instance = std::make_shared<Instance>();
    instance->baseUrl = baseUrl;
    instance->client = http::makeClient(std::move(options));
    return instance;
}

// WebApi objects that already exist keep their old Instance through self_; only those constructed
// afterwards get the new one.
void WebApi::_resetForTests() {
    current().reset();
}

QString WebApi::baseUrl() const {
    return self_->baseUrl;
}

QCoro::Task<Result> WebApi::getDataFromWebApiWithToken(QString path, QString token) const {
    auto request = makeRequest(http::Method::Get, std::move(path), kFormType);
    addToken(request, *self_, token);
    return catching(self_, std::move(request));
}

QCoro::Task<Result> WebApi::getDataFromWebApiWithNoToken() const {
    return catching(self_, makeRequest(http::Method::Get, QStringLiteral("/auth/calendar"), std::nullopt));
}

QCoro::Task<std::optional<Json>> WebApi::getDataFromWebApi() const {
    return exchangeForBody(self_,
                           makeRequest(http::Method::Get, QStringLiteral("/auth/guide"), std::nullopt));
}

QCoro::Task<Result> WebApi::postJsonDataFromWebApiWithToken(QString path, std::optional<Json> body,
                                                            QString token) const {
    auto request = makeRequest(http::Method::Post, std::move(path), kJsonType);
    // An absent body and a JSON null differ: the first leaves the request body unset, the second
    // sends the text "null".
    if (body) request.body = QByteArray::fromStdString(body->dump());
    addToken(request, *self_, token);
    return exchangeForResult(self_, std::move(request));
}

QCoro::Task<Result> WebApi::postDataFromWebApiWithToken(QString path, Json body, QString token) const {
    auto request = makeRequest(http::Method::Post, std::move(path), kFormType);
    request.body = http::encodeForm(body);
    addToken(request, *self_, token);
    return exchangeForResult(self_, std::move(request));
}

QCoro::Task<Result> WebApi::postDataNoToken(QString path, Json body) const {
    auto request = makeRequest(http::Method::Post, std::move(path), kFormType);
    request.body = http::encodeForm(body);
    return catching(self_, std::move(request));
}

// A refused login comes back as nullopt without its status code, while a failure of the request
// itself reaches the caller as an exception.
QCoro::Task<std::optional<Json>> WebApi::postDataFromWebApi(Json body) const {
    auto request = makeRequest(http::Method::Post, QStringLiteral("/auth/login"), kFormType);
    request.body = http::encodeForm(body);
    return exchangeForBody(self_, std::move(request));
}

QCoro::Task<Result> WebApi::postFromWebApiWithToken(QString path, QString token) const {
    auto request = makeRequest(http::Method::Post, std::move(path), kFormType);
    addToken(request, *self_, token);
    return catching(self_, std::move(request));
}

QCoro::Task<Result> WebApi::deleteFromWebApiWithToken(QString path, QString token) const {
    auto request = makeRequest(http::Method::Delete, std::move(path), kFormType);
    addToken(request, *self_, token);
    return catching(self_, std::move(request));
}

// Differs from its catching sibling only when something throws, such as an OK reply that is no
// object; a refused status gives the same failed Result in both.
QCoro::Task<Result> WebApi::deleteDataFromWebApiWithToken(QString path, QString token) const {
    auto request = makeRequest(http::Method::Delete, std::move(path), kFormType);
    addToken(request, *self_, token);
    return exchangeForResult(self_, std::move(request));
}
