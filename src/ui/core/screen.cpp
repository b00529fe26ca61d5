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

Overlay::Loading LoadingOwner::show(Overlay& overlay, std::string text) {
    if (ended_) return 0;
    const Overlay::Loading loading = overlay.showLoading(std::move(text));
    live_.emplace_back(&overlay, loading);
    return loading;
}

void LoadingOwner::dismiss(Overlay& overlay, Overlay::Loading loading) {
    const auto shown = std::find(live_.begin(), live_.end(), std::pair{&overlay, loading});
    // One the owner's end dismissed already is not dismissed again.
    if (shown == live_.end()) return;
    live_.erase(shown);
    overlay.dismiss(loading);
}

void LoadingOwner::end() {
    ended_ = true;
    for (const auto& [overlay, loading] : std::exchange(live_, {})) overlay->dismiss(loading);
}

}  // namespace ui
