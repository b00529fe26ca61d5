/*
 * Opens modal dialogs that resolve to a text, and shows toasts through one shared service. Each
 * dialog function packs its content into a request whose builder receives a close callback;
 * showRequest awaits the closing and turns the value given to that callback into a string. The
 * requests switch barrier dismissal off. Toasts depend on Toast::setToasts having been called:
 * until then, showing and cancelling do nothing.
 */
#include "common/utilites/dialogs.h"

#include "global_store/store.h"
#include "ui/core/ui.h"

namespace {

constexpr ui::Color kTitleColor = 0xFF1F1F1F;

// Not owned here. Null until Toast::setToasts is called, so the functions that show or cancel
// toasts test it first; whoever sets it must reset it before the service is destroyed.
ui::Toasts* toastService = nullptr;

// An empty value or one of another kind reads as "", which a caller can tell from "yes" and "no".
std::string textOf(const ui::Value& result) {
    const std::string* text = result.get<std::string>();
    return text ? *text : std::string();
}

ui::Element dialogTitle(std::string title) {
    return ui::Text(std::move(title), {.size = 12, .color = kTitleColor});
}

// The body of a content dialog: title, content as tall as it is (up to the window's room, then it
// scrolls), the buttons at the end.
ui::Element scrollableDialog(ui::Element title, ui::Element content, std::vector<ui::Element> actions) {
    // The action row sits outside the scroll view, so the buttons stay in place while long content
    // scrolls.
    return ui::Column(
        {
            std::move(title),
            ui::SizedBox({}, 12),
            ui::Expanded(ui::ScrollView({.child = std::move(content), .shrinkWrap = true})),
            ui::SizedBox({}, 8),
            ui::Row(std::move(actions), {.mainAxis = ui::MainAxisAlignment::end, .spacing = 8}),
        },
        {.crossAxis = ui::CrossAxisAlignment::stretch});
}

// The request comes by value and so lives in the coroutine frame; the dialog functions below are
// not coroutines and return while the dialog is still open.
QCoro::Task<std::string> showRequest(ui::Context& context, ui::DialogRequest request) {
    const ui::Value result = co_await context.dialogs().show(std::move(request));
    co_return textOf(result);
}

}  // namespace

// Reads the theme colour at the time of the call. showConfirmDialog copies the style into its
// builder, so an open dialog keeps the colour it started with.
ui::TextStyle Dialogs::_buildButtonStyle() {
    return ui::TextStyle{.size = 16, .color = GlobalStore::themePrimaryIcon()};
}

QCoro::Task<std::string> Dialogs::showConfirmDialog(ui::Context& context, std::string message) {
    const ui::TextStyle buttonStyle = _buildButtonStyle();
    ui::DialogRequest request{
        .builder =
            [message = std::move(message), buttonStyle](std::function<void(ui::Value)> close) {
                // The reference captures serve only while the builder runs. The press handler
                // outlives that run, so it copies `close`; its `result` pointer stays valid
                // because both calls below pass string literals.
                auto button = [&](const char* label, const char* result) {
                    return ui::TextButton({
                        .child = ui::Text(label, buttonStyle),
                        .onPressed = [close, result] { close(ui::Value(result)); },
                        .color = buttonStyle.color,
                    });
                };
                return ui::Column(
                    {
                        ui::Text("提示", {.size = 20, .weight = ui::FontWeight::medium}),
                        ui::SizedBox({}, 16),
                        ui::Text(message),
                        ui::SizedBox({}, 16),
                        ui::Row({button("否", "no"), button("是", "yes")},
                                {.mainAxis = ui::MainAxisAlignment::end, .spacing = 8}),
                    },
                    {.crossAxis = ui::CrossAxisAlignment::start, .mainAxisMin = true});
            },
        .barrierDismissible = false,
    };
    return showRequest(context, std::move(request));
}

QCoro::Task<std::string> Dialogs::showChidDialog(ui::Context& context, std::string title,
                                                 ui::Element content) {
    ui::DialogRequest request{
        .builder =
            [title = std::move(title), content = std::move(content)](std::function<void(ui::Value)> close) {
                // The captures are const in this lambda, so title and content are copied into the
                // tree and remain there for another run of the builder.
                return scrollableDialog(dialogTitle(title), content,
                                        {ui::TextButton("关闭", [close] { close(ui::Value("yes")); })});
            },
        .barrierDismissible = false,
    };
    return showRequest(context, std::move(request));
}

// Takes a function in place of a finished element, so the content can close the dialog with a text
// of its own; the added button still answers "yes".
QCoro::Task<std::string> Dialogs::showChidDialog(ui::Context& context, std::string title,
                                                 std::function<ui::Element(const DialogClose& close)> content) {
    ui::DialogRequest request{
        .builder =
            [title = std::move(title), content = std::move(content)](std::function<void(ui::Value)> close) {
                // Wraps the string in a ui::Value, which textOf unwraps again: content that calls
                // close("5") makes the awaited result "5".
                const DialogClose closeWith = [close](std::string result) { close(ui::Value(std::move(result))); };
                return scrollableDialog(dialogTitle(title), content(closeWith),
                                        {ui::TextButton("关闭", [close] { close(ui::Value("yes")); })});
            },
        .barrierDismissible = false,
    };
    return showRequest(context, std::move(request));
}

// Unlike the dialogs above, it has a fixed title and adds no button itself: `actions` builds the
// buttons around the close function, and the text they pass becomes the result.
QCoro::Task<std::string> Dialogs::showFormChidDialog(ui::Context& context, ui::Element form,
                                                     DialogActions actions) {
    ui::DialogRequest request{
        .builder =
            [form = std::move(form), actions = std::move(actions)](std::function<void(ui::Value)> close) {
                const DialogClose closeWith = [close](std::string result) {
                    close(ui::Value(std::move(result)));
                };
                // `actions` may be empty, so it is tested before the call; the button row then has
                // no entries.
                return scrollableDialog(dialogTitle("填写名称"), form,
                                        actions ? actions(closeWith) : std::vector<ui::Element>{});
            },
        .barrierDismissible = false,
    };
    return showRequest(context, std::move(request));
}

// With no service set it returns without keeping `gone`, so that callback is not run and a caller
// cannot rely on it before setToasts.
void Dialogs::showErrorToast(std::function<void()> gone) {
    if (!toastService) return;
    toastService->show({.text = "初始化失败，退出重试！",
                        .background = ui::colors::red,
                        .place = ui::ToastPlace::bottom,
                        .gone = std::move(gone)});
}

// Shown in the centre in the caller's colour and without a callback, unlike the red error toast at
// the bottom.
void Dialogs::showInfoToast(std::string message, ui::Color color) {
    if (!toastService) return;
    toastService->show({.text = std::move(message), .background = color, .place = ui::ToastPlace::center});
}

void Toast::cancelToast() {
    if (toastService) toastService->cancelAll();
}

// Swaps the pointer without cancelling anything on the previous service; passing null turns the
// toast functions into no-ops.
void Toast::setToasts(ui::Toasts* toasts) {
    toastService = toasts;
}

// Null while no service is set, so callers have to test the result.
ui::Toasts* Toast::toasts() {
    return toastService;
}
