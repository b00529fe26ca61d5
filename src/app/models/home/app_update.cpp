/*
 * Emits the code for both readings of the update reply, one of which keeps windName as raw JSON.
 */
#include "models/home/app_update.h"

template struct models::Record<app_update::Release>;
template struct models::Record<app_update::AppUpdate>;
template struct models::Record<app_update::WindowsRelease>;
template struct models::Record<app_update::WindowsUpdate>;
