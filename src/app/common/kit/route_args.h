#pragma once

// Route arguments: the string-keyed map a page is opened with, read by type, and made from a JSON
// reply for the page an effect opens next.
//
//   state->id = kit::argumentOr<int>(args, "id", 0);
//   state->link = kit::argument<std::string>(args, "link");   // none when it is not a text
//
// One rule for every page: an argument that is absent, holds nothing, or holds a value of another
// type reads as none, and so does a whole number that does not fit the type asked for (an `int`
// argument beyond int's range). The page says what none stands for, a fallback or an empty field.

#include "models/json_record.h"
#include "ui/core/value.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kit {

// The argument `key` of `args` (or any member of a map argument) as a T: a value of the map's kinds
// (std::int64_t, bool, double, std::string, ui::Bytes, ui::ValueList, ui::ValueMap), or int.
template <class T>
std::optional<T> argument(const ui::ValueMap& args, std::string_view key) {
    const auto found = args.find(key);
    if (found == args.end()) return std::nullopt;
    if constexpr (std::is_same_v<T, int>) {
        const std::int64_t* value = found->second.get<std::int64_t>();
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(*value);
    } else {
        const T* value = found->second.get<T>();
        if (!value) return std::nullopt;
        return *value;
    }
}

// The argument `key` as a T, or `fallback` where argument<T> gives none.
template <class T>
T argumentOr(const ui::ValueMap& args, std::string_view key, T fallback) {
    return argument<T>(args, key).value_or(std::move(fallback));
}

// A JSON object as the argument map of the page it opens: objects become maps, arrays lists, and
// texts, flags, whole numbers and reals the values of their kind; null becomes an empty value. A
// value that is not an object gives an empty map.
ui::Args argumentsOf(const models::Json& object);

}  // namespace kit
