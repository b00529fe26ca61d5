#include "engine/engine.h"

namespace engine {

RootView createDefaultRootView(const std::string&) { return {}; }

}  // namespace engine
