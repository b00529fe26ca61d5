/*
 * Lays the profile form out as one scrolling column in which a marker slot precedes every field.
 * Typed text goes straight into the controllers held by the state, so the text rows dispatch
 * nothing. Birthday and gender have no controller: their rows draw the value found in the state
 * and report a choice as an action, so a new choice reaches the state through dispatch. The save
 * button sends an action without a payload.
 */
#include "pages/mine/info/action.h"
#include "pages/mine/info/page.h"

#include "common/kit/console.h"
#include "global_store/store.h"
#include "ui/core/ui.h"

namespace mine_info {

// An absent day gives the same empty text as a real one, so a profile without a birthday is not
// reported as an error here. The wrong-date text appears just for a day that is set and fails
// isReal().
std::string birthdayError(const std::optional<ui::CalendarDate>& day) {
    return day && !day->isReal() ? kWrongDate : "";
}

namespace {

constexpr ui::Color kMarkerColor = 0xFFE53935;

// Rows are filled by position, so a call that changes a late member must also spell out the ones
// before it. The phone row passes its keyboard, then 1 line, then false, although 1 is already the
// default, because the marker comes last.
struct FieldRow {
    const char* label;
    std::shared_ptr<ui::TextController> controller;
    std::shared_ptr<ui::FocusNode> focus;
    ui::KeyboardType keyboard = ui::KeyboardType::text;
    int lines = 1;
    bool marker = true;
};

// Both results take up 14 by 14, so a field starts at the same x position whether its row is
// marked or not.
ui::Element marker(bool shown) {
    return shown ? ui::Icon(ui::icons::check, 14, kMarkerColor) : ui::SizedBox(14, 14);
}

// The gap is 6 wide with no height of its own, and Expanded hands the field all the width left
// over. With the 14 of the marker, each field begins 20 from the left edge of the row.
ui::Element withMarker(bool shown, ui::Element field) {
    return ui::Row({marker(shown), ui::SizedBox(6, {}), ui::Expanded(std::move(field))});
}

// The label doubles as the field's key, so two rows of the form must not share one. The submit
// callback holds its own copy of the focus pointer: the FieldRow is a temporary in buildView and
// is gone before the user can submit anything.
ui::Element textRow(const FieldRow& row) {
    return withMarker(row.marker, ui::TextField({
                                      .key = row.label,
                                      .controller = row.controller,
                                      .label = row.label,
                                      .hint = row.label,
                                      .maxLines = row.lines,
                                      .border = false,
                                      .enabled = true,
                                      .autocorrect = false,
                                      .keyboard = row.keyboard,
                                      .style = {.size = 16, .traditional = true},
                                      // The field keeps the focus: its own node is asked for it.
                                      .onSubmitted = [focus = row.focus](const std::string&) {
                                          focus->requestFocus();
                                      },
                                  }));
}

// Until the profile is loaded, an empty text stands in for the date field, so that "no birthday
// yet known" does not look like "no birthday stored". The marker is drawn in both cases and keeps
// the row in its place.
ui::Element birthdayRow(const UserInfoState& state, const fw::Dispatch& dispatch) {
    if (!state.loaded) return withMarker(true, ui::Text(""));
    return withMarker(true, ui::DateField({
                                .key = "birthday",
                                .value = state.birthday,
                                .hint = "出生年月",
                                .leadingIcon = ui::icons::dateRange,
                                .border = false,
                                .validator = &birthdayError,
                                .onChanged =
                                    [dispatch](const ui::CalendarDate& day) {
                                        // The midnight time is added for the console line alone;
                                        // the action carries the bare text of the day.
                                        kit::printLine(day.text() + " 00:00:00.000");
                                        dispatch(UserInfoActionCreator::onBirthday(day.text()));
                                    },
                            }));
}

// A state without a gender is passed on as an empty ui::Value, not as 1 or 2. The row goes through
// withMarker with false, so its slot stays blank but its options line up with the other fields.
ui::Element genderRow(const UserInfoState& state, const fw::Dispatch& dispatch) {
    return withMarker(false, ui::RadioGroup({
                                 .key = "gender",
                                 .options = {{1, "男"}, {2, "女"}},
                                 .selected = state.gender ? ui::Value(*state.gender) : ui::Value(),
                                 .activeColor = GlobalStore::themeData().primary,
                                 .onChanged =
                                     [dispatch](const ui::Value& v) {
                                         // The typed get yields a null pointer when the value
                                         // holds no 64-bit integer, and then nothing is
                                         // dispatched. Choosing "女" arrives as 2 and is narrowed
                                         // to int, which is harmless with options 1 and 2.
                                         if (const auto* g = v.get<std::int64_t>())
                                             dispatch(UserInfoActionCreator::onGender(static_cast<int>(*g)));
                                     },
                             }));
}

}  // namespace

ui::Element buildView(const UserInfoState& s, const fw::Dispatch& dispatch, fw::ViewService&) {
    // The order here is the order on screen. The address is the one field with 2 lines, and the
    // last four rows pass false to go without a marker.
    std::vector<ui::Element> rows{
        textRow({"姓名", s.nameController, s.nameFocusNode}),
        birthdayRow(s, dispatch),
        genderRow(s, dispatch),
        textRow({"語言", s.languageController, s.languageFocusNode}),
        textRow({"國籍", s.nationalityController, s.nationalityFocusNode}),
        textRow({"電子郵件", s.emailController, s.emailFocusNode, ui::KeyboardType::email}),
        textRow({"地址", s.addressController, s.addressFocusNode, ui::KeyboardType::text, 2}),
        textRow({"法號", s.dharmaNameController, s.dharmaNameFocusNode, ui::KeyboardType::text, 1, false}),
        textRow({"電話", s.phoneController, s.phoneFocusNode, ui::KeyboardType::phone, 1, false}),
        textRow({"職業", s.workController, s.workFocusNode, ui::KeyboardType::text, 1, false}),
        textRow({"學歷專長", s.skillController, s.skillFocusNode, ui::KeyboardType::text, 1, false}),
    };
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("个人资料"),
            .actions = {ui::TextButton({
                .key = "save",
                .child = ui::Text("修改"),
                .onPressed = [dispatch] { dispatch(UserInfoActionCreator::onSave()); },
                .color = ui::colors::white,
            })},
        }),
        .body = ui::ScrollView({
            .key = "profileScroll",
            .child = ui::Form({.child = ui::Column(std::move(rows),
                                                   {.crossAxis = ui::CrossAxisAlignment::stretch, .spacing = 4})}),
            .padding = {.left = 16, .right = 16, .bottom = 100},
        }),
    });
}

}  // namespace mine_info
