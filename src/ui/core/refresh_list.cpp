/*
 * Keeps the phases of a list's header and footer and turns them into elements. A start is refused
 * while a refresh or a load runs; the matching finish call moves the running phase to its outcome.
 * Phase changes go through set, which tells the listeners. RefreshIndicator then maps a phase to
 * its texts, and rowsOf hands on the row settings.
 */
#include "ui/core/refresh_list.h"

#include "ui/core/content.h"
#include "ui/core/layout.h"

#include <stdexcept>

namespace ui {

const std::string& IndicatorTexts::of(RefreshPhase phase) const {
    static const std::string none;
    switch (phase) {
        case RefreshPhase::idle:
            return none;
        case RefreshPhase::pulling:
            return pulling;
        case RefreshPhase::ready:
            return ready;
        case RefreshPhase::running:
            return running;
        case RefreshPhase::succeeded:
            return succeeded;
        case RefreshPhase::failed:
            return failed;
        case RefreshPhase::noMore:
            return noMore;
    }
    // Reached only by a value outside the enumeration, since the switch covers each phase.
    return none;
}

void RefreshController::set(RefreshPhase header, RefreshPhase footer) {
    // Listeners run only on a real change, and after both fields are written, so they see a
    // consistent pair.
    if (header == header_ && footer == footer_) return;
    header_ = header;
    footer_ = footer;
    notify();
}

// The noMore flag outranks success: finishRefresh(false, true) puts header and footer at noMore.
// Otherwise the footer keeps its phase, so an earlier noMore goes on blocking startLoad.
void RefreshController::finishRefresh(bool success, bool noMore) {
    if (!isRefreshing()) return;
    set(noMore    ? RefreshPhase::noMore
        : success ? RefreshPhase::succeeded
                  : RefreshPhase::failed,
        noMore ? RefreshPhase::noMore : footer_);
}

// With no load running, a footer at succeeded or failed stays as it is unless noMore is given; a
// footer at noMore returns to idle, which lets startLoad through again.
void RefreshController::finishLoad(bool success, bool noMore) {
    if (isLoading()) {
        set(header_, noMore    ? RefreshPhase::noMore
                     : success ? RefreshPhase::succeeded
                               : RefreshPhase::failed);
    } else if (noMore) {
        set(header_, RefreshPhase::noMore);
    } else if (hasNoMore()) {
        set(header_, RefreshPhase::idle);
    }
}

bool RefreshController::startRefresh() {
    if (isRefreshing() || isLoading()) return false;
    set(RefreshPhase::running, footer_);
    return true;
}

bool RefreshController::startLoad() {
    if (isRefreshing() || isLoading() || hasNoMore()) return false;
    set(header_, RefreshPhase::running);
    return true;
}

Element RefreshList(RefreshListProps props) {
    if (!props.controller) throw std::invalid_argument("a refresh list needs its controller");
    // A negative count becomes 0, so -3 gives an empty list.
    props.count = std::max(props.count, 0);
    std::string key = std::move(props.key);
    return makeElement(kinds::refreshList, std::move(props), {}, std::move(key));
}

Element RefreshIndicator(const RefreshListProps& props, bool header, RefreshPhase phase) {
    if (phase == RefreshPhase::idle) return {};
    const std::string& status = (header ? props.headerTexts : props.footerTexts).of(phase);
    std::vector<Element> lines;
    if (!status.empty()) lines.push_back(Text(status, {.size = 14, .color = 0xFF616161}));
    lines.push_back(Text(props.info, {.size = 12, .color = colors::grey}));
    return Column(std::move(lines), {.key = header ? "refreshHeader" : "refreshFooter",
                                     .mainAxis = MainAxisAlignment::center,
                                     .spacing = 4});
}

ListViewProps rowsOf(const RefreshListProps& props) {
    return ListViewProps{.count = props.count,
                         .builder = props.builder,
                         .controller = props.scrollController,
                         .itemExtent = props.itemExtent,
                         .padding = props.padding};
}

}  // namespace ui
