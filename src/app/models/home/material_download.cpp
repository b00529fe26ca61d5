/*
 * Emits the code for four nested records; reading MaterialDownload descends through Data and
 * Resource to each Group.
 */
#include "models/home/material_download.h"

template struct models::Record<material_download::Group>;
template struct models::Record<material_download::Resource>;
template struct models::Record<material_download::Data>;
template struct models::Record<material_download::MaterialDownload>;
