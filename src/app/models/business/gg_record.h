#pragma once

// One check-item row of the daily merit form. Built by the record pages, never read from JSON;
// unlike the records, its checked flag changes as the student ticks the row.

#include <cstdint>
#include <string>
#include <utility>

namespace gg_record {

class GgRecord {
  public:
    GgRecord(std::string key, std::string item, bool checked, std::int64_t id, std::int64_t kind = 1)
        : key(std::move(key)), item(std::move(item)), checked(checked), id(id), kind(kind) {}

    // The book id, "_" and the item id, in decimal.
    std::string key;
    std::string item;
    bool checked;
    // The check item's or own item's id.
    std::int64_t id;
    // 2 on the rows of a book's own items, else 1.
    std::int64_t kind;

    bool operator==(const GgRecord&) const = default;
};

}  // namespace gg_record
