#include "engine/engine.h"

namespace engine {

RootView createDefaultRootView() {
    return {};
}

}  // namespace engine
