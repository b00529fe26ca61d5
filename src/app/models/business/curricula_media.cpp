/*
 * Holds the one explicit instantiation of each media record base.
 */
#include "models/business/curricula_media.h"

template struct models::Record<curricula_media::MediumWithLecture>;
template struct models::Record<curricula_media::CurriculaMedia>;
