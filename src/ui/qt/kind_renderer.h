#pragma once

// The renderer's extension point. Each element kind has one KindRenderer that creates its widget and
// brings it up to date when a rebuild hands it a new node of the same kind and key. Adding a kind is
// a builder header in src/ui/core and one file here that registers its renderer:
//
//   namespace {
//   class HtmlRenderer : public ui::qt::KindRenderer {
//       QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override { ... }
//       void update(Mounted& m, const ui::Node& old, Reconciler& r) override { ... }
//   };
//   const ui::qt::KindRegistration reg("html", std::make_unique<HtmlRenderer>());
//   }

#include "ui/core/node.h"
#include "ui/core/runtime.h"
#include "ui/core/style.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ui::qt {

class Reconciler;

// A length of the element tree (logical pixels, a real number) in the widgets' whole pixels.
inline int px(double v) {
    return static_cast<int>(std::lround(v));
}

// One mounted element: the node it shows, its widget and its mounted children (in the kind's own
// slot order). Owned by its parent's Mounted; the widget by its Qt parent.
struct Mounted {
    Element element;
    QWidget* widget = nullptr;
    std::vector<std::unique_ptr<Mounted>> children;
    std::shared_ptr<void> state;  // kind-specific data (controller bindings and the like)

    const Node& node() const { return *element.node(); }
    template <typename P>
    const P& props() const {
        return element.node()->get<P>();
    }
};

class KindRenderer {
  public:
    virtual ~KindRenderer() = default;
    // Creates the widget for m.element under `parent`, with its children (through r.mount), and
    // returns it.
    virtual QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) = 0;
    // m.element is already the new node; `old` is the node the widget shows. Update in place.
    virtual void update(Mounted& m, const Node& old, Reconciler& r) = 0;
    // Before m's widget goes away: unbind controllers and the like.
    virtual void unmount(Mounted&) {}
};

void registerKind(const std::string& kind, std::unique_ptr<KindRenderer> renderer);
KindRenderer* rendererFor(const std::string& kind);

struct KindRegistration {
    KindRegistration(const char* kind, std::unique_ptr<KindRenderer> renderer) {
        registerKind(kind, std::move(renderer));
    }
};

// What the widgets of a tree need from the place they are shown in.
class Host {
  public:
    virtual ~Host() = default;
    virtual const Theme& theme() const = 0;
    // Whether the page showing this tree can go back (an app bar then shows a back button).
    virtual bool canGoBack() const { return false; }
    // The back button of an app bar was pressed.
    virtual void goBack() {}
    // Directory that asset paths are relative to.
    virtual QString assetDirectory() const;
};

// Mounts and reconciles element trees. Trees are compared node by node: an unchanged node (the same
// shared node) is skipped with its whole subtree; a node of the same kind and key updates its widget
// in place; anything else is replaced.
class Reconciler {
  public:
    explicit Reconciler(Host& host) : host_(host) {}
    Host& host() const { return host_; }
    const Theme& theme() const { return host_.theme(); }

    // A mounted element under `parent`; nullptr for an empty element.
    std::unique_ptr<Mounted> mount(const Element& element, QWidget* parent);
    // Brings `slot` to show `element`. Returns true when the slot's widget was replaced (or
    // appeared, or went), so the caller must put the new widget into its layout.
    bool sync(std::unique_ptr<Mounted>& slot, const Element& element, QWidget* parent);
    // Reconciles a list of children: keyed children are matched by key, the others by position and
    // kind. Returns true when the sequence of widgets changed.
    bool syncList(std::vector<std::unique_ptr<Mounted>>& children, const std::vector<Element>& next,
                  QWidget* parent);
    void destroy(std::unique_ptr<Mounted>& slot);

    static bool canUpdate(const Node& a, const Node& b) { return a.kind == b.kind && a.key == b.key; }

    // Counters for tests and benchmarks.
    struct Stats {
        long created = 0;
        long updated = 0;
        long skipped = 0;
        long destroyed = 0;
    };
    Stats& stats() { return stats_; }

  private:
    void unmountTree(Mounted& m);
    Host& host_;
    Stats stats_;
};

inline QColor toQColor(Color argb) {
    return QColor::fromRgba(argb);
}

}  // namespace ui::qt
