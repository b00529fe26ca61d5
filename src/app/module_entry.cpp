// The module's entry point, the one symbol the engine looks up in "app.so". It puts the console's
// masking rule in front of every line, connects the module's platform services that live behind the
// engine's channels (the URL launcher, the close request), then runs the module's main.

#include "main.h"

#include "engine/channels/module.h"
#include "engine/channels/url_launcher_channel.h"
#include "platform/console/console.h"
#include "platform/launcher/launcher.h"
#include "utils/app_close.h"

#include <memory>

namespace {

// The module's URL launcher: the URL launcher plugin, over the engine's channel.
class ChannelLauncher final : public platform::Launcher {
  public:
    explicit ChannelLauncher(engine::channels::Messenger* messenger) : messenger_(messenger) {}
    QCoro::Task<bool> canLaunch(std::string url) override {
        return engine::channels::url_launcher::canLaunch(messenger_, std::move(url));
    }
    QCoro::Task<bool> launch(std::string url) override {
        return engine::channels::url_launcher::launch(messenger_, std::move(url));
    }

  private:
    engine::channels::Messenger* messenger_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int college_module_main(engine::ModuleHost* host) {
    if (!host) return 1;
    platform::console::install();
    platform::setLauncher(std::make_unique<ChannelLauncher>(&host->messenger()));
    app::setPluginMessenger(&host->messenger());
    return app::main(*host);
}
