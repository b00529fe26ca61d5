/*
 * Sorts exceptions from service calls into a text and a failure kind, and builds failed Results
 * from them. `guarded` awaits a call and passes what it catches to `caughtFailure`, which prints
 * the text and stores it with the kind. Only a reply of the wrong shape skips that path.
 */
#include "common/data_io/service_errors.h"

Q_LOGGING_CATEGORY(lcServices, "college.services")

namespace {
// Uses the path alone, which leaves the host and the query values out of the printed text.
std::string describeShape(platform::http::Method method, const QUrl& address) {
    return (platform::http::methodName(method) + u' ' + address.path() +
            QStringLiteral(": reply is not a JSON object"))
        .toStdString();
}
}  // namespace

ReplyShapeError::ReplyShapeError(platform::http::Method method, const QUrl& address, int statusCode)
    : std::runtime_error(describeShape(method, address)), statusCode_(statusCode) {}

BadPathSegment::BadPathSegment()
    : std::invalid_argument("an empty, \".\" or \"..\" value cannot stand in a request path") {}

// The specific handlers must stay above `std::exception`, which would otherwise catch both of the
// classes defined here and hide their texts.
QString exceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::http::HttpError& e) {
        return e.text();
    } catch (const ReplyShapeError& e) {
        return QString::fromUtf8(e.what());
    } catch (const BadPathSegment& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception&) {
        // Other texts may quote what they were reading; the kind is enough.
        return QStringLiteral("unexpected error while reading the reply");
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

FailureKind failureKindOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::http::HttpError& e) {
        switch (e.kind()) {
            case platform::http::HttpError::Kind::Status:
                return FailureKind::refused;
            case platform::http::HttpError::Kind::Decode:
                return FailureKind::notAnObject;
            default:
                return FailureKind::noReply;
        }
    } catch (const ReplyShapeError&) {
        return FailureKind::notAnObject;
    } catch (...) {
        // A `BadPathSegment` lands here as well, since no request was sent.
        return FailureKind::noReply;
    }
}

void printCaught(const QString& text) {
    qCWarning(lcServices).noquote() << text;
}

Result caughtFailure(std::exception_ptr error) {
    const QString text = exceptionText(error);
    printCaught(text);
    return Result::failed(failureKindOf(error), 500, text);
}

QCoro::Task<Result> guarded(QCoro::Task<Result> call) {
    std::exception_ptr error;
    try {
        co_return co_await std::move(call);
    } catch (const ReplyShapeError& e) {
        // Keeps the reply's real status, unlike the fixed 500 of `caughtFailure`, and prints
        // nothing.
        co_return Result::failed(FailureKind::notAnObject, e.statusCode(), QString::fromUtf8(kServerErrorMessage));
    } catch (...) {
        error = std::current_exception();
    }
    co_return caughtFailure(error);
}
