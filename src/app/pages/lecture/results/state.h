#pragma once

// The lecture results: the series of one catalogue category, or those matching a keyword.

#include "framework/component.h"
#include "pages/lecture/results/adapter/adapter.h"
#include "pages/lecture/results/item/state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct ResultListState : fw::Cloneable<ResultListState> {
    std::optional<ResultList> items;  // none until the answer has been read
    std::int64_t id = 0;              // the category, or the search marker 9999
    std::string searchWord;           // the keyword, or the listing marker "9999"
    int type = 1;                     // 1: the first hall; any other value: the second
};

// The rows for the adapter; nothing is written back.
class ResultListConnector : public fw::Connector<ResultListState, ResultApState> {
  public:
    ResultListConnector();
};

namespace lecture_results {
// The "id", "searchWord" and "type" arguments.
std::shared_ptr<ResultListState> initState(const ui::Args& args);
}  // namespace lecture_results
