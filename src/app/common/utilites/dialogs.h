#pragma once

// The shared modal dialogs and short toasts of the module: the one confirmation dialog, the two
// scrollable content dialogs, the start-up error toast and the information toast.

#include "ui/core/screen.h"
#include "ui/core/style.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <string>
#include <vector>

// Closes a dialog with a result text.
using DialogClose = std::function<void(std::string result)>;
// Builds a form dialog's buttons; each button closes the dialog itself through `close`.
using DialogActions = std::function<std::vector<ui::Element>(const DialogClose& close)>;

class Dialogs {
  public:
    // Title "提示", the message, and the buttons "否" ("no") and "是" ("yes") in the theme's primary
    // colour. A tap outside does not close it. Yields "yes", "no", or "" if closed any other way.
    static QCoro::Task<std::string> showConfirmDialog(ui::Context& context, std::string message);

    // The title (12 points, 0xFF1F1F1F) above the content in a vertical scroll view, and the button
    // "关闭", which closes it with "yes". A tap outside does not close it.
    static QCoro::Task<std::string> showChidDialog(ui::Context& context, std::string title,
                                                   ui::Element content);
    // The same, with content that can close the dialog itself with a result of its own choosing
    // (a choice among buttons); "关闭" still closes it with "yes".
    static QCoro::Task<std::string> showChidDialog(ui::Context& context, std::string title,
                                                   std::function<ui::Element(const DialogClose& close)> content);

    // Like showChidDialog with the title "填写名称" and the caller's buttons, which close it with
    // whatever they choose.
    static QCoro::Task<std::string> showFormChidDialog(ui::Context& context, ui::Element form,
                                                       DialogActions actions);

    // "初始化失败，退出重试！", white on red, at the bottom. Works before any page exists. `gone` runs
    // once the toast has left the screen (a toast that cannot be shown drops it unrun).
    static void showErrorToast(std::function<void()> gone = {});
    // The message, white on `color`, in the centre of the screen.
    static void showInfoToast(std::string message, ui::Color color);

  private:
    static ui::TextStyle _buildButtonStyle();
};

class Toast {
  public:
    // Removes every toast on screen.
    static void cancelToast();

    // The window's toasts, which start-up takes from the runtime before anything else runs (tests
    // put their own here). Without them toasts are dropped without a report.
    static void setToasts(ui::Toasts* toasts);
    static ui::Toasts* toasts();
};
