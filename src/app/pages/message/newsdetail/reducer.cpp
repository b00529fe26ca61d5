#include "pages/message/newsdetail/action.h"
#include "pages/message/newsdetail/page.h"

namespace message_newsdetail {

namespace {

// The notice as read; its type is not kept. An absent id or count reads as 0.
std::shared_ptr<NewsDetailState> _onInit(const std::shared_ptr<NewsDetailState>& state, const NewsDetailMap& map) {
    auto next = state->clone();
    next->id = map.id.value_or(0);
    next->title = map.title;
    next->content = map.content;
    next->watched = map.watched;
    next->creatDate = map.creatDate;
    return next;
}

}  // namespace

fw::ReducerTable<NewsDetailState> buildReducer() {
    return {
        {NewsDetailActionCreator::action, &fw::clonedState<NewsDetailState>},
        fw::on(NewsDetailActionCreator::onInit, &_onInit),
    };
}

}  // namespace message_newsdetail
