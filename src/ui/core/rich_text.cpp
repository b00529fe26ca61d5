/*
 * Keeps a document and selection that outlive the editor showing them. While a view is bound,
 * reads go to it and the stored copy may lag behind; bind pushes the stored state out and unbind
 * brings the edited state back.
 */
#include "ui/core/rich_text.h"

namespace ui {

RichTextController::RichTextController(Document document, int selectionStart, int selectionEnd)
    : document_(std::move(document)), start_(selectionStart), end_(selectionEnd) {}

RichTextController::Document RichTextController::document() const {
    return isBound() ? view_.document() : document_;
}

std::pair<int, int> RichTextController::selection() const {
    return isBound() ? view_.selection() : std::pair{start_, end_};
}

void RichTextController::setDocument(Document document, int caret) {
    document_ = std::move(document);
    start_ = end_ = caret;
    if (isBound()) view_.show(document_, start_, end_);
    notify();
}

void RichTextController::bind(View view) {
    view_ = std::move(view);
    view_.show(document_, start_, end_);
}

void RichTextController::unbind() {
    if (!isBound()) return;
    // Both are read before view_ is cleared, as clearing drops the functions that reach the
    // editor.
    document_ = view_.document();
    std::tie(start_, end_) = view_.selection();
    view_ = View{};
}

Element RichTextEditor(RichTextEditorProps props) {
    std::string key = std::move(props.key);
    return makeElement(kinds::richTextEditor, std::move(props), {}, std::move(key));
}

}  // namespace ui
