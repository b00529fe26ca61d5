#pragma once

// The rich-text editor kind: a delta document edited with a toolbar, read back as a delta.

#include "shared/richtext/delta.h"
#include "ui/core/controllers.h"
#include "ui/core/node.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ui {

namespace kinds {
inline constexpr const char* richTextEditor = "richTextEditor";
}  // namespace kinds

// The document of a rich-text editor and its selection. Lives in page state like the other
// controllers; while an editor shows it, the document is read from that editor.
class RichTextController : public Listenable {
  public:
    using Document = platform::richtext::Document;

    explicit RichTextController(Document document = Document::fromText("\n"), int selectionStart = 0,
                                int selectionEnd = 0);
    static std::shared_ptr<RichTextController> create(Document document = Document::fromText("\n")) {
        return std::make_shared<RichTextController>(std::move(document));
    }

    // The document as it stands, with everything typed so far.
    Document document() const;
    // Its delta as JSON text, as the content conversion takes it.
    std::string deltaJson() const { return document().toJsonText(); }
    // The selection in characters of the editor (a picture or a divider counts as one).
    std::pair<int, int> selection() const;

    // Replaces the document, with the selection collapsed at `caret`; an editor showing it starts
    // over with an empty undo history. Listeners run.
    void setDocument(Document document, int caret = 0);

    // For the renderer: while bound, the document and the selection are read from the editor and
    // a new document goes to it.
    struct View {
        std::function<Document()> document;
        std::function<std::pair<int, int>()> selection;
        std::function<void(const Document&, int start, int end)> show;
    };
    void bind(View view);  // the editor shows the controller's document at once
    void unbind();         // keeps what the editor held
    bool isBound() const { return static_cast<bool>(view_.document); }
    // The user changed the document: listeners run.
    void edited() { notify(); }

  private:
    Document document_;
    int start_ = 0;
    int end_ = 0;
    View view_;
};

struct RichTextEditorProps {
    std::string key;
    std::shared_ptr<RichTextController> controller;
    std::shared_ptr<FocusNode> focusNode;
    // The language of the toolbar's own texts: "fr" gives French, anything else simplified Chinese.
    // Read when the editor is created.
    std::string locale;
};
// A toolbar above the text area, filling the space it is given. The toolbar offers only what the
// content conversion can write (platform/richtext/content_text.h).
Element RichTextEditor(RichTextEditorProps props);

}  // namespace ui
