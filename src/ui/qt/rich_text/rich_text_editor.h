#pragma once

#include "shared/richtext/delta.h"
#include "ui/qt/rich_text/text_document.h"

#include <QCoro/QCoroTask>

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace platform::richtext {

enum class EditorAction {
    Undo,
    Redo,
    Bold,
    Italic,
    Underline,
    Strike,
    Color,
    Link,
    Quote,
    Bullet,
    Ordered,
    Heading1,
    Heading2,
    Heading3,
    Code,
    Picture,
    Divider,
};

// The editor's own texts (tool tips and prompts) in the language of a locale name: "fr" gives
// French, anything else simplified Chinese.
struct EditorTexts {
    QString undo, redo, bold, italic, underline, strike, color, link, quote, bullet, ordered, heading1,
        heading2, heading3, code, picture, divider;
    QString defaultColor, moreColors;
    QString linkTitle, linkText, linkAddress, linkRefused, pictureTitle, pictureAddress, ok, cancel;
};
EditorTexts editorTexts(const QString& locale);

struct LinkChoice {
    QString text;     // the text to insert when nothing is selected
    QString address;  // empty removes the link from the selection
};

// The link dialog: the address and, when nothing is selected, the text to insert. It closes only
// on an address the content text can hold, a bare host or "www." address taken as https; for any
// other it says so below the field and stays open.
class LinkDialog : public QDialog {
    Q_OBJECT

  public:
    LinkDialog(const EditorTexts& texts, const LinkChoice& current, bool withText, QWidget* parent = nullptr);
    LinkChoice choice() const;
    QLineEdit* textField() const { return text_; }
    QLineEdit* addressField() const { return address_; }
    QLabel* refusal() const { return refusal_; }

    void accept() override;

  private:
    QLineEdit* text_;
    QLineEdit* address_;
    QLabel* refusal_;
};

// The picture dialog: the address of a picture on the web.
class PictureDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PictureDialog(const EditorTexts& texts, QWidget* parent = nullptr);
    QString source() const;
    QLineEdit* addressField() const { return address_; }

  private:
    QLineEdit* address_;
};

// The text area: typing and the input method as QTextEdit has them, but a paste or a drop brings
// plain text only (a pasted font size or table could not be sent), and pictures come only from
// the editor itself: a source that is not http(s) is never read from disk.
class EditorTextEdit : public QTextEdit {
    Q_OBJECT

  public:
    using QTextEdit::QTextEdit;

    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The rich-text editor: a toolbar above the text area. The toolbar offers exactly what the content
// conversion can write, so every document made here can be sent.
class RichTextEditor : public QWidget {
    Q_OBJECT

  public:
    explicit RichTextEditor(const QString& locale = {}, QWidget* parent = nullptr);
    ~RichTextEditor() override;

    // Replaces the document; the cursor goes to the start and the undo history is cleared.
    void setDocument(const Document& doc);
    Document document() const;
    std::string deltaJson() const { return document().toJsonText(); }

    EditorTextEdit* textEdit() const { return edit_; }
    QToolBar* toolBar() const { return toolBar_; }
    QAction* action(EditorAction which) const;
    QMenu* colorMenu() const { return colorMenu_; }
    const EditorTexts& texts() const { return texts_; }

    // What the toolbar does, on the selection or, without one, on what is typed next.
    void toggleStyle(InlineStyle style);
    void applyColor(const std::optional<QColor>& color);  // nullopt: the default colour
    void applyLink(const LinkChoice& choice);
    void toggleLineStyle(LineStyle style);  // a line that has the style already loses it
    void addPicture(const QString& source);
    void addDivider();

    // The prompts behind the colour ("more colours"), link and picture buttons. Tests replace them;
    // nullopt means the user cancelled.
    std::function<std::optional<QColor>(QWidget* parent)> colorPrompt;
    std::function<std::optional<LinkChoice>(QWidget* parent, const LinkChoice& current)> linkPrompt;
    std::function<std::optional<QString>(QWidget* parent)> picturePrompt;

  signals:
    void documentChanged();

  private:
    void buildToolBar();
    void updateToolBar();
    void promptLink();
    void promptPicture();
    void loadPictures();
    static QCoro::Task<> fetchPicture(QPointer<RichTextEditor> editor, QString source);
    void pictureArrived(const QString& source, const QByteArray& bytes);

    EditorTexts texts_;
    QToolBar* toolBar_ = nullptr;
    EditorTextEdit* edit_ = nullptr;
    QMenu* colorMenu_ = nullptr;
    std::map<EditorAction, QAction*> actions_;
    QSet<QString> requested_;
};

}  // namespace platform::richtext
