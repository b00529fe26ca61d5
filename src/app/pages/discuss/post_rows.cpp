/*
 * Converts the posts of a service listing into flat rows and draws a row as a card. Both forum
 * lists go through rowsOf, differing only in the date form, and their item components pass each
 * row to postCard. A post that breaks the expected shape raises JsonTypeError, which the loading
 * effects catch to report the listing as unreadable.
 */
#include "pages/discuss/post_rows.h"

#include "ui/core/ui.h"

#include <QDateTime>

namespace forum {

std::string slashedDay(const std::string& createdAt) {
    QString text = QString::fromStdString(createdAt);
    // ISO parsing wants a "T" between day and time, and in "2021-05-03 10:20:30" the space is at
    // index 10. A bare day has just ten characters, so the size check keeps the index in range.
    if (text.size() > 10 && text[10] == QLatin1Char(' ')) text[10] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid()) throw models::JsonTypeError("created_at", "a date and time");
    // No conversion to local time comes first, so "2021-05-03T23:30:00Z" gives "2021/05/03" even
    // on a device ahead of UTC.
    return at.date().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
}

// An absent list gives no rows and no error. One bad post fails the whole call: the rows built so
// far are local and lost with the exception, so a caller never shows part of a listing.
PostRows rowsOf(const models::List<discuss::Data>& posts, DateForm form) {
    PostRows rows;
    if (!posts) return rows;
    rows.reserve(posts->size());
    for (std::size_t i = 0; i < posts->size(); ++i) {
        // Names the post in the error text, counting from 0: a third post without its board reads
        // "posts.data[2].type_name".
        const std::string at = "posts.data[" + std::to_string(i) + "]";
        const discuss::Data& post = models::need((*posts)[i], at);
        const discuss::Type_name& board = models::need(post.typeName, at + ".type_name");
        const discuss::Student_name& author = models::need(post.studentName, at + ".student_name");
        auto row = std::make_shared<PostRow>();
        row->id = post.id.value_or(0);
        row->type = post.type.value_or(0);
        row->title = post.title.value_or("");
        row->content = post.content.value_or("");
        // Only the day form needs a creation time; as sent, a missing one becomes an empty text.
        row->createdAt = form == DateForm::day ? slashedDay(models::need(post.createdAt, at + ".created_at"))
                                               : post.createdAt.value_or("");
        row->updatedAt = post.updatedAt.value_or("");
        row->typeName = board.name.value_or("");
        row->studentId = author.id.value_or(0);
        row->studentName = author.name.value_or("");
        row->studentAccount = author.account.value_or("");
        row->studentEmail = author.email.value_or("");
        row->replyCount = post.replies ? static_cast<std::int64_t>(post.replies->size()) : 0;
        // The newest reply and its author may each be absent; the account then stays empty and the
        // card shows its label alone.
        if (post.lastReply && post.lastReply->getStudentName)
            row->lastReplyAccount = post.lastReply->getStudentName->account.value_or("");
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

ui::Element label(std::string text) {
    return ui::Text(std::move(text), {.weight = ui::FontWeight::bold, .traditional = true});
}

}  // namespace

// The author and the newest replier appear by account, not by name. A tap hands the post view only
// the row's id.
ui::Element postCard(const PostRow& row, fw::ViewService& service) {
    const ui::TextStyle value{.traditional = true};
    return ui::Card({
        .key = "post" + std::to_string(row.id),
        .child = ui::Padding(
            ui::EdgeInsets::symmetric(16, 8),
            ui::Column(
                {
                    ui::Row({label("主題:"),
                             ui::Expanded(ui::Text(row.title, {.maxLines = 2, .traditional = true}))},
                            {.crossAxis = ui::CrossAxisAlignment::start, .spacing = 8}),
                    ui::Divider(),
                    ui::Row({label("發表者:"), ui::Text(row.studentAccount, value), ui::Spacer(),
                             ui::Text(row.createdAt, {.color = ui::colors::grey})},
                            {.spacing = 8}),
                    ui::Divider(),
                    ui::Row({label("回復:"), ui::Text(std::to_string(row.replyCount))}, {.spacing = 8}),
                    ui::Divider(),
                    ui::Row({label("最新回應:"), ui::Text(row.lastReplyAccount, value)}, {.spacing = 8}),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch})),
        .margin = ui::EdgeInsets::symmetric(12, 6),
        .radius = 8,
        .elevation = 2,
        .onTap = service.opener("discuss_view_page", {{"id", row.id}}),
    });
}

}  // namespace forum
