#include "ui/core/screen.h"

#include <algorithm>

namespace ui {

Overlay::Loading LoadingShowings::add(std::string text) {
    const Overlay::Loading loading = next_++;
    live_.emplace_back(loading, std::move(text));
    return loading;
}

bool LoadingShowings::remove(Overlay::Loading loading) {
    return std::erase_if(live_, [loading](const auto& shown) { return shown.first == loading; }) > 0;
}

const std::string* LoadingShowings::newest() const {
    return live_.empty() ? nullptr : &live_.back().second;
}

Overlay::Loading PageOverlay::showLoading(std::string text) {
    if (ended_) return 0;
    const Loading loading = app_.showLoading(std::move(text));
    loadings_.push_back(loading);
    return loading;
}

void PageOverlay::dismiss(Loading loading) {
    // One the page's end dismissed already is not dismissed again.
    if (std::erase(loadings_, loading) > 0) app_.dismiss(loading);
}

Overlay::Showing PageOverlay::showMessage(Message kind, std::string text, MessageLook look,
                                          std::function<void()> shown) {
    if (ended_) return 0;
    message_ = app_.showMessage(kind, std::move(text), look, std::move(shown));
    return message_;
}

void PageOverlay::endMessage(Showing message) {
    if (message != 0 && message == message_) app_.endMessage(std::exchange(message_, 0));
}

void PageOverlay::end() {
    if (ended_) return;
    ended_ = true;
    // The busy texts first, so that the end of the message does not show one of them again.
    for (const Loading loading : std::exchange(loadings_, {})) app_.dismiss(loading);
    if (const Showing message = std::exchange(message_, 0)) app_.endMessage(message);
}

}  // namespace ui
