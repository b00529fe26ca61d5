/*
 * Sorts a service Result into a kind of failure before Outcome::read touches the body, logs
 * replies that fail to decode, and takes the token text out of a user record.
 */
#include "common/kit/outcome.h"

#include "common/data_io/service_errors.h"

namespace kit::detail {

std::optional<Failure> failureOf(const Result& result, Code code) {
    if (!result.success) return result.failure.value_or(Failure::refused);
    if (code != Code::unchecked) {
        const auto found = result.data.find("code");
        if (found == result.data.end()) {
            // Under absentOr200 a missing "code" falls through to success.
            if (code == Code::must200) return Failure::code;
        } else if (!found->is_number() || found->get<double>() != 200) {
            // Compared as a double, so 200 and 200.0 pass while the text "200" is refused.
            return Failure::code;
        }
    }
    return std::nullopt;
}

void reportUnreadable(const models::JsonTypeError& error) {
    // The path names the key, never its value.
    qCWarning(lcServices).noquote() << "the reply cannot be read:" << QString::fromUtf8(error.what());
}

}  // namespace kit::detail

namespace kit {

QString tokenOf(const UserInfo* user) {
    return user && user->accessToken ? QString::fromStdString(*user->accessToken) : QString();
}

}  // namespace kit
