// The sample service's catalogue, read by the lecture pages themselves: every category of both
// halls lists series, and every series listed opens in the player and plays.

#include "lecture_fixture.h"

#include "pages/lecture/index/state.h"
#include "pages/lecture/play/state.h"
#include "pages/lecture/results/item/component.h"
#include "pages/lecture/results/state.h"
#include "sample_service.h"

#include <set>

namespace lecture_test {
namespace {

// Runs the real lecture pages against the sample service and walks its catalogue as a user would,
// from hall to category to series to player. SetUp() installs the service on the test server and
// points the app's catalogue root at it, which must happen before a page opens. push() opens each
// further page and waits for its request, and the test pops that page again before moving to the
// next row, category or hall.
class SampleCatalogueTest : public LectureTest {
  protected:
    void SetUp() override {
        // The base goes first because the lines below use its server.
        LectureTest::SetUp();
        service = std::make_unique<sample_service::SampleService>(sample_service::Options{.site = server.baseUrl()});
        service->install(server);
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.catalogueRoot = service->roots().catalogue;
        platform::setSettings(settings);
    }

    // Pushes `route` above the page on top and waits for its one request.
    void push(const std::string& route, ui::Args args) {
        // Taken before the push, since settleRequests() waits for a total and not for a number of
        // new requests.
        const int before = server.requestCount();
        tester->navigator().pushNamed(route, std::move(args));
        settleRequests(before + 1);
    }

    std::unique_ptr<sample_service::SampleService> service;
};

TEST_F(SampleCatalogueTest, EveryCategoryListsSeriesThatPlay) {
    // Host and port of the service's media root, against which each playlist address is checked.
    const QString media = QUrl(service->roots().media).authority();
    // A set, so a series listed in more than one category counts once in the total at the end.
    std::set<std::int64_t> played;
    for (const int hall : {1, 2}) {
        SCOPED_TRACE(hall);
        openAndSettle("lecture_index_page", {{"type", hall}});
        // Kept as a local value because the pages pushed in the loop put other states on top.
        const LectureList groups = topState<LectureState>()->items;
        ASSERT_FALSE(groups.empty());
        for (const auto& group : groups) {
            for (const lecture_halls::Category& category : group->categories) {
                SCOPED_TRACE(category.tarvoName.value_or("?"));
                push("result_list_page", {{"id", *category.tarvoId}, {"searchWord", "9999"}, {"type", hall}});
                const auto rows = topState<ResultListState>()->items;
                ASSERT_TRUE(rows && !rows->empty());
                for (const auto& row : *rows) {
                    SCOPED_TRACE(row->titlealt.value_or("?"));
                    // Uses the result item's own function for the arguments, so the listing and
                    // the player are tested with the same mapping.
                    push("video_play_page", lecture_results_item::playerArgs(*row));
                    const auto player = topState<VideoPlayState>();
                    ASSERT_TRUE(player->loaded);
                    EXPECT_FALSE(player->document.empty());
                    // The newest player belongs to the page just pushed.
                    const auto& playlist = players.created.back()->playlist();
                    ASSERT_FALSE(playlist.empty());
                    for (const std::string& address : playlist)
                        EXPECT_TRUE(address.starts_with("https://" + media.toStdString() + "/media/catalogue/"))
                            << address;
                    played.insert(*row->id);
                    // Returns to the result list before the next row is opened. The two pops
                    // further down do the same for the category and the hall, so pages do not pile
                    // up.
                    tester->navigator().pop();
                    tester->settle();
                }
                tester->navigator().pop();
                tester->settle();
            }
        }
        tester->navigator().pop();
        tester->settle();
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(played.size(), 7u) << "every sample series lies in a category of a hall";
}

TEST_F(SampleCatalogueTest, AKeywordFindsTheSeriesOfTheHall) {
    openAndSettle("result_list_page", {{"id", 9999}, {"searchWord", "净土"}, {"type", 1}});
    const auto rows = topState<ResultListState>()->items;
    ASSERT_TRUE(rows);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front()->titlealt, "净土大经科注（选讲）");
}

}  // namespace
}  // namespace lecture_test
