/*
 * Implements a rich-text editor widget: a toolbar with painted icons above a text area, two
 * dialogs, and the loading of web pictures into the text. Toolbar actions run the public editing
 * methods, which change the selection, its lines or the format of what is typed next. Signals from
 * the text area bring the check marks back in line with the document. A picture goes in by its
 * address at once and shows a placeholder until a coroutine brings its bytes. The toolbar has to
 * exist before those signals are connected.
 */
#include "ui/qt/rich_text/rich_text_editor.h"

#include "shared/richtext/addresses.h"
#include "shared/web/web_address.h"
#include "ui/qt/picture_fetch.h"

#include <QAction>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::richtext {

// The test is a case-sensitive prefix: "fr", "fr_CA" and "fr-FR" give French, while "FR", "en_US"
// and the empty default locale give Chinese.
EditorTexts editorTexts(const QString& locale) {
    if (locale.startsWith("fr")) {
        return EditorTexts{
            .undo = "Annuler",
            .redo = "Rétablir",
            .bold = "Gras",
            .italic = "Italique",
            .underline = "Souligné",
            .strike = "Barré",
            .color = "Couleur du texte",
            .link = "Lien",
            .quote = "Citation",
            .bullet = "Liste à puces",
            .ordered = "Liste numérotée",
            .heading1 = "Titre 1",
            .heading2 = "Titre 2",
            .heading3 = "Titre 3",
            .code = "Bloc de code",
            .picture = "Image",
            .divider = "Séparateur",
            .defaultColor = "Couleur par défaut",
            .moreColors = "Autres couleurs…",
            .linkTitle = "Lien",
            .linkText = "Texte",
            .linkAddress = "Adresse",
            .linkRefused = "L’adresse doit être une adresse web (www.exemple.org) ou mailto:",
            .pictureTitle = "Image",
            .pictureAddress = "Adresse de l’image",
            .ok = "OK",
            .cancel = "Annuler",
        };
    }
    return EditorTexts{
        .undo = "撤销",
        .redo = "重做",
        .bold = "粗体",
        .italic = "斜体",
        .underline = "下划线",
        .strike = "删除线",
        .color = "文字颜色",
        .link = "链接",
        .quote = "引用",
        .bullet = "项目符号列表",
        .ordered = "编号列表",
        .heading1 = "标题 1",
        .heading2 = "标题 2",
        .heading3 = "标题 3",
        .code = "代码块",
        .picture = "图片",
        .divider = "分隔线",
        .defaultColor = "默认颜色",
        .moreColors = "更多颜色…",
        .linkTitle = "链接",
        .linkText = "文字",
        .linkAddress = "链接地址",
        .linkRefused = "链接地址须为网址（如 www.example.org）或 mailto: 邮件地址",
        .pictureTitle = "图片",
        .pictureAddress = "图片地址",
        .ok = "确定",
        .cancel = "取消",
    };
}

namespace {

// The stroke colour that paintedIcon sets before it calls a painter, and the fill of the bullet
// dots.
const QColor kInk(0x33, 0x33, 0x33);

// The colours offered at once; any other comes from the colour dialog.
const QColor kSwatches[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00), QColor(0xF9, 0xA8, 0x25),
                            QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5), QColor(0x8E, 0x24, 0xAA),
                            QColor(0x6D, 0x4C, 0x41), QColor(0x75, 0x75, 0x75)};

// Runs the painter on a 40 x 40 pixmap scaled by 2, so icon code works in 20 x 20 units and stays
// sharp on dense screens.
QIcon paintedIcon(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);  // drawn on a 20 x 20 grid
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paint(p);
    p.end();
    // Set after painting on purpose: a painter opened on a pixmap with ratio 2 scales by itself,
    // and together with scale(2, 2) the drawing would come out four times as large. With the ratio
    // set the icon measures 20 x 20, the toolbar's icon size.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The size counts in grid units, so 13 becomes 26 pixels in the pixmap. The style callback runs
// after the family and size are set, which lets it replace the family and keep the size.
QIcon letterIcon(const QString& letters, const std::function<void(QFont&)>& style, int size = 13) {
    return paintedIcon([=](QPainter& p) {
        QFont font("DejaVu Sans");
        font.setPixelSize(size);
        style(font);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, letters);
    });
}

// Draws three text lines at heights 5, 10 and 15 that end at x = 17; the space to the left of them
// is for the bullets or numbers.
void drawLines(QPainter& p, qreal left) {
    for (qreal y : {5.0, 10.0, 15.0}) p.drawLine(QPointF(left, y), QPointF(17, y));
}

QIcon iconFor(EditorAction which) {
    switch (which) {
        case EditorAction::Undo:
        case EditorAction::Redo: {
            const bool undo = which == EditorAction::Undo;
            return paintedIcon([undo](QPainter& p) {
                // Redo is the undo arrow mirrored: shifting by 20 and flipping x maps x to 20 - x,
                // so the arrow's tip at 5 lands at 15. The comma keeps both calls under the if.
                if (!undo) p.translate(20, 0), p.scale(-1, 1);
                QPainterPath path;
                path.moveTo(5, 8);
                path.lineTo(12, 8);
                path.cubicTo(18, 8, 18, 16, 12, 16);
                path.lineTo(8, 16);
                p.drawPath(path);
                p.drawLine(QPointF(5, 8), QPointF(8.5, 4.5));
                p.drawLine(QPointF(5, 8), QPointF(8.5, 11.5));
            });
        }
        case EditorAction::Bold:
            return letterIcon("B", [](QFont& f) { f.setBold(true); });
        case EditorAction::Italic:
            return letterIcon("I", [](QFont& f) {
                f.setItalic(true);
                f.setFamily("DejaVu Serif");
            });
        case EditorAction::Underline:
            return letterIcon("U", [](QFont& f) { f.setUnderline(true); });
        case EditorAction::Strike:
            return letterIcon("S", [](QFont& f) { f.setStrikeOut(true); });
        case EditorAction::Color:
            return paintedIcon([](QPainter& p) {
                QFont font("DejaVu Sans");
                font.setPixelSize(12);
                p.setFont(font);
                // The letter gets the top 15 units so that it stays clear of the colour bar, which
                // covers 15 to 18.
                p.drawText(QRectF(0, 0, 20, 15), Qt::AlignCenter, "A");
                p.fillRect(QRectF(4, 15, 12, 3), kSwatches[0]);
            });
        case EditorAction::Link:
            return paintedIcon([](QPainter& p) {
                // Moves the origin to the centre so that the turn leaves the chain in the middle.
                // The two links reach from -8.5 to 0.5 and from -0.5 to 8.5, and so overlap by one
                // unit.
                p.translate(10, 10);
                p.rotate(-45);
                p.drawRoundedRect(QRectF(-8.5, -3, 9, 6), 3, 3);
                p.drawRoundedRect(QRectF(-0.5, -3, 9, 6), 3, 3);
            });
        case EditorAction::Quote:
            return letterIcon(
                "\u201C", [](QFont& f) { f.setBold(true); }, 22);
        case EditorAction::Bullet:
            return paintedIcon([](QPainter& p) {
                drawLines(p, 7.5);
                p.setBrush(kInk);
                for (qreal y : {5.0, 10.0, 15.0}) p.drawEllipse(QPointF(3.5, y), 1, 1);
            });
        case EditorAction::Ordered:
            return paintedIcon([](QPainter& p) {
                drawLines(p, 8);
                QFont font("DejaVu Sans");
                font.setPixelSize(5);
                p.setFont(font);
                // The boxes are 5 high and start at 2.5, 7.5 and 12.5, which centres the digits on
                // 5, 10 and 15, the heights of the lines beside them.
                for (int i = 0; i < 3; ++i)
                    p.drawText(QRectF(0, 2.5 + 5 * i, 6, 5), Qt::AlignCenter, QString::number(i + 1));
            });
        case EditorAction::Heading1:
            return letterIcon(
                "H1", [](QFont& f) { f.setBold(true); }, 10);
        case EditorAction::Heading2:
            return letterIcon(
                "H2", [](QFont& f) { f.setBold(true); }, 10);
        case EditorAction::Heading3:
            return letterIcon(
                "H3", [](QFont& f) { f.setBold(true); }, 10);
        case EditorAction::Code:
            return letterIcon(
                "</>", [](QFont& f) { f.setFamily("DejaVu Sans Mono"); }, 9);
        case EditorAction::Picture:
            return paintedIcon([](QPainter& p) {
                p.drawRoundedRect(QRectF(2.5, 4, 15, 12), 1.5, 1.5);
                QPainterPath hills;
                hills.moveTo(4, 14.5);
                hills.lineTo(8, 9.5);
                hills.lineTo(11, 12.5);
                hills.lineTo(13, 10.5);
                hills.lineTo(16, 14.5);
                p.drawPath(hills);
                p.drawEllipse(QPointF(13.5, 7.5), 1, 1);
            });
        case EditorAction::Divider:
            return paintedIcon([](QPainter& p) {
                p.drawLine(QPointF(2, 10), QPointF(18, 10));
                p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), 1.2));
                p.drawLine(QPointF(5, 5), QPointF(15, 5));
                p.drawLine(QPointF(5, 15), QPointF(15, 15));
            });
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new action lacks an icon.
    return {};
}

QIcon swatchIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The box has no parent here; the form layout it is added to hands it to the dialog.
// QDialog::accept is virtual, so the OK button of a LinkDialog runs that class's own check.
QDialogButtonBox* okCancel(QDialog* dialog, const EditorTexts& texts) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(texts.ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(texts.cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* newAddressField(const QString& address) {
    auto* field = new QLineEdit(address);
    field->setPlaceholderText("https://");
    field->setMinimumWidth(280);
    return field;
}

// The address typed into a link dialog's field as the content text holds it; nullopt when it
// cannot hold it.
std::optional<QString> linkAddressOf(const QLineEdit& field) {
    // Both accept() and choice() convert through here, so the address that lets the dialog close
    // is the one handed to the caller. Blanks around a pasted address are dropped first.
    const std::optional<std::string> address = linkAddressFromTyped(field.text().trimmed().toStdString());
    if (!address) return std::nullopt;
    return QString::fromStdString(*address);
}

// Stands in for pictures that have not arrived or cannot be shown. The frame is inset by 1 because
// its pen is 2 wide: the stroke then covers 0 to 2 and is not cut off at the edge.
QImage placeholderPicture() {
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), 2));
    p.drawRect(QRectF(1, 1, 62, 46));
    QPainterPath hills;
    hills.moveTo(12, 38);
    hills.lineTo(26, 20);
    hills.lineTo(36, 30);
    hills.lineTo(42, 24);
    hills.lineTo(52, 38);
    p.drawPath(hills);
    p.drawEllipse(QPointF(44, 13), 3, 3);
    return image;
}

}  // namespace

LinkDialog::LinkDialog(const EditorTexts& texts, const LinkChoice& current, bool withText, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(texts.linkTitle);
    auto* form = new QFormLayout(this);
    // Owned by the dialog even when the text is not asked for and the field stays out of the form.
    text_ = new QLineEdit(current.text, this);
    address_ = newAddressField(current.address);
    refusal_ = new QLabel(texts.linkRefused);
    refusal_->setWordWrap(true);
    // QLabel draws its text in the WindowText colour, so changing that one role of the palette
    // makes the message red and keeps the rest of the look.
    QPalette red = refusal_->palette();
    red.setColor(QPalette::WindowText, QColor(0xD3, 0x2F, 0x2F));
    refusal_->setPalette(red);
    // An explicit hide holds when the dialog itself is shown, so the message stays away until
    // accept() refuses an address.
    refusal_->hide();
    // Field and message share one form row, which puts the message right below the field instead
    // of giving it a label of its own.
    auto* addressBox = new QWidget;
    auto* addressRows = new QVBoxLayout(addressBox);
    addressRows->setContentsMargins(0, 0, 0, 0);
    addressRows->addWidget(address_);
    addressRows->addWidget(refusal_);
    // textEdited reports the user's edits and not setText, so the first change after a refusal
    // takes the message away.
    connect(address_, &QLineEdit::textEdited, refusal_, &QWidget::hide);
    if (withText) {
        form->addRow(texts.linkText, text_);
    } else {
        // The field is a child of the dialog but lies in no layout, so without this it would show
        // in the top left corner over the form.
        text_->hide();
    }
    form->addRow(texts.linkAddress, addressBox);
    form->addRow(okCancel(this, texts));
}

// After an accepted dialog the conversion succeeds, because accept() has tried it on the same
// text. The trimmed raw text is returned just when the method is called on an address that does
// not convert.
LinkChoice LinkDialog::choice() const {
    return LinkChoice{text_->text(), linkAddressOf(*address_).value_or(address_->text().trimmed())};
}

// Returning without the base call keeps exec() running and the dialog open. The address is focused
// and selected, so the next key press replaces it.
void LinkDialog::accept() {
    if (!linkAddressOf(*address_)) {
        refusal_->show();
        adjustSize();  // room for the message's lines
        address_->setFocus();
        address_->selectAll();
        return;
    }
    QDialog::accept();
}

// Makes no check of the address: picturePrompt treats an empty one as a cancel, and a picture
// whose address is not a web address keeps its placeholder because loadPictures skips it.
PictureDialog::PictureDialog(const EditorTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(texts.pictureTitle);
    auto* form = new QFormLayout(this);
    address_ = newAddressField({});
    form->addRow(texts.pictureAddress, address_);
    form->addRow(okCancel(this, texts));
}

QString PictureDialog::source() const {
    return address_->text().trimmed();
}

// The document asks here for a resource it does not hold. Once pictureArrived has added the real
// image, the document finds that one first and this call no longer matters for it.
QVariant EditorTextEdit::loadResource(int type, const QUrl&) {
    // Pictures from the network are added by the editor once they arrive; until then, and for
    // any other source, a placeholder stands in. Nothing is ever read from a local file.
    if (type == QTextDocument::ImageResource) return placeholderPicture();
    // Other kinds, such as style sheets, get an empty result instead of going to the base class,
    // which could look the name up as a file.
    return {};
}

// Decides whether a paste or drop is offered at all; a bare copied image, which has no text, is
// turned away.
bool EditorTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void EditorTextEdit::insertFromMimeData(const QMimeData* source) {
    // Inserting an empty string would still delete the selection, so data without text has to
    // leave before the cursor is used.
    if (!source->hasText()) return;
    QTextCursor cursor = textCursor();
    // "a\r\nb" goes in as "a\nb" and makes two lines. The text takes the look at the cursor, less
    // any picture properties, so a paste right after a picture stays text.
    cursor.insertText(source->text().remove(QChar('\r')), typingFormat(currentCharFormat()));
    setTextCursor(cursor);
}

// Sets up the widgets, the default prompts, the toolbar, the signals and an empty document, in
// that order; later steps use what the earlier ones made.
RichTextEditor::RichTextEditor(const QString& locale, QWidget* parent)
    : QWidget(parent), texts_(editorTexts(locale)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(20, 20));
    edit_ = new EditorTextEdit(this);
    edit_->setAcceptRichText(false);
    // Without this QTextEdit could turn a typed "*" at the start of a line into a bullet list on
    // its own, past toggleLineStyle.
    edit_->setAutoFormatting(QTextEdit::AutoNone);
    edit_->setFrameShape(QFrame::NoFrame);
    QFont font("Noto Sans CJK SC");
    font.setPointSize(11);
    edit_->document()->setDefaultFont(font);
    edit_->document()->setDocumentMargin(12);
    layout->addWidget(toolBar_);
    layout->addWidget(edit_, 1);

    // The toolbar slots call the prompt members at the moment of the click, so a replacement
    // assigned after construction takes effect at once.
    colorPrompt = [this](QWidget* parent) -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(Qt::black, parent, texts_.color);
        // QColorDialog reports a cancel as an invalid colour. It becomes nullopt here so that the
        // caller leaves the text as it is.
        if (!color.isValid()) return std::nullopt;
        return color;
    };
    linkPrompt = [this](QWidget* parent, const LinkChoice& current) -> std::optional<LinkChoice> {
        // Asks for a text just when nothing is selected, the same condition under which applyLink
        // inserts choice.text.
        LinkDialog dialog(texts_, current, !edit_->textCursor().hasSelection(), parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.choice();
    };
    picturePrompt = [this](QWidget* parent) -> std::optional<QString> {
        PictureDialog dialog(texts_, parent);
        // An empty address counts as a cancel, so addPicture is not called for it.
        if (dialog.exec() != QDialog::Accepted || dialog.source().isEmpty()) return std::nullopt;
        return dialog.source();
    };

    // Has to come before the connections and setDocument: action() returns null for a button that
    // does not exist yet, while updateToolBar and the undo and redo connections below need real
    // actions.
    buildToolBar();
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::updateToolBar);
    connect(edit_, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        // Typing after a picture must give text, not more pictures.
        if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject) {
            // This call reports a changed format once more. typingFormat has removed the object
            // type by then, so the second pass skips the branch and the recursion ends.
            edit_->setCurrentCharFormat(typingFormat(format));
        }
        updateToolBar();
    });
    connect(edit_, &QTextEdit::selectionChanged, this, &RichTextEditor::updateToolBar);
    connect(edit_, &QTextEdit::undoAvailable, action(EditorAction::Undo), &QAction::setEnabled);
    connect(edit_, &QTextEdit::redoAvailable, action(EditorAction::Redo), &QAction::setEnabled);
    connect(edit_->document(), &QTextDocument::contentsChanged, this, &RichTextEditor::documentChanged);
    // Even the empty start goes through setDocument, so the divider handler is installed and the
    // undo history starts empty. The documentChanged signals it causes are sent before a caller
    // can have connected to them.
    setDocument(Document::fromText("\n"));
}

RichTextEditor::~RichTextEditor() = default;

// Gives nullptr for an action that has not been added, which is the case for all of them until
// buildToolBar has run.
QAction* RichTextEditor::action(EditorAction which) const {
    auto it = actions_.find(which);
    return it == actions_.end() ? nullptr : it->second;
}

void RichTextEditor::buildToolBar() {
    // Adds one button and records its action for action(). The action is returned so that a call
    // can go on to set a shortcut or the enabled state.
    auto add = [this](EditorAction which, const QString& tip, bool checkable, auto&& slot) {
        QAction* a = toolBar_->addAction(iconFor(which), tip);
        a->setToolTip(tip);
        a->setCheckable(checkable);
        // triggered comes from the user or trigger(), but not from setChecked. With toggled
        // instead, updateToolBar would run the slots and change the text while it only means to
        // show its state.
        connect(a, &QAction::triggered, this, slot);
        actions_[which] = a;
        return a;
    };
    // Undo and redo start disabled because the document's signals report changes of availability
    // and send nothing for the empty history at the start.
    add(EditorAction::Undo, texts_.undo, false, [this] { edit_->undo(); })->setEnabled(false);
    add(EditorAction::Redo, texts_.redo, false, [this] { edit_->redo(); })->setEnabled(false);
    toolBar_->addSeparator();
    add(EditorAction::Bold, texts_.bold, true, [this] {
        toggleStyle(InlineStyle::Bold);
    })->setShortcut(QKeySequence::Bold);
    add(EditorAction::Italic, texts_.italic, true, [this] {
        toggleStyle(InlineStyle::Italic);
    })->setShortcut(QKeySequence::Italic);
    add(EditorAction::Underline, texts_.underline, true, [this] {
        toggleStyle(InlineStyle::Underline);
    })->setShortcut(QKeySequence::Underline);
    add(EditorAction::Strike, texts_.strike, true, [this] { toggleStyle(InlineStyle::Strike); });

    colorMenu_ = new QMenu(this);
    colorMenu_->addAction(texts_.defaultColor, this, [this] { applyColor(std::nullopt); });
    for (const QColor& color : kSwatches) {
        // The entry is labelled with the colour's code, "#E53935" for the first one. The colour is
        // captured by value because the slot runs long after this loop.
        colorMenu_->addAction(swatchIcon(color), color.name().toUpper(), this,
                              [this, color] { applyColor(color); });
    }
    colorMenu_->addAction(texts_.moreColors, this, [this] {
        // The two empty values differ: nullopt from the prompt is a cancel and must stop here,
        // while nullopt given to applyColor means the default colour.
        if (auto color = colorPrompt(this)) applyColor(*color);
    });
    // With InstantPopup a press on the button opens the menu without triggering the action. This
    // slot serves the other ways to trigger it and opens the menu below the button.
    QAction* color = add(EditorAction::Color, texts_.color, false, [this] {
        colorMenu_->popup(
            toolBar_->mapToGlobal(toolBar_->actionGeometry(action(EditorAction::Color)).bottomLeft()));
    });
    color->setMenu(colorMenu_);
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(color))) {
        button->setPopupMode(QToolButton::InstantPopup);
    }
    add(EditorAction::Link, texts_.link, false, [this] { promptLink(); });
    toolBar_->addSeparator();
    add(EditorAction::Quote, texts_.quote, true, [this] { toggleLineStyle(LineStyle::Quote); });
    add(EditorAction::Bullet, texts_.bullet, true, [this] { toggleLineStyle(LineStyle::Bullet); });
    add(EditorAction::Ordered, texts_.ordered, true, [this] { toggleLineStyle(LineStyle::Ordered); });
    add(EditorAction::Heading1, texts_.heading1, true, [this] { toggleLineStyle(LineStyle::Heading1); });
    add(EditorAction::Heading2, texts_.heading2, true, [this] { toggleLineStyle(LineStyle::Heading2); });
    add(EditorAction::Heading3, texts_.heading3, true, [this] { toggleLineStyle(LineStyle::Heading3); });
    add(EditorAction::Code, texts_.code, true, [this] { toggleLineStyle(LineStyle::Code); });
    toolBar_->addSeparator();
    add(EditorAction::Picture, texts_.picture, false, [this] { promptPicture(); });
    add(EditorAction::Divider, texts_.divider, false, [this] { addDivider(); });
    for (auto& [which, a] : actions_) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Shows another document in the same widget. Undo cannot lead back to the old one, because
// writeTextDocument switches the history off and on.
void RichTextEditor::setDocument(const Document& doc) {
    // Must happen before loadPictures: it lets the new document ask for its pictures afresh,
    // including those that the last one already requested or failed to get.
    requested_.clear();
    writeTextDocument(doc, edit_->document());
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::Start);
    edit_->setTextCursor(cursor);
    // At the start of a line the cursor reports the format of the character after it, so a
    // document that opens with a picture would otherwise pass the picture's format on to typing.
    edit_->setCurrentCharFormat(typingFormat(cursor.charFormat()));
    loadPictures();
    updateToolBar();
}

// Pictures are read back by their address, so the result is the same whether the placeholder or
// the fetched image is on screen.
Document RichTextEditor::document() const {
    return readTextDocument(*edit_->document());
}

// With a selection this restyles the text; without one it changes just the format for what is
// typed next.
void RichTextEditor::toggleStyle(InlineStyle style) {
    QTextCursor cursor = edit_->textCursor();
    if (cursor.hasSelection()) {
        // A mixed selection is switched on as a whole: with "a" bold and "b" plain the first call
        // makes both bold, and the second, finding bold everywhere, takes it off both.
        const bool on = !selectionHas(cursor, style);
        // Joins the style change and the refreshed line look, so one undo takes back both.
        cursor.beginEditBlock();
        // The richtext:: is needed because QWidget::setStyle hides the free function of the same
        // name inside this class.
        editSelection(cursor, [&](QTextCharFormat& f) { richtext::setStyle(f, style, on); });
        refreshLineLook(cursor);  // a heading's own weight comes back when bold is taken off
        cursor.endEditBlock();
    } else {
        QTextCharFormat format = typingFormat(edit_->currentCharFormat());
        richtext::setStyle(format, style, !hasStyle(format, style));
        // Example for a bold format in a Heading 1 line: setStyle clears the weight, then
        // withLineLook finds none and sets half-bold again, which hasStyle does not count as bold.
        edit_->setCurrentCharFormat(withLineLook(format, lineStyleOf(cursor.block())));
    }
    updateToolBar();
}

// The toolbar is not refreshed here because the colour button has no check mark to update.
void RichTextEditor::applyColor(const std::optional<QColor>& color) {
    QTextCursor cursor = edit_->textCursor();
    if (cursor.hasSelection()) {
        editSelection(cursor, [&](QTextCharFormat& f) { richtext::setColor(f, color); });
    } else {
        QTextCharFormat format = typingFormat(edit_->currentCharFormat());
        richtext::setColor(format, color);
        edit_->setCurrentCharFormat(format);
    }
}

void RichTextEditor::applyLink(const LinkChoice& choice) {
    QTextCursor cursor = edit_->textCursor();
    // An empty address turns into nullopt, which setLink takes as the order to remove the link.
    const std::optional<QString> address =
        choice.address.isEmpty() ? std::nullopt : std::optional<QString>(choice.address);
    if (cursor.hasSelection()) {
        editSelection(cursor, [&](QTextCharFormat& f) { setLink(f, address); });
        return;
    }
    // Without a selection there is no link to remove and a new one needs a text to carry it, so an
    // incomplete choice changes nothing.
    if (!address || choice.text.isEmpty()) return;
    // The old link is taken off first, so that an insertion inside or right after another link
    // neither inherits its address nor passes it on.
    QTextCharFormat plain = typingFormat(edit_->currentCharFormat());
    setLink(plain, std::nullopt);
    QTextCharFormat linked = plain;
    setLink(linked, address);
    cursor.insertText(choice.text, linked);
    // This comes before the format is set, because moving the cursor takes the current format from
    // the character before it, here the last one of the link.
    edit_->setTextCursor(cursor);
    edit_->setCurrentCharFormat(plain);  // what follows the link is not part of it
}

// Works on whole lines, from the one where the selection starts to the one where it ends; without
// a selection both are the cursor's line.
void RichTextEditor::toggleLineStyle(LineStyle style) {
    QTextCursor cursor = edit_->textCursor();
    QTextDocument* doc = edit_->document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    bool all = true;
    for (QTextBlock b = doc->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        // The style comes off only if each touched line has it. With a quote and a plain line
        // selected, the first call quotes both and the second makes both plain.
        all = all && lineStyleOf(b) == style;
        if (b == last) break;
    }
    setLineStyle(cursor, all ? LineStyle::Plain : style);
    // Brings the typing format in line with the restyled line, so that an empty line just made a
    // heading is typed into at the heading's size.
    edit_->setCurrentCharFormat(typingFormat(edit_->textCursor().charFormat()));
    updateToolBar();
}

void RichTextEditor::addPicture(const QString& source) {
    if (source.isEmpty()) return;
    QTextCursor cursor = edit_->textCursor();
    insertPicture(cursor, source, edit_->currentCharFormat());
    edit_->setTextCursor(cursor);
    // Goes over the whole document, but sources already requested are skipped, so the same picture
    // added twice is fetched once.
    loadPictures();
}

void RichTextEditor::addDivider() {
    QTextCursor cursor = edit_->textCursor();
    // The cursor is passed by reference and ends at the start of the line below the divider, where
    // typing goes on.
    insertDivider(cursor);
    edit_->setTextCursor(cursor);
}

void RichTextEditor::promptLink() {
    QTextCursor cursor = edit_->textCursor();
    LinkChoice current;
    if (cursor.hasSelection()) {
        current.text = cursor.selectedText();
        QTextCursor inside(edit_->document());
        // charFormat() describes the character before the cursor, so the position has to be one
        // past the start: for a selection from 4 to 9, position 5 gives the format of character 4.
        // The dialog is thus filled with the link of the first selected character.
        inside.setPosition(cursor.selectionStart() + 1);
        current.address = linkOf(inside.charFormat()).value_or(QString());
    }
    if (auto choice = linkPrompt(this, current)) applyLink(*choice);
}

void RichTextEditor::promptPicture() {
    if (auto source = picturePrompt(this)) addPicture(*source);
}

// Sets the marks from the text and not from the clicks. A click flips a checkable action by
// itself, so after an edit that changed nothing the mark has to be put right here.
void RichTextEditor::updateToolBar() {
    const QTextCursor cursor = edit_->textCursor();
    const QTextCharFormat format = edit_->currentCharFormat();
    auto check = [&](EditorAction which, InlineStyle style) {
        action(which)->setChecked(cursor.hasSelection() ? selectionHas(cursor, style)
                                                        : hasStyle(format, style));
    };
    check(EditorAction::Bold, InlineStyle::Bold);
    check(EditorAction::Italic, InlineStyle::Italic);
    check(EditorAction::Underline, InlineStyle::Underline);
    check(EditorAction::Strike, InlineStyle::Strike);
    // A selection over several lines is shown by its first line. One line has one style, so at
    // most one of these seven buttons is checked.
    const LineStyle line = lineStyleOf(edit_->document()->findBlock(cursor.selectionStart()));
    action(EditorAction::Quote)->setChecked(line == LineStyle::Quote);
    action(EditorAction::Bullet)->setChecked(line == LineStyle::Bullet);
    action(EditorAction::Ordered)->setChecked(line == LineStyle::Ordered);
    action(EditorAction::Heading1)->setChecked(line == LineStyle::Heading1);
    action(EditorAction::Heading2)->setChecked(line == LineStyle::Heading2);
    action(EditorAction::Heading3)->setChecked(line == LineStyle::Heading3);
    action(EditorAction::Code)->setChecked(line == LineStyle::Code);
}

void RichTextEditor::loadPictures() {
    QTextDocument* doc = edit_->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString source = format.toImageFormat().name();
            // An address that is not a web address keeps the placeholder. A source stays in
            // requested_ after a failed fetch too, so it is not tried again until setDocument
            // clears the set.
            if (!isWebAddress(source.toStdString(), AddressReading::tolerant) || requested_.contains(source))
                continue;
            requested_.insert(source);
            // The returned task is dropped: a QCoro task starts at the call and runs on without
            // its handle.
            fetchPicture(this, source);
        }
    }
}

// Static, with its arguments by value, because it outlives the caller. The coroutine keeps its own
// copy of the source, and the QPointer turns null if the editor is destroyed during the wait.
QCoro::Task<> RichTextEditor::fetchPicture(QPointer<RichTextEditor> editor, QString source) {
    // The qualified name picks the free function, since the plain one would mean this member.
    const QByteArray bytes = co_await ui::qt::fetchPicture(QUrl(source));
    if (editor) editor->pictureArrived(source, bytes);
}

void RichTextEditor::pictureArrived(const QString& source, const QByteArray& bytes) {
    QImage image;
    // Bytes that are not a readable picture, an empty result among them, leave the placeholder in
    // place.
    if (!image.loadFromData(bytes)) return;
    // Wide pictures shrink with their proportions kept: 960 x 600 becomes 480 x 300, while one of
    // 300 x 200 stays as it is.
    if (image.width() > 480) image = image.scaledToWidth(480, Qt::SmoothTransformation);
    QTextDocument* doc = edit_->document();
    // The address is the key because the layout looks a picture up by the name in its format,
    // which insertPicture sets to the same source. One image thus serves each place that shows it.
    doc->addResource(QTextDocument::ImageResource, QUrl(source), image);
    // Without a new layout the picture would overlap the text after it.
    doc->markContentsDirty(0, doc->characterCount());
}

}  // namespace platform::richtext
