#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace fw {

// The events the framework sends to a page's effects on its own. They reach effects only, never
// reducers.
enum class Lifecycle { initState, dispose, appear };

std::string_view lifecycleName(Lifecycle event);

// The type of an action: one value of any enumeration. Values of different enumerations never
// compare equal, so a page can handle an action of another page's enumeration by naming it.
class ActionType {
  public:
    template <typename E>
    requires std::is_enum_v<E> ActionType(E value)
        : enumeration_(&typeid(E)), value_(static_cast<int>(value)) {}

    template <typename E>
    bool is() const {
        return *enumeration_ == typeid(E);
    }
    template <typename E>
    E as() const {
        return static_cast<E>(value_);
    }
    bool isLifecycle() const { return is<Lifecycle>(); }

    const std::type_info& enumeration() const { return *enumeration_; }
    int value() const { return value_; }

    friend bool operator==(const ActionType& a, const ActionType& b) {
        return a.value_ == b.value_ &&
               (a.enumeration_ == b.enumeration_ || *a.enumeration_ == *b.enumeration_);
    }

  private:
    const std::type_info* enumeration_;
    int value_;
};

// An action: a type and a payload of any type (or none). Cheap to copy: the payload is shared.
class Action {
  public:
    Action(ActionType type) : type_(type) {}
    template <typename T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Action>) Action(ActionType type, T&& payload)
        : type_(type), payload_(std::make_shared<const std::any>(std::forward<T>(payload))) {}

    const ActionType& type() const { return type_; }
    bool isLifecycle() const { return type_.isLifecycle(); }
    bool hasPayload() const { return payload_ && payload_->has_value(); }
    const std::any& payloadAny() const;

    // The payload as T; throws std::bad_any_cast when it holds something else or nothing.
    template <typename T>
    const T& payload() const {
        if (!payload_) throw std::bad_any_cast();
        return std::any_cast<const T&>(*payload_);
    }
    // The payload as T, or nullptr when it holds something else or nothing.
    template <typename T>
    const T* payloadIf() const {
        return payload_ ? std::any_cast<T>(payload_.get()) : nullptr;
    }

  private:
    ActionType type_;
    std::shared_ptr<const std::any> payload_;
};

// One declaration per action: its type and the type of its payload. The declaration creates the
// action and reads its payload back, so a payload of the wrong type does not compile. A page's
// creator class holds one per action, under the creator's name:
//
//   class WinTabsActionCreator {
//     public:
//       static constexpr fw::ActionOf<WinTabsAction::select, int> onSelect{};
//       static constexpr fw::ActionOf<WinTabsAction::action> onAction{};  // no payload
//   };
//   dispatch(WinTabsActionCreator::onSelect(2));
//   const int index = WinTabsActionCreator::onSelect.payload(action);
//
// Reducer tables take typed reducers through `fw::on` (framework/handlers.h).
template <auto Type, typename Payload = void>
requires std::is_enum_v<decltype(Type)>
struct ActionOf {
    using PayloadType = Payload;

    Action operator()(Payload payload) const { return Action(Type, std::move(payload)); }
    // The payload of an action of this type.
    const Payload& payload(const Action& action) const { return action.payload<Payload>(); }
    ActionType type() const { return Type; }
    operator ActionType() const { return Type; }
};

template <auto Type>
requires std::is_enum_v<decltype(Type)>
struct ActionOf<Type, void> {
    using PayloadType = void;

    Action operator()() const { return Action(Type); }
    ActionType type() const { return Type; }
    operator ActionType() const { return Type; }
};

}  // namespace fw
