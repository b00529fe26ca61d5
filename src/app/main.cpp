// A placeholder start-up until the module's real one lands: it shows one page with the college's
// name. Replace this file whole; main.h is the interface the entry point calls.

#include "main.h"

#include "engine/channels/module.h"
#include "ui/core/runtime.h"
#include "ui/core/ui.h"

namespace app {

namespace {

class NamePage final : public ui::Page {
  public:
    ui::Element build() override {
        return ui::Scaffold({.body = ui::Center(ui::Text("青岚网络学院", {.size = 32}))});
    }
    void attach(ui::Context&, std::function<void()>) override {}
};

}  // namespace

int main(engine::ModuleHost& host) {
    ui::Application application;
    application.title = "青岚网络学院";
    application.home = [] { return std::make_unique<NamePage>(); };
    application.routes = [](const std::string&, const ui::Args&) { return std::unique_ptr<ui::Page>(); };
    host.runtime().runApp(std::move(application));
    return 0;
}

}  // namespace app
