#pragma once

#include "framework/action.h"
#include "models/business/report_bean.h"

#include <optional>

enum class ReportViewAction { action, init };

class ReportViewActionCreator {
  public:
    // The unit with its report, grade and response (none when the reply held none).
    static constexpr fw::ActionOf<ReportViewAction::init, std::optional<report_bean::Studentcurricula>> onInit{};
};
