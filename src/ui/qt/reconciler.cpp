#include "ui/qt/kind_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include <map>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcUi, "college.ui")

namespace ui::qt {

namespace {
std::unordered_map<std::string, std::unique_ptr<KindRenderer>>& registry() {
    static std::unordered_map<std::string, std::unique_ptr<KindRenderer>> r;
    return r;
}

// Shown for a kind nobody registered, so a missing renderer is visible but harmless.
class UnknownRenderer : public KindRenderer {
  public:
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        qCWarning(lcUi) << "no renderer for element kind" << QString::fromStdString(m.node().kind);
        auto* w = new QWidget(parent);
        w->setFixedSize(0, 0);
        return w;
    }
    void update(Mounted&, const Node&, Reconciler&) override {}
};
}  // namespace

void registerKind(const std::string& kind, std::unique_ptr<KindRenderer> renderer) {
    registry()[kind] = std::move(renderer);
}

KindRenderer* rendererFor(const std::string& kind) {
    auto& r = registry();
    auto it = r.find(kind);
    if (it != r.end()) return it->second.get();
    static UnknownRenderer unknown;
    return &unknown;
}

QString Host::assetDirectory() const {
    return QCoreApplication::applicationDirPath() + "/data";
}

std::unique_ptr<Mounted> Reconciler::mount(const Element& element, QWidget* parent) {
    if (element.isEmpty()) return nullptr;
    auto m = std::make_unique<Mounted>();
    m->element = element;
    m->widget = rendererFor(element.node()->kind)->create(*m, *this, parent);
    // A keyed element's widget is found by its key (tests, screenshots), unless its kind names it.
    if (m->widget && !element.node()->key.empty() && m->widget->objectName().isEmpty())
        m->widget->setObjectName(QString::fromStdString(element.node()->key));
    // Shown at once (a layout would only show it at the next turn of the event loop); containers
    // that show one child at a time hide the others.
    if (m->widget && parent) m->widget->show();
    ++stats_.created;
    return m;
}

bool Reconciler::sync(std::unique_ptr<Mounted>& slot, const Element& element, QWidget* parent) {
    if (slot && !element.isEmpty()) {
        if (slot->element.shared() == element.shared()) {
            ++stats_.skipped;
            return false;
        }
        if (canUpdate(slot->node(), *element.node())) {
            Element old = std::move(slot->element);
            slot->element = element;
            rendererFor(element.node()->kind)->update(*slot, *old.node(), *this);
            ++stats_.updated;
            return false;
        }
    }
    if (!slot && element.isEmpty()) return false;
    destroy(slot);
    slot = mount(element, parent);
    return true;
}

void Reconciler::unmountTree(Mounted& m) {
    for (auto& c : m.children) {
        if (c) unmountTree(*c);
    }
    rendererFor(m.node().kind)->unmount(m);
}

void Reconciler::destroy(std::unique_ptr<Mounted>& slot) {
    if (!slot) return;
    unmountTree(*slot);
    if (slot->widget) {
        slot->widget->hide();
        delete slot->widget;
    }
    slot.reset();
    ++stats_.destroyed;
}

bool Reconciler::syncList(std::vector<std::unique_ptr<Mounted>>& children, const std::vector<Element>& next,
                          QWidget* parent) {
    // Mounted objects are stable, widget addresses are not (a new widget may take a freed one's
    // address), so changes are tracked by Mounted identity and by replacements.
    std::vector<const Mounted*> before;
    before.reserve(children.size());
    for (auto& c : children) before.push_back(c.get());
    bool replaced = false;

    // Keyed old children by key; unkeyed ones stay in order for positional matching.
    std::map<std::string, std::unique_ptr<Mounted>> keyed;
    std::vector<std::unique_ptr<Mounted>> unkeyed;
    for (auto& c : children) {
        if (!c) continue;
        if (!c->node().key.empty()) {
            keyed[c->node().key] = std::move(c);
        } else {
            unkeyed.push_back(std::move(c));
        }
    }
    std::vector<std::unique_ptr<Mounted>> result;
    result.reserve(next.size());
    size_t pos = 0;
    for (const Element& e : next) {
        std::unique_ptr<Mounted> slot;
        if (!e.isEmpty()) {
            const Node& n = *e.node();
            if (!n.key.empty()) {
                auto it = keyed.find(n.key);
                if (it != keyed.end()) {
                    slot = std::move(it->second);
                    keyed.erase(it);
                }
            } else if (pos < unkeyed.size() && unkeyed[pos] && unkeyed[pos]->node().kind == n.kind) {
                slot = std::move(unkeyed[pos]);
                ++pos;
            } else if (pos < unkeyed.size()) {
                // Position taken by another kind: it is replaced.
                destroy(unkeyed[pos]);
                replaced = true;
                ++pos;
            }
        }
        replaced |= sync(slot, e, parent);
        result.push_back(std::move(slot));
    }
    for (auto& [_, c] : keyed) {
        if (c) replaced = true;
        destroy(c);
    }
    for (auto& c : unkeyed) {
        if (c) replaced = true;
        destroy(c);
    }
    children = std::move(result);

    if (replaced || before.size() != children.size()) return true;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != children[i].get()) return true;
    }
    return false;
}

}  // namespace ui::qt
