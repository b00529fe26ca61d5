#pragma once

// The notice rows of the messages pane.

#include "framework/component.h"
#include "pages/message/state.h"

#include <string>

enum class NewsAction { action };

// The adapter's view of the pane state: the very list the shell handed over.
struct NewsState {
    std::shared_ptr<NewsList> newsList;

    int itemCount() const { return newsList ? static_cast<int>(newsList->size()) : 0; }
    std::string getItemType(int) const { return "newsItem"; }
    std::shared_ptr<NewsItemState> getItemData(int index) const {
        return newsList->at(static_cast<std::size_t>(index));
    }
    void setItemData(int index, std::shared_ptr<NewsItemState> item) {
        if (newsList && index >= 0 && index < itemCount())
            (*newsList)[static_cast<std::size_t>(index)] = std::move(item);
    }
    std::shared_ptr<NewsState> clone() const { return std::make_shared<NewsState>(*this); }
};

class NewsConnector : public fw::Connector<MessageState, NewsState> {
  public:
    NewsConnector();
};

class NewsAdapter : public fw::Adapter<NewsState> {
  public:
    NewsAdapter();
};
