// The handouts of a unit, read once when the page opens, in the answer's order.

#include "pages/lesson/downresource/action.h"
#include "pages/lesson/downresource/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/lessons/unit_load.h"

#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcLessonResources, "college.app.lesson.downresource")

namespace lesson_downresource {

namespace {

ResourceList rowsOf(const lessons::UnitReply& reply, const std::string& base) {
    ResourceList rows;
    for (const auto& resource : kit::listOf(lessons::contentOf(lessons::unitOf(reply)).resources)) {
        auto row = std::make_shared<ResourceItemState>();
        row->title = "第" + std::to_string(models::need(resource.ep, "resources.ep")) + "集" + resource.type.value_or("");
        // A handout without an address of its own gets no "下载".
        if (resource.attr && !resource.attr->empty()) row->url = base + *resource.attr;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DownResourceState> ctx) {
    const std::shared_ptr<DownResourceState> state = ctx.state();
    // Read with the base address the page was opened with.
    const auto rowsAt = [base = state->attr](const lessons::UnitReply& reply) { return rowsOf(reply, base); };
    std::optional<ResourceList> rows = co_await lessons::load(
        ctx, VudoZavServices::lessonDownGet(kit::tokenOf(state->userInfo), static_cast<int>(state->curriculasId)),
        rowsAt, lcLessonResources(), "the handouts");
    if (rows) ctx.dispatch(DownResourceActionCreator::onInit(std::move(*rows)));
}

fw::EffectTable<DownResourceState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {DownResourceActionCreator::action, &fw::noEffect<DownResourceState>},
    };
}

}  // namespace lesson_downresource
