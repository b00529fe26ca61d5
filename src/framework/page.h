#pragma once

// Pages: templates registered once in a route table, each navigation building a new instance with
// its own store from the navigation's argument map.
//
//   class PlanPage : public fw::Page<PlanState> {
//     public:
//       PlanPage()
//           : Page({.initState = plan::initState,        // from the argument map
//                   .effect = plan::buildEffect(),       // {{fw::Lifecycle::initState, &_onInit}, ...}
//                   .reducer = plan::buildReducer(),     // {{PlanAction::initList, &_initList}, ...}
//                   .view = plan::buildView,
//                   .dependencies = {.adapter = fw::connect(PlanConnector(), PlanApAdapter())}}) {}
//   };
//
// Dispatch rules: the effect table of the part that dispatches (the page, a slot component, a row)
// is asked first and, when it has a handler, takes the action alone. Otherwise every other part's
// effects are offered it, then the reducers run: the page's, then each dependency's on the
// sub-state its connector derives, written back by the connector's `set`. Lifecycle events reach
// effects only. An action for a closed page is dropped.

#include "framework/component.h"
#include "framework/detail/nodes.h"
#include "framework/enhancers.h"
#include "framework/handlers.h"
#include "framework/store.h"
#include "ui/core/screen.h"
#include "ui/core/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// One live page: what the navigator shows. Its store lives from creation to `dispose`.
class PageInstance final : public ui::Page {
  public:
    explicit PageInstance(std::shared_ptr<detail::PageCore> core);
    ~PageInstance() override;

    ui::Element build() override;
    // Remembers the screen position, then sends `initState` to the effects.
    void attach(ui::Context& context, std::function<void()> changed) override;
    // Sends `appear` to the effects of a page that asks for it.
    void appear() override;
    // Sends `dispose` to the effects, then ends the store and its connections.
    void dispose() override;
    ui::Back handleBack() override;

    // Dispatches as the page itself does (its view or effects).
    void dispatch(const Action& action);
    bool alive() const;
    std::string_view typeName() const;
    template <typename S>
    std::shared_ptr<S> state() const {
        return std::static_pointer_cast<S>(anyState());
    }

  private:
    detail::AnyState anyState() const;
    std::shared_ptr<detail::PageCore> core_;
};

namespace detail {
std::unique_ptr<PageInstance> buildInstance(const std::shared_ptr<const PageDef>& def, const ui::Args& args);
// "LessonIndexPage" for lesson::LessonIndexPage: the class name without namespaces.
std::string shortTypeName(const std::type_info& type);
}  // namespace detail

template <typename S>
struct PageConfig {
    // The first state from the navigation's argument map (empty when opened without one).
    std::function<std::shared_ptr<S>(const ui::Args&)> initState;
    EffectTable<S> effect;
    ReducerTable<S> reducer;
    ViewFn<S> view;
    Dependencies<S> dependencies;
    // Whether the page is sent `appear` when it is shown again.
    bool raisesAppear = false;
    // Answers a back request (ui::Back::pass: the navigator closes the page as usual).
    std::function<ui::Back(const S& state, const Dispatch& dispatch, ViewService& service)> handleBack;
    // Work (EffectContext::inFlight names) during which a back request is taken and the page
    // stays: a send whose answer the student must be shown once it has been made.
    std::vector<std::string> staysWhile;
    std::string typeName;
};

// The template of a page: constructed once, without arguments, by its derived class. A page can
// also be a slot component of another page (the shells' panes).
template <typename S>
class Page : public Component<S> {
  public:
    explicit Page(PageConfig<S> config)
        : Component<S>(ComponentConfig<S>{std::move(config.effect), std::move(config.reducer),
                                          std::move(config.view), std::move(config.dependencies),
                                          config.typeName}),
          def_(std::make_shared<detail::PageDef>()) {
        def_->root = this->node_;
        def_->raisesAppear = config.raisesAppear;
        def_->staysWhile = std::move(config.staysWhile);
        if (config.handleBack) {
            def_->handleBack = [fn = std::move(config.handleBack)](const detail::AnyState& s,
                                                                   const Dispatch& d, ViewService& v) {
                return fn(*static_cast<const S*>(s.get()), d, v);
            };
        }
        def_->typeName = std::move(config.typeName);
        if (config.initState) {
            def_->initState = [fn = std::move(config.initState)](const ui::Args& args) -> detail::AnyState {
                return fn(args);
            };
        }
    }

    std::unique_ptr<PageInstance> buildPage(const ui::Args& args = {}) const {
        return detail::buildInstance(def_, args);
    }

    // Connects every instance built from now on to `store`: `update` runs once when the instance is
    // created, before its first effect, and again after every dispatch to `store`. A result that is
    // neither null nor the state the page holds replaces the page state. When `showsTheSame` says
    // the replacement leaves everything the page shows as it was, the page is not rebuilt for it.
    template <typename G>
    void connectExtraStore(
        Store<G>& store,
        std::function<std::shared_ptr<S>(const std::shared_ptr<S>& page, const std::shared_ptr<G>& extra)>
            update,
        std::function<bool(const S& before, const S& after)> showsTheSame = {}) {
        detail::ExtraStore extra{
            .update = [&store, update = std::move(update)](const detail::AnyState& page) -> detail::AnyState {
                return update(std::static_pointer_cast<S>(page), store.getState());
            },
            .subscribe =
                [&store](std::function<void()> listener) { return store.subscribe(std::move(listener)); },
            .showsTheSame = {},
        };
        if (showsTheSame) {
            extra.showsTheSame = [same = std::move(showsTheSame)](const detail::AnyState& before,
                                                                   const detail::AnyState& after) {
                return same(*std::static_pointer_cast<const S>(before), *std::static_pointer_cast<const S>(after));
            };
        }
        def_->extraStores.push_back(std::move(extra));
    }

    Enhancers& enhancers() { return def_->enhancers; }
    void setTypeName(std::string name) {
        def_->typeName = name;
        this->node_->typeName = std::move(name);
    }
    std::string_view typeName() const { return def_->typeName; }
    const std::shared_ptr<detail::PageDef>& def() const { return def_; }

  private:
    std::shared_ptr<detail::PageDef> def_;
};

// A page template of any state type, as a route table holds it. Copies share the template.
class AnyPage {
  public:
    template <typename S>
    AnyPage(const Page<S>& page) : def_(page.def()) {}

    std::unique_ptr<PageInstance> buildPage(const ui::Args& args = {}) const {
        return detail::buildInstance(def_, args);
    }
    std::string_view typeName() const { return def_->typeName; }
    Enhancers& enhancers() const { return def_->enhancers; }
    // How many stores besides its own every instance is connected to.
    std::size_t extraStoreCount() const { return def_->extraStores.size(); }

  private:
    std::shared_ptr<detail::PageDef> def_;
};

// The page as a route table holds it: a page without a type name takes the name of its class.
template <typename P>
AnyPage namedPage(P page) {
    if (page.typeName().empty()) page.setTypeName(detail::shortTypeName(typeid(P)));
    return AnyPage(page);
}

// Route names to page templates, in registration order. A template registered by its maker is
// made the first time its route is asked for, so a start builds only the pages it opens.
class PageRoutes {
  public:
    using Step = std::function<void(const AnyPage&)>;

    class Route {
      public:
        Route(std::string name, std::function<AnyPage()> make, std::shared_ptr<const Step> whenMade);
        std::string name;
        // The route's page template, made (and passed through the table's step) on the first call.
        const AnyPage& page() const;

      private:
        mutable std::function<AnyPage()> make_;  // released once the template is made
        std::shared_ptr<const Step> whenMade_;
        mutable std::optional<AnyPage> page_;
    };

    PageRoutes();

    // Registers `page` under `name`; a page without a type name takes the name of its class.
    template <typename P>
    void add(std::string name, P page) {
        addPage(std::move(name), namedPage(std::move(page)));
    }
    // Registers under `name` the page `make()` returns, made the first time the route is asked for.
    template <typename Make>
    void addMaker(std::string name, Make make) {
        addMade(std::move(name), [make = std::move(make)]() mutable { return namedPage(make()); });
    }
    void addPage(std::string name, AnyPage page);
    // Registers under `name` the template `make()` returns as it stands (see namedPage).
    void addMade(std::string name, std::function<AnyPage()> make);
    // The step every page template of the table goes through once, when it is first asked for.
    void whenMade(Step step);

    // A new instance of the route's page, or null for a name that is not registered.
    std::unique_ptr<PageInstance> buildPage(std::string_view name, const ui::Args& args = {}) const;
    const AnyPage* find(std::string_view name) const;
    const std::vector<Route>& routes() const { return routes_; }

  private:
    std::vector<Route> routes_;
    std::shared_ptr<Step> whenMade_;
};

}  // namespace fw
