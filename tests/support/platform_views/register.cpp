// Part of every test program that draws with the Qt renderer: the kinds over platform services
// join the renderer before any test runs, as the engine's root view has them.
#include "ui/platform_views/platform_views.h"

namespace {
const bool registered = (ui::platform_views::registerKinds(), true);
}  // namespace
