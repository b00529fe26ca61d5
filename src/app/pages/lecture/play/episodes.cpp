// What the series player reads of an answer beyond its document: the episodes of the chosen list
// with their addresses, and the position the answer asks for.

#include "pages/lecture/play/page.h"

#include "utils/catalogue_paths.h"

namespace series_play {

namespace {

using models::need;

// The flag is not passed through need(): a value other than 1 is no error, it just selects the mp3
// list.
bool playsVideo(const video_play::Jiangtanginfo& info) {
    return info.mp4 == 1;
}

// One null element, or one without "id" or "fileHttpUrl", fails the whole list. Skipping it would
// shift the later episodes, and "playlistindex" would then name the wrong one. Only a missing
// title is tolerated, as "".
template <typename E>
std::vector<Episode> episodesFrom(const models::List<E>& list, std::string_view key, const std::string& domain) {
    std::vector<Episode> episodes;
    for (const std::optional<E>& element : need(list, key)) {
        const E& episode = need(element, key);
        episodes.push_back({
            .id = need(episode.id, "id"),
            .title = episode.titleshow.value_or(""),
            .address = app::catalogue::mediaAddress(domain, need(episode.fileHttpUrl, "fileHttpUrl")),
        });
    }
    return episodes;
}

std::size_t chosenListSize(const video_play::Jiangtanginfo& info) {
    return playsVideo(info) ? need(info.mp4list, "jiangtanginfo.mp4list").size()
                            : need(info.mp3list, "jiangtanginfo.mp3list").size();
}

}  // namespace

std::vector<Episode> episodesOf(const video_play::VideoPlay& answer) {
    const video_play::Jiangtanginfo& info = need(answer.jiangtanginfo, "jiangtanginfo");
    const std::string& domain = need(need(answer.bestserverinfo, "bestserverinfo").domain, "bestserverinfo.domain");
    return playsVideo(info) ? episodesFrom(info.mp4list, "jiangtanginfo.mp4list", domain)
                            : episodesFrom(info.mp3list, "jiangtanginfo.mp3list", domain);
}

// The effect passes the size of the opened playlist as count, which for a later answer may differ
// from the size of that answer's own list. A count of 0 refuses every index.
int playlistIndexOf(const video_play::VideoPlay& answer, std::size_t count) {
    const video_play::Jiangtanginfo& info = need(answer.jiangtanginfo, "jiangtanginfo");
    const std::int64_t index = need(info.playlistindex, "jiangtanginfo.playlistindex");
    // The index must lie in both lists, so the shorter one sets the limit: with count 10 and 8
    // listed episodes, 7 is accepted and 8 throws.
    const std::size_t listed = std::min(count, chosenListSize(info));
    // The sign is tested first, so the cast to unsigned only sees values from 0 up.
    if (index < 0 || static_cast<std::uint64_t>(index) >= listed)
        throw models::JsonTypeError("jiangtanginfo.playlistindex", "names no episode of the playlist");
    return static_cast<int>(index);
}

void needDocument(const video_play::VideoPlay& answer) {
    // Called for its throw alone; the value is dropped.
    need(need(answer.jiangtanginfo, "jiangtanginfo").doc, "jiangtanginfo.doc");
}

std::string documentOf(const video_play::VideoPlay& answer) {
    // Unlike needDocument this does not throw: a missing "jiangtanginfo", "doc" or text gives "",
    // which the view shows as no document.
    if (!answer.jiangtanginfo || !answer.jiangtanginfo->doc) return "";
    return answer.jiangtanginfo->doc->jingwencontent.value_or("");
}

}  // namespace series_play
