#pragma once

// The download groups of the page, as rows.

#include "framework/component.h"
#include "pages/somedownload/state.h"

#include <string>

enum class SomeDownApAction { action };

struct SomeDownApState : fw::ListState<SomeDownItemState, SomeDownApState> {
    std::string getItemType(int) const { return "someDownItem"; }
};

// The page's groups; no list action changes them, so nothing is written back.
class DownConnector : public fw::Connector<SomedownloadState, SomeDownApState> {
  public:
    DownConnector();
};

class SomeDownApAdapter : public fw::Adapter<SomeDownApState> {
  public:
    SomeDownApAdapter();
};
