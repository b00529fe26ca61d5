#pragma once

// A small page written the way the app's pages are: state, a view function of it, and handlers that
// navigate, open dialogs and show overlay messages through the context. Used by the tests of the
// tester and of the renderer, and for the sample screenshot.

#include "ui/core/ui.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

namespace sample {

struct State {
    std::vector<std::string> rows;
    int selectedTab = 0;
    bool agreed = false;
    std::string lastResult;  // what the last pushed page or dialog answered
    std::shared_ptr<ui::TextController> account = ui::TextController::create();
    std::shared_ptr<ui::TextController> password = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> passwordFocus = ui::FocusNode::create();
    std::shared_ptr<ui::FocusNode> spareFocus = ui::FocusNode::create();
    std::shared_ptr<ui::ScrollController> scroll = ui::ScrollController::create();
};

class SamplePage : public ui::Page {
  public:
    explicit SamplePage(int rows = 30, ui::Args args = {});

    ui::Element build() override;
    void attach(ui::Context& context, std::function<void()> changed) override;
    ui::Back handleBack() override;
    void dispose() override { *disposed = true; }

    State state;
    ui::Args args;
    // What the page answers to a back request.
    ui::Back backAnswer = ui::Back::pass;
    int backRequests = 0;
    // Shared, so a test can look after the navigator has deleted the page.
    std::shared_ptr<bool> disposed = std::make_shared<bool>(false);
    ui::Context* context = nullptr;

    void setState(std::function<void(State&)> change);

  private:
    std::function<void()> changed_;
};

// The handlers, as named coroutines taking what they need by value.
QCoro::Task<> openDetail(SamplePage* page, ui::Context* context, std::string route, ui::Args args);
QCoro::Task<> confirmDelete(SamplePage* page, ui::Context* context);

}  // namespace sample
