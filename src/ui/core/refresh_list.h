#pragma once

// A pull-to-refresh and load-more list: a virtual list with an indicator above its rows (the
// header) and one below them (the footer). Pulling past the top and letting go starts a refresh,
// pulling past the end a load; either stays running until the page ends it through the list's
// RefreshController. The list runs at most one of the two at a time.
//
//   ui::RefreshList({
//       .count = service.itemCount(),
//       .builder = service.itemBuilder(),
//       .controller = state.refreshController,
//       .headerTexts = {.pulling = "...", .ready = "...", ...},
//       .info = "上次更新:" + state.updateTime,
//       .onRefresh = [dispatch] { dispatch(...); },
//       .onLoad = [dispatch] { dispatch(...); },
//   });
//
// A page whose refresh ends as soon as it is asked for calls `finishRefresh()` in `onRefresh`.

#include "ui/core/controllers.h"
#include "ui/core/lists.h"
#include "ui/core/node.h"
#include "ui/core/style.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* refreshList = "refreshList";
}  // namespace kinds

// What an indicator shows.
enum class RefreshPhase {
    idle,       // nothing: the indicator is out of sight
    pulling,    // being pulled, not yet far enough to start
    ready,      // pulled far enough: letting go starts it
    running,    // refreshing or loading
    succeeded,  // ended with success
    failed,     // ended without success
    noMore,     // nothing more to load
};

// The status texts of one indicator by phase. An empty text shows no status line.
struct IndicatorTexts {
    std::string pulling;
    std::string ready;
    std::string running;
    std::string succeeded;
    std::string failed;
    std::string noMore;
    const std::string& of(RefreshPhase phase) const;
    friend bool operator==(const IndicatorTexts&, const IndicatorTexts&) = default;
};

// Lives in page state with the list. The list starts a refresh or a load; the page ends it. An
// ended phase stays until the next start (the renderer shows it for a moment, then hides it).
class RefreshController : public Listenable {
  public:
    static std::shared_ptr<RefreshController> create() { return std::make_shared<RefreshController>(); }

    RefreshPhase headerPhase() const { return header_; }
    RefreshPhase footerPhase() const { return footer_; }
    bool isRefreshing() const { return header_ == RefreshPhase::running; }
    bool isLoading() const { return footer_ == RefreshPhase::running; }
    bool hasNoMore() const { return footer_ == RefreshPhase::noMore; }

    // Ends a running refresh; with `noMore` nothing is to be loaded after it either. "No more"
    // from before stays until a finished load lifts it. Without a refresh running: nothing.
    void finishRefresh(bool success = true, bool noMore = false);
    // Ends a running load; with `noMore` no load starts until a finish without it. Without a load
    // running only the "no more" mark is set or lifted.
    void finishLoad(bool success = true, bool noMore = false);

    // For the list: a pull was let go far enough. False (and nothing changes) while a refresh or
    // a load runs, and for a load when there is no more.
    bool startRefresh();
    bool startLoad();

  private:
    void set(RefreshPhase header, RefreshPhase footer);
    RefreshPhase header_ = RefreshPhase::idle;
    RefreshPhase footer_ = RefreshPhase::idle;
};

struct RefreshListProps {
    std::string key;
    int count = 0;
    RowBuilder builder;
    std::shared_ptr<RefreshController> controller;  // required
    std::shared_ptr<ScrollController> scrollController;
    std::optional<double> itemExtent;  // every row this high; unset: rows are measured
    EdgeInsets padding;
    IndicatorTexts headerTexts;
    IndicatorTexts footerTexts;
    // The line under the status of both indicators whenever they show.
    std::string info;
    // A pull past the top (or the end) was let go and the controller started the refresh (load).
    Callback onRefresh;
    Callback onLoad;
};
Element RefreshList(RefreshListProps props);

// What an indicator shows in `phase`: its status line over the information line; an empty
// element when idle. Keyed "refreshHeader" or "refreshFooter".
Element RefreshIndicator(const RefreshListProps& props, bool header, RefreshPhase phase);

// The list's rows as a plain list view, for renderers.
ListViewProps rowsOf(const RefreshListProps& props);

}  // namespace ui
