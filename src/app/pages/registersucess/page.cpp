#include "pages/registersucess/page.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

successPage::successPage()
    : Page({
          .initState = &registersucess::initState,
          .effect = {{successAction::action, &fw::noEffect<successState>}},
          .reducer = {{successAction::action, &fw::clonedState<successState>}},
          .view = &registersucess::buildView,
          .typeName = "successPage",
      }) {}

namespace registersucess {
namespace {

const std::string* textAt(const ui::ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get<std::string>();
}

constexpr ui::Color kLightGreen = 0xFF8BC34A;

}  // namespace

std::shared_ptr<successState> initState(const ui::Args& args) {
    auto state = std::make_shared<successState>();
    if (const std::string* message = textAt(args, "message")) state->message = *message;
    if (const auto user = args.find("user"); user != args.end()) {
        if (const auto* fields = user->second.get<ui::ValueMap>()) {
            if (const std::string* account = textAt(*fields, "account")) state->studentNumber = *account;
        }
    }
    return state;
}

ui::Element buildView(const successState& state, const fw::Dispatch&, fw::ViewService& service) {
    const ui::TextStyle green{.size = 18, .color = kLightGreen};
    return ui::Scaffold({
        .body = ui::Center(ui::Column(
            {
                ui::Text(state.message + "\n", green),
                ui::Text("您的学号是:" + state.studentNumber + ",请登入", green),
                ui::Padding({.left = 40, .right = 40},
                            ui::RaisedButton({
                                .key = "signIn",
                                .child = ui::Text("登入"),
                                .onPressed = service.withContext(
                                    [](ui::Context& context) { context.navigator().pop(); }),
                                .color = ui::colors::white,
                                .background = ui::colors::green,
                            })),
            },
            {.mainAxis = ui::MainAxisAlignment::center, .spacing = 8})),
    });
}

}  // namespace registersucess
