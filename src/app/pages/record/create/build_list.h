#pragma once

// Turning a merit book into the groups of today's form. The rows are built the same way for the
// record editor.

#include "models/business/merit_shapes.h"
#include "models/business/my_merit.h"
#include "pages/record/checkitem/state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace record_create {

// An unticked row of a check item of the book or of one of its groups. Throws models::JsonTypeError
// for an item without id.
gg_record::GgRecord checkRow(const models::merit::CheckItem& item);
// An unticked row of one of the student's own items (a plain object with "id", "merit" and "item").
// Throws models::JsonTypeError when its "id" is not a whole number or its "item" not a text.
gg_record::GgRecord ownRow(const models::Json& item, std::int64_t kind);

// The rows of the present check items, and of the own items with `kind`, in order; they throw as
// checkRow and ownRow do.
GgRows checkRows(const models::List<models::merit::CheckItem>& items);
GgRows ownRows(const models::JsonList& items, std::int64_t kind);

// A group of `rows` with the ordinary labels.
std::shared_ptr<CheckItemState> makeGroup(std::string uniqueId, std::string title, std::int64_t groupId,
                                          GgRows rows);

// A group of the ordinary labels for each present item group of `book`, in order: keyed by its
// book and id, titled by its name, with the rows of its check items. Throws models::JsonTypeError
// for a group or an item without id.
CheckGroups itemGroupsOf(const models::merit::Book& book);

// The form of book 1, 3, 4, 5 or 6; none for any other book. Throws models::JsonTypeError for a
// reply without the book, a group without id or an own item of the wrong shape.
std::optional<CheckGroups> _buildList(const my_merit::MyMerit& reply);

}  // namespace record_create
