#pragma once

#include "ui/core/element.h"
#include "ui/core/runtime.h"
#include "ui/qt/kind_renderer.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace ui::qt {

// A widget that shows an element tree. Each setElement reconciles the new tree with the one shown,
// so widgets (and with them focus, caret, typed text and scroll positions) survive rebuilds.
class ElementView : public QWidget, public Host {
  public:
    explicit ElementView(QWidget* parent = nullptr);
    ~ElementView() override;

    void setElement(Element element);
    const Element& element() const { return element_; }
    // The widget of the tree's root (nullptr for an empty tree).
    QWidget* rootWidget() const;
    Reconciler& reconciler() { return reconciler_; }

    void setTheme(const Theme& theme);
    const Theme& theme() const override { return theme_; }
    void setAssetDirectory(QString dir) { assets_ = std::move(dir); }
    QString assetDirectory() const override;

    // How the app bar's back button reaches the navigator.
    std::function<bool()> canGoBackHandler;
    std::function<void()> goBackHandler;
    bool canGoBack() const override { return canGoBackHandler && canGoBackHandler(); }
    void goBack() override {
        if (goBackHandler) goBackHandler();
    }

  private:
    Theme theme_;
    QString assets_;
    Reconciler reconciler_;
    Element element_;
    std::unique_ptr<Mounted> root_;
};

// The font the ui uses unless a text says otherwise: Noto Sans CJK SC.
QFont defaultFont(const QFont& base);

}  // namespace ui::qt
