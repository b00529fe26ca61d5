#pragma once

// The key of a check item, an own item or an item group in the record forms.

#include "models/json_record.h"

#include <cstdint>
#include <string>

namespace merit_keys {

// Its book ("merit") in decimal, "_" and its id: "5_501"; without a book, "_501".
std::string itemKey(const models::Int& merit, std::int64_t id);

}  // namespace merit_keys
