/*
 * Builds the errors of a failed read: throwTypeError turns the reader's stack-linked JsonPath into
 * text and throws it inside a JsonTypeError.
 */
#include "models/json_record.h"

#include <vector>

namespace models {

// The base is initialised before path_, so the message has already used path when it is moved
// from.
JsonTypeError::JsonTypeError(std::string path, std::string_view problem)
    : std::runtime_error("JSON type error at " + (path.empty() ? std::string("(root)") : path) + ": " +
                         std::string(problem)),
      path_(std::move(path)) {}

std::string JsonPath::text() const {
    std::vector<const JsonPath*> chain;
    // Stops at the node without a parent, so the root adds nothing and a failure there yields an
    // empty text.
    for (const JsonPath* p = this; p && p->parent; p = p->parent) chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonPath& p = **it;
        if (!p.key.empty()) {
            if (!out.empty()) out += '.';
            out += p.key;
        } else {
            out += '[' + std::to_string(p.index) + ']';
        }
    }
    return out;
}

void throwTypeError(const JsonPath& at, std::string_view expected, const Json& found) {
    // Only the kind of the value is named, never the value itself.
    throw JsonTypeError(at.text(), "expected " + std::string(expected) + ", found " + found.type_name());
}

}  // namespace models
