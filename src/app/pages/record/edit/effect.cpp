// Record editing: the stored day is loaded with its book and shown with its ticks; the corrected
// ticks are sent back for that day and the page closes with "mypop", so the table reloads.

#include "pages/record/edit/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/business/merit_replies.h"
#include "pages/record/create/build_list.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <set>
#include <string>

Q_LOGGING_CATEGORY(lcRecordEdit, "college.app.record.edit")

namespace record_edit {

namespace {

constexpr kit::FailureTexts kFailed{.noReply = "数据请求失败了...",
                                    .refused = "数据请求失败了...",
                                    .notAnObject = "数据请求失败了...",
                                    .unreadable = "",
                                    .code = ""};
constexpr kit::FailureTexts kSaveFailed{.noReply = "数据请求失败了...",
                                        .refused = "数据请求失败了...",
                                        .notAnObject = "提交失败",
                                        .unreadable = "提交失败",
                                        .code = "提交失败"};

// The pieces of a ";"-joined id list; "12;15;" gives "12", "15" and an empty last piece.
std::set<std::string> piecesOf(const std::string& joined) {
    std::set<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = joined.find(';', start);
        pieces.insert(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

GgRows ticked(GgRows rows, const std::set<std::string>& done) {
    for (gg_record::GgRecord& row : rows) row.checked = done.count(std::to_string(row.id)) > 0;
    return rows;
}

GgRows checkRows(const models::List<models::merit::CheckItem>& items, const std::set<std::string>& done) {
    GgRows rows;
    if (items) {
        for (const auto& item : *items) {
            if (item) rows.push_back(record_create::checkRow(*item));
        }
    }
    return ticked(std::move(rows), done);
}

GgRows ownRows(const models::JsonList& items, const std::set<std::string>& done) {
    GgRows rows;
    if (items) {
        for (const models::Json& item : *items) rows.push_back(record_create::ownRow(item, 1));
    }
    return ticked(std::move(rows), done);
}

}  // namespace

std::optional<EditedRecord> _buildList(const merit_grades::MeritGrades& reply) {
    const merit_grades::MeritGrade& stored = models::need(reply.meritGrade, "meritGrade");
    const std::set<std::string> done = piecesOf(models::need(stored.yes, "meritGrade.yes"));
    const merit_grades::Merit& book = models::need(reply.merit, "merit");
    const std::int64_t bookId = models::need(book.id, "merit.id");
    const std::string bookKey = std::to_string(bookId);

    EditedRecord record{.meritId = stored.merit.value_or(bookId)};
    CheckGroups& groups = record.groups;
    switch (bookId) {
        case 1:
        case 3:
            if (book.itemGroup) {
                for (const auto& itemGroup : *book.itemGroup) {
                    if (!itemGroup) continue;
                    const std::int64_t groupId = models::need(itemGroup->id, "merit.item_group.id");
                    const std::string merit = itemGroup->merit ? std::to_string(*itemGroup->merit) : "";
                    groups.push_back(record_create::makeGroup(merit + "_" + std::to_string(groupId),
                                                              itemGroup->name.value_or(""), groupId,
                                                              checkRows(itemGroup->item, done)));
                }
            }
            return record;
        case 4:
            groups.push_back(record_create::makeGroup(bookKey, "十善业道", bookId, checkRows(book.item, done)));
            return record;
        case 5:
            groups.push_back(record_create::makeGroup(bookKey + "_1", "正修功课", 1, checkRows(book.item, done)));
            [[fallthrough]];
        case 6:
            groups.push_back(
                record_create::makeGroup(bookKey + "_2", "自我作业", 2, ownRows(reply.customMeritItems, done)));
            return record;
        default:
            return std::nullopt;
    }
}

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordEditState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const std::shared_ptr<RecordEditState> state = ctx.state();
    const auto reply = co_await ctx.whileOpen(kit::fetch<merit_replies::GradeReply>(
        VudoZavServices::getRecordMeritGrades(kit::tokenOf(state->userInfo), static_cast<int>(state->id))));
    loading.hide();
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
    try {
        ctx.dispatch(RecordEditActionCreator::onInit(_buildList(models::need(reply->data, "data"))));
    } catch (const std::exception&) {
        qCWarning(lcRecordEdit).noquote() << "the record cannot be shown:" << kit::errorText(std::current_exception());
    }
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<RecordEditState> ctx) {
    const std::shared_ptr<RecordEditState> state = ctx.state();
    if (!state->groups) co_return;
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    ui::LoadingScope loading = ctx.showLoading("提交中...");
    VudoZavServices::Json body = {{"check_item", tickedIds(*state->groups)}, {"merit", state->meritId}};
    const auto saved = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::meritModify(kit::tokenOf(state->userInfo), static_cast<int>(state->id), std::move(body)),
        kit::Code::must200));
    loading.hide();
    if (!saved) {
        ctx.showError(kSaveFailed[saved.failure()]);
        co_return;
    }
    ctx.context().overlay().showInfo("提交成功");
    ctx.context().navigator().pop(ui::Value("mypop"));
}

fw::EffectTable<RecordEditState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {RecordEditAction::action, &fw::noEffect<RecordEditState>},
        {RecordEditActionCreator::onSubmit, &_onDone},
    };
}

}  // namespace record_edit
