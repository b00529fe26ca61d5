/*
 * Holds the update page's reducers. Each one clones the state, changes its own fields and returns
 * the clone, so the state that was passed in is never modified.
 */
#include "pages/update/action.h"
#include "pages/update/page.h"

namespace update_index {
namespace {

using State = std::shared_ptr<UpdateIndexState>;

State _onPackageInfo(const State& state, const platform::PackageInfo& info) {
    auto next = state->clone();
    next->packageInfo = info;
    return next;
}

State _onCheckUpdate(const State& state, const std::optional<std::string>& winLink) {
    auto next = state->clone();
    // Overwrites the link even when the reply had none, so an address from an earlier check does
    // not survive.
    next->winLink = winLink;
    return next;
}

State _onDownloading(const State& state, const DownloadProgress& progress) {
    auto next = state->clone();
    // Stored as given; the circle expects a fraction, so half done is 0.5 and not 50.
    next->downloadProcess = progress.downloadProcess;
    next->downloadStatus = progress.downloadStatus;
    return next;
}

State _onDownSuccess(const State& state) {
    auto next = state->clone();
    next->downloadProcess = 1.0;
    next->downloadStatus = "ProcessState.STATUS_SUCCESSFUL";
    return next;
}

State _onDownFail(const State& state) {
    auto next = state->clone();
    // A failure fills the circle just as a success does; only the status text tells them apart.
    next->downloadProcess = 1.0;
    next->downloadStatus = "ProcessState.STATUS_FAILED";
    return next;
}

}  // namespace

fw::ReducerTable<UpdateIndexState> buildReducer() {
    return {
        {UpdateIndexAction::action, &fw::clonedState<UpdateIndexState>},
        fw::on(UpdateIndexActionCreator::packageInfo, &_onPackageInfo),
        fw::on(UpdateIndexActionCreator::checkUpdate, &_onCheckUpdate),
        fw::on(downloading, &_onDownloading),
        fw::on(downSuccess, &_onDownSuccess),
        fw::on(downFail, &_onDownFail),
    };
}

}  // namespace update_index
