#pragma once
// The text widget that shows a text, among the visible ones under a root widget.
#include "ui/qt/text_widget.h"

#include <QString>
#include <QWidget>

namespace ui_tests {

inline ui::qt::TextWidget* findText(QWidget* root, const QString& text) {
    for (auto* t : root->findChildren<ui::qt::TextWidget*>())
        if (t->text() == text && t->isVisibleTo(root)) return t;
    return nullptr;
}

}  // namespace ui_tests
