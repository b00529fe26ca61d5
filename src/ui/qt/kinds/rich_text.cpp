// The rich-text editor kind: the editor widget of the rich-text service, bound to the page's
// RichTextController and FocusNode.

#include "ui/core/rich_text.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/rich_text/rich_text_editor.h"

#include <QEvent>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>

namespace ui::qt {
namespace {

using EditorWidget = platform::richtext::RichTextEditor;

// Ties one editor widget to the page's controller and focus node. The controller reaches the
// editor through the callbacks given in bind, while edits and focus changes travel back through
// the documentChanged handler and the event filter. The callbacks capture this object, so unbind
// has to run before it goes away.
class EditorState : public QObject {
  public:
    EditorWidget* editor = nullptr;
    // Events reach the filter while the editor is being destroyed: compare against this, never
    // call into the editor there.
    QPointer<QObject> text;
    std::shared_ptr<RichTextController> controller;
    std::shared_ptr<FocusNode> focus;
    bool showing = false;  // the controller is putting a document in; not an edit

    ~EditorState() override { unbind(); }

    // Runs at unmount and again from the destructor; the resets leave the second call nothing to
    // do.
    void unbind() {
        if (controller) controller->unbind();
        controller.reset();
        if (focus) focus->unbind();
        focus.reset();
    }

    void bind(const std::shared_ptr<RichTextController>& c, const std::shared_ptr<FocusNode>& f) {
        // A rebuild with the same controller keeps its binding. A different one is bound only
        // after the old one has let go of this editor.
        if (c != controller) {
            if (controller) controller->unbind();
            controller = c;
            if (controller) {
                controller->bind(RichTextController::View{
                    .document = [this] { return editor->document(); },
                    .selection =
                        [this] {
                            const QTextCursor cursor = editor->textEdit()->textCursor();
                            return std::pair{cursor.selectionStart(), cursor.selectionEnd()};
                        },
                    .show = [this](const platform::richtext::Document& doc, int start,
                                   int end) { show(doc, start, end); },
                });
            }
        }
        if (f != focus) {
            if (focus) focus->unbind();
            focus = f;
            if (focus) {
                focus->bind([this](bool take) {
                    // The node may still ask for focus once the text edit is destroyed; text is
                    // null by then and the request is dropped.
                    if (!text) return;
                    if (take) {
                        editor->textEdit()->setFocus(Qt::OtherFocusReason);
                    } else {
                        editor->textEdit()->clearFocus();
                    }
                });
                // A node that already holds focus when it is bound passes it on to the editor at
                // once.
                if (focus->hasFocus()) editor->textEdit()->setFocus(Qt::OtherFocusReason);
            }
        }
    }

    void show(const platform::richtext::Document& doc, int start, int end) {
        // Replacing the document can emit documentChanged; while this flag is set, the handler
        // connected in create does not report it as an edit.
        showing = true;
        editor->setDocument(doc);
        QTextCursor cursor = editor->textEdit()->textCursor();
        // characterCount includes the closing paragraph separator, so "abc" counts 4 and its last
        // cursor position is 3; an empty document gives 0. A start of 10 in "abc" is clamped to 3.
        const int last = cursor.document()->characterCount() - 1;
        cursor.setPosition(std::clamp(start, 0, last));
        // The first setPosition moves both anchor and cursor; KeepAnchor then moves the cursor
        // alone, which selects the range between them.
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        editor->textEdit()->setTextCursor(cursor);
        showing = false;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (text && o == text.data() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
            if (focus) focus->focusChanged(e->type() == QEvent::FocusIn);
        }
        // The event is only observed, so the text edit still handles its own focus change.
        return false;
    }
};

class RichTextEditorRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        const auto& p = m.props<RichTextEditorProps>();
        auto st = std::make_shared<EditorState>();
        st->editor = new EditorWidget(QString::fromStdString(p.locale), parent);
        st->editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        st->text = st->editor->textEdit();
        st->editor->textEdit()->installEventFilter(st.get());
        // The state is the connection's context object, so the connection ends with it and the raw
        // pointer in the lambda stays valid. Capturing the shared pointer instead would let the
        // connection keep the state alive.
        QObject::connect(st->editor, &EditorWidget::documentChanged, st.get(), [s = st.get()] {
            if (!s->showing && s->controller) s->controller->edited();
        });
        m.widget = st->editor;
        m.state = st;
        // Binding comes last because it may use the editor and text at once, for instance to set
        // focus.
        st->bind(p.controller, p.focusNode);
        return st->editor;
    }

    void update(Mounted& m, const Node&, Reconciler&) override {
        const auto& p = m.props<RichTextEditorProps>();
        std::static_pointer_cast<EditorState>(m.state)->bind(p.controller, p.focusNode);
    }

    void unmount(Mounted& m) override { std::static_pointer_cast<EditorState>(m.state)->unbind(); }
};

const KindRegistration richTextEditorKind(kinds::richTextEditor, std::make_unique<RichTextEditorRenderer>());

}  // namespace
}  // namespace ui::qt
