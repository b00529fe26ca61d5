#pragma once

// The report view: one unit's report as handed in, its grade and the teacher's response.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/report_bean.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>

struct ReportViewState : fw::Cloneable<ReportViewState>, GlobalBaseState {
    int id = 0;  // the course unit
    std::optional<report_bean::Studentcurricula> report;  // none until it was fetched
    // userInfo: from GlobalBaseState; its access token authorises the request.
};

namespace report_view {
// The "id" argument; 0 without one.
std::shared_ptr<ReportViewState> initState(const ui::Args& args);
}  // namespace report_view
