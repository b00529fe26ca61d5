#pragma once

// The type-erased form of pages, components, adapters and connectors that the runtime works on.
// The typed templates of component.h and page.h build these; page code never uses them directly.

#include "framework/action.h"
#include "framework/enhancers.h"
#include "framework/factor.h"
#include "framework/store.h"
#include "framework/table.h"
#include "ui/core/element.h"
#include "ui/core/screen.h"
#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {
class Dispatch;
class ViewService;
class EffectContextBase;
}  // namespace fw

namespace fw::detail {

using AnyState = std::shared_ptr<void>;
using AnyReducer = std::function<AnyState(const AnyState&, const Action&)>;
using AnyEffect = std::function<QCoro::Task<>(const Action&, const EffectContextBase&)>;
using AnyView = std::function<ui::Element(const AnyState&, const Dispatch&, ViewService&)>;

struct ConnectorNode {
    enum class Kind { identity, plain, computed };
    Kind kind = Kind::identity;
    std::function<AnyState(const AnyState& parent)> derive;  // `get` or `computed`
    std::function<Factors(const AnyState& parent)> factors;  // computed only; none: the parent object
    std::function<void(const AnyState& parentCopy, const AnyState& sub)> set;  // none: no write-back
};

struct AdapterOps {
    std::function<int(const AnyState&)> count;
    std::function<std::string(const AnyState&, int)> itemType;
    std::function<AnyState(const AnyState&, int)> itemData;
    std::function<void(const AnyState&, int, const AnyState&)> setItemData;
};

struct LogicNode;

struct Dependency {
    std::string name;  // the slot name; empty for a list adapter
    ConnectorNode connector;
    std::shared_ptr<const LogicNode> logic;
};

// A page, component or list adapter.
struct LogicNode {
    std::string typeName;
    Table<AnyReducer> reducers;
    Table<AnyEffect> effects;
    AnyView view;  // none for adapters
    std::function<AnyState(const AnyState&)> clone;
    std::shared_ptr<const Dependency> adapter;
    std::vector<std::shared_ptr<const Dependency>> components;
    // Lists only: the adapter state operations and the item components by item-type key.
    std::optional<AdapterOps> adapterOps;
    std::vector<std::pair<std::string, std::shared_ptr<const LogicNode>>> items;

    const LogicNode* itemFor(std::string_view key) const {
        for (const auto& [k, logic] : items) {
            if (k == key) return logic.get();
        }
        return nullptr;
    }
    // Whether this part or anything below it has a reducer for `type`.
    bool reducesBelow(const ActionType& type) const {
        if (reducers.contains(type)) return true;
        if (adapter && adapter->logic->reducesBelow(type)) return true;
        for (const auto& slot : components) {
            if (slot->logic->reducesBelow(type)) return true;
        }
        for (const auto& item : items) {
            if (item.second->reducers.contains(type)) return true;
        }
        return false;
    }
};

// The connection of a page to a store other than its own (the app-wide store).
struct ExtraStore {
    std::function<AnyState(const AnyState& pageState)> update;
    std::function<Subscription(std::function<void()>)> subscribe;
    // Whether an update left everything the page shows as it was (null: never assumed).
    std::function<bool(const AnyState& before, const AnyState& after)> showsTheSame;
};

struct PageDef {
    std::shared_ptr<LogicNode> root;
    std::function<AnyState(const ui::Args&)> initState;
    bool raisesAppear = false;
    std::function<ui::Back(const AnyState&, const Dispatch&, ViewService&)> handleBack;
    std::vector<std::string> staysWhile;
    std::string typeName;
    Enhancers enhancers;
    std::vector<ExtraStore> extraStores;
};

}  // namespace fw::detail
