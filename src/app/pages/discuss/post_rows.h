#pragma once

// The post cards of the board list and of the own-posts page: one row per post of a listing, and
// the card that shows it.

#include "framework/component.h"
#include "models/business/discuss.h"
#include "ui/core/node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace forum {

struct PostRow : fw::Cloneable<PostRow> {
    std::int64_t id = 0;
    std::int64_t type = 0;  // the post's board
    std::string title;
    std::string content;
    std::string createdAt;  // as the page shows it (see DateForm)
    std::string updatedAt;
    std::string typeName;
    std::int64_t studentId = 0;
    std::string studentName;
    std::string studentAccount;
    std::string studentEmail;
    std::int64_t replyCount = 0;
    std::string lastReplyAccount;  // the author of the newest reply; empty without one
};

using PostRows = std::vector<std::shared_ptr<PostRow>>;

// How a card shows the creation time.
enum class DateForm {
    asSent,  // as the service sends it
    day,     // the day as "2021/05/03"
};

// "2021-05-03 10:20:30" (or with a "T") as "2021/05/03": the day as written, not moved into
// another zone. Throws models::JsonTypeError when it is no date.
std::string slashedDay(const std::string& createdAt);

// The rows of a listing's posts, in its order. Throws models::JsonTypeError for a post that is
// null or lacks its "type_name" or "student_name", and (DateForm::day) for a "created_at" that is
// missing or no date.
PostRows rowsOf(const models::List<discuss::Data>& posts, DateForm form);

// The card of a row: title, author and date, number of replies, author of the newest; a tap opens
// the post view.
ui::Element postCard(const PostRow& row, fw::ViewService& service);

}  // namespace forum
