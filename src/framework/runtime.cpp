/*
 * Runs live pages: a page core holds the current state and a tree of parts mirroring the page
 * template, and sends actions and builds through that tree. buildInstance makes the first state,
 * start lets connected stores adjust it, and attach supplies the screen context before the effects
 * get initState. A dispatch asks effects first, then folds the reducers' results up into a new
 * page state. States are compared by pointer, so a reducer reports a change by returning a new
 * object. Dispatchers and row builders hold the core weakly, a running effect strongly; after
 * dispose the core may live on, but alive_ turns new actions away.
 */
#include "framework/detail/runtime.h"

#include "framework/component.h"
#include "framework/page.h"

#include <QLoggingCategory>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

Q_LOGGING_CATEGORY(lcFramework, "college.framework")

namespace fw {
namespace detail {

namespace {

// Effects run detached: nobody awaits them, so their failures are printed here instead of lost.
QCoro::Task<> runDetached(QCoro::Task<> effect, std::string typeName) {
    try {
        // The task and the name are parameters taken by value, so they live in this coroutine's
        // frame for as long as the effect waits, after the caller has returned.
        co_await std::move(effect);
    } catch (const PageClosed&) {
        // The page closed while the effect waited: it simply ends.
    } catch (const Superseded&) {
        // A later request of its kind took its place: it ends without a word.
    } catch (const std::exception& e) {
        qCWarning(lcFramework).noquote() << QString::fromStdString(typeName) << "effect failed:" << e.what();
    } catch (...) {
        qCWarning(lcFramework).noquote() << QString::fromStdString(typeName) << "effect failed";
    }
}

// Calls the middleware from index on, each wrapped around the rest, with the effect innermost.
// With two entries the order is chain[0], chain[1], effect; an entry that does not call its
// continuation keeps the later ones and the effect from running, and its own return value then
// tells whether the action was taken.
bool runMiddleware(const std::vector<EffectMiddleware>& chain, std::size_t index, const LogicInfo& info,
                   const Action& action, const std::function<bool()>& effect) {
    if (index == chain.size()) return effect();
    return chain[index](info, action, [&] { return runMiddleware(chain, index + 1, info, action, effect); });
}

}  // namespace

PageCore::PageCore(std::shared_ptr<const PageDef> def, AnyState initial)
    : def_(std::move(def)), state_(std::move(initial)) {
    // Only the part tree is built here. Subscribing needs a weak pointer to this core, which does
    // not exist until the shared_ptr owning it does, so that waits for start.
    root_ = makePart(def_->root.get(), nullptr, nullptr);
}

// Builds the part for one logic node and, recursively, its adapter and slots. A part owns its
// children and points back at its parent; the logic and dependency pointers borrow from the
// template, which def_ keeps alive. The root has neither parent nor dependency, and stateOf stops
// climbing there.
std::unique_ptr<PartNode> PageCore::makePart(const LogicNode* logic, PartNode* parent,
                                             const Dependency* dependency) {
    auto part = std::make_unique<PartNode>();
    part->logic = logic;
    part->parent = parent;
    part->dependency = dependency;
    if (logic->adapter)
        part->adapter = makePart(logic->adapter->logic.get(), part.get(), logic->adapter.get());
    for (const auto& slot : logic->components)
        part->components.push_back(makePart(slot->logic.get(), part.get(), slot.get()));
    return part;
}

void PageCore::start() {
    const std::weak_ptr<PageCore> weak = weak_from_this();
    for (std::size_t i = 0; i < def_->extraStores.size(); ++i) {
        // Stores are applied in registration order, each seeing the state the previous one left.
        // The state is assigned directly, since no view is attached yet that could be rebuilt.
        const AnyState next = def_->extraStores[i].update(state_);
        if (next && next != state_) state_ = next;
        // The listener holds the core weakly, so a long-lived store does not keep a closed page in
        // memory.
        subscriptions_.push_back(def_->extraStores[i].subscribe([weak, i] {
            if (auto core = weak.lock()) core->onExtraStoreChanged(i);
        }));
    }
}

void PageCore::onExtraStoreChanged(std::size_t index) {
    if (!alive_) return;
    const ExtraStore& store = def_->extraStores[index];
    const AnyState next = store.update(state_);
    // Null and the same pointer both mean that this store has nothing new for the page.
    if (!next || next == state_) return;
    // The page holds the new state either way; it is rebuilt only when it shows something else.
    if (store.showsTheSame && store.showsTheSame(state_, next)) {
        state_ = next;
        return;
    }
    replaceState(next);
}

void PageCore::attach(ui::Context& context, std::function<void()> changed) {
    // Attached once: the busy texts of its effects hold on to its overlay.
    if (!context_) context_ = std::make_unique<ui::PageContext>(context);
    // The callback is stored before initState goes out, because an effect may dispatch before it
    // first suspends and that change must already reach the view.
    changed_ = std::move(changed);
    sendLifecycle(*root_, Action(Lifecycle::initState));
}

void PageCore::appear() {
    if (alive_ && def_->raisesAppear) sendLifecycle(*root_, Action(Lifecycle::appear));
}

void PageCore::dispose() {
    if (!alive_) return;
    // An effect handling dispose may drop the last outside reference to this core; the local one
    // keeps the members valid to the end of the function.
    const auto keep = shared_from_this();
    // Sent while alive_ is still true: sendLifecycle and dispatch return at once on a closed page,
    // so the effects would not hear of the closing and could not dispatch from it.
    sendLifecycle(*root_, Action(Lifecycle::dispose));
    alive_ = false;
    // Its effects may go on waiting, unseen: the screen beneath shows none of their busy texts and
    // none of their messages.
    if (context_) context_->overlay().end();
    subscriptions_.clear();
    changed_ = nullptr;
}

// Settles a back request in a fixed order: running work named in staysWhile holds the page open,
// then a result left by closingWith closes it, and only then is the page's own handler asked. A
// closed page, or one without a handler, passes.
ui::Back PageCore::handleBack() {
    if (!alive_) return ui::Back::pass;
    for (const std::string& work : def_->staysWhile) {
        if (std::find(inFlight_.begin(), inFlight_.end(), work) != inFlight_.end()) return ui::Back::taken;
    }
    const auto keep = shared_from_this();
    // Asked as the page on top: the pop closes this page, with the result its own close would give.
    if (closingWith_ && context_) {
        context_->navigator().pop(*closingWith_);
        return ui::Back::taken;
    }
    if (!def_->handleBack) return ui::Back::pass;
    ViewService service(this, root_.get(), state_);
    // Row -1 stands for the part itself, here the page; 0 and up address a row of an adapter part.
    const Dispatch dispatch(weak_from_this(), root_.get(), -1);
    return def_->handleBack(state_, dispatch, service);
}

void PageCore::replaceState(AnyState next) {
    state_ = std::move(next);
    if (changed_) changed_();
}

// Lifecycle events go to the page and its slot components, each through its own effect table.
void PageCore::sendLifecycle(PartNode& part, const Action& action) {
    if (!alive_) return;
    // An effect may close or replace its own page before it first suspends; the page's parts
    // must outlive this walk over them.
    const auto keepAlive = shared_from_this();
    runEffect(part, -1, action);
    for (auto& slot : part.components) {
        // The effect of an earlier slot may have closed the page, in which case the remaining
        // slots are not told.
        if (!alive_) return;
        sendLifecycle(*slot, action);
    }
}

// Looks up the handler for one part or one of its rows and starts it inside the middleware chain.
// Unless a middleware answers otherwise, true means that a handler was found and started, not that
// it has finished.
bool PageCore::runEffect(PartNode& part, int row, const Action& action) {
    const LogicNode* logic = part.logic;
    if (row >= 0) {
        const AnyState adapterState = stateOf(part);
        // The list may have shrunk since the row was built: an action from row 4 of a list now
        // holding 3 rows finds no effect here.
        if (!adapterState || row >= logic->adapterOps->count(adapterState)) return false;
        logic = logic->itemFor(logic->adapterOps->itemType(adapterState, row));
        if (!logic) return false;
    }
    const bool isPage = &part == root_.get() && row < 0;
    const LogicInfo info{isPage ? std::string_view(def_->typeName) : std::string_view(logic->typeName),
                         isPage};
    const auto effect = [&]() -> bool {
        const AnyEffect* handler = logic->effects.find(action.type());
        if (!handler) return false;
        // The context takes a strong reference to the core, so the part pointer in it stays valid
        // while the effect waits, even when the page is closed meanwhile.
        runDetached((*handler)(action, EffectContextBase(shared_from_this(), &part, row)),
                    std::string(info.typeName));
        return true;
    };
    return runMiddleware(def_->enhancers.effectMiddleware, 0, info, action, effect);
}

// Walks the whole tree from part downwards and offers the action to the effects of everything
// except the origin, which dispatch has already asked. The results are ignored, so one handler
// does not stop the others.
void PageCore::broadcast(PartNode& part, PartNode& origin, int originRow, const Action& action) {
    if (!alive_) return;
    // An origin given as a row leaves its adapter part still unasked. If row 2 of 4 dispatched,
    // the adapter's own effects get the action here and rows 0, 1 and 3 get it below.
    if ((&part != &origin || originRow >= 0) && !part.logic->effects.empty()) runEffect(part, -1, action);
    if (part.logic->adapterOps) {
        bool rowsHaveEffects = false;
        for (const auto& item : part.logic->items)
            rowsHaveEffects = rowsHaveEffects || !item.second->effects.empty();
        // Checked first so that a list whose items have no effects costs no derived state and no
        // walk over its rows.
        if (rowsHaveEffects) {
            const AnyState adapterState = stateOf(part);
            const int count = adapterState ? part.logic->adapterOps->count(adapterState) : 0;
            // The count is taken once, though an effect may shorten the list during the loop;
            // runEffect checks each row against the current state again.
            for (int row = 0; row < count && alive_; ++row) {
                if (&part == &origin && row == originRow) continue;
                runEffect(part, row, action);
            }
        }
    }
    if (part.adapter) broadcast(*part.adapter, origin, originRow, action);
    for (auto& slot : part.components) broadcast(*slot, origin, originRow, action);
}

void PageCore::dispatch(PartNode& origin, int row, const Action& action) {
    if (!alive_) return;
    const auto keep = shared_from_this();
    // The dispatching part's own effect takes the action; a lifecycle event goes no further.
    if (runEffect(origin, row, action) || action.isLifecycle()) return;
    // Otherwise every other part's effects are offered it, and then the reducers see it.
    broadcast(*root_, origin, row, action);
    // One of the effects just run may have closed the page.
    if (!alive_) return;
    // state_ is read after the effects, so changes they dispatched before suspending are the base
    // for these reducers.
    const AnyState next = reducePart(*root_, state_, action);
    if (next != state_) replaceState(next);
}

// Runs the part's own reducer first, then the adapter and the slots in order, each working on the
// state the one before it returned.
AnyState PageCore::reducePart(PartNode& part, const AnyState& state, const Action& action) {
    const AnyReducer* reducer = part.logic->reducers.find(action.type());
    AnyState next = reducer ? (*reducer)(state, action) : state;
    // Shared by all dependencies of this part, so several changed sub-states are written into one
    // clone. It starts false even when the reducer above gave a new object, since nothing here
    // tells whether that object is also held elsewhere.
    bool copied = false;
    if (part.adapter) next = reduceDependency(*part.adapter, next, action, copied);
    for (auto& slot : part.components) next = reduceDependency(*slot, next, action, copied);
    return next;
}

// Derives the part's sub-state, reduces it and writes a changed result back into the parent's
// state. When nothing changed it returns the very pointer it was given, which is how an unchanged
// page gets through dispatch without a rebuild.
AnyState PageCore::reduceDependency(PartNode& part, const AnyState& parentState, const Action& action,
                                    bool& copied) {
    if (!part.logic->reducesBelow(action.type())) return parentState;
    const AnyState sub = derive(part, parentState);
    const AnyState next =
        part.logic->adapterOps ? reduceAdapter(part, sub, action) : reducePart(part, sub, action);
    if (next == sub) return parentState;
    const ConnectorNode& connector = part.dependency->connector;
    if (connector.kind == ConnectorNode::Kind::identity) {
        // The child's state is the parent's state, so its reducer's object now replaces any clone
        // made earlier. If one slot wrote into a clone and this one returned a new object, the
        // next changed slot has to clone again.
        copied = false;
        return next;
    }
    // A connector without set is one-way: the parent keeps its state and the reduced sub-state is
    // dropped.
    if (!connector.set) return parentState;
    AnyState result = parentState;
    if (!copied) {
        // Written into a clone because the old state may still be held by a built view or a row
        // builder, and must not change under them.
        result = part.parent->logic->clone(parentState);
        copied = true;
    }
    connector.set(result, next);
    return result;
}

// The adapter's own reducer, then each row's item reducer; the adapter state is cloned at the
// first row that comes back changed and every changed row is written into that clone.
AnyState PageCore::reduceAdapter(PartNode& part, const AnyState& adapterState, const Action& action) {
    const LogicNode& logic = *part.logic;
    const AnyReducer* own = logic.reducers.find(action.type());
    const AnyState reduced = own ? (*own)(adapterState, action) : adapterState;
    bool rowsReduce = false;
    for (const auto& item : logic.items)
        rowsReduce = rowsReduce || item.second->reducers.contains(action.type());
    // Without an item reducer for this action, or without a state, there are no rows to visit.
    if (!rowsReduce || !reduced) return reduced;
    const AdapterOps& ops = *logic.adapterOps;
    AnyState copy;
    const int count = ops.count(reduced);
    // Rows are read from reduced and written to copy. If rows 1 and 3 of 4 change, the clone is
    // made at row 1 and row 3 goes into the same one; if none changes, reduced itself is returned.
    for (int row = 0; row < count; ++row) {
        const LogicNode* item = logic.itemFor(ops.itemType(reduced, row));
        if (!item) continue;
        const AnyReducer* reducer = item->reducers.find(action.type());
        if (!reducer) continue;
        const AnyState data = ops.itemData(reduced, row);
        const AnyState next = (*reducer)(data, action);
        if (next == data) continue;
        if (!copy) copy = logic.clone(reduced);
        ops.setItemData(copy, row, next);
    }
    return copy ? copy : reduced;
}

// Gives the part's sub-state for a parent state. An identity connector hands the parent through, a
// plain one derives on every call, and a computed one keeps its last result in the part.
AnyState PageCore::derive(PartNode& part, const AnyState& parentState) {
    const ConnectorNode& connector = part.dependency->connector;
    switch (connector.kind) {
        case ConnectorNode::Kind::identity:
            return parentState;
        case ConnectorNode::Kind::plain:
            return connector.derive(parentState);
        case ConnectorNode::Kind::computed:
            break;
    }
    if (!connector.factors) {
        if (!part.memoValid || part.memoParent != parentState) {
            part.memoSub = connector.derive(parentState);
            part.memoParent = parentState;
            part.memoValid = true;
        }
        return part.memoSub;
    }
    Factors factors = connector.factors(parentState);
    // Equal factors give back the stored sub-state without calling derive, so a connector's
    // factors have to cover everything its derive reads; a field left out could change unnoticed.
    if (!part.memoValid || factors != part.memoFactors) {
        part.memoSub = connector.derive(parentState);
        part.memoFactors = std::move(factors);
        part.memoValid = true;
    }
    return part.memoSub;
}

// Climbs to the root, then derives back down: for a row list inside a slot, the page state gives
// the slot's state, which gives the adapter's.
AnyState PageCore::stateOf(PartNode& part) {
    if (!part.parent) return state_;
    return derive(part, stateOf(*part.parent));
}

AnyState PageCore::rowState(PartNode& adapter, int row) {
    const AnyState adapterState = stateOf(adapter);
    // Null tells the caller that the row no longer exists.
    if (!adapterState || row < 0 || row >= adapter.logic->adapterOps->count(adapterState)) return nullptr;
    return adapter.logic->adapterOps->itemData(adapterState, row);
}

ui::Element PageCore::wrapView(const std::function<ui::Element()>& view) const {
    return def_->enhancers.viewWrapper ? def_->enhancers.viewWrapper(view) : view();
}

ui::Element PageCore::build() {
    return buildPart(*root_, state_);
}

ui::Element PageCore::buildPart(PartNode& part, const AnyState& state) {
    if (!part.logic->view) return ui::Element();
    return wrapView([&] {
        ViewService service(this, &part, state);
        const Dispatch dispatch(weak_from_this(), &part, -1);
        return part.logic->view(state, dispatch, service);
    });
}

// Derives the adapter state into the out parameter and returns the row count. The wrapper's return
// value is what counts: at zero or below the state is cleared as well, so a caller sees either a
// state with rows or neither.
int PageCore::buildAdapter(PartNode& adapter, const AnyState& parentState, AnyState& adapterState) {
    const auto build = [&]() -> int {
        adapterState = derive(adapter, parentState);
        return adapterState ? adapter.logic->adapterOps->count(adapterState) : 0;
    };
    const int count = def_->enhancers.adapterWrapper ? def_->enhancers.adapterWrapper(build) : build();
    if (count <= 0) adapterState.reset();
    return adapterState ? count : 0;
}

// Expects a row within the count of adapterState, which itemBuilder checks first. An item type
// without logic or view gives an empty element rather than an error.
ui::Element PageCore::buildRow(PartNode& adapter, const AnyState& adapterState, int row) {
    const auto item = [&]() -> ui::Element {
        const AdapterOps& ops = *adapter.logic->adapterOps;
        const LogicNode* logic = adapter.logic->itemFor(ops.itemType(adapterState, row));
        if (!logic || !logic->view) return ui::Empty();
        const AnyState data = ops.itemData(adapterState, row);
        return wrapView([&] {
            // The null part means that a row has no adapter and no slots of its own: itemCount
            // gives 0 and buildComponent throws.
            ViewService service(this, nullptr, data);
            const Dispatch dispatch(weak_from_this(), &adapter, row);
            return logic->view(data, dispatch, service);
        });
    };
    return def_->enhancers.itemWrapper ? def_->enhancers.itemWrapper(item) : item();
}

std::unique_ptr<PageInstance> buildInstance(const std::shared_ptr<const PageDef>& def, const ui::Args& args) {
    if (!def->initState) throw std::logic_error("page " + def->typeName + " has no initState");
    auto core = std::make_shared<PageCore>(def, def->initState(args));
    // A separate step after make_shared, as the subscriptions need the finished shared_ptr. It
    // runs before the instance exists, so the first build already sees what the stores
    // contributed.
    core->start();
    return std::make_unique<PageInstance>(std::move(core));
}

// Takes a name for one piece of running work, refusing one that is already taken. handleBack
// searches the same list for the names in staysWhile.
bool PageCore::claim(const std::string& name) {
    if (std::find(inFlight_.begin(), inFlight_.end(), name) != inFlight_.end()) return false;
    inFlight_.push_back(name);
    return true;
}

void PageCore::release(const std::string& name) {
    std::erase(inFlight_, name);
}

// Makes the record for a kind on first use and hands the same one to every later caller, so
// requests of one kind can be compared with each other.
std::shared_ptr<ui::NewestRequests> PageCore::started(const std::string& kind) {
    std::shared_ptr<ui::NewestRequests>& requests = started_[kind];
    if (!requests) requests = std::make_shared<ui::NewestRequests>();
    return requests;
}

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails, the raw name serves instead. The demangled buffer comes from malloc,
    // hence the free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The search runs backwards from the first '<', so namespaces inside template arguments are
    // left alone: "a::Box<b::C>" gives "Box<b::C>". Without a '<' it starts at the end: in
    // "lesson::LessonIndexPage" the colons stand at 6 and the name begins at 8.
    const auto colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace detail

// ---- the public faces of the runtime ----

void Dispatch::operator()(const Action& action) const {
    // The raw part pointer is used only once the lock succeeds, since the core owns the part. A
    // call after the core is gone does nothing.
    if (auto core = core_.lock()) core->dispatch(*part_, row_, action);
}

void ViewService::buildAdapter() {
    if (adapterBuilt_) return;
    // Set before the work, so the adapter state is derived at most once per service, and the count
    // and the rows come from the same state.
    adapterBuilt_ = true;
    if (part_ && part_->adapter) count_ = core_->buildAdapter(*part_->adapter, state_, adapterState_);
}

int ViewService::itemCount() {
    buildAdapter();
    return count_;
}

std::function<ui::Element(int)> ViewService::itemBuilder() {
    buildAdapter();
    if (!adapterState_) return [](int) { return ui::Empty(); };
    // The builder keeps the adapter state and count of this build, so rows asked for later still
    // match each other after the page state has moved on. A non-null adapterState_ also proves
    // that part_ and its adapter exist.
    return [weak = core_->weak_from_this(), adapter = part_->adapter.get(), state = adapterState_,
            count = count_](int index) -> ui::Element {
        auto core = weak.lock();
        if (!core || index < 0 || index >= count) return ui::Empty();
        return core->buildRow(*adapter, state, index);
    };
}

ui::Element ViewService::buildItem(int index) {
    return itemBuilder()(index);
}

ui::Element ViewService::buildComponent(std::string_view slot) {
    if (part_) {
        for (auto& part : part_->components) {
            if (part->dependency->name == slot) return core_->buildPart(*part, core_->derive(*part, state_));
        }
    }
    // A misspelled slot name, or a call from a row, fails loudly instead of leaving a gap in the
    // page.
    throw std::out_of_range("no slot component named " + std::string(slot));
}

bool ViewService::hasContext() const {
    return core_ && core_->context();
}

ui::Context& ViewService::context() {
    if (!hasContext()) throw std::logic_error("the page is not shown yet");
    return *core_->context();
}

QCoro::Task<ui::Value> openRoute(ui::Context& context, std::string route, ui::Args args) {
    return context.navigator().pushNamed(std::move(route), std::move(args));
}

// Wraps an action for use as a callback that may outlive the page: liveness and context are looked
// up when it is called, not when it is made, and without them the call does nothing.
std::function<void()> ViewService::withContext(std::function<void(ui::Context&)> action) const {
    std::weak_ptr<detail::PageCore> weak =
        core_ ? core_->weak_from_this() : std::weak_ptr<detail::PageCore>();
    return [weak, action = std::move(action)] {
        const auto core = weak.lock();
        if (core && core->alive() && core->context()) action(*core->context());
    };
}

std::function<void()> ViewService::opener(std::string route, ui::Args args) const {
    return withContext([route = std::move(route), args = std::move(args)](ui::Context& context) {
        // Not awaited: the page opened is left to itself.
        [[maybe_unused]] QCoro::Task<ui::Value> opened = openRoute(context, route, args);
    });
}

InFlight::InFlight(std::weak_ptr<detail::PageCore> core, std::string name)
    : core_(std::move(core)), name_(std::move(name)) {}

InFlight::InFlight(InFlight&& other) noexcept
    : core_(std::move(other.core_)), name_(std::exchange(other.name_, std::string())) {}

InFlight::~InFlight() {
    // An empty name marks an object that holds no claim: one moved from, or the refusal inFlight
    // returns.
    if (name_.empty()) return;
    if (const auto core = core_.lock()) core->release(name_);
}

bool EffectContextBase::alive() const {
    return core_->alive();
}

void EffectContextBase::stopIfClosed() const {
    // Unwinds the effect from wherever it stands; runDetached catches this type and ends it
    // without a log line.
    if (!core_->alive()) throw PageClosed{};
}

InFlight EffectContextBase::inFlight(std::string name) const {
    // Refused because an empty name already means "no claim" in the destructor, so such a claim
    // would not be released.
    if (name.empty()) throw std::invalid_argument("in-flight work needs a name");
    // The work is already running, and the caller gets an object without a claim. A granted claim
    // lasts as long as the returned object, so the effect has to keep it across its waits.
    if (!core_->claim(name)) return {};
    return InFlight(core_, std::move(name));
}

ui::LoadingScope EffectContextBase::showLoading(std::string text) const {
    return ui::LoadingScope(context().overlay(), std::move(text));
}

ui::NewestLoadingScope EffectContextBase::showLoadingForNewest(const std::string& kind, std::string text) const {
    return ui::NewestLoadingScope(context().overlay(), std::move(text), core_->started(kind));
}

ui::NewestMark EffectContextBase::newestMark(const std::string& kind) const {
    std::shared_ptr<ui::NewestRequests> requests = core_->started(kind);
    // Reads the count without raising it: the mark notes how many requests of the kind had started
    // by now.
    const std::uint64_t serial = requests->started;
    return ui::NewestMark(std::move(requests), serial);
}

void EffectContextBase::showError(std::string_view text, ui::MessageLook look) const {
    // An empty text returns before context() is asked for, so it does not throw even on a page not
    // yet shown.
    if (!text.empty()) context().overlay().showMessage(ui::Overlay::Message::error, std::string(text), look, {});
}

QCoro::Task<ui::Value> EffectContextBase::open(std::string route, ui::Args args) const {
    return openRoute(context(), std::move(route), std::move(args));
}

void EffectContextBase::closingWith(ui::Value result) const {
    core_->closingWith(std::move(result));
}

void EffectContextBase::replaceWith(std::string route, ui::Args args) const {
    // The page goes wherever it stands: a page opened above it meanwhile stays on top.
    if (const ui::Page* self = page())
        context().navigator().replace(*self, std::move(route), std::move(args));
}

void EffectContextBase::dispatch(const Action& action) const {
    // Enters as the same part and row, whose own effects are asked first. An effect that
    // dispatches the action type it handles therefore starts itself again, and the reducers do not
    // see the action.
    core_->dispatch(*part_, row_, action);
}

Dispatch EffectContextBase::dispatcher() const {
    return Dispatch(core_, part_, row_);
}

bool EffectContextBase::hasContext() const {
    return core_->context() != nullptr;
}

ui::Context& EffectContextBase::context() const {
    if (!core_->context()) throw std::logic_error("the page is not shown yet");
    return *core_->context();
}

const ui::Page* EffectContextBase::page() const {
    return core_->page();
}

// Looks the state up on each call, so an effect reading it after a wait gets the present state,
// not the one it started with. For a row that has gone the result is null.
detail::AnyState EffectContextBase::currentState() const {
    return row_ >= 0 ? core_->rowState(*part_, row_) : core_->stateOf(*part_);
}

PageInstance::PageInstance(std::shared_ptr<detail::PageCore> core) : core_(std::move(core)) {
    core_->setPage(this);
}

PageInstance::~PageInstance() {
    // Cleared before the dispose event, so an effect handling it gets a null page() instead of a
    // pointer to an object being destroyed. If the page was already disposed, the call below
    // returns at once.
    core_->setPage(nullptr);
    core_->dispose();
}

ui::Element PageInstance::build() {
    return core_->build();
}

void PageInstance::attach(ui::Context& context, std::function<void()> changed) {
    core_->attach(context, std::move(changed));
}

void PageInstance::appear() {
    core_->appear();
}

void PageInstance::dispose() {
    core_->dispose();
}

ui::Back PageInstance::handleBack() {
    return core_->handleBack();
}

void PageInstance::dispatch(const Action& action) {
    core_->dispatch(core_->root(), -1, action);
}

bool PageInstance::alive() const {
    return core_->alive();
}

std::string_view PageInstance::typeName() const {
    return core_->typeName();
}

detail::AnyState PageInstance::anyState() const {
    return core_->state();
}

PageRoutes::Route::Route(std::string name, std::function<AnyPage()> make, std::shared_ptr<const Step> whenMade)
    : name(std::move(name)), make_(std::move(make)), whenMade_(std::move(whenMade)) {}

const AnyPage& PageRoutes::Route::page() const {
    if (!page_) {
        // If the maker throws, page_ stays empty and make_ is kept, so the next request tries
        // again. After a success the maker is released with everything it captured.
        page_.emplace(make_());
        make_ = nullptr;
        if (*whenMade_) (*whenMade_)(*page_);
    }
    return *page_;
}

// The holder exists from the start and is shared with every route, so a route can test it without
// a null check and sees a step that is set after the route was added.
PageRoutes::PageRoutes() : whenMade_(std::make_shared<Step>()) {}

void PageRoutes::addPage(std::string name, AnyPage page) {
    // The template exists already, but it takes the same path as a made one, so the table's step
    // still waits for the first request.
    addMade(std::move(name), [page = std::move(page)] { return page; });
}

void PageRoutes::addMade(std::string name, std::function<AnyPage()> make) {
    // Names are not checked for duplicates; find returns the first match, so a second route of the
    // same name is not reached by name.
    routes_.emplace_back(std::move(name), std::move(make), whenMade_);
}

void PageRoutes::whenMade(Step step) {
    *whenMade_ = std::move(step);
}

// Asking for a route makes its template if needed. The pointer leads into routes_, so registering
// another route may move the storage and leave it dangling.
const AnyPage* PageRoutes::find(std::string_view name) const {
    for (const auto& route : routes_) {
        if (route.name == name) return &route.page();
    }
    return nullptr;
}

std::unique_ptr<PageInstance> PageRoutes::buildPage(std::string_view name, const ui::Args& args) const {
    const AnyPage* page = find(name);
    return page ? page->buildPage(args) : nullptr;
}

}  // namespace fw
