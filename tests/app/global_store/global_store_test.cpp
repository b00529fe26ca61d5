// The app-wide state, its reducer and the static getters of the store.

#include "global_store/action.h"
#include "global_store/reducer.h"
#include "global_store/state.h"
#include "global_store/store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using State = std::shared_ptr<GlobalState>;

// Each call makes a new object, and the tests compare users by pointer. Two users with the same
// name would therefore count as different.
std::shared_ptr<const UserInfo> namedUser(const char* name) {
    auto u = std::make_shared<UserInfo>();
    u->name = name;
    return u;
}

// A state with every field set away from its first value.
State fullState() {
    // Starting from non-default values makes a reset visible: a field that a clone drops goes back
    // to its first value and no longer matches what is set here.
    auto s = std::make_shared<GlobalState>();
    s->errorStatus = true;
    s->webLoadingStatus = true;
    s->currentTheme = std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
    s->userInfo = namedUser("first");
    s->topic = std::make_shared<const TopicDef>();
    s->filterKeywords = "keyword";
    s->searchMode = true;
    s->sourceType = SourceType::favorite;
    s->contentType = ContentType::topicEntity;
    s->themeColor = 0xFF123456;
    s->mainMenuSelected = 3;
    return s;
}

TEST(GlobalState, CloneKeepsUserThemeFlagsAndMenuAndResetsTheRest) {
    const State s = fullState();
    const State c = s->clone();
    // A clone is a new object, so a changed pointer is how these tests recognise a changed state.
    ASSERT_NE(c, s);
    EXPECT_EQ(c->errorStatus, true);
    EXPECT_EQ(c->webLoadingStatus, true);
    // Pointers are compared here, so a theme copied with equal contents would fail.
    EXPECT_EQ(c->currentTheme, s->currentTheme) << "shared, not copied";
    EXPECT_EQ(c->userInfo, s->userInfo) << "shared, not copied";
    EXPECT_EQ(c->mainMenuSelected, 3);
    // From here on the fields were set in fullState() and must be back at their first values, the
    // optional ones without a value.
    EXPECT_FALSE(c->searchMode);
    EXPECT_EQ(c->sourceType, SourceType::normal);
    EXPECT_EQ(c->contentType, ContentType::infoEntity);
    EXPECT_EQ(c->topic, nullptr);
    EXPECT_EQ(c->filterKeywords, std::nullopt);
    EXPECT_EQ(c->themeColor, std::nullopt);
}

// ---- the four branches that compare the payload ----

struct EqualCase {
    const char* name;
    // Brings a fresh state to the value that `same` carries. It does nothing where the first value
    // already matches.
    std::function<void(GlobalState&)> prepare;
    // Carries the value the state already has, so the reducer must hand back the very same object.
    fw::Action same;
    // Carries a different value for the same field, so a new object is expected.
    fw::Action other;
    // Checks the field on the new state after `other` was applied.
    std::function<bool(const GlobalState&)> otherApplied;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of EqualCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << c.name;
}

class EqualPayload : public ::testing::TestWithParam<EqualCase> {};

// Two actions are sent from the same start state, one with an equal value and one with a new
// value. The first must return the pointer it was given, which tells callers that nothing changed.
// The second must return another object with the new value.
TEST_P(EqualPayload, SameValueKeepsTheStateObjectOtherValueClones) {
    const EqualCase& c = GetParam();
    const auto reducer = global_store::buildReducer();
    auto start = std::make_shared<GlobalState>();
    c.prepare(*start);
    // Set after prepare so that the last check can show that the clone carries the user over.
    start->userInfo = namedUser("kept");

    // Compares the pointers, so a clone with equal fields would not pass.
    EXPECT_EQ(reducer(start, c.same), start);

    const State next = reducer(start, c.other);
    ASSERT_NE(next, start);
    EXPECT_TRUE(c.otherApplied(*next));
    EXPECT_EQ(next->userInfo, start->userInfo);
}

// Absent keywords and empty keywords are different values: with none set, an action without
// payload keeps the state, while one with an empty string makes a clone. The last argument names
// each test, so the names must be unique and fit a test name.
INSTANTIATE_TEST_SUITE_P(
    Branches, EqualPayload,
    ::testing::Values(EqualCase{"FilterKeywords", [](GlobalState& s) { s.filterKeywords = "abc"; },
                                fw::Action(GlobalReducerEnum::setFilterKeywordsReducer, std::string("abc")),
                                fw::Action(GlobalReducerEnum::setFilterKeywordsReducer, std::string("abd")),
                                [](const GlobalState& s) { return s.filterKeywords == "abd"; }},
                      EqualCase{"FilterKeywordsNone", [](GlobalState&) {},
                                fw::Action(GlobalReducerEnum::setFilterKeywordsReducer),
                                fw::Action(GlobalReducerEnum::setFilterKeywordsReducer, std::string("")),
                                [](const GlobalState& s) { return s.filterKeywords == ""; }},
                      EqualCase{"SearchMode", [](GlobalState&) {},
                                fw::Action(GlobalReducerEnum::setSearchModeReducer, false),
                                fw::Action(GlobalReducerEnum::setSearchModeReducer, true),
                                [](const GlobalState& s) { return s.searchMode; }},
                      EqualCase{"SourceType", [](GlobalState& s) { s.sourceType = SourceType::favorite; },
                                fw::Action(GlobalReducerEnum::setSourceTypeReducer, SourceType::favorite),
                                fw::Action(GlobalReducerEnum::setSourceTypeReducer, SourceType::normal),
                                [](const GlobalState& s) { return s.sourceType == SourceType::normal; }},
                      EqualCase{
                          "ContentType", [](GlobalState&) {},
                          fw::Action(GlobalReducerEnum::setContentTypeReducer, ContentType::infoEntity),
                          fw::Action(GlobalReducerEnum::setContentTypeReducer, ContentType::topicEntity),
                          [](const GlobalState& s) { return s.contentType == ContentType::topicEntity; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The three modes exclude each other through clone(), which does not carry them over. The start
// has favorite and topicEntity; after search mode is set on the clone, the other two are normal
// and infoEntity again.
TEST(GlobalReducer, SettingOneModePutsTheOtherTwoBack) {
    const auto reducer = global_store::buildReducer();
    auto start = std::make_shared<GlobalState>();
    start->sourceType = SourceType::favorite;
    start->contentType = ContentType::topicEntity;
    const State next = reducer(start, fw::Action(GlobalReducerEnum::setSearchModeReducer, true));
    EXPECT_TRUE(next->searchMode);
    EXPECT_EQ(next->sourceType, SourceType::normal);
    EXPECT_EQ(next->contentType, ContentType::infoEntity);
}

// ---- the branches that always clone ----

struct SetCase {
    // Needs a single action, where EqualCase has two, because no equal value is tried on these
    // branches.
    const char* name;
    fw::Action action;
    // Checks the one field the action sets; the resets are checked once for all cases in the test
    // itself.
    std::function<bool(const GlobalState&)> applied;
};

// A second overload because GoogleTest picks the printer by the parameter's type.
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class AlwaysClones : public ::testing::TestWithParam<SetCase> {};

// Starts from fullState(), so the flags go from true to false and the menu from 3 to 5, and each
// change can be seen. The same start also makes the resets visible, as the keywords, the search
// mode and the theme colour were set.
TEST_P(AlwaysClones, SetsItsFieldOnAClone) {
    const auto reducer = global_store::buildReducer();
    const State start = fullState();
    const State next = reducer(start, GetParam().action);
    ASSERT_NE(next, start);
    EXPECT_TRUE(GetParam().applied(*next));
    // The clone's resets apply to every branch.
    EXPECT_EQ(next->filterKeywords, std::nullopt);
    EXPECT_FALSE(next->searchMode);
    EXPECT_EQ(next->themeColor, std::nullopt);
}

// These three stand at namespace scope so that the action and its check, a lambda without
// captures, refer to the same object. The checks compare pointers.
const auto kTheme = std::make_shared<const ThemeBean>(ThemeBean{.themeName = "blue"});
const auto kTopic = std::make_shared<const TopicDef>();
const auto kUser = namedUser("second");

// The NoUser case wraps its null in a typed shared_ptr because the payload is read back by its
// exact type. The branch must accept it and leave the state without a user.
INSTANTIATE_TEST_SUITE_P(
    Branches, AlwaysClones,
    ::testing::Values(
        SetCase{"ErrorStatus", fw::Action(GlobalReducerEnum::setErrorStatusReducer, false),
                [](const GlobalState& s) { return s.errorStatus == false; }},
        SetCase{"WebLoadingStatus", fw::Action(GlobalReducerEnum::setWebLoadingStatusReducer, false),
                [](const GlobalState& s) { return s.webLoadingStatus == false; }},
        SetCase{"CurrentTheme", fw::Action(GlobalReducerEnum::changeCurrentThemeReducer, kTheme),
                [](const GlobalState& s) { return s.currentTheme == kTheme; }},
        SetCase{"Topic", fw::Action(GlobalReducerEnum::changeTopicDefReducer, kTopic),
                [](const GlobalState& s) { return s.topic == kTopic; }},
        SetCase{"UserInfo", GlobalReducerCreator::setUserInfoReducer(kUser),
                [](const GlobalState& s) { return s.userInfo == kUser; }},
        SetCase{"MainMenuSelected", fw::Action(GlobalReducerEnum::mainMenuSelected, 5),
                [](const GlobalState& s) { return s.mainMenuSelected == 5; }},
        SetCase{"NoUser",
                fw::Action(GlobalReducerEnum::setUserInfoReducer, std::shared_ptr<const UserInfo>()),
                [](const GlobalState& s) { return s.userInfo == nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Signing in also clears the keywords, the topic and the theme colour, since the new user is
// written on a clone. Whatever has to survive a sign-in must be among the fields that clone()
// carries.
TEST(GlobalReducer, PublishingAUserKeepsThemeFlagsAndMenu) {
    const auto reducer = global_store::buildReducer();
    const State start = fullState();
    const State next = reducer(start, GlobalReducerCreator::setUserInfoReducer(kUser));
    EXPECT_EQ(next->userInfo, kUser);
    EXPECT_EQ(next->currentTheme, start->currentTheme);
    EXPECT_EQ(next->errorStatus, true);
    EXPECT_EQ(next->webLoadingStatus, true);
    EXPECT_EQ(next->mainMenuSelected, 3);
    EXPECT_EQ(next->filterKeywords, std::nullopt);
    EXPECT_EQ(next->topic, nullptr);
    EXPECT_EQ(next->themeColor, std::nullopt);
}

TEST(GlobalReducer, OnceRaisedTheErrorFlagStays) {
    const auto reducer = global_store::buildReducer();
    State s = std::make_shared<GlobalState>();
    // Called without an argument, the creator gives the payload true.
    const fw::Action raise = GlobalReducerCreator::setErrorStatusReducer();
    EXPECT_EQ(raise.payload<bool>(), true);
    s = reducer(s, raise);
    EXPECT_EQ(s->errorStatus, true);
    // Each of these actions makes a clone, and the flag survives because clone() carries it.
    // Lowering it takes an explicit setErrorStatusReducer with false, as in the ErrorStatus case
    // above.
    for (const fw::Action& later : {GlobalReducerCreator::setUserInfoReducer(kUser),
                                    fw::Action(GlobalReducerEnum::setSearchModeReducer, true),
                                    fw::Action(GlobalReducerEnum::changeCurrentThemeReducer, kTheme)}) {
        // The result becomes the next start, so the flag has to pass through three clones in a
        // row.
        s = reducer(s, later);
        EXPECT_EQ(s->errorStatus, true);
    }
}

// The payload is an int and the branch reads a bool. std::any makes no conversions, so even 1 for
// true throws, and a caller has to send the exact type.
TEST(GlobalReducer, WrongPayloadTypeIsAnError) {
    const auto reducer = global_store::buildReducer();
    EXPECT_THROW(
        reducer(std::make_shared<GlobalState>(), fw::Action(GlobalReducerEnum::setSearchModeReducer, 1)),
        std::bad_any_cast);
}

// ---- the store ----

class GlobalStoreTest : public ::testing::Test {
  protected:
    // What start-up does: the default theme and the placeholder user written into the first state.
    void SetUp() override {
        // The store is one object shared by the tests in this process, so a theme or user
        // published by one test would still be there in the next. Writing into the current state
        // puts both back without a dispatch; the other fields keep what earlier tests left.
        const auto& state = GlobalStore::store().getState();
        state->currentTheme = std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
        state->userInfo = UserInfo::getInstance();
    }
};

TEST_F(GlobalStoreTest, IsCreatedOnceAndStartsWithThePlaceholderUser) {
    // Compares addresses: both calls must return the same store.
    EXPECT_EQ(&GlobalStore::store(), &GlobalStore::store());
    EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance());
    EXPECT_EQ(GlobalStore::userInfo()->name, "aaa");
}

TEST_F(GlobalStoreTest, ThemeGettersFollowTheCurrentTheme) {
    EXPECT_EQ(GlobalStore::currentTheme()->themeName, "green");
    EXPECT_EQ(GlobalStore::themePrimaryIcon(), 0xFF97D7B2u);
    // Icon and background are one and the same colour of the theme.
    EXPECT_EQ(GlobalStore::themePrimaryBackground(), GlobalStore::themePrimaryIcon());
    EXPECT_EQ(GlobalStore::themeData().primary, 0xFF97D7B2u);

    auto red = ThemeBean::defaultTheme();
    // Changes the colour alone, so a new icon colour can only come from the new theme.
    red.colorBean = ColorBean::fromColor(0xFFFF0000);
    // make_shared with the const type gives exactly the pointer type the reducer reads.
    GlobalStore::store().dispatch(
        fw::Action(GlobalReducerEnum::changeCurrentThemeReducer, std::make_shared<const ThemeBean>(red)));
    EXPECT_EQ(GlobalStore::themePrimaryIcon(), 0xFFFF0000u) << "computed anew at each read";
}

TEST_F(GlobalStoreTest, PublishedUserIsReadBack) {
    const auto signedIn = namedUser("student");
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(signedIn));
    // The getter returns the object that was published, not a copy of it.
    EXPECT_EQ(GlobalStore::userInfo(), signedIn);
}

TEST_F(GlobalStoreTest, EverySubscriberIsToldOfEveryDispatch) {
    int told = 0;
    // The callback holds `told` by reference. The counter is declared first and so outlives this
    // handle.
    const auto subscription = GlobalStore::store().subscribe([&told] { ++told; });
    // Copies the shared pointer, so the old state stays alive and can be compared after the
    // dispatch.
    const auto before = GlobalStore::store().getState();
    // Sends the mode the state already has, whatever earlier tests left there, so the reducer
    // returns the same object. Subscribers are told even so, and one that cares about changes has
    // to compare the states itself.
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::setSearchModeReducer, before->searchMode));
    EXPECT_EQ(GlobalStore::store().getState(), before) << "same mode: same state";
    EXPECT_EQ(told, 1) << "told all the same";
}

}  // namespace
