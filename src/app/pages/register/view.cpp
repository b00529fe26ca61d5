/*
 * Builds the guide page, the form page and the bar that switches between them. Page turns start at
 * the shared controller; the page view then reports the new page, and the action stores the index
 * that colours the bar. Text fields write straight into their controllers, while gender and
 * birthday travel through actions and come back with the next state. The send button only
 * dispatches, and the checks happen in the effect.
 */
#include "pages/register/action.h"
#include "pages/register/page.h"

#include "common/kit/console.h"
#include "global_store/store.h"
#include "pages/widgets/button.h"
#include "pages/widgets/screen_util.h"
#include "pages/widgets/submit_button.h"
#include "ui/core/ui.h"

namespace register_user {

// An empty text means no error, and so does having no day at all. 30 February is refused, while 29
// February passes in a leap year.
std::string birthdayError(const std::optional<ui::CalendarDate>& day) {
    return day && !day->isReal() ? "请输入正确日期" : "";
}

namespace {

// Shared by the "next" button and the switch bar so that both turn the page at the same speed.
constexpr int kPageMoveMs = 300;
constexpr ui::Color kSeparatorColor = 0xFFF5F5F5;
constexpr ui::Color kUnselectedText = 0x8A000000;  // black at 54 %

// The hint doubles as the field's key, so no two rows of the form may have the same one. Hint and
// icon are plain pointers and own nothing; pass literals or constants.
struct TextRow {
    const char* hint;
    const char* icon;
    std::shared_ptr<ui::TextController> controller;
    std::shared_ptr<ui::FocusNode> focus;
    ui::KeyboardType keyboard = ui::KeyboardType::text;
};

// The callback holds its own share of the focus node, so it stays valid after the row description,
// a temporary at the call, is gone.
ui::Element textRow(const TextRow& row, ui::Color primary) {
    return ui::TextField({
        .key = row.hint,
        .controller = row.controller,
        .hint = row.hint,
        .leadingIcon = row.icon,
        .leadingIconColor = primary,
        .maxLines = 1,
        .border = false,
        .autofocus = false,
        .autocorrect = false,
        .keyboard = row.keyboard,
        .style = {.size = 16},
        // The row's own node is bound to no field: Enter takes the focus off the row.
        .onSubmitted = [focus = row.focus](const std::string&) { focus->requestFocus(); },
    });
}

// Unlike in textRow, the focus node is bound to the field here, which lets Enter in the first
// password row move to the second. The last row passes a null next and gets no callback. The
// explicit std::function gives the lambda and nullptr a common type, without which the conditional
// would not compile.
ui::Element passwordRow(const char* hint, const std::shared_ptr<ui::TextController>& controller,
                        const std::shared_ptr<ui::FocusNode>& focus, const std::shared_ptr<ui::FocusNode>& next,
                        ui::Color primary) {
    return ui::TextField({
        .key = hint,
        .controller = controller,
        .focusNode = focus,
        .hint = hint,
        .leadingIcon = ui::icons::lock,
        .leadingIconColor = primary,
        .obscure = true,
        .maxLines = 1,
        .border = false,
        .action = ui::TextInputAction::done,
        .style = {.size = 16},
        .onSubmitted = next ? std::function<void(const std::string&)>(
                                  [next](const std::string&) { next->requestFocus(); })
                            : nullptr,
    });
}

// The selection is drawn from the state, so a tap shows once its action has been reduced. The
// option values 1 and 2 are the numbers stored as gender and sent with the form.
ui::Element _buildGenderInput(const RegisterUserState& state, const fw::Dispatch& dispatch, ui::Color primary) {
    return ui::Row({
        ui::SizedBox(4, {}),
        ui::Icon(ui::icons::gender, 22, primary),
        ui::SizedBox(6, {}),
        ui::Expanded(ui::RadioGroup({
            .key = "gender",
            .options = {{1, "男"}, {2, "女"}},
            .selected = state.gender,
            .activeColor = primary,
            .onChanged =
                [dispatch](const ui::Value& v) {
                    // The group hands back a generic value; one that is not a 64-bit integer is
                    // ignored. The narrowing to int loses nothing for 1 and 2.
                    if (const auto* g = v.get<std::int64_t>())
                        dispatch(RegisterUserActionCreator::onGender(static_cast<int>(*g)));
                },
        })),
    });
}

// The day is kept as text in the state and parsed again at each build, so text() and parse() must
// agree on the format.
ui::Element _buildBirthdayInput(const RegisterUserState& state, const fw::Dispatch& dispatch, ui::Color primary) {
    return ui::DateField({
        .key = "birthday",
        .value = ui::CalendarDate::parse(state.birthday),
        .hint = "出生年月",
        .leadingIcon = ui::icons::dateRange,
        .leadingIconColor = primary,
        .border = false,
        .style = {.size = 16},
        .validator = &birthdayError,
        .onChanged =
            [dispatch](const ui::CalendarDate& day) {
                // The midnight suffix goes only into the printed line: for 2001-05-09 the state
                // receives "2001-05-09" alone.
                kit::printLine(day.text() + " 00:00:00.000");
                dispatch(RegisterUserActionCreator::onBirthday(day.text()));
            },
    });
}

// The colour is close to white, and the fixed width of 250 is narrower than the form's 328, so the
// line ends short of both edges.
ui::Element _buildSeparatorLine() {
    return ui::Center(ui::Container({.width = 250, .height = 1, .color = kSeparatorColor}));
}

// Lists the rows in display order and then weaves the lines between them. The theme's colour is
// read once here and handed to each row, so all icons match.
ui::Element _buildRegisterTextForm(const RegisterUserState& s, const fw::Dispatch& dispatch) {
    const ui::Color primary = GlobalStore::themeData().primary;
    std::vector<ui::Element> rows{
        textRow({"姓名", ui::icons::person, s.nameController, s.nameFocusNode}, primary),
        _buildGenderInput(s, dispatch, primary),
        textRow({"职业", ui::icons::business, s.workController, s.workFocusNode}, primary),
        textRow({"电话", ui::icons::phone, s.phoneController, s.phoneFocusNode, ui::KeyboardType::phone}, primary),
        textRow({"地址", ui::icons::location, s.addressController, s.addressFocusNode,
                 ui::KeyboardType::streetAddress},
                primary),
        textRow({"法号", ui::icons::bubbleChart, s.dharmaNameController, s.dharmaNameFocusNode}, primary),
        _buildBirthdayInput(s, dispatch, primary),
        textRow({"语言", ui::icons::language, s.languageController, s.languageFocusNode}, primary),
        textRow({"国籍", ui::icons::flag, s.nationalityController, s.nationalityFocusNode}, primary),
        textRow({"电子邮件", ui::icons::email, s.emailController, s.emailFocusNode, ui::KeyboardType::email},
                primary),
        textRow({"学历专长", ui::icons::golfCourse, s.skillController, s.skillFocusNode}, primary),
        passwordRow("密码", s.passwordController, s.passwordFocusNode, s.passwordAgainFocusNode, primary),
        passwordRow("再确认密码", s.passwordAgainController, s.passwordAgainFocusNode, nullptr, primary),
    };
    std::vector<ui::Element> column;
    // A line goes before every row but the first: 13 rows get 12 lines. The rows are moved out, so
    // the vector must not be read afterwards.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) column.push_back(_buildSeparatorLine());
        column.push_back(std::move(rows[i]));
    }
    // The line under the last row is built separately because it also needs a gap of 20 before the
    // button.
    column.push_back(
        ui::Center(ui::Container({.width = 250, .height = 1, .margin = {.bottom = 20}, .color = kSeparatorColor})));
    column.push_back(ui::Center(SubmitButton(
        "送出", [dispatch] { dispatch(RegisterUserActionCreator::onRegister()); }, ui::colors::green,
        ui::colors::green)));
    // Invisible, and there for its space alone: 1 of height and 20 of margin keep the button off
    // the end of the scrolled form.
    column.push_back(ui::Container({.width = 250, .height = 1, .margin = {.bottom = 20}, .color = ui::colors::transparent}));
    // The width is the switch bar's 328, so bar and form line up; the height is left to the
    // content.
    return ui::Form({.child = ui::SizedBox(328, std::nullopt,
                                           ui::Column(std::move(column), {.crossAxis = ui::CrossAxisAlignment::stretch}))});
}

// The form is narrower than most windows, so it is centred across the page but kept at its top.
ui::Element buildRegisterBody(const RegisterUserState& state, const fw::Dispatch& dispatch) {
    return ui::ScrollView({
        .key = "registerForm",
        .child = ui::Align(ui::Alignment::topCenter, _buildRegisterTextForm(state, dispatch)),
        .padding = {.top = 23},
    });
}

// While there is no text, the box takes the window's height so that the loading text has room to
// be centred inside a scrolling column. The guide itself takes the height of its content.
ui::Element _buildGuid(const RegisterUserState& state, double windowHeight) {
    if (state.guideText.empty()) return ui::SizedBox({}, windowHeight, ui::Center(ui::Text(kGuideLoading)));
    return ui::Padding({.left = 16, .right = 16}, ui::Html(state.guideText));
}

// The "next" button moves the controller and dispatches nothing itself; the index follows when the
// page view reports the turn. Its callback holds the controller and not the state, which may be
// replaced before the press.
ui::Element buildGuidBody(const RegisterUserState& state, double windowHeight) {
    const ui::Color primary = GlobalStore::themeData().primary;
    return ui::ScrollView({
        .key = "guide",
        .child = ui::Column(
            {
                _buildGuid(state, windowHeight),
                ui::SizedBox({}, 16),
                ui::Center(ui::RaisedButton({
                    .key = "next",
                    .child = ui::Text("下一步"),
                    .icon = ui::icons::arrowForward,
                    .onPressed = [controller = state.pageController] { controller->animateToPage(1, kPageMoveMs); },
                    .color = primary,
                    .background = ui::colors::white,
                })),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
        .padding = {.bottom = 50},
    });
}

// With pageIndex 0 the guide's button is white with dark text, and the form's is transparent with
// white text, letting the bar's colour show through. The look follows the stored index, so it
// changes when the page view reports the page and not at the press.
ui::Element buildSwitchButton(const RegisterUserState& state, const char* label, int page) {
    const bool selected = state.pageIndex == page;
    return Button(ui::Text(label, {.size = 18, .color = selected ? kUnselectedText : ui::colors::white}),
                  selected ? ui::colors::white : ui::colors::transparent,
                  [controller = state.pageController, page] { controller->animateToPage(page, kPageMoveMs); },
                  selected ? kUnselectedText : ui::colors::white);
}

// The numbers 0 and 1 are positions in the page view's list of pages, so a reordering there has to
// be repeated here.
ui::Element buildRegisterIndicator(const RegisterUserState& state) {
    return ui::Container({
        .key = "switchBar",
        .child = ui::Row({ui::Expanded(buildSwitchButton(state, "入学指导", 0)),
                          ui::Expanded(buildSwitchButton(state, "注册", 1))}),
        .width = 328,
        .height = 40,
        .decoration = {.color = GlobalStore::themeData().primary, .radius = 15},
    });
}

}  // namespace

// Every page change is reported through onPageChanged, whichever control caused it, which keeps
// the bar in step with the page. The window's height is passed down because only this method has
// the service to ask for it.
ui::Element buildView(const RegisterUserState& state, const fw::Dispatch& dispatch,
                      fw::ViewService& service) {
    return ui::Scaffold({
        .body = ui::Padding(
            {.top = 50, .bottom = 30},
            ui::Column({
                ui::Center(buildRegisterIndicator(state)),
                ui::SizedBox({}, 12),
                ui::Expanded(ui::PageView({
                    .key = "registerPages",
                    .controller = state.pageController,
                    .pages = {buildGuidBody(state, screenOf(service).height),
                              buildRegisterBody(state, dispatch)},
                    .onPageChanged =
                        [dispatch](int page) { dispatch(LoginReducerCreator::switchPageIndexReducer(page)); },
                })),
            })),
    });
}

}  // namespace register_user
