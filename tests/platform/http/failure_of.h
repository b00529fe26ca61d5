#pragma once

// The error of a request that must fail (a test failure, and a stand-in error, when it does not).

#include "platform/http/http_client.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace http_test {

inline platform::http::HttpError failure(platform::http::HttpClient& client, platform::http::Request request) {
    using namespace std::chrono_literals;
    try {
        testing_support::runTask(client.send(std::move(request)), 20s);
    } catch (const platform::http::HttpError& e) {
        return e;
    }
    ADD_FAILURE() << "the request did not fail";
    return platform::http::HttpError(platform::http::HttpError::Kind::BadAddress, platform::http::Method::Get, QUrl());
}

}  // namespace http_test
