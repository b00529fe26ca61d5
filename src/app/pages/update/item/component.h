#pragma once

#include "framework/component.h"
#include "pages/update/item/state.h"

#include <QCoro/QCoroTask>

// One download row: the package's name and "浏览器中下载", which opens its address in the browser.
// Its effects drive the background download manager, which the desktop does not have.
class UpdateItemComponent : public fw::Component<UpdateItemState> {
  public:
    UpdateItemComponent();
};

namespace update_item {
// Prepares the save folder and hands the row's address to the download manager.
QCoro::Task<> _onDownload(fw::Action action, fw::EffectContext<UpdateItemState> ctx);
QCoro::Task<> _onPause(fw::Action action, fw::EffectContext<UpdateItemState> ctx);
// Removes the task with what it downloaded, under the busy overlay "删除中".
QCoro::Task<> _onDelete(fw::Action action, fw::EffectContext<UpdateItemState> ctx);
}  // namespace update_item
