#pragma once

// One row of the update page's download list. Nothing creates rows: the list stays empty.

#include "platform/downloads/downloads.h"

#include <memory>
#include <optional>
#include <string>

struct UpdateItemState {
    std::string name;
    std::string link;  // the package address
    std::string savePath;
    std::optional<platform::downloads::TaskStatus> status;  // none: not known yet
    std::string taskId;
    int progress = 0;

    // Keeps what the row shows, its task and where it saves; the status is unknown again and the
    // progress 0.
    std::shared_ptr<UpdateItemState> clone() const {
        auto next = std::make_shared<UpdateItemState>();
        next->name = name;
        next->link = link;
        next->taskId = taskId;
        next->savePath = savePath;
        return next;
    }
};
