/*
 * Emits the notice records' code; the list and the single-notice reply both read Notice through
 * the same readAt.
 */
#include "models/home/notices.h"

template struct models::Record<notices::Notice>;
template struct models::Record<notices::NewsPage>;
template struct models::Record<notices::NewsData>;
template struct models::Record<notices::NoticeList>;
template struct models::Record<notices::NoticeDetail>;
