// Record editing: the stored day is loaded with its book and shown with its ticks; the corrected
// ticks are sent back for that day and the page closes with "mypop", so the table reloads.

#include "pages/record/edit/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "models/business/merit_replies.h"
#include "pages/record/create/build_list.h"
#include "pages/record/record_calls.h"
#include "utils/joined_text.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <set>
#include <vector>
#include <string>

// A stored record that loads but can't be turned into a form is reported here and nowhere else.
Q_LOGGING_CATEGORY(lcRecordEdit, "college.app.record.edit")

namespace record_edit {

namespace {

constexpr kit::FailureTexts kSaveFailed = record_calls::saveFailures(record_calls::kRequestFailed);

// The rows of every group ticked where their id is among `done`.
void tick(CheckGroups& groups, const std::set<std::string>& done) {
    for (const std::shared_ptr<CheckItemState>& group : groups) {
        // The rows are held as shared const data, so they are copied, marked and put back as a new
        // list. Each tick is overwritten, so a row whose id isn't in `done` ends up unticked.
        GgRows rows = *group->records;
        for (gg_record::GgRecord& row : rows) row.checked = done.count(std::to_string(row.id)) > 0;
        group->records = std::make_shared<const GgRows>(std::move(rows));
    }
}

}  // namespace

// The stored ticks, the book and its id are needed before the form is chosen, so a reply lacking
// one throws even for a book without a form. The book id alone picks the groups; ticks are laid
// over them at the end.
std::optional<EditedRecord> _buildList(const merit_grades::MeritGrades& reply) {
    const merit_grades::MeritGrade& stored = models::need(reply.meritGrade, "meritGrade");
    const std::vector<std::string> pieces = app::piecesOf(models::need(stored.yes, "meritGrade.yes"));
    // A set drops repeated ids and makes the lookup per row cheap. Matching is by text: row 12 is
    // ticked by the piece "12", not by "012".
    const std::set<std::string> done(pieces.begin(), pieces.end());
    const merit_grades::Merit& book = models::need(reply.merit, "merit");
    const std::int64_t bookId = models::need(book.id, "merit.id");
    const std::string bookKey = std::to_string(bookId);

    // The record's own book id wins and the loaded book's id stands in when it is absent: no
    // stored merit and book 4 give 4. The switch below still goes by the loaded book.
    EditedRecord record{.meritId = stored.merit.value_or(bookId)};
    CheckGroups& groups = record.groups;
    switch (bookId) {
        case 1:
        case 3:
            groups = record_create::itemGroupsOf(book);
            break;
        case 4:
            groups.push_back(
                record_create::makeGroup(bookKey, "十善业道", bookId, record_create::checkRows(book.item)));
            break;
        // Book 5 gets two groups, keyed "5_1" and "5_2", by falling through into the next case.
        // Book 6 enters there directly and gets only "6_2", so the order of these two cases
        // matters.
        case 5:
            groups.push_back(
                record_create::makeGroup(bookKey + "_1", "正修功课", 1, record_create::checkRows(book.item)));
            [[fallthrough]];
        case 6:
            groups.push_back(record_create::makeGroup(bookKey + "_2", "自我作业", 2,
                                                      record_create::ownRows(reply.customMeritItems, 1)));
            break;
        default:
            // No form differs from a broken reply: this value is dispatched and clears the groups,
            // while an exception is logged and dispatches nothing.
            return std::nullopt;
    }
    // Must follow the switch, since it marks only groups that already exist.
    tick(groups, done);
    return record;
}

// If the load fails or the reply can't be read, `groups` stays none and the page shows no rows to
// correct.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordEditState> ctx) {
    const std::shared_ptr<RecordEditState> state = ctx.state();
    const auto reply = co_await kit::load<merit_replies::GradeReply>(
        ctx, "加载中...",
        VudoZavServices::getRecordMeritGrades(kit::tokenOf(state->userInfo), static_cast<int>(state->id)),
        record_calls::kLoadFailed);
    if (!reply) co_return;
    try {
        ctx.dispatch(RecordEditActionCreator::onInit(_buildList(models::need(reply->data, "data"))));
    } catch (const std::exception&) {
        qCWarning(lcRecordEdit).noquote() << "the record cannot be shown:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<RecordEditState> ctx) {
    const std::shared_ptr<RecordEditState> state = ctx.state();
    // Without a form there is nothing to correct; sending now would also carry a `meritId` that
    // the load never set.
    if (!state->groups) co_return;
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    // The record is named by `id` in the call, and its book by `meritId` in the body. Both the
    // ticks and the book come from the loaded state.
    VudoZavServices::Json body = {{"check_item", tickedIds(*state->groups)}, {"merit", state->meritId}};
    const bool saved = co_await record_calls::save(
        ctx,
        VudoZavServices::meritModify(kit::tokenOf(state->userInfo), static_cast<int>(state->id), std::move(body)),
        kSaveFailed);
    // The page closes once its message has been seen: the table beneath reloads at "mypop", and
    // its busy text would take the message's place.
    if (saved) co_await kit::closeWhenShown(ctx, record_calls::kSaved, ui::Value("mypop"));
}

// onInit has no entry because the page's reducer handles it; onSubmit has no reducer, so
// submitting changes no state by itself.
fw::EffectTable<RecordEditState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {RecordEditAction::action, &fw::noEffect<RecordEditState>},
        {RecordEditActionCreator::onSubmit, &_onDone},
    };
}

}  // namespace record_edit
