#pragma once

#include "ui/core/element.h"
#include "ui/core/value.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

using Callback = std::function<void()>;
using ValueCallback = std::function<void(const Value&)>;

// One element of a screen description. Built once by a builder function and never changed.
//
// `kind` names the element kind (see kinds in the builder headers); the renderer picks its widget by
// it. `props` holds the kind's own property record (the options struct of its builder, with the
// element-valued options moved into `children` and the callbacks moved into the slots below).
// `children` are in slot order; a slot may hold an empty Element.
struct Node {
    std::string kind;
    std::string key;
    std::string text;  // the visible text of text-like kinds; what finders by text match
    std::any props;
    std::vector<Element> children;

    // Callbacks. `changed` carries the new value of a field, a check box (flag), a page or tab index
    // (whole number) or the value of a chosen menu entry; `submitted` the text of a completed field.
    Callback tapped;
    Callback longPressed;
    Callback doubleTapped;
    ValueCallback changed;
    ValueCallback submitted;

    template <typename P>
    const P* propsIf() const {
        return std::any_cast<P>(&props);
    }
    template <typename P>
    const P& get() const {
        const P* p = propsIf<P>();
        if (!p) throw std::logic_error("element of kind '" + kind + "' has other properties");
        return *p;
    }
};

// Moves a callback out of an options struct, leaving it empty.
template <typename F>
F take(F& f) {
    F out = std::move(f);
    f = nullptr;
    return out;
}

// Makes an element of `kind` with `props`; the building block of every builder function.
template <typename P>
Element makeElement(std::string kind, P props, std::vector<Element> children = {}, std::string key = {}) {
    auto node = std::make_shared<Node>();
    node->kind = std::move(kind);
    node->key = std::move(key);
    node->props = std::move(props);
    node->children = std::move(children);
    return Element(std::move(node));
}

// Builds a node by hand and wraps it; for builders that set callbacks or text.
inline Element makeElement(std::shared_ptr<Node> node) {
    return Element(std::move(node));
}

// Makes an element of `kind` keyed by the options' `key`: `fill(node, props)` moves the element
// options into the node's children and the callbacks into its slots; what is left of the options
// becomes the node's props.
template <typename P, typename Fill>
Element buildElement(std::string kind, P props, Fill&& fill) {
    auto node = std::make_shared<Node>();
    node->kind = std::move(kind);
    node->key = std::move(props.key);
    fill(*node, props);
    node->props = std::move(props);
    return Element(std::move(node));
}

// The same element with another key (keys tell siblings apart across rebuilds).
Element Keyed(std::string key, const Element& element);

// The kind name of an element; "" for an empty element.
inline const std::string& kindOf(const Element& e) {
    static const std::string none;
    return e.isEmpty() ? none : e.node()->kind;
}

}  // namespace ui
