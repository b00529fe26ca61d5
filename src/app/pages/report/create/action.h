#pragma once

#include "framework/action.h"
#include "models/business/report_bean.h"

#include <optional>

enum class ReportCreateAction { action, init, submit };

class ReportCreateActionCreator {
  public:
    // The unit with its stored report as fetched (none when the reply held none); shows the editor.
    static constexpr fw::ActionOf<ReportCreateAction::init, std::optional<report_bean::Studentcurricula>> onInit{};
    // Hands the report in.
    static constexpr fw::ActionOf<ReportCreateAction::submit> onSubmit{};
};
