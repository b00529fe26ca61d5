#pragma once

namespace engine {
class ModuleHost;
}

namespace app {

// The module's start-up, called once by the engine through the module's entry point. Returns 0 once
// the start-up is under way.
int main(engine::ModuleHost& host);

}  // namespace app
