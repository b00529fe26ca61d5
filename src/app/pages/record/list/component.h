#pragma once

// One day of the evaluation table: date, score, the counts of items done and not done, and the
// button that reopens the day.

#include "framework/component.h"

#include <cstdint>
#include <string>

struct RecordItemState : fw::Cloneable<RecordItemState> {
    std::string date;  // "yyyy-MM-dd"; empty when the record's time does not parse
    std::int64_t grade = 0;
    std::int64_t yesParts = 0;  // ids marked done
    std::int64_t noParts = 0;   // ids marked not done
    std::int64_t gradeId = 0;   // the stored daily record
    friend bool operator==(const RecordItemState&, const RecordItemState&) = default;
};

class RecordItemComponent : public fw::Component<RecordItemState> {
  public:
    RecordItemComponent();
};
