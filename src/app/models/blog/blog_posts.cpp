/*
 * Each extern template declaration in the header needs its matching instantiation here.
 */
#include "models/blog/blog_posts.h"

template struct models::Record<blog::Rendered>;
template struct models::Record<blog::Post>;
template struct models::Record<blog::PostList>;
template struct models::Record<blog::MediaItem>;
template struct models::Record<blog::MediaReply>;
