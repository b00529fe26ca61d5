#pragma once

// The report editor: the study report of one course unit, written anew and handed in.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/report_bean.h"
#include "ui/core/controllers.h"
#include "ui/core/rich_text.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>

struct ReportCreateState : fw::Cloneable<ReportCreateState>, GlobalBaseState {
    int id = 0;                // the course unit
    bool editorReady = false;  // the editor shows once the unit was fetched
    // The unit with its stored report as fetched; kept, neither shown nor sent.
    std::optional<report_bean::Studentcurricula> report;
    std::shared_ptr<ui::FocusNode> focusNode = ui::FocusNode::create();
    std::shared_ptr<ui::RichTextController> controller;  // none until the unit was fetched
    // userInfo: from GlobalBaseState; its access token authorises the requests.
};

namespace report_create {
// The "id" argument; 0 without one.
std::shared_ptr<ReportCreateState> initState(const ui::Args& args);
}  // namespace report_create
