#pragma once

#include "framework/action.h"
#include "pages/update/item/state.h"

#include <memory>
#include <string>

// `delete_` is the row's "delete" (a keyword in C++).
enum class UpdateItemAction {
    action,
    delete_,
    download,
    onCreatePath,
    onDelete,
    onDownload,
    onListen,
    onOpen,
    onPause
};

class UpdateItemActionCreator {
  public:
    static constexpr fw::ActionOf<UpdateItemAction::onCreatePath, std::string> onCreatePath{};
    static constexpr fw::ActionOf<UpdateItemAction::delete_, std::string> delete_{};
    static constexpr fw::ActionOf<UpdateItemAction::download, std::shared_ptr<const UpdateItemState>>
        download{};
};

// Nothing in the module sends these; the row's effects and reducers still take them.
namespace update_item {
inline constexpr fw::ActionOf<UpdateItemAction::onDownload> onDownload{};
inline constexpr fw::ActionOf<UpdateItemAction::onPause> onPause{};
inline constexpr fw::ActionOf<UpdateItemAction::onDelete> onDelete{};
inline constexpr fw::ActionOf<UpdateItemAction::onOpen> onOpen{};
inline constexpr fw::ActionOf<UpdateItemAction::onListen, std::shared_ptr<const UpdateItemState>> onListen{};
}  // namespace update_item
