/*
 * Draws the merit books as tappable cards under an app bar whose menu lists the state's links. A
 * tap on a card goes out as an action carrying the book's id, while a menu choice skips the
 * dispatch and calls an opener prepared by the view service. Without loaded merits the list is
 * empty, but the menu still works.
 */
#include "pages/record/index/page.h"

#include "ui/core/ui.h"

namespace record_index {

namespace {

ui::Element _buildItem(const merit_simple::Merits& book, const fw::Dispatch& dispatch) {
    // The tap callback keeps this copied number instead of a reference to the book, which belongs
    // to the state and may be gone by then. A book without an id uses 0 in both its key and its
    // action.
    const std::int64_t id = book.id.value_or(0);
    return ui::Card({
        .key = "book:" + std::to_string(id),
        .child = ui::Row(
            {
                ui::SizedBox(180, 180, ui::NetworkImage(book.img.value_or(""), {.fit = ui::BoxFit::contain})),
                ui::Expanded(ui::Text(book.name.value_or(""), {.size = 18})),
                ui::Icon(ui::icons::chevronRight, 26, ui::colors::grey),
            },
            {.spacing = 16}),
        .margin = {.left = 16, .top = 8, .right = 16, .bottom = 8},
        .onTap = [dispatch, id] { dispatch(RecordIndexActionCreator::onClick(id)); },
    });
}

}  // namespace

ui::Element buildView(const RecordIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    std::vector<ui::Choice> entries;
    std::vector<std::function<void()>> openers;
    for (const RuleLink& link : state.links) {
        // The entry's value is the position its opener is about to take: 0 for the first link, 1
        // for the second. The entry therefore has to be added before the opener.
        entries.push_back({static_cast<std::int64_t>(openers.size()), link.title});
        openers.push_back(service.opener("html_view_page", {{"url", link.href}}));
    }
    std::vector<ui::Element> cards;
    if (state.merits) {
        for (const merit_simple::Merits& book : *state.merits) cards.push_back(_buildItem(book, dispatch));
    }
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("功过格"),
            .actions = {ui::PopupMenuButton({
                .key = "ruleMenu",
                .entries = std::move(entries),
                .color = ui::colors::white,
                .onSelected =
                    [openers = std::move(openers)](const ui::Value& chosen) {
                        // A value of another type gives a null pointer here, and an index outside
                        // the list is dropped as well.
                        const std::int64_t* index = chosen.get<std::int64_t>();
                        if (index && *index >= 0 && *index < static_cast<std::int64_t>(openers.size()))
                            openers[static_cast<std::size_t>(*index)]();
                    },
            })},
        }),
        .body = ui::ListView(std::move(cards), {.key = "books"}),
    });
}

}  // namespace record_index
