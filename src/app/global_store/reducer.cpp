/*
 * Computes the next app-wide state from the current one and an action. buildReducer maps each
 * action type to one handler, which unpacks the payload, clones the state and sets a single field
 * on the clone. The state passed in is never modified, so code still holding it sees no change.
 * Since clone does not carry every field over, a handler also resets the fields that clone leaves
 * out.
 */
#include "global_store/reducer.h"

#include "global_store/action.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace global_store {

namespace {

using State = std::shared_ptr<GlobalState>;

// A payload of T, std::optional<T> or nothing; anything else is a wrong payload.
template <typename T>
std::optional<T> optionalPayload(const fw::Action& action) {
    // A missing payload and an explicit empty optional give the same result: the field is cleared.
    if (!action.hasPayload()) return std::nullopt;
    if (const T* value = action.payloadIf<T>()) return *value;
    return action.payload<std::optional<T>>();
}

// A record payload, shared as given or wrapped once.
template <typename T>
std::shared_ptr<const T> recordPayload(const fw::Action& action) {
    if (!action.hasPayload()) return nullptr;
    // The pointer to const is tried first, then the pointer to non-const. Both share the caller's
    // object, so the caller must not change it after dispatching.
    if (const auto* shared = action.payloadIf<std::shared_ptr<const T>>()) return *shared;
    if (const auto* shared = action.payloadIf<std::shared_ptr<T>>()) return *shared;
    // A record passed by value gets its own shared object, which later clones then share.
    return std::make_shared<const T>(action.payload<T>());
}

State _setFilterKeywords(const State& state, const fw::Action& action) {
    const auto keywords = optionalPayload<std::string>(action);
    // Two empty values also count as equal, so clearing keywords that are already empty returns
    // the same state pointer.
    if (keywords == state->filterKeywords) return state;
    auto next = state->clone();
    next->filterKeywords = keywords;
    return next;
}

State _setSearchMode(const State& state, const fw::Action& action) {
    const bool mode = action.payload<bool>();
    if (mode == state->searchMode) return state;
    // The new mode must be set after cloning, because clone puts the modes back to their defaults.
    // With sourceType at favorite, turning search mode on therefore yields searchMode true and
    // sourceType normal.
    auto next = state->clone();
    next->searchMode = mode;
    return next;
}

State _setSourceType(const State& state, const fw::Action& action) {
    const auto type = action.payload<SourceType>();
    if (type == state->sourceType) return state;
    auto next = state->clone();
    next->sourceType = type;
    return next;
}

State _setContentType(const State& state, const fw::Action& action) {
    const auto type = action.payload<ContentType>();
    if (type == state->contentType) return state;
    auto next = state->clone();
    next->contentType = type;
    return next;
}

// There is no equality check here: even an unchanged flag produces a new state object, with the
// modes, topic and filter keywords reset.
State _setErrorStatus(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->errorStatus = optionalPayload<bool>(action);
    return next;
}

State _setWebLoadingStatus(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->webLoadingStatus = optionalPayload<bool>(action);
    return next;
}

State _changeCurrentTheme(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->currentTheme = recordPayload<ThemeBean>(action);
    return next;
}

State _changeTopicDef(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->topic = recordPayload<TopicDef>(action);
    return next;
}

// Without a payload the user becomes null, so readers of userInfo must allow for that.
State _setUserInfo(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->userInfo = recordPayload<UserInfo>(action);
    return next;
}

State _mainMenuSelected(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->mainMenuSelected = optionalPayload<int>(action);
    return next;
}

}  // namespace

fw::Reducer<GlobalState> buildReducer() {
    return fw::asReducer(fw::ReducerTable<GlobalState>{
        {GlobalReducerEnum::setFilterKeywordsReducer, &_setFilterKeywords},
        {GlobalReducerEnum::setSearchModeReducer, &_setSearchMode},
        {GlobalReducerEnum::setSourceTypeReducer, &_setSourceType},
        {GlobalReducerEnum::setContentTypeReducer, &_setContentType},
        {GlobalReducerEnum::setErrorStatusReducer, &_setErrorStatus},
        {GlobalReducerEnum::setWebLoadingStatusReducer, &_setWebLoadingStatus},
        {GlobalReducerEnum::changeCurrentThemeReducer, &_changeCurrentTheme},
        {GlobalReducerEnum::changeTopicDefReducer, &_changeTopicDef},
        {GlobalReducerEnum::setUserInfoReducer, &_setUserInfo},
        {GlobalReducerEnum::mainMenuSelected, &_mainMenuSelected},
    });
}

}  // namespace global_store
