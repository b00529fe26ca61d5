#pragma once

#include <QString>

#include <nlohmann/json.hpp>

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

    static Result ok(int code, nlohmann::ordered_json data) { return {true, code, std::move(data), nullptr}; }
    static Result failed(int code, const QString& message) {
        return {false, code, nullptr, nlohmann::ordered_json{{"message", message.toStdString()}}};
    }

    // The error's "message", or "" on success.
    QString message() const {
        if (error.is_object() && error.contains("message") && error["message"].is_string())
            return QString::fromStdString(error["message"].get<std::string>());
        return {};
    }
};
