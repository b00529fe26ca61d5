/*
 * Builds fresh, unticked groups from a book's reply. _buildList chooses the layout by the book's
 * id; the helpers turn items into rows and makeGroup wraps these with a key and a title. Required
 * values pass through models::need, and as nothing here catches its exception, a bad reply gives
 * no partial form.
 */
#include "pages/record/create/build_list.h"

#include "common/merit/item_key.h"

namespace record_create {

using merit_keys::itemKey;

gg_record::GgRecord checkRow(const models::merit::CheckItem& item) {
    const std::int64_t id = models::need(item.id, "item.id");
    return gg_record::GgRecord(itemKey(item.merit, id), item.item.value_or(""), false, id, 1);
}

// The text is required here, whereas checkRow turns a missing one into an empty text. The merit
// goes to itemKey as it was read, without being required.
gg_record::GgRecord ownRow(const models::Json& item, std::int64_t kind) {
    const std::int64_t id = models::need(models::valueAt<models::Int>(item, "id"), "custom_merit_items.id");
    std::string text = models::need(models::valueAt<models::Text>(item, "item"), "custom_merit_items.item");
    const models::Int merit = models::valueAt<models::Int>(item, "merit");
    return gg_record::GgRecord(itemKey(merit, id), std::move(text), false, id, kind);
}

// A missing list gives no rows and null entries are skipped, so a row's position counts the
// present items and may differ from its place in the reply.
GgRows checkRows(const models::List<models::merit::CheckItem>& items) {
    GgRows rows;
    if (!items) return rows;
    for (const auto& item : *items) {
        if (item) rows.push_back(checkRow(*item));
    }
    return rows;
}

GgRows ownRows(const models::JsonList& items, std::int64_t kind) {
    GgRows rows;
    if (!items) return rows;
    for (const models::Json& item : *items) rows.push_back(ownRow(item, kind));
    return rows;
}

// The group's kind stays at its default of 1; a caller that wants delete icons sets it afterwards.
std::shared_ptr<CheckItemState> makeGroup(std::string uniqueId, std::string title, std::int64_t groupId,
                                          GgRows rows) {
    auto group = std::make_shared<CheckItemState>();
    group->uniqueId = std::move(uniqueId);
    group->title = std::move(title);
    group->groupId = groupId;
    group->records = std::make_shared<const GgRows>(std::move(rows));
    return group;
}

CheckGroups itemGroupsOf(const models::merit::Book& book) {
    CheckGroups groups;
    if (!book.itemGroup) return groups;
    for (const auto& itemGroup : *book.itemGroup) {
        if (!itemGroup) continue;
        const std::int64_t groupId = models::need(itemGroup->id, "merit.item_group.id");
        groups.push_back(makeGroup(itemKey(itemGroup->merit, groupId), itemGroup->name.value_or(""), groupId,
                                   checkRows(itemGroup->item)));
    }
    return groups;
}

std::optional<CheckGroups> _buildList(const my_merit::MyMerit& reply) {
    const my_merit::Merit& book = models::need(reply.merit, "merit");
    const std::int64_t bookId = models::need(book.id, "merit.id");
    const std::string bookKey = std::to_string(bookId);
    const bool hasOwnItems = reply.customMeritItems && !reply.customMeritItems->empty();
    // This is the kind of the rows, 2 for book 6 and 1 for book 5. The group's own kind is set to
    // 2 for both books below, and that is the one the view checks for delete icons.
    const std::int64_t ownKind = bookId == 6 ? 2 : 1;

    CheckGroups groups;
    switch (bookId) {
        case 1:
        case 3:
            groups = itemGroupsOf(book);
            // From group 17 on the groups list faults to avoid.
            for (const std::shared_ptr<CheckItemState>& group : groups) {
                if (group->groupId >= 17) {
                    group->checkAllLabel = "没有违犯";
                    group->uncheckAllLabel = "有违犯";
                }
            }
            return groups;
        case 4:
            groups.push_back(makeGroup(bookKey, "十善业道", bookId, checkRows(book.item)));
            return groups;
        case 5:
            // Book 5 gets its fixed group "5_1" first and then shares the next case, which may add
            // "5_2". Book 6 enters there directly and can have just "6_2".
            groups.push_back(makeGroup(bookKey + "_1", "正修功课", 1, checkRows(book.item)));
            [[fallthrough]];
        case 6:
            // Without own items book 6 returns an empty list of groups, which still counts as a
            // form; an unknown book returns no list at all.
            if (hasOwnItems) {
                auto own = makeGroup(bookKey + "_2", "自我作业", 2, ownRows(reply.customMeritItems, ownKind));
                own->kind = 2;
                groups.push_back(std::move(own));
            }
            return groups;
        default:
            return std::nullopt;
    }
}

}  // namespace record_create
