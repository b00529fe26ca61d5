#pragma once

#include "framework/page.h"
#include "models/business/my_merit.h"
#include "pages/record/create2/state.h"

#include <QCoro/QCoroTask>

// "record_create2_page": the done items of one book ("id") as one flat checklist.
class Create2IndexPage : public fw::Page<Create2IndexState> {
  public:
    Create2IndexPage();
};

namespace record_create2 {

// The book's ungrouped check items, then the own items, all unticked. Throws models::JsonTypeError
// for a reply without the book, or an item without id or text.
Create2Items buildItems(const my_merit::MyMerit& reply);

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<Create2IndexState> ctx);
QCoro::Task<> _onDone(fw::Action action, fw::EffectContext<Create2IndexState> ctx);

}  // namespace record_create2
