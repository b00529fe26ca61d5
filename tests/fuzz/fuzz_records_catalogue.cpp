// The media catalogue and blog replies, read back.

#include "fuzz_records.h"

#include "models/blog/blog_posts.h"
#include "models/play/video_play.h"

namespace fuzz_records {

void readCatalogueAndBlogs(const models::Json& reply) {
    readBack<video_play::VideoPlay>(reply, "VideoPlay");
    readBack<blog::PostList>(reply, "PostList");
    readBack<blog::MediaReply>(reply, "MediaReply");
}

}  // namespace fuzz_records
