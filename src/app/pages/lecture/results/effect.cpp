// The series are asked for once. A failed request is told; an answer without rows, or of another
// shape, leaves the list empty without a word.

#include "pages/lecture/results/action.h"
#include "pages/lecture/results/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "models/play/lecture_halls.h"
#include "utils/catalogue_paths.h"

namespace lecture_results {

namespace {

constexpr const char* kRequestFailed = "数据请求失败了...";

// An unreadable answer ends the load quietly.
constexpr kit::FailureTexts kFailed = kit::silentlyUnreadable(kRequestFailed);

// Copies the rows in the answer's order, each into a state of its own. Optional fields are passed
// on as they are, so an absent key stays absent until the card or the player's arguments deal with
// it.
ResultList rowsOf(const std::vector<lecture_halls::SeriesRow>& series) {
    ResultList rows;
    rows.reserve(series.size());
    for (const lecture_halls::SeriesRow& s : series) {
        auto row = std::make_shared<ResultItemState>();
        row->titlealt = s.titlealt;
        row->numbers = s.numbers;
        row->speechdate = s.speechdate;
        row->menuidparent = s.menuidparent;
        row->menuidchild = s.menuidchild;
        row->mp4 = s.mp4;
        row->voice = s.voice;
        row->speechplace = s.speechplace;
        row->id = s.id;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// Runs at initState and dispatches at most once. The path is built from the state's id, search
// word and type before the request is sent, so later changes to them do not affect it.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ResultListState> ctx) {
    const std::shared_ptr<ResultListState> state = ctx.state();
    const QString path = QString::fromStdString(app::catalogue::seriesListPath(state->id, state->searchWord, state->type));
    const auto list = co_await kit::load<lecture_halls::SeriesListReply>(ctx, "加载中...",
                                                                         VudoZavServices::commonGet(path), kFailed);
    // None means the load has already ended, either with the failure text shown or quietly for an
    // unreadable answer.
    if (!list) co_return;
    // Both outer records may be absent, and each must be tested before the next is reached through
    // it.
    if (!list->data || !list->data->sutables) co_return;
    const std::vector<lecture_halls::SeriesRow> series = kit::listOf(list->data->sutables->data);
    // Without rows nothing is dispatched, so the state stays as it was created.
    if (series.empty()) co_return;
    ctx.dispatch(ResultListActionCreator::onInit(rowsOf(series)));
}

fw::EffectTable<ResultListState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ResultListActionCreator::action, &fw::noEffect<ResultListState>},
    };
}

}  // namespace lecture_results
