#pragma once

#include "framework/detail/nodes.h"
#include "framework/store.h"
#include "ui/core/screen.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::detail {

// One part of a live page: the page itself, a slot component or a list adapter. Rows are not
// parts of their own; they are addressed as (adapter part, row index).
struct PartNode {
    const LogicNode* logic = nullptr;
    PartNode* parent = nullptr;
    const Dependency* dependency =
        nullptr;  // how this part's state comes from its parent's; null for the page
    std::unique_ptr<PartNode> adapter;
    std::vector<std::unique_ptr<PartNode>> components;

    // What a computed connector derived last, and from what.
    bool memoValid = false;
    AnyState memoParent;
    Factors memoFactors;
    AnyState memoSub;
};

// The store and part tree of one page instance. Shared by the instance, the effect contexts of its
// running effects and (weakly) its dispatch functions, so that an effect outliving the page finds
// it closed instead of freed.
class PageCore : public std::enable_shared_from_this<PageCore> {
  public:
    PageCore(std::shared_ptr<const PageDef> def, AnyState initial);

    // Connects to the extra stores; runs once, right after construction.
    void start();
    void attach(ui::Context& context, std::function<void()> changed);
    void appear();
    void dispose();
    ui::Back handleBack();

    ui::Element build();
    void dispatch(PartNode& origin, int row, const Action& action);

    bool alive() const { return alive_; }
    // The page's own screen position (its overlay ends with it); null before the page is shown.
    ui::PageContext* context() const { return context_.get(); }
    // The page object the navigator holds for this core, while it exists.
    ui::Page* page() const { return page_; }
    void setPage(ui::Page* page) { page_ = page; }
    const AnyState& state() const { return state_; }
    std::string_view typeName() const { return def_->typeName; }
    PartNode& root() { return *root_; }

    // Work marked as running on this page (EffectContext::inFlight): claim is false when `name`
    // runs already.
    bool claim(const std::string& name);
    void release(const std::string& name);
    // The page is about to close itself with `result`: a back request meanwhile closes it so too.
    void closingWith(ui::Value result) { closingWith_ = std::move(result); }
    // The requests of `kind` started on this page (EffectContext::showLoadingForNewest).
    std::shared_ptr<ui::NewestRequests> started(const std::string& kind);

    AnyState stateOf(PartNode& part);
    AnyState rowState(PartNode& adapter, int row);
    AnyState derive(PartNode& part, const AnyState& parentState);
    ui::Element buildPart(PartNode& part, const AnyState& state);
    ui::Element buildRow(PartNode& adapter, const AnyState& adapterState, int row);
    int buildAdapter(PartNode& adapter, const AnyState& parentState, AnyState& adapterState);

  private:
    std::unique_ptr<PartNode> makePart(const LogicNode* logic, PartNode* parent,
                                       const Dependency* dependency);
    bool runEffect(PartNode& part, int row, const Action& action);
    void broadcast(PartNode& part, PartNode& origin, int originRow, const Action& action);
    void sendLifecycle(PartNode& part, const Action& action);
    AnyState reducePart(PartNode& part, const AnyState& state, const Action& action);
    AnyState reduceDependency(PartNode& part, const AnyState& parentState, const Action& action,
                              bool& copied);
    AnyState reduceAdapter(PartNode& part, const AnyState& adapterState, const Action& action);
    void replaceState(AnyState next);
    void onExtraStoreChanged(std::size_t index);
    ui::Element wrapView(const std::function<ui::Element()>& view) const;

    std::shared_ptr<const PageDef> def_;
    AnyState state_;
    std::unique_ptr<PartNode> root_;
    bool alive_ = true;
    std::unique_ptr<ui::PageContext> context_;
    ui::Page* page_ = nullptr;
    std::function<void()> changed_;
    std::vector<Subscription> subscriptions_;
    std::vector<std::string> inFlight_;
    std::optional<ui::Value> closingWith_;
    std::map<std::string, std::shared_ptr<ui::NewestRequests>, std::less<>> started_;
};

}  // namespace fw::detail
