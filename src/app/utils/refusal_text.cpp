/*
 * A message alone still ends in ":" and a line break; reasons without a message come without a
 * heading.
 */
#include "utils/refusal_text.h"

namespace utils {

std::string refusalText(const account_replies::Submission& reply) {
    std::string text = reply.message ? *reply.message + ":\n" : std::string();
    if (reply.errors) {
        for (const std::string& reason : reply.errors->all()) text += reason + "\n";
    }
    return text;
}

}  // namespace utils
