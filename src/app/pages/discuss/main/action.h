#pragma once

#include "framework/action.h"
#include "pages/discuss/main/state.h"

#include <string>

enum class DiscussIndexAction {
    action,
    init,
    load,
    loadOver,
    loadFailed,
    select,
    onLoad,
    onRefresh,
    onSearch,
    onSelect,
};

// A first page (opening, pull-down, board, search) with what it was asked for.
struct FirstPage {
    DiscussRows rows;
    std::string board;  // in decimal; "" for all boards
    std::string search;
};

// A further page: which one, of what, and its rows.
struct LoadedPage {
    int page = 0;
    std::string board;
    std::string search;
    DiscussRows rows;
};

class DiscussIndexActionCreator {
  public:
    static constexpr fw::ActionOf<DiscussIndexAction::init, FirstPage> init{};
    static constexpr fw::ActionOf<DiscussIndexAction::load, LoadedPage> load{};
    // Nothing more to load until the next first page or further page.
    static constexpr fw::ActionOf<DiscussIndexAction::loadOver> loadOver{};
    // A load-more that failed: the rows stay, loading may be tried again.
    static constexpr fw::ActionOf<DiscussIndexAction::loadFailed> loadFailed{};
    // The tapped board whose posts arrived.
    static constexpr fw::ActionOf<DiscussIndexAction::select, int> select{};
    static constexpr fw::ActionOf<DiscussIndexAction::onLoad> onLoad{};
    static constexpr fw::ActionOf<DiscussIndexAction::onRefresh> onRefresh{};
    static constexpr fw::ActionOf<DiscussIndexAction::onSearch> onSearch{};
    static constexpr fw::ActionOf<DiscussIndexAction::onSelect, int> onSelect{};
};
