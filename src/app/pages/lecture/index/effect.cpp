// The hall's tree is asked for once. A failed request is told; an answer without groups, or of
// another shape, leaves the list as it was without a word.

#include "pages/lecture/index/action.h"
#include "pages/lecture/index/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "utils/catalogue_paths.h"

namespace lecture_index {

namespace {

// An unreadable answer ends the load quietly.
constexpr kit::FailureTexts kFailed = kit::silentlyUnreadable(kit::kServiceFailed);

// Flattens the tree's two upper levels into one list, in tree order: tops with 2 and 3 groups give
// 5 items. The names of the tops are not kept. Each item's type stays at its default here;
// LectureConnector sets the page's type later.
LectureList groupsOf(const lecture_halls::CategoryTree& tree) {
    LectureList groups;
    for (const lecture_halls::HallTop& top : kit::listOf(tree.categories)) {
        for (const lecture_halls::HallGroup& group : kit::listOf(top.categories)) {
            auto item = std::make_shared<LectureItemState>();
            item->name = group.tarvoName.value_or("");
            item->categories = kit::listOf(group.categories);
            groups.push_back(std::move(item));
        }
    }
    return groups;
}

}  // namespace

// The path was put into the state by initState, according to the hall type.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<LectureState> ctx) {
    const QString path = QString::fromStdString(ctx.state()->categoryPath);
    const auto tree = co_await kit::load<lecture_halls::CategoryTreeReply>(ctx, "加载中...",
                                                                           VudoZavServices::commonGet(path), kFailed);
    if (!tree) co_return;
    // These checks also guard the dereference of tree->data below; an empty top level ends the
    // load without an action.
    if (!tree->data || !tree->data->categories || tree->data->categories->empty()) co_return;
    ctx.dispatch(LectureActionCreator::onInit(groupsOf(*tree->data)));
}

QCoro::Task<> _onSearch(fw::Action, fw::EffectContext<LectureState> ctx) {
    const std::shared_ptr<LectureState> state = ctx.state();
    // Read from the controller at the moment of the press, since the text is not a field of the
    // state.
    const std::string keyword = state->searchController->text();
    if (keyword.empty()) co_return;
    // The same three arguments a category button passes, with kSearchId in place of a category id
    // and the keyword in place of kListingWord.
    const ui::Args args{{"id", app::catalogue::kSearchId}, {"searchWord", keyword}, {"type", state->type}};
    co_await ctx.whileOpen(ctx.open("result_list_page", args));
}

// Only initState leads to _onInit, so the tree is not requested again while the page stays open.
fw::EffectTable<LectureState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {LectureActionCreator::action, &fw::noEffect<LectureState>},
        {LectureActionCreator::onSearch, &_onSearch},
    };
}

}  // namespace lecture_index
