#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ui {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using Bytes = std::vector<std::uint8_t>;

// A plain value passed between pages: route arguments and page results. Whole numbers, texts,
// flags, reals, image bytes, lists and maps; a default Value is empty (null).
class Value {
  public:
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, ValueList, ValueMap>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Bytes v) : v_(std::move(v)) {}
    Value(ValueList v) : v_(std::move(v)) {}
    Value(ValueMap v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(v_);
    }
    // Checked access: nullptr when the value holds another type.
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }

    const Storage& storage() const { return v_; }
    friend bool operator==(const Value&, const Value&) = default;

  private:
    Storage v_;
};

// The string-keyed argument map of a navigation.
using Args = ValueMap;

}  // namespace ui
