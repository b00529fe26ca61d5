#pragma once

#include "framework/page.h"
#include "pages/message/newsdetail/state.h"

#include <QCoro/QCoroTask>

// "newsdetail_page": one notice in full. Links in its content open in the system browser,
// pictures embedded in it in the picture view.
class NewsDetailPage : public fw::Page<NewsDetailState> {
  public:
    NewsDetailPage();
};

namespace message_newsdetail {

ui::Element buildView(const NewsDetailState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<NewsDetailState> buildReducer();
fw::EffectTable<NewsDetailState> buildEffect();

// Loads the notice of the state's id and shows it; a failed request shows "数据错误".
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<NewsDetailState> ctx);

}  // namespace message_newsdetail
