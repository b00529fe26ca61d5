#pragma once

// The list adapter of the daily merit forms: one CheckItemComponent per group.

#include "framework/component.h"
#include "pages/record/checkitem/state.h"

#include <string>

enum class RecordCheckAction { action };

struct RecordCheckState : fw::ListState<CheckItemState, RecordCheckState> {
    std::string getItemType(int) const { return "checkItem"; }
};

class RecordCheckAdapter : public fw::Adapter<RecordCheckState> {
  public:
    RecordCheckAdapter();
};

// The connector of a page whose state S holds `std::optional<CheckGroups> groups`: the adapter
// shows the groups; what the groups' reducers change is written back. A page without groups yet
// keeps none, so that saving still knows nothing has loaded.
template <typename S>
fw::ConnectorConfig<S, RecordCheckState> recordCheckConnection() {
    return {
        .computed =
            [](const S& s) {
                auto sub = std::make_shared<RecordCheckState>();
                if (s.groups) sub->list = *s.groups;
                return sub;
            },
        .set =
            [](S& s, const std::shared_ptr<RecordCheckState>& sub) {
                if (s.groups) s.groups = sub->list;
            },
    };
}
