#pragma once

// The parts of a page: states with clone, the dispatch function, the view service, the effect
// context, components, list adapters, connectors and dependencies.

#include "framework/action.h"
#include "framework/detail/nodes.h"
#include "framework/factor.h"
#include "framework/store.h"
#include "framework/table.h"
#include "ui/core/element.h"
#include "ui/core/screen.h"

#include <QCoro/QCoroTask>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

namespace detail {
class PageCore;
struct PartNode;
}  // namespace detail

// A state record's shallow clone: a new record holding the same field values (lists and records
// held by pointer are shared). A state that sets fields back on clone declares its own `clone`.
template <typename S>
struct Cloneable {
    std::shared_ptr<S> clone() const { return std::make_shared<S>(static_cast<const S&>(*this)); }
};

template <typename S>
concept HasClone = requires(const S& s) {
    { s.clone() } -> std::convertible_to<std::shared_ptr<S>>;
};

// An adapter state over one list of item states. `Derived` adds `getItemType`.
template <typename Item, typename Derived>
struct ListState : Cloneable<Derived> {
    std::vector<std::shared_ptr<Item>> list;

    int itemCount() const { return static_cast<int>(list.size()); }
    std::shared_ptr<Item> getItemData(int index) const { return list.at(static_cast<std::size_t>(index)); }
    // An index outside the list is ignored: the clone of some adapter states starts empty.
    void setItemData(int index, std::shared_ptr<Item> item) {
        if (index < 0 || index >= itemCount()) return;
        list[static_cast<std::size_t>(index)] = std::move(item);
    }
};

// Sends an action from the part whose view or effect holds it. Dropped once the page is closed.
class Dispatch {
  public:
    Dispatch() = default;
    Dispatch(std::weak_ptr<detail::PageCore> core, detail::PartNode* part, int row)
        : core_(std::move(core)), part_(part), row_(row) {}
    void operator()(const Action& action) const;

  private:
    std::weak_ptr<detail::PageCore> core_;
    detail::PartNode* part_ = nullptr;
    int row_ = -1;
};

// The one way to open a route: above the page at `context`, with `args`; the task yields the result
// the opened page closes with. Dropping the task is fine: the page stays open, its result unread.
// Views open routes through ViewService::opener, effects through EffectContext::open.
QCoro::Task<ui::Value> openRoute(ui::Context& context, std::string route, ui::Args args = {});

// What a view may ask for besides its state: the rows of its list adapter, the element of a slot
// component, the screen position, and tap handlers that open routes.
class ViewService {
  public:
    ViewService(detail::PageCore* core, detail::PartNode* part, detail::AnyState state)
        : core_(core), part_(part), state_(std::move(state)) {}

    // The number of rows of this part's list adapter (0 without one).
    int itemCount();
    // Builds row i of the list as the adapter state stood when the view was built. Safe to call
    // later (virtual lists): it shows nothing once the page is gone or for an index out of range.
    std::function<ui::Element(int)> itemBuilder();
    ui::Element buildItem(int index);
    // The element of the slot component registered under `slot`; throws for an unknown slot.
    ui::Element buildComponent(std::string_view slot);

    bool hasContext() const;
    // The screen position of the page; throws std::logic_error before the page is shown.
    ui::Context& context();

    // A tap handler that opens `route` with `args` above the page; its result is not awaited (an
    // effect that needs the result opens the route itself). Does nothing once the page is closed.
    std::function<void()> opener(std::string route, ui::Args args = {}) const;
    // A tap handler that runs `action` with the page's screen position; nothing once it is closed.
    std::function<void()> withContext(std::function<void(ui::Context&)> action) const;

  private:
    void buildAdapter();

    detail::PageCore* core_;
    detail::PartNode* part_;
    detail::AnyState state_;
    bool adapterBuilt_ = false;
    int count_ = 0;
    detail::AnyState adapterState_;
};

// Ends an effect whose page has closed (thrown by EffectContext::whileOpen and stopIfClosed). The
// framework drops it without a word; on the way out the effect's guards run (its loading overlay
// is hidden). It is not a std::exception, so a page's `catch (const std::exception&)` lets it pass.
struct PageClosed {};

// Ends an effect whose request a later one of its kind has taken the place of
// (EffectContext::whileNewest): the reply is for a choice the user has left, so it is neither shown
// nor told. Dropped by the framework as PageClosed is.
struct Superseded {};

// Marks one kind of work as running on a page while it lives (EffectContext::inFlight). False
// when that work was running already and nothing was marked.
class InFlight {
  public:
    InFlight() = default;
    InFlight(std::weak_ptr<detail::PageCore> core, std::string name);
    InFlight(InFlight&& other) noexcept;
    InFlight& operator=(InFlight&&) = delete;
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight();

    explicit operator bool() const { return !name_.empty(); }

  private:
    std::weak_ptr<detail::PageCore> core_;
    std::string name_;
};

// What an effect works with: the part's current state (read anew at every access), dispatch, the
// screen position, whether the page still exists, and the helpers of the common road of a request.
class EffectContextBase {
  public:
    EffectContextBase(std::shared_ptr<detail::PageCore> core, detail::PartNode* part, int row)
        : core_(std::move(core)), part_(part), row_(row) {}

    // False once the page was closed; from then on dispatches are dropped.
    bool alive() const;
    void dispatch(const Action& action) const;
    // A dispatch for later, for a listener of something the state holds (a player): it keeps
    // nothing of the page alive and drops its actions once the page is gone.
    Dispatch dispatcher() const;
    bool hasContext() const;
    // The screen position the page was shown at; throws std::logic_error before the page is shown.
    ui::Context& context() const;
    // The page itself, as its navigator holds it (to close or replace it wherever it stands);
    // null once the page is gone.
    const ui::Page* page() const;

    // Awaits `task`; when the page closed meanwhile the effect ends there (PageClosed). Use it for
    // every wait after which the effect touches its page.
    template <typename T>
    QCoro::Task<T> whileOpen(QCoro::Task<T> task) const;
    // Ends the effect (PageClosed) when the page has closed.
    void stopIfClosed() const;
    // Awaits `task` as whileOpen does, and ends the effect there too (Superseded) when a request of
    // `mark`'s kind was started meanwhile: only the reply for what the user chose last is shown,
    // and an older one, answering late or failing, changes nothing and says nothing.
    //   ui::NewestLoadingScope loading = ctx.showLoadingForNewest("board", "加载中...");
    //   const auto reply = co_await ctx.whileNewest(loading.mark(), kit::fetch<R>(...));
    template <typename T>
    QCoro::Task<T> whileNewest(ui::NewestMark mark, QCoro::Task<T> task) const;

    // "Ignore a second press while this runs": marks `name` as running on this page until the
    // returned guard ends, or gives a false guard when it runs already.
    //   const fw::InFlight running = ctx.inFlight("signIn");
    //   if (!running) co_return;
    InFlight inFlight(std::string name) const;

    // The loading overlay with `text` until the returned scope ends or the page closes (see
    // ui::LoadingScope); nothing once the page has closed.
    [[nodiscard]] ui::LoadingScope showLoading(std::string text) const;
    // "The newest request wins", for a request of a `kind` that quick taps can start again before
    // the last one answered: the loading overlay with `text` until the newest request of the kind on
    // this page ends (see ui::NewestLoadingScope). Its reply is awaited with whileNewest; a page's
    // load takes both in one call, kit::fetchNewest (common/kit/load.h).
    [[nodiscard]] ui::NewestLoadingScope showLoadingForNewest(const std::string& kind, std::string text) const;
    // The requests of `kind` on this page as they stand, for work whose result belongs to what the
    // newest of them brought (the next page of its list; the list a page starts with, before any
    // choice): whileNewest with it ends the work once a request of the kind starts.
    ui::NewestMark newestMark(const std::string& kind) const;
    // The error overlay with `text`, shown as `look` says; nothing for an empty text.
    void showError(std::string_view text, ui::MessageLook look = {}) const;

    // Opens `route` above the page (fw::openRoute): await the task for the result the opened page
    // closes with, or drop it. Build the argument map before the co_await: GCC 12 miscompiles a
    // braced initializer list inside a co_await expression.
    QCoro::Task<ui::Value> open(std::string route, ui::Args args = {}) const;
    // Closes the page of this effect, wherever it stands, and opens `route` in its place; pages
    // opened above it stay on top. Nothing happens once the page is gone.
    void replaceWith(std::string route, ui::Args args = {}) const;
    // The page is about to close itself with `result` (once its message has gone,
    // kit::closeWhenShown): a back request meanwhile closes it with that result too, so that its
    // opener goes on as after the page's own close.
    void closingWith(ui::Value result) const;

  protected:
    detail::AnyState currentState() const;

  private:
    std::shared_ptr<detail::PageCore> core_;
    detail::PartNode* part_;
    int row_;
};

namespace detail {
// A named coroutine, not a lambda: it owns its inputs across the wait.
template <typename T>
QCoro::Task<T> awaitWhileOpen(QCoro::Task<T> task, EffectContextBase ctx) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        ctx.stopIfClosed();
    } else {
        T value = co_await std::move(task);
        ctx.stopIfClosed();
        co_return value;
    }
}
}  // namespace detail

template <typename T>
QCoro::Task<T> EffectContextBase::whileOpen(QCoro::Task<T> task) const {
    return detail::awaitWhileOpen<T>(std::move(task), *this);
}

namespace detail {
template <typename T>
QCoro::Task<T> awaitWhileNewest(QCoro::Task<T> task, EffectContextBase ctx, ui::NewestMark mark) {
    if constexpr (std::is_void_v<T>) {
        co_await ctx.whileOpen(std::move(task));
        if (!mark.isNewest()) throw Superseded{};
    } else {
        T value = co_await ctx.whileOpen(std::move(task));
        if (!mark.isNewest()) throw Superseded{};
        co_return value;
    }
}
}  // namespace detail

template <typename T>
QCoro::Task<T> EffectContextBase::whileNewest(ui::NewestMark mark, QCoro::Task<T> task) const {
    return detail::awaitWhileNewest<T>(std::move(task), *this, std::move(mark));
}

template <typename T>
class EffectContext : public EffectContextBase {
  public:
    explicit EffectContext(const EffectContextBase& base) : EffectContextBase(base) {}
    // The state of this part now: after a wait it reflects every dispatch made meanwhile. For a
    // row that no longer exists it is null.
    std::shared_ptr<T> state() const { return std::static_pointer_cast<T>(currentState()); }
};

template <typename T>
using ViewFn = std::function<ui::Element(const T& state, const Dispatch& dispatch, ViewService& service)>;

template <typename T>
using Effect = std::function<QCoro::Task<>(Action action, EffectContext<T> ctx)>;

template <typename T>
using EffectTable = Table<Effect<T>>;

// A part joined to a parent state of type S: a connector with a component or a list adapter.
template <typename S>
class Dependent {
  public:
    Dependent() = default;
    explicit Dependent(std::shared_ptr<const detail::Dependency> node) : node_(std::move(node)) {}
    explicit operator bool() const { return node_ != nullptr; }
    const std::shared_ptr<const detail::Dependency>& node() const { return node_; }

  private:
    std::shared_ptr<const detail::Dependency> node_;
};

template <typename S>
struct Dependencies {
    Dependent<S> adapter;                                          // the list adapter, if any
    std::vector<std::pair<std::string, Dependent<S>>> components;  // slot components by name
};

namespace detail {

template <typename T>
AnyState cloneAny(const AnyState& state) {
    const T& typed = *static_cast<const T*>(state.get());
    if constexpr (HasClone<T>) {
        return std::shared_ptr<T>(typed.clone());
    } else {
        return std::make_shared<T>(typed);
    }
}

template <typename T>
void fillLogic(LogicNode& node, EffectTable<T> effect, ReducerTable<T> reducer, Dependencies<T> dependencies,
               std::string typeName) {
    node.typeName = std::move(typeName);
    node.clone = &cloneAny<T>;
    // Re-key the typed tables over type-erased states.
    for (const auto& [type, fn] : reducer.entries()) {
        node.reducers.set(type, [fn](const AnyState& s, const Action& a) -> AnyState {
            return fn(std::static_pointer_cast<T>(s), a);
        });
    }
    for (const auto& [type, fn] : effect.entries()) {
        node.effects.set(type, [fn](const Action& a, const EffectContextBase& ctx) -> QCoro::Task<> {
            return fn(a, EffectContext<T>(ctx));
        });
    }
    if (dependencies.adapter) node.adapter = dependencies.adapter.node();
    for (auto& [name, dependent] : dependencies.components) {
        if (!dependent) continue;
        auto slot = std::make_shared<Dependency>(*dependent.node());
        slot->name = name;
        node.components.push_back(std::move(slot));
    }
}

}  // namespace detail

template <typename T>
struct ComponentConfig {
    EffectTable<T> effect;
    ReducerTable<T> reducer;
    ViewFn<T> view;
    Dependencies<T> dependencies;
    std::string typeName;
};

// A component: view function, reducer table, effect table and dependencies over a state T. Shown
// by its parent's view under a slot name, or as the rows of a list adapter.
template <typename T>
class Component {
  public:
    using State = T;

    explicit Component(ComponentConfig<T> config) : node_(std::make_shared<detail::LogicNode>()) {
        detail::fillLogic<T>(*node_, std::move(config.effect), std::move(config.reducer),
                             std::move(config.dependencies), std::move(config.typeName));
        if (config.view) {
            node_->view = [view = std::move(config.view)](const detail::AnyState& s, const Dispatch& d,
                                                          ViewService& v) {
                return view(*static_cast<const T*>(s.get()), d, v);
            };
        }
    }

    const std::shared_ptr<detail::LogicNode>& node() const { return node_; }

  protected:
    explicit Component(std::shared_ptr<detail::LogicNode> node) : node_(std::move(node)) {}

    std::shared_ptr<detail::LogicNode> node_;
};

// The item state type shown by the rows of an adapter state A.
template <typename A>
using ItemOf = typename std::remove_cvref_t<decltype(std::declval<const A&>().getItemData(0))>::element_type;

template <typename A>
concept AdapterStateType = requires(const A& a, A& m, int i) {
    { a.itemCount() } -> std::convertible_to<int>;
    { a.getItemType(i) } -> std::convertible_to<std::string>;
    a.getItemData(i);
    m.setItemData(i, a.getItemData(i));
};

template <typename A>
struct AdapterConfig {
    // Item-type key (what `getItemType` gives) to the item component of the rows of that type.
    std::vector<std::pair<std::string, Component<ItemOf<A>>>> items;
    EffectTable<A> effect;
    ReducerTable<A> reducer;
};

// A list adapter over an adapter state A: maps item-type keys to item components and has its own
// reducer and effect tables. Item components are leaves: their dependencies are not used.
template <AdapterStateType A>
class Adapter {
  public:
    using State = A;
    using Item = ItemOf<A>;

    explicit Adapter(AdapterConfig<A> config) : node_(std::make_shared<detail::LogicNode>()) {
        detail::fillLogic<A>(*node_, std::move(config.effect), std::move(config.reducer), {}, {});
        node_->adapterOps = detail::AdapterOps{
            .count = [](const detail::AnyState& s) { return static_cast<const A*>(s.get())->itemCount(); },
            .itemType = [](const detail::AnyState& s,
                           int i) { return std::string(static_cast<const A*>(s.get())->getItemType(i)); },
            .itemData = [](const detail::AnyState& s, int i) -> detail::AnyState {
                return static_cast<const A*>(s.get())->getItemData(i);
            },
            .setItemData =
                [](const detail::AnyState& s, int i, const detail::AnyState& item) {
                    static_cast<A*>(s.get())->setItemData(i, std::static_pointer_cast<Item>(item));
                },
        };
        for (auto& [key, component] : config.items) node_->items.emplace_back(key, component.node());
    }

    const std::shared_ptr<detail::LogicNode>& node() const { return node_; }

  private:
    std::shared_ptr<detail::LogicNode> node_;
};

template <typename S, typename T>
struct ConnectorConfig {
    // Derives the sub-state, kept until `factors` change (element by element). Without factors
    // the page state object itself is the factor.
    std::function<std::shared_ptr<T>(const S&)> computed;
    std::function<Factors(const S&)> factors;
    // A plain derivation instead, run at every use.
    std::function<std::shared_ptr<T>(const S&)> get;
    // Writes a changed sub-state back into a fresh clone of the page state; none: values flow
    // from the page state to the part only.
    std::function<void(S&, const std::shared_ptr<T>&)> set;
};

// Joins a page (or component) state S to the state T of an adapter or slot component.
template <typename S, typename T>
class Connector {
  public:
    explicit Connector(ConnectorConfig<S, T> config) {
        using Kind = detail::ConnectorNode::Kind;
        if (config.computed) {
            node_.kind = Kind::computed;
            node_.derive = [fn = std::move(config.computed)](const detail::AnyState& p) -> detail::AnyState {
                return fn(*static_cast<const S*>(p.get()));
            };
            if (config.factors) {
                node_.factors = [fn = std::move(config.factors)](const detail::AnyState& p) {
                    return fn(*static_cast<const S*>(p.get()));
                };
            }
        } else if (config.get) {
            node_.kind = Kind::plain;
            node_.derive = [fn = std::move(config.get)](const detail::AnyState& p) -> detail::AnyState {
                return fn(*static_cast<const S*>(p.get()));
            };
        } else {
            throw std::invalid_argument("a connector needs `computed` or `get`");
        }
        if (config.set) {
            node_.set = [fn = std::move(config.set)](const detail::AnyState& p, const detail::AnyState& sub) {
                fn(*static_cast<S*>(p.get()), std::static_pointer_cast<T>(sub));
            };
        }
    }

    const detail::ConnectorNode& node() const { return node_; }

  private:
    detail::ConnectorNode node_;
};

template <typename S, typename T>
Dependent<S> connect(const Connector<S, T>& connector, const Component<T>& component) {
    return Dependent<S>(
        std::make_shared<detail::Dependency>(detail::Dependency{"", connector.node(), component.node()}));
}

template <typename S, typename A>
Dependent<S> connect(const Connector<S, A>& connector, const Adapter<A>& adapter) {
    return Dependent<S>(
        std::make_shared<detail::Dependency>(detail::Dependency{"", connector.node(), adapter.node()}));
}

// A list adapter whose state is the page state itself.
template <typename S>
Dependent<S> self(const Adapter<S>& adapter) {
    return Dependent<S>(std::make_shared<detail::Dependency>(detail::Dependency{"", {}, adapter.node()}));
}

}  // namespace fw
