#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {

// One value a connector's derivation depends on. Factors compare by the value's own equality
// (records held by shared pointer therefore compare by identity).
class Factor {
  public:
    template <typename T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Factor>) Factor(T&& value)
        : impl_(std::make_shared<Impl<std::remove_cvref_t<T>>>(std::forward<T>(value))) {}

    friend bool operator==(const Factor& a, const Factor& b) { return a.impl_->equals(*b.impl_); }

  private:
    struct Base {
        virtual ~Base() = default;
        virtual bool equals(const Base& other) const = 0;
    };
    template <typename T>
    struct Impl final : Base {
        explicit Impl(T v) : value(std::move(v)) {}
        bool equals(const Base& other) const override {
            if (typeid(other) != typeid(Impl)) return false;
            return static_cast<bool>(value == static_cast<const Impl&>(other).value);
        }
        T value;
    };

    std::shared_ptr<const Base> impl_;
};

using Factors = std::vector<Factor>;

}  // namespace fw
