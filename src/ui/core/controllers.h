#pragma once

// Controllers live in page state and outlive rebuilds: the elements of each rebuild refer to the same
// controller, and the renderer binds its widgets to it. Held by shared_ptr; single-threaded.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Something whose listeners are told when it changes.
class Listenable {
  public:
    virtual ~Listenable() = default;
    int addListener(std::function<void()> listener);
    void removeListener(int id);

  protected:
    void notify();

  private:
    std::map<int, std::function<void()>> listeners_;
    int nextId_ = 1;
};

// The content of an editable text field, its caret and the error text of a form check.
class TextController : public Listenable {
  public:
    explicit TextController(std::string text = {}) : text_(std::move(text)), caret_(length(text_)) {}
    static std::shared_ptr<TextController> create(std::string text = {}) {
        return std::make_shared<TextController>(std::move(text));
    }

    const std::string& text() const { return text_; }
    // Replaces the text; the caret moves to its end.
    void setText(std::string text);
    void clear() { setText({}); }
    // Caret position in characters (UTF-16 code units, as the field counts them).
    int caret() const { return caret_; }
    void setCaret(int caret);
    // The error the last form check found in this field; empty when none.
    const std::string& errorText() const { return error_; }
    void setErrorText(std::string error);

    // For the renderer: the user typed; listeners run, the caret is kept where the field has it.
    void edited(std::string text, int caret);

  private:
    static int length(const std::string& utf8);
    std::string text_;
    int caret_ = 0;
    std::string error_;
};

// Keyboard focus of one field. At most one node has the focus at a time.
class FocusNode : public Listenable {
  public:
    static std::shared_ptr<FocusNode> create() { return std::make_shared<FocusNode>(); }
    ~FocusNode() override;

    bool hasFocus() const;
    // Gives the focus to this node (a node bound to no field takes it away from every field).
    void requestFocus();
    void unfocus();

    // For the renderer: a widget bound to this node follows the handler (true: take the focus).
    void bind(std::function<void(bool)> handler) { handler_ = std::move(handler); }
    void unbind() { handler_ = nullptr; }
    bool isBound() const { return static_cast<bool>(handler_); }
    // The bound widget gained or lost the focus through the user.
    void focusChanged(bool focused);

    // The node holding the focus, if any.
    static FocusNode* primaryFocus();

  private:
    void becomePrimary();
    std::function<void(bool)> handler_;
};

// Position of a scrolling view. `jumpTo`/`animateTo` move the bound view.
class ScrollController : public Listenable {
  public:
    explicit ScrollController(double initialOffset = 0) : offset_(initialOffset) {}
    static std::shared_ptr<ScrollController> create(double initialOffset = 0) {
        return std::make_shared<ScrollController>(initialOffset);
    }

    double offset() const { return offset_; }
    double maxScrollExtent() const { return max_; }
    bool atEnd() const { return offset_ >= max_; }
    void jumpTo(double offset);
    void animateTo(double offset, int durationMs);

    // For the renderer.
    void bind(std::function<void(double offset, int durationMs)> mover) { mover_ = std::move(mover); }
    void unbind() { mover_ = nullptr; }
    void scrolled(double offset, double maxExtent);

  private:
    double offset_ = 0;
    double max_ = 0;
    std::function<void(double, int)> mover_;
};

struct PageControllerOptions {
    int initialPage = 0;
    bool keepPage = true;
    double viewportFraction = 1;
};

// The page a page view shows.
class PageController : public Listenable {
  public:
    using Options = PageControllerOptions;
    explicit PageController(Options options) : options_(options), page_(options.initialPage) {}
    PageController() : PageController(Options{}) {}
    static std::shared_ptr<PageController> create(Options options = {}) {
        return std::make_shared<PageController>(options);
    }

    const Options& options() const { return options_; }
    int page() const { return page_; }
    void jumpToPage(int page);
    void animateToPage(int page, int durationMs);

    // For the renderer.
    void bind(std::function<void(int page, int durationMs)> mover) { mover_ = std::move(mover); }
    void unbind() { mover_ = nullptr; }
    void pageShown(int page);

  private:
    Options options_;
    int page_ = 0;
    std::function<void(int, int)> mover_;
};

// The selected entry of a tab bar or a toggle strip.
class SelectionController : public Listenable {
  public:
    explicit SelectionController(int index = 0, int length = 0) : index_(index), length_(length) {}
    static std::shared_ptr<SelectionController> create(int index = 0, int length = 0) {
        return std::make_shared<SelectionController>(index, length);
    }
    int index() const { return index_; }
    int length() const { return length_; }
    void select(int index);

  private:
    int index_;
    int length_;
};

struct Node;

// Validates the fields of a form. The form element registers its current tree here whenever it is
// built, so `validate` checks the fields on screen.
class FormController : public Listenable {
  public:
    static std::shared_ptr<FormController> create() { return std::make_shared<FormController>(); }
    // Runs every field's validator; stores each error in the field's text controller. True when none.
    bool validate();
    void reset();
    // For the renderer and the tester: the form's current content.
    void setContent(const std::shared_ptr<const Node>& form) { form_ = form; }

  private:
    // Not owned: the form's node holds this controller, and whoever shows the form holds the node.
    std::weak_ptr<const Node> form_;
};

}  // namespace ui
