/*
 * Pairs each WinTabsAction id with the payload its handler reads, so the payload type here and the
 * one in the handler have to agree.
 */
#include "pages/wintabs/action.h"

fw::Action WinTabsActionCreator::onSelect(int index) {
    return fw::Action(WinTabsAction::select, index);
}
fw::Action WinTabsActionCreator::updateMessage(std::shared_ptr<NewsList> list) {
    return fw::Action(WinTabsAction::updateMessage, std::move(list));
}
fw::Action WinTabsActionCreator::initMessagePage(std::shared_ptr<NewsList> list) {
    return fw::Action(WinTabsAction::initMessagePage, std::move(list));
}
fw::Action WinTabsActionCreator::initMinePage(std::shared_ptr<const UserInfo> user) {
    return fw::Action(WinTabsAction::initMinePage, std::move(user));
}
fw::Action WinTabsActionCreator::haveRelease(bool hasNewRelease) {
    return fw::Action(WinTabsAction::haveRelease, hasNewRelease);
}
fw::Action WinTabsActionCreator::updateUserinfo(std::string token) {
    return fw::Action(WinTabsAction::updateUserinfo, std::move(token));
}
// The payload is a notice type, not a list: the effect for this id loads the rows and hands them
// on in an updateMessage action.
fw::Action WinTabsActionCreator::onUpdateMessage(int type) {
    return fw::Action(WinTabsAction::onUpdateMessage, type);
}
