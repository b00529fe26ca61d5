#pragma once

// Typed JSON records. A record declares its fields once, as a table of (key, member) pairs in the
// order the service sends them, and derives fromJson/toJson from that table:
//
//   struct Level : models::Record<Level> {
//       models::Int id;
//       models::Text level;
//       static constexpr auto fields() {
//           return std::tuple{models::field("id", &Level::id), models::field("level", &Level::level)};
//       }
//       bool operator==(const Level&) const = default;
//   };
//
// Every field is optional: an absent or null key leaves it empty, which is not 0, "" or [].
// A value of the wrong JSON type anywhere in the tree fails the whole read with a JsonTypeError
// that names the key path (never the value, which may be a token or a password).

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace models {

using Json = nlohmann::ordered_json;

using Int = std::optional<std::int64_t>;
using Text = std::optional<std::string>;
template <class R>
using Rec = std::optional<R>;
// A list owns its elements; a null array element is an empty element at that place.
template <class R>
using List = std::optional<std::vector<std::optional<R>>>;
// A list of texts; a null element is an empty text at that place.
using TextList = std::optional<std::vector<Text>>;
// A list whose elements stay the decoded JSON values, unconverted and unchecked.
using JsonList = std::optional<std::vector<Json>>;
// A value of any JSON type, kept as decoded, for a field that a reader compares rather than uses.
using AnyValue = std::optional<Json>;

// A read that met a value of the wrong type, or a page that needed a field the reply left empty.
class JsonTypeError : public std::runtime_error {
  public:
    JsonTypeError(std::string path, std::string_view problem);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Where the reader is in the tree. Built on the stack as the reader descends, turned into text
// ("user.this_curriculas[2].course") only when a read fails.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;   // empty for an array element or the root
    std::size_t index = 0;  // the element's index when key is empty and parent is set
    std::string text() const;
};

[[noreturn]] void throwTypeError(const JsonPath& at, std::string_view expected, const Json& found);

template <class R, class T>
struct FieldDef {
    std::string_view key;
    T R::*member;
};

template <class R, class T>
constexpr FieldDef<R, T> field(std::string_view key, T R::*member) {
    return {key, member};
}

// Checked access for pages: the value of a field the page cannot do without. An empty field is
// the same failure as a value of the wrong type.
template <class T>
const T& need(const std::optional<T>& value, std::string_view key) {
    if (!value) throw JsonTypeError(std::string(key), "a needed value is empty");
    return *value;
}

namespace detail {

template <class R>
R readRecord(const Json& j, const JsonPath& at);

inline void readValue(const Json& j, Int& out, const JsonPath& at) {
    // Positive integers arrive as unsigned; beyond the signed range they would wrap.
    if (j.is_number_unsigned()) {
        const auto u = j.get_ref<const Json::number_unsigned_t&>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throwTypeError(at, "a whole number within the signed 64-bit range", j);
        out = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        out = j.get_ref<const Json::number_integer_t&>();
    } else {
        throwTypeError(at, "a whole number", j);
    }
}

inline void readValue(const Json& j, Text& out, const JsonPath& at) {
    if (!j.is_string()) throwTypeError(at, "a string", j);
    out = j.get_ref<const std::string&>();
}

template <class R>
void readValue(const Json& j, Rec<R>& out, const JsonPath& at) {
    out = R::readAt(j, at);
}

template <class R>
void readValue(const Json& j, List<R>& out, const JsonPath& at) {
    if (!j.is_array()) throwTypeError(at, "an array", j);
    const auto& array = j.get_ref<const Json::array_t&>();
    std::vector<std::optional<R>> items;
    items.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const Json& element = array[i];
        if (element.is_null()) {
            items.emplace_back();
        } else {
            const JsonPath elementAt{&at, {}, i};
            items.emplace_back(R::readAt(element, elementAt));
        }
    }
    out = std::move(items);
}

inline void readValue(const Json& j, TextList& out, const JsonPath& at) {
    if (!j.is_array()) throwTypeError(at, "an array", j);
    const auto& array = j.get_ref<const Json::array_t&>();
    std::vector<Text> items(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i].is_null()) continue;
        const JsonPath elementAt{&at, {}, i};
        readValue(array[i], items[i], elementAt);
    }
    out = std::move(items);
}

inline void readValue(const Json& j, JsonList& out, const JsonPath& at) {
    if (!j.is_array()) throwTypeError(at, "an array", j);
    out = j.get_ref<const Json::array_t&>();
}

inline void readValue(const Json& j, AnyValue& out, const JsonPath&) {
    out = j;
}

inline Json writeValue(const Int& v) {
    return v ? Json(*v) : Json();
}
inline Json writeValue(const Text& v) {
    return v ? Json(*v) : Json();
}
template <class R>
Json writeValue(const Rec<R>& v) {
    return v ? v->toJson() : Json();
}
template <class R>
Json writeValue(const List<R>& v) {
    if (!v) return Json();
    Json out = Json::array();
    auto& array = out.get_ref<Json::array_t&>();
    array.reserve(v->size());
    for (const auto& element : *v) {
        if (element) {
            array.push_back(element->toJson());
        } else {
            array.emplace_back();
        }
    }
    return out;
}
inline Json writeValue(const TextList& v) {
    if (!v) return Json();
    Json out = Json::array();
    for (const auto& element : *v) out.push_back(writeValue(element));
    return out;
}
inline Json writeValue(const JsonList& v) {
    return v ? Json(*v) : Json();
}
inline Json writeValue(const AnyValue& v) {
    return v ? *v : Json();
}

// A key declared twice would be written twice.
template <class Fields>
constexpr bool keysAreUnique(const Fields& fields) {
    return std::apply(
        [](const auto&... f) {
            const std::string_view keys[] = {f.key...};
            for (std::size_t i = 0; i < sizeof...(f); ++i)
                for (std::size_t k = i + 1; k < sizeof...(f); ++k)
                    if (keys[i] == keys[k]) return false;
            return true;
        },
        fields);
}

template <class R>
R readRecord(const Json& j, const JsonPath& at) {
    static_assert(keysAreUnique(R::fields()), "a record declares a key twice");
    if (!j.is_object()) throwTypeError(at, "an object", j);
    const auto& object = j.get_ref<const Json::object_t&>();
    R record;
    // Services send the keys in the record's own order, so the next member is tried first; any
    // other order falls back to a search of the object.
    auto next = object.begin();
    const auto lookup = [&](std::string_view key) -> const Json* {
        if (next != object.end() && next->first == key) return &(next++)->second;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it->first == key) {
                next = std::next(it);
                return &it->second;
            }
        }
        return nullptr;
    };
    std::apply(
        [&](const auto&... fields) {
            (
                [&](const auto& f) {
                    const Json* value = lookup(f.key);
                    if (value && !value->is_null()) {
                        const JsonPath fieldAt{&at, f.key, 0};
                        readValue(*value, record.*(f.member), fieldAt);
                    }
                }(fields),
                ...);
        },
        R::fields());
    return record;
}

}  // namespace detail

// A whole number (Int) or a text (Text) of a plain JSON object, such as an element of a JsonList,
// by the rules of a record field: absent or null is empty, another type is a JsonTypeError.
template <class T>
T valueAt(const Json& object, std::string_view key) {
    const JsonPath root{};
    if (!object.is_object()) throwTypeError(root, "an object", object);
    T out;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) {
            if (!value.is_null()) {
                const JsonPath at{&root, key, 0};
                detail::readValue(value, out, at);
            }
            break;
        }
    }
    return out;
}

// The base of every record: the reader and the writer of its field table.
template <class Derived>
struct Record {
    // Reads a record from a JSON object; anything but an object (null included) is a type error.
    static Derived fromJson(const Json& j);
    // The same, for a record at `at` in a larger tree (errors name the whole path).
    static Derived readAt(const Json& j, const JsonPath& at);

    // Every key of the field table in its order; empty fields as null.
    Json toJson() const;

    bool operator==(const Record&) const = default;
};

// Defined outside the class, so not inline: a unit that declares `extern template struct
// models::Record<R>;` uses the reader and writer compiled elsewhere instead of compiling its own
// (nested records are read and written through these members too).
template <class Derived>
Derived Record<Derived>::fromJson(const Json& j) {
    const JsonPath root{};
    return readAt(j, root);
}

template <class Derived>
Derived Record<Derived>::readAt(const Json& j, const JsonPath& at) {
    return detail::readRecord<Derived>(j, at);
}

template <class Derived>
Json Record<Derived>::toJson() const {
    static_assert(detail::keysAreUnique(Derived::fields()), "a record declares a key twice");
    const auto& self = static_cast<const Derived&>(*this);
    Json out = Json::object();
    auto& object = out.get_ref<Json::object_t&>();
    std::apply(
        [&](const auto&... fields) {
            object.reserve(sizeof...(fields));
            (object.emplace_back(std::string(fields.key), detail::writeValue(self.*(fields.member))), ...);
        },
        Derived::fields());
    return out;
}

}  // namespace models
