/*
 * Implements one download row: its view, its effects and its reducers. The effects talk to the
 * download manager and then dispatch plain actions, and the reducers answer those with a changed
 * clone of the row. The task id ties the two together: it is stored once a download has been
 * queued, and pausing and deleting read it from the state.
 */
#include "pages/update/item/component.h"

#include "pages/update/item/action.h"

#include "common/kit/kit.h"
#include "platform/settings/settings.h"
#include "ui/core/ui.h"
#include "utils/browser.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <exception>

// The same category name as the version check uses, so one logging rule covers both.
Q_LOGGING_CATEGORY(lcUpdateItem, "college.app.update")

namespace update_item {
namespace {

using State = std::shared_ptr<UpdateItemState>;

// Storage permissions are asked for only on phones; the desktop always has them.
QCoro::Task<bool> checkPermission() {
    co_return true;
}

// The application's documents folder on the desktop.
QString findLocalPath() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The folder the packages are saved in; created when it does not exist yet.
QString prepareSaveDir() {
    const QString path = findLocalPath() + QDir::separator() + "apk";
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    QDir().mkpath(path);
    return path;
}

State _onCreatePath(const State& state, const std::string& path) {
    auto next = state->clone();
    next->savePath = path;
    return next;
}

// Clears the status of the row that holds the removed task. Another row returns its own state
// pointer, unchanged; the matching row keeps its task id.
State _onDeleteTask(const State& state, const std::string& taskId) {
    if (state->taskId != taskId) return state;
    auto next = state->clone();
    next->taskId = taskId;
    next->status.reset();
    return next;
}

// Takes only the task id from the payload. Because clone() leaves out status and progress, the new
// task starts as unknown and at 0, whatever an earlier task had reached.
State _onDownloadStarted(const State& state, const std::shared_ptr<const UpdateItemState>& row) {
    auto next = state->clone();
    next->taskId = row->taskId;
    return next;
}

State _onListen(const State& state, const std::shared_ptr<const UpdateItemState>& row) {
    if (state->taskId != row->taskId) return state;
    auto next = state->clone();
    next->status.reset();
    next->progress = 0;
    return next;
}

// The button opens the address directly in the browser and does not go through the download
// effects below. The link is copied into the callback, which therefore does not depend on this
// state object staying alive.
ui::Element buildView(const UpdateItemState& state, const fw::Dispatch&, fw::ViewService&) {
    return ui::Container({
        .child = ui::Row({
            ui::Expanded(ui::Text(state.name, {.maxLines = 1, .align = ui::TextAlign::end})),
            ui::TextButton("浏览器中下载", [link = state.link] { app::openInBrowser(link); }),
        }),
        .height = 64,
    });
}

}  // namespace

// Runs in a fixed order: folder, path action, request, then the task id once the manager has
// accepted the request. If queuing throws, the new save path stays in the state, the task id stays
// as it was, and the user sees an error.
QCoro::Task<> _onDownload(fw::Action, fw::EffectContext<UpdateItemState> ctx) {
    try {
        const bool granted = co_await checkPermission();
        if (!granted) {
            ctx.showError("下载目录创建失败了");
            co_return;
        }
        const QString path = prepareSaveDir();
        ctx.dispatch(UpdateItemActionCreator::onCreatePath(path.toStdString()));

        platform::downloads::DownloadRequest request;
        request.url = ctx.state()->link;
        request.directory = path.toStdString();
        request.headers = {{"auth", platform::settings().downloadAuth.toStdString()}};
        const std::string taskId =
            co_await ctx.whileOpen(platform::downloads::downloadManager().enqueue(std::move(request)));
        // A row made only to carry the id; the reducer reads no other field of it.
        auto row = std::make_shared<UpdateItemState>();
        row->taskId = taskId;
        ctx.dispatch(UpdateItemActionCreator::download(row));
    } catch (const std::exception&) {
        ctx.showError("程序异常了");
        qCWarning(lcUpdateItem).noquote()
            << "the download did not start:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onPause(fw::Action, fw::EffectContext<UpdateItemState> ctx) {
    co_await platform::downloads::downloadManager().pause(ctx.state()->taskId);
}

QCoro::Task<> _onDelete(fw::Action, fw::EffectContext<UpdateItemState> ctx) {
    try {
        // Copied before the wait, since the state may be replaced meanwhile; the removal and the
        // action after it must name the same task.
        const std::string taskId = ctx.state()->taskId;
        ui::LoadingScope busy = ctx.showLoading("删除中");
        co_await ctx.whileOpen(platform::downloads::downloadManager().remove(taskId, true));
        busy.hide();
        // Reached only when the removal did not throw. After a failure the row keeps its status
        // and the error is only logged.
        ctx.dispatch(UpdateItemActionCreator::delete_(taskId));
        ctx.context().overlay().showSuccess("删除成功");
    } catch (const std::exception&) {
        qCWarning(lcUpdateItem).noquote()
            << "the download was not removed:" << kit::errorText(std::current_exception());
    }
}

}  // namespace update_item

// Wires each action to its effect or reducer. Opening is accepted but has no effect.
UpdateItemComponent::UpdateItemComponent()
    : Component({
          .effect = {{UpdateItemAction::action, &fw::noEffect<UpdateItemState>},
                     {update_item::onDownload, &update_item::_onDownload},
                     {update_item::onPause, &update_item::_onPause},
                     {update_item::onOpen, &fw::noEffect<UpdateItemState>},
                     {update_item::onDelete, &update_item::_onDelete}},
          .reducer = {{UpdateItemAction::action, &fw::clonedState<UpdateItemState>},
                      fw::on(UpdateItemActionCreator::onCreatePath, &update_item::_onCreatePath),
                      fw::on(UpdateItemActionCreator::delete_, &update_item::_onDeleteTask),
                      fw::on(UpdateItemActionCreator::download, &update_item::_onDownloadStarted),
                      fw::on(update_item::onListen, &update_item::_onListen)},
          .view = &update_item::buildView,
          .typeName = "UpdateItemComponent",
      }) {}
