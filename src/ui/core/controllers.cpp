/*
 * Keeps the changing state behind text fields, focus, scrolling, pages, selections and forms, and
 * tells listeners about changes. The text, caret, page and selection setters compare first and
 * return silently when nothing differs, so a listener that writes the same value back starts no
 * new round. Scroll and page moves go to the bound mover if there is one, and the stored position
 * then changes only through scrolled or pageShown; without a mover the controller stores it at
 * once. Focus is a single pointer shared by all nodes.
 */
#include "ui/core/controllers.h"

#include "ui/core/inputs.h"
#include "ui/core/node.h"

#include <algorithm>
#include <vector>

namespace ui {

int Listenable::addListener(std::function<void()> listener) {
    int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Listenable::removeListener(int id) {
    listeners_.erase(id);
}

void Listenable::notify() {
    // A listener may remove itself (or others) while we run.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    // Copying the ids fixes who is called: a listener added during the run waits for the next
    // notify, and one removed meanwhile is skipped by the lookup below.
    for (auto& [id, _] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end()) {
            // The call runs on a copy, since a listener that removes itself would otherwise
            // destroy the function being executed.
            auto f = it->second;
            f();
        }
    }
}

int TextController::length(const std::string& utf8) {
    // UTF-16 length: one unit per code point below U+10000, two above.
    int n = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes (10xxxxxx) add nothing, and a lead byte from 0xF0 up starts a
        // four-byte sequence, which is a surrogate pair in UTF-16. One ASCII letter, one two-byte
        // letter and one emoji give 1 + 1 + 2 = 4.
        if ((c & 0xC0) != 0x80) n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

void TextController::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = length(text_);
    notify();
}

void TextController::setCaret(int caret) {
    caret = std::clamp(caret, 0, length(text_));
    if (caret == caret_) return;
    caret_ = caret;
    notify();
}

void TextController::setErrorText(std::string error) {
    if (error == error_) return;
    error_ = std::move(error);
    notify();
}

void TextController::edited(std::string text, int caret) {
    bool changed = text != text_;
    text_ = std::move(text);
    // Clamped against the new text, so the text has to be stored first. A caret move alone stays
    // silent here, unlike in setCaret.
    caret_ = std::clamp(caret, 0, length(text_));
    if (changed) notify();
}

namespace {
FocusNode* g_primary = nullptr;
}

FocusNode::~FocusNode() {
    if (g_primary == this) g_primary = nullptr;
}

FocusNode* FocusNode::primaryFocus() {
    return g_primary;
}

bool FocusNode::hasFocus() const {
    return g_primary == this;
}

void FocusNode::becomePrimary() {
    if (g_primary == this) return;
    FocusNode* old = g_primary;
    // Switched before anyone is told, so the old node's handler and listeners already see
    // hasFocus() as false.
    g_primary = this;
    if (old) {
        if (old->handler_) old->handler_(false);
        old->notify();
    }
    notify();
}

void FocusNode::requestFocus() {
    becomePrimary();
    // Runs even when this node was already primary, so the bound widget is asked again to take the
    // focus.
    if (handler_) handler_(true);
}

void FocusNode::unfocus() {
    if (g_primary != this) return;
    g_primary = nullptr;
    if (handler_) handler_(false);
    notify();
}

void FocusNode::focusChanged(bool focused) {
    if (focused) {
        // This node's own handler is not called, because the change came from its widget; a former
        // holder is still told to let go.
        becomePrimary();
    } else if (g_primary == this) {
        g_primary = nullptr;
        notify();
    }
}

void ScrollController::jumpTo(double offset) {
    animateTo(offset, 0);
}

void ScrollController::animateTo(double offset, int durationMs) {
    if (mover_) {
        mover_(offset, durationMs);
    } else {
        // Only the lower end is limited: -20 becomes 0, while an offset beyond max_ is stored as
        // given.
        scrolled(std::max(0.0, offset), max_);
    }
}

void ScrollController::scrolled(double offset, double maxExtent) {
    bool changed = offset != offset_ || maxExtent != max_;
    offset_ = offset;
    max_ = maxExtent;
    if (changed) notify();
}

void PageController::jumpToPage(int page) {
    animateToPage(page, 0);
}

void PageController::animateToPage(int page, int durationMs) {
    if (mover_) {
        mover_(page, durationMs);
    } else {
        pageShown(page);
    }
}

void PageController::pageShown(int page) {
    if (page == page_) return;
    page_ = page;
    notify();
}

void SelectionController::select(int index) {
    if (index == index_) return;
    index_ = index;
    notify();
}

namespace {
template <typename F>
void eachField(const Node& node, F&& f) {
    if (node.kind == kinds::textField) f(node.get<TextFieldProps>());
    for (const Element& child : node.children) {
        if (!child.isEmpty()) eachField(*child.node(), f);
    }
}
}  // namespace

bool FormController::validate() {
    // The lock keeps the tree alive while validators run, even if one of them causes a rebuild.
    const std::shared_ptr<const Node> form = form_.lock();
    if (!form) return true;
    bool ok = true;
    eachField(*form, [&](const TextFieldProps& field) {
        if (!field.validator) return;
        std::string value = field.controller ? field.controller->text() : std::string();
        std::string error = field.validator(value);
        if (!error.empty()) ok = false;
        // Set for passing fields too: an empty error clears the one left by an earlier check.
        if (field.controller) field.controller->setErrorText(std::move(error));
    });
    notify();
    return ok;
}

void FormController::reset() {
    const std::shared_ptr<const Node> form = form_.lock();
    if (!form) return;
    eachField(*form, [](const TextFieldProps& field) {
        if (field.controller) field.controller->setErrorText({});
    });
    notify();
}

}  // namespace ui
