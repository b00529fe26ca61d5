// The classroom loads: the cards and the line menu at start, new cards for a chosen line; of lines
// chosen in quick succession only the last one's cards are shown. A reply that cannot be read
// leaves the page as it was. The episode chooser is shown from here too, so that opening the
// player and showing the chooser again follow the page's life.

#include "pages/lesson/index/action.h"
#include "pages/lesson/index/cards.h"
#include "pages/lesson/index/item/component.h"
#include "pages/lesson/index/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "common/utilites/dialogs.h"
#include "ui/core/ui.h"

#include <QLoggingCategory>

#include <exception>
#include <functional>
#include <optional>

Q_LOGGING_CATEGORY(lcLessonIndex, "college.app.lesson.index")

namespace lesson_index {

namespace {

constexpr const char* kLoading = "加载中...";

constexpr kit::FailureTexts kLoadFailed = kit::kListLoadFailed.with(kit::Failure::code, kit::kServiceFailed);

// The classroom reply: its "code" is tested by the kit, its "data" read here.
struct ClassroomReply : models::Record<ClassroomReply> {
    models::Int code;
    models::Rec<curriculas::curriculas> data;
    static constexpr auto fields() {
        return std::tuple{models::field("code", &ClassroomReply::code), models::field("data", &ClassroomReply::data)};
    }
    bool operator==(const ClassroomReply&) const = default;
};

QCoro::Task<Result> classroomCall(const QString& token, std::optional<int> line) {
    return line ? VudoZavServices::lessonClassroomHost(token, *line) : VudoZavServices::lessonClassroom(token);
}

// The classroom on `line` (none: the service's current line). The first load also fills the menu.
QCoro::Task<> load(fw::EffectContext<LessonIndexState> ctx, std::optional<int> line) {
    const QString token = kit::tokenOf(ctx.state()->userInfo);
    const std::optional<ClassroomReply> reply = co_await kit::loadNewest<ClassroomReply>(
        ctx, "line", kLoading, classroomCall(token, line), kLoadFailed, kit::Code::must200);
    if (!reply) co_return;
    LessonList cards;
    std::vector<curriculas::Hosts> hosts;
    try {
        const curriculas::curriculas& classroom = models::need(reply->data, "data");
        cards = cardsOf(classroom);
        hosts = kit::listOf(classroom.hosts);
    } catch (const models::JsonTypeError&) {
        qCWarning(lcLessonIndex).noquote()
            << "the classroom cannot be shown:" << kit::errorText(std::current_exception());
        ctx.showError(kit::kUnreadable);
        co_return;
    }
    ctx.dispatch(LessonIndexActionCreator::onInit(std::move(cards)));
    if (!line) ctx.dispatch(LessonIndexActionCreator::initLine(std::move(hosts)));
}

// The chooser's buttons: an episode's title with a check mark when it is done, an empty square
// otherwise. A button closes the chooser with the episode's index.
ui::Element chooserContent(const std::vector<ui::ValueMap>& medias, const DialogClose& close) {
    std::vector<ui::Element> buttons;
    for (std::size_t i = 0; i < medias.size(); ++i) {
        const ui::ValueMap& media = medias[i];
        const auto title = media.find("title");
        const auto checked = media.find("checked");
        const bool done = checked != media.end() && checked->second == ui::Value(true);
        const std::string* text = title != media.end() ? title->second.get<std::string>() : nullptr;
        ui::Element mark = done ? ui::Icon(ui::icons::check, 18, ui::colors::green)
                                : ui::Container({.width = 14,
                                                 .height = 14,
                                                 .decoration = {.border = ui::Border::all(1.5, ui::colors::grey)}});
        buttons.push_back(ui::TextButton({
            .key = "episode" + std::to_string(i),
            .child = ui::Row({ui::Text(text ? *text : ""), std::move(mark)}, {.spacing = 4}),
            .onPressed = [close, i] { close("episode:" + std::to_string(i)); },
        }));
    }
    return ui::Wrap(std::move(buttons), {.key = "episodes", .spacing = 8, .runSpacing = 8});
}

// The episode a chooser result names; none for "关闭" or any other way of closing.
std::optional<std::size_t> chosenEpisode(const std::string& result, std::size_t count) {
    constexpr std::string_view prefix = "episode:";
    if (!result.starts_with(prefix)) return std::nullopt;
    const std::size_t index = std::stoul(result.substr(prefix.size()));
    return index < count ? std::optional(index) : std::nullopt;
}

std::function<ui::Element(const DialogClose&)> chooserOf(const std::vector<ui::ValueMap>& medias) {
    return [medias](const DialogClose& close) { return chooserContent(medias, close); };
}

ui::Args playerArgs(const ui::ValueMap& media) {
    return ui::Args{{"media", media}};
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<LessonIndexState> ctx) {
    return load(std::move(ctx), std::nullopt);
}

QCoro::Task<> _onChangeLine(fw::Action action, fw::EffectContext<LessonIndexState> ctx) {
    return load(std::move(ctx), LessonIndexActionCreator::onChangeLine.payload(action));
}

QCoro::Task<> _onChooseEpisode(fw::Action action, fw::EffectContext<LessonIndexState> ctx) {
    const std::vector<ui::ValueMap> medias = LessonItemActionCreator::onChooseEpisode.payload(action);
    // Built outside the awaits: GCC 12 mishandles lambdas and braced lists inside a co_await.
    const std::function<ui::Element(const DialogClose&)> content = chooserOf(medias);
    // Dialogs lie above every page, so the chooser makes way for the player and comes back, with
    // the same content, when the player closes.
    for (;;) {
        const std::string result = co_await ctx.whileOpen(Dialogs::showChidDialog(ctx.context(), "选集", content));
        const std::optional<std::size_t> episode = chosenEpisode(result, medias.size());
        if (!episode) co_return;
        co_await ctx.whileOpen(ctx.open("lesson_play_page", playerArgs(medias[*episode])));
    }
}

fw::EffectTable<LessonIndexState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {LessonIndexActionCreator::action, &fw::noEffect<LessonIndexState>},
        {LessonIndexActionCreator::onChangeLine, &_onChangeLine},
        {LessonItemActionCreator::onChooseEpisode, &_onChooseEpisode},
    };
}

}  // namespace lesson_index
