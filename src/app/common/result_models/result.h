#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Why a call failed, or why its reply could not be used: no reply at all (connection, time-out, TLS,
// redirect), a refused status (outside 200 to 299, or a status text other than "OK"), a body that is
// not a JSON object, a body that cannot be read into its record, or the body's own "code" not 200.
// `Result` tells the first three; the page kit (common/kit/outcome.h) adds the other two.
enum class FailureKind { noReply, refused, notAnObject, unreadable, code };

// The outcome of one service call, as the pages receive it.
struct Result {
    // True only when a reply arrived whose status text is "OK".
    bool success = false;
    // The reply's HTTP status code; 500 after a caught exception.
    int code = 0;
    // On success the decoded reply body, a JSON object (the catalogue and blog operations wrap
    // the body under "data"). Null on failure.
    nlohmann::ordered_json data;
    // On failure {"message": text}; the catalogue and blog operations add "code", the site's own
    // error code, when a refusal names one. Null on success.
    nlohmann::ordered_json error;
    // On failure, its kind; none on success.
    std::optional<FailureKind> failure;

    static Result ok(int code, nlohmann::ordered_json data) {
        return {true, code, std::move(data), nullptr, std::nullopt};
    }
    static Result failed(FailureKind kind, int code, const QString& message) {
        return {false, code, nullptr, nlohmann::ordered_json{{"message", message.toStdString()}}, kind};
    }

    // The error's "message", or "" on success.
    QString message() const {
        if (error.is_object() && error.contains("message") && error["message"].is_string())
            return QString::fromStdString(error["message"].get<std::string>());
        return {};
    }
};
