#pragma once

// One series row of the lecture results, as the catalogue listed it; an absent key stays empty.

#include "framework/component.h"
#include "models/json_record.h"

#include <memory>
#include <vector>

struct ResultItemState : fw::Cloneable<ResultItemState> {
    models::Text titlealt;
    models::Text speechdate;
    models::Int numbers;  // the episode count
    models::Text menuidparent;
    models::Int menuidchild;
    models::Text voice;
    models::Int mp4;
    models::Int id;  // the series id
    models::Text speechplace;

    bool operator==(const ResultItemState&) const = default;
};

using ResultList = std::vector<std::shared_ptr<ResultItemState>>;
