/*
 * Shows a sign-in form above a list of notices, both built from one State object. Handlers change
 * that state through setState, which applies the change and then calls the callback given to
 * attach, so a following build() reads the new values. Rows and buttons start coroutines that
 * suspend on the navigator or on a dialog; on resuming they store the answer in lastResult, which
 * the page displays. attach must run before such a handler, because it supplies the context they
 * use. Typed text, focus and scroll position sit in shared controllers inside State and so outlast
 * each built tree.
 */
#include "sample_page.h"

namespace sample {

// Inside the constructor `args` names the parameter, which is already moved from; the body must
// use this->args if it ever needs the arguments. Labels count from 1 while indices count from 0,
// so rows[0] reads "第1条 学院公告". A count of zero leaves the list empty.
SamplePage::SamplePage(int rows, ui::Args args) : args(std::move(args)) {
    for (int i = 0; i < rows; ++i) state.rows.push_back("第" + std::to_string(i + 1) + "条 学院公告");
}

// Only the address is kept, so the context has to outlive the page's use of it. build() captures
// `this` and reads the pointer when a control is pressed, not when the tree is made.
void SamplePage::attach(ui::Context& c, std::function<void()> changed) {
    context = &c;
    changed_ = std::move(changed);
}

// The change comes first, so that a build prompted by the callback sees it. It also runs before
// this returns, which lets callers capture locals by reference. Before attach the state still
// changes, but nobody is told.
void SamplePage::setState(std::function<void(State&)> change) {
    change(state);
    if (changed_) changed_();
}

ui::Back SamplePage::handleBack() {
    ++backRequests;
    return backAnswer;
}

// The route and arguments are taken by value so that they live in the coroutine's frame and not in
// the handler that started it, which returns at the first suspension.
QCoro::Task<> openDetail(SamplePage* page, ui::Context* context, std::string route, ui::Args args) {
    ui::Value result = co_await context->navigator().pushNamed(std::move(route), std::move(args));
    // The pointer looks into `result`, which stays alive in the frame until setState has run. It
    // is null when the page closed without a string, for instance after a plain back request, and
    // "(none)" is stored then.
    const std::string* text = result.get<std::string>();
    page->setState([&](State& s) { s.lastResult = text ? *text : "(none)"; });
}

QCoro::Task<> confirmDelete(SamplePage* page, ui::Context* context) {
    ui::Value answer = co_await context->dialogs().show({
        .builder =
            [](std::function<void(ui::Value)> close) {
                // The buttons copy `close`, because they are pressed after the builder has
                // returned. Their answers are fixed codes, "yes" and "no", so the visible labels
                // can change without touching the code that waits.
                return ui::Column({
                    ui::Text("提示", {.size = 18, .weight = ui::FontWeight::bold}),
                    ui::Text("确定要删除吗？"),
                    ui::Row({ui::TextButton("否", [close] { close(ui::Value("no")); }),
                             ui::TextButton("是", [close] { close(ui::Value("yes")); })},
                            {.mainAxis = ui::MainAxisAlignment::end}),
                });
            },
        .barrierDismissible = false,
    });
    const std::string* text = answer.get<std::string>();
    page->setState([&](State& s) { s.lastResult = text ? *text : "(none)"; });
    // Both answers reach lastResult, but only "yes" shows the success message. The null test has
    // to stay in front of the comparison.
    if (text && *text == "yes") context->overlay().showSuccess("提交成功");
}

ui::Element SamplePage::build() {
    const State& s = state;
    // Makes the item for a zero-based index, which must be below rows.size(). It captures `this`
    // and not the local `s`, so it stays usable after build() has returned.
    auto row =
        [this](int i) {
            // Index 3 gives the key "row3", the text "第4条 学院公告" and the argument id 3. The height
            // of 44 has to agree with the list's itemExtent below.
            return ui::GestureDetector({
                .key = "row" + std::to_string(i),
                .child = ui::Container({
                    .child = ui::Row({ui::Icon(ui::icons::announcement, 20, 0xFFFF9800), ui::SizedBox(8, {}),
                                      ui::Expanded(ui::Text(state.rows[i], {.size = 14, .maxLines = 1})),
                                      ui::Text("2026-12-15", {.size = 12, .color = 0xFF9E9E9E})}),
                    .height = 44,
                    .padding = ui::EdgeInsets::symmetric(16, 0),
                    .decoration = {.border = {.bottom = ui::BorderSide{1, 0xFFE0E0E0}}},
                }),
                .onTap =
                    [this, i] {
                        // The returned task is dropped on purpose: a QCoro task starts at once and
                        // runs on without its handle, so the handler need not wait for the pushed
                        // page.
                        openDetail(this, context, "newsdetail_page", {{"id", i}});
                    },
            });
        };
    // The register button gets no onPressed, which is what disables it. The keyed result text is
    // in the tree even while it is empty, so a finder can rely on it. No field here owns
    // spareFocus; submitting the password gives it the focus simply to take it away from the
    // field.
    return ui::Scaffold(
        {
            .appBar =
                ui::AppBar(
                    {
                        .title = ui::Text("青岚网路学院", {.size = 22}),
                        .actions = {ui::IconButton({.icon = ui::icons::deleteIcon,
                                                    .onPressed = [this] { confirmDelete(this, context); },
                                                    .tooltip = "删除"}),
                                    ui::PopupMenuButton({.key = "menu",
                                                         .entries = {{"about", "关于"}, {"help", "帮助"}},
                                                         .onSelected =
                                                             [this](const ui::Value& v) {
                                                                 setState([&](State& st) {
                                                                     // Entry values must be strings, as "about" and
                                                                     // "help" are, since the pointer is used directly.
                                                                     st.lastResult = *v.get<std::string>();
                                                                 });
                                                             }})},
                    }),
            .body = ui::Column({
                ui::ToggleTabs(
                    {.key = "tabs",
                     .labels = {"学院公告", "活动公告", "课程公告"},
                     .selected = s.selectedTab,
                     .style = {.size = 14},
                     .selectedStyle = {.size = 16, .weight = ui::FontWeight::semiBold},
                     .onChanged = [this](int i) { setState([i](State& st) { st.selectedTab = i; }); }}),
                ui::Padding(
                    ui::EdgeInsets::symmetric(16, 8),
                    ui::Column({
                        ui::TextField(
                            {.key = "account",
                             .controller = s.account,
                             .hint = "学号",
                             .leadingIcon = ui::icons::person,
                             .border = false,
                             .action = ui::TextInputAction::next,
                             .style = {.size = 16},
                             .onSubmitted =
                                 [this](const std::string&) { state.passwordFocus->requestFocus(); }}),
                        ui::Divider({.space = 1, .color = 0xFFF5F5F5}),
                        ui::TextField({.key = "password",
                                       .controller = s.password,
                                       .focusNode = s.passwordFocus,
                                       .hint = "密码",
                                       .leadingIcon = ui::icons::lock,
                                       .obscure = true,
                                       .border = false,
                                       .style = {.size = 16},
                                       .onSubmitted =
                                           [this](const std::string&) { state.spareFocus->requestFocus(); }}),
                        ui::Checkbox(
                            {.key = "agree",
                             .value = s.agreed,
                             .label = "记住我",
                             .onChanged = [this](bool v) { setState([v](State& st) { st.agreed = v; }); }}),
                        ui::Row({ui::RaisedButton({.child = ui::Text("登入"),
                                                   .onPressed =
                                                       [this] {
                                                           // The account is read from its controller at the
                                                           // press, so the latest typing is sent even if no
                                                           // build has happened since.
                                                           openDetail(this, context, "windtab_page",
                                                                      {{"account", state.account->text()}});
                                                       },
                                                   .background = 0xFF0196F3}),
                                 ui::SizedBox(12, {}),
                                 ui::TextButton(
                                     "忘记密码?",
                                     [this] { openDetail(this, context, "forget_pass_page", {}); }),
                                 ui::SizedBox(12, {}),
                                 ui::RaisedButton({.key = "disabled", .child = ui::Text("注册")})}),
                        ui::Keyed("result", ui::Text(s.lastResult.empty() ? "" : "结果: " + s.lastResult)),
                    })),
                ui::Expanded(ui::ListView(static_cast<int>(s.rows.size()), row,
                                          {.key = "list", .controller = s.scroll, .itemExtent = 44})),
            }),
        });
}

}  // namespace sample
