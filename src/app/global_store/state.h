#pragma once

// The one app-wide state of the running module: above all the signed-in user and the theme.

#include "global_store/global_base_state.h"
#include "models/themes/theme_bean.h"

#include <memory>
#include <optional>
#include <string>

enum class SourceType { normal, favorite };
enum class ContentType { infoEntity, topicEntity };

// The payload of `changeTopicDefReducer`; nothing reads a field of it.
struct TopicDef {};

// A home-page tile record that nothing fills or reads.
struct PlateEntity {};

struct GlobalState : GlobalBaseState {
    std::optional<bool> errorStatus;
    std::optional<bool> webLoadingStatus;
    std::shared_ptr<const ThemeBean> currentTheme;
    // userInfo: from GlobalBaseState
    std::shared_ptr<const TopicDef> topic;
    std::optional<std::string> filterKeywords;
    bool searchMode = false;
    SourceType sourceType = SourceType::normal;
    ContentType contentType = ContentType::infoEntity;
    // themeColor: from GlobalBaseState
    std::optional<int> mainMenuSelected;

    // Keeps the error and loading flags, theme, user and main-menu selection; puts the three modes
    // back to their first values and leaves topic, filter keywords and theme colour empty.
    // Shallow: theme and user are shared.
    std::shared_ptr<GlobalState> clone() const;
};
