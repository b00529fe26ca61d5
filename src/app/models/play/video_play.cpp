/*
 * Emits the single compiled copy of the models::Record members for the thirteen records of the
 * header, whose extern template lines keep other sources from making their own; a record dropped
 * here leaves its users with unresolved symbols.
 */
#include "models/play/video_play.h"

template struct models::Record<video_play::Browser>;
template struct models::Record<video_play::Client>;
template struct models::Record<video_play::Bestserverinfo>;
template struct models::Record<video_play::VodServers>;
template struct models::Record<video_play::Mp3list>;
template struct models::Record<video_play::Mp4list>;
template struct models::Record<video_play::Doc>;
template struct models::Record<video_play::Pivot>;
template struct models::Record<video_play::Newcategoryparents>;
template struct models::Record<video_play::New_categories>;
template struct models::Record<video_play::Subtable>;
template struct models::Record<video_play::Jiangtanginfo>;
template struct models::Record<video_play::VideoPlay>;
