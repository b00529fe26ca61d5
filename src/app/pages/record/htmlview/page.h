#pragma once

#include "framework/page.h"
#include "pages/record/htmlview/state.h"

#include <QCoro/QCoroTask>

// "html_view_page": the rule document at "url".
class HtmlViewPage : public fw::Page<HtmlViewState> {
  public:
    HtmlViewPage();
};

namespace record_htmlview {
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<HtmlViewState> ctx);
}  // namespace record_htmlview
