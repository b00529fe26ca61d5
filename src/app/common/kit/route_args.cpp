/*
 * Converts parsed JSON into the ui value tree by recursion, so that a reply's object can serve as
 * a page's arguments.
 */
#include "common/kit/route_args.h"

namespace kit {

namespace {

ui::Value valueOf(const models::Json& json) {
    if (json.is_object()) {
        ui::ValueMap map;
        for (const auto& [key, value] : json.items()) map.insert_or_assign(key, valueOf(value));
        return map;
    }
    if (json.is_array()) {
        ui::ValueList list;
        for (const models::Json& element : json) list.push_back(valueOf(element));
        return list;
    }
    if (json.is_string()) return json.get<std::string>();
    if (json.is_boolean()) return json.get<bool>();
    // Tested before is_number(), which is true for whole numbers too: the other order would store
    // 5 as 5.0, and argument<int> would find none.
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number()) return json.get<double>();
    return {};
}

}  // namespace

ui::Args argumentsOf(const models::Json& object) {
    if (!object.is_object()) return {};
    // An object always converts to a map, so the pointer is not null here.
    return *valueOf(object).get<ui::ValueMap>();
}

}  // namespace kit
