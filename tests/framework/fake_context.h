/*
 * Stands in for the screen in tests by implementing the context and its four services in one
 * object, so each accessor hands back the object itself. Calls that change the screen append a
 * line of text to one shared list, which keeps their order across services. Nothing is drawn and
 * no callback is run.
 */
#pragma once

#include "ui/core/screen.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace testing_support {

// A screen position that records what pages ask of it.
class FakeContext final : public ui::Context, ui::Navigator, ui::Dialogs, ui::Overlay, ui::Toasts {
  public:
    ui::Navigator& navigator() override { return *this; }
    ui::Dialogs& dialogs() override { return *this; }
    ui::Overlay& overlay() override { return *this; }
    ui::Toasts& toasts() override { return *this; }
    ui::WindowMetrics windowMetrics() const override { return {.width = 1280, .height = 720}; }

    // The coroutine has no wait in it, so it finishes during the call and an awaiting effect goes
    // on at once with an empty value.
    QCoro::Task<ui::Value> pushNamed(std::string route, ui::Args) override {
        calls.push_back("push " + route);
        co_return ui::Value();
    }
    void pushReplacementNamed(std::string route, ui::Args) override { calls.push_back("replace " + route); }
    void replace(const ui::Page& page, std::string route, ui::Args) override {
        calls.push_back("replace a page by " + route);
        replaced = &page;
    }
    void pop(ui::Value result) override {
        const std::string* text = result.get<std::string>();
        // A result that holds no string gives a null pointer and logs plain "pop"; the string
        // "mypop" logs "pop mypop".
        calls.push_back(text ? "pop " + *text : "pop");
    }
    bool canPop() const override { return true; }

    QCoro::Task<ui::Value> show(ui::DialogRequest) override {
        calls.push_back("dialog");
        co_return ui::Value();
    }

    Loading showLoading(std::string text) override {
        calls.push_back("loading " + text);
        // Counting up first makes the first handle 1, and dismissing never lowers the count, so
        // "dismiss 2" always means the second showing.
        return ++loadings;
    }
    void dismiss(Loading loading) override { calls.push_back("dismiss " + std::to_string(loading)); }
    Showing showMessage(Message kind, std::string text, ui::MessageLook, std::function<void()>) override {
        calls.push_back((kind == Message::info ? "info " : kind == Message::success ? "success " : "error ") + text);
        return ++messages;
    }
    void endMessage(Showing message) override { calls.push_back("end message " + std::to_string(message)); }

    void show(ui::Toast toast) override { calls.push_back("toast " + toast.text); }
    void cancelAll() override { calls.push_back("cancel toasts"); }

    std::vector<std::string> calls;
    const ui::Page* replaced = nullptr;  // the page of the last replace
    Loading loadings = 0;                // busy texts shown so far
    Showing messages = 0;                // messages shown so far
};

}  // namespace testing_support
