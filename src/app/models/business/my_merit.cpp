/*
 * Emits fromJson, readAt and toJson for MyMerit, which including units only link against.
 */
#include "models/business/my_merit.h"

template struct models::Record<my_merit::MyMerit>;
