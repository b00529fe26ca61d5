/*
 * Builds a confirmation page whose content is fixed when it opens. initState reads the route
 * arguments once into the state, and buildView lays out the two texts and a button from it. The
 * page's one action has no effect and its reducer entry only clones the state, so nothing changes
 * the texts afterwards.
 */
#include "pages/registersucess/page.h"

#include "common/kit/route_args.h"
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

constexpr ui::Color kLightGreen = 0xFF8BC34A;

}  // namespace

std::shared_ptr<successState> initState(const ui::Args& args) {
    auto state = std::make_shared<successState>();
    state->message = kit::argumentOr<std::string>(args, "message", "");
    // "account" sits inside the nested "user" map, so the map is looked up first. Without it
    // studentNumber keeps its empty default, and the sentence in buildView is shown with no number
    // in it.
    if (const std::optional<ui::ValueMap> user = kit::argument<ui::ValueMap>(args, "user"))
        state->studentNumber = kit::argumentOr<std::string>(*user, "account", "");
    return state;
}

// The dispatch parameter stays unnamed because the button acts on the navigator through the
// context that withContext supplies, not through an action.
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
