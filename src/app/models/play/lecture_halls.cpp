/*
 * Emits fromJson, readAt and toJson for the category, hall and series records. Each must be a
 * complete type here, because instantiating these members walks its field table.
 */
#include "models/play/lecture_halls.h"

template struct models::Record<lecture_halls::Category>;
template struct models::Record<lecture_halls::HallGroup>;
template struct models::Record<lecture_halls::HallTop>;
template struct models::Record<lecture_halls::CategoryTree>;
template struct models::Record<lecture_halls::CategoryTreeReply>;
template struct models::Record<lecture_halls::SeriesRow>;
template struct models::Record<lecture_halls::SeriesPage>;
template struct models::Record<lecture_halls::SeriesList>;
template struct models::Record<lecture_halls::SeriesListReply>;
