/*
 * Joins two numbers into a text key, where the "_" keeps 5 and 11 ("5_11") apart from 51 and 1
 * ("51_1").
 */
#include "common/merit/item_key.h"

namespace merit_keys {

std::string itemKey(const models::Int& merit, std::int64_t id) {
    return (merit ? std::to_string(*merit) : std::string()) + "_" + std::to_string(id);
}

}  // namespace merit_keys
