#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "models/json_record.h"
#include "source_tree.h"

namespace models_test {

// The text of a fixture file under tests/fixtures/models.
inline std::string fixtureText(const std::string& name) {
    const std::string path = testing_support::sourcePathString("tests/fixtures/models/" + name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline models::Json fixture(const std::string& name) {
    return models::Json::parse(fixtureText(name));
}

// The keys of a JSON object in their order.
inline std::vector<std::string> keysOf(const models::Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

}  // namespace models_test
