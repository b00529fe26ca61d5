#pragma once

#include "common/result_models/result.h"
#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcServices)

// The message of a reply whose status text is not "OK".
inline constexpr const char* kServerErrorMessage = "服务器返回错误码";

// An "OK" reply whose body is not a JSON object.
class ReplyShapeError : public std::runtime_error {
  public:
    ReplyShapeError(platform::http::Method method, const QUrl& address, int statusCode);
    int statusCode() const { return statusCode_; }

  private:
    int statusCode_;
};

// A value that cannot stand as one segment of a request path: empty, "." or "..", which would
// address another resource (the network stack resolves dot segments, encoded or not).
class BadPathSegment : public std::invalid_argument {
  public:
    BadPathSegment();
};

// The text of a caught exception: what is printed and what goes under "message".
QString exceptionText(std::exception_ptr error);

// The kind of failure a caught exception stands for: a refused status, a reply that is not a JSON
// object, or no reply at all.
FailureKind failureKindOf(std::exception_ptr error);

// Prints one console line for a caught exception.
void printCaught(const QString& text);

// The failed Result of a caught exception, once its line is printed: its kind, code 500 and its
// text.
Result caughtFailure(std::exception_ptr error);

// Awaits an operation that lets its errors through and turns them into a failed Result: an "OK"
// reply whose body is not a JSON object fails as notAnObject with the reply's status and
// "服务器返回错误码", any other error as caughtFailure says.
QCoro::Task<Result> guarded(QCoro::Task<Result> call);
