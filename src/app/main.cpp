#include "main.h"

#include "app.h"
#include "common/kit/console.h"
#include "common/style/app_style.h"
#include "common/utilites/dialogs.h"
#include "common/utilites/theme_util.h"
#include "engine/channels/module.h"
#include "engine/channels/window_control_channel.h"
#include "global_store/store.h"
#include "models/themes/theme_bean.h"
#include "models/users/user_info.h"
#include "platform/clock/clock.h"
#include "ui/core/pending.h"
#include "ui/core/runtime.h"
#include "utils/media_players.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

Q_LOGGING_CATEGORY(lcStartup, "college.app.startup")

namespace app {

namespace {

constexpr std::chrono::milliseconds kStartupWait{3000};

// One console line of at most 300 characters (the console masks secrets in every line).
QString printable(QString line) {
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    line.replace(lineBreaks, QStringLiteral(" "));
    constexpr qsizetype kMax = 300;
    if (line.size() > kMax) line = line.left(kMax) + QStringLiteral("...");
    return line;
}

// Step 6: after the unconditional wait, show the application or report the failure and close.
QCoro::Task<> _afterStartupWait(bool initialized, ui::Runtime* runtime,
                                engine::channels::Messenger* messenger) {
    try {
        QCoro::Task<> wait = platform::clock().delay(kStartupWait);
        // The wait is unconditional: what the first screen needs is loaded during it.
        runtime->prepareFirstScreen();
        co_await std::move(wait);
        // The media player's check ran during the wait; its answer has come long before.
        if (initialized) {
            QCoro::Task<bool> check = mediaPlayersAvailable();
            if (!co_await std::move(check)) {
                qCWarning(lcStartup) << "start-up failed: the media player cannot start";
                initialized = false;
            }
        }
        if (initialized) {
            ui::Application application = createApp();
            ThemeUtils::setApplicationTheme(application.theme);
            runtime->runApp(std::move(application));
        } else {
            // The window closes once the toast has been seen for its whole time. A window closed
            // meanwhile ends the wait: there is nothing left to close.
            const std::shared_ptr<ui::PendingValue> toastGone = ui::PendingValue::create();
            bool quitting = false;
            QObject quitWatch;
            if (QCoreApplication* application = QCoreApplication::instance()) {
                QObject::connect(application, &QCoreApplication::aboutToQuit, &quitWatch, [toastGone, &quitting] {
                    quitting = true;
                    toastGone->abandon();
                });
            }
            Dialogs::showErrorToast(ui::resolveWhenDone(toastGone));
            co_await ui::awaitValue(toastGone);
            if (quitting) co_return;
            const bool delivered = co_await engine::channels::window_control::close(messenger);
            if (!delivered) qCWarning(lcStartup) << "the close request was not delivered";
        }
    } catch (const platform::DelayAbandoned&) {
        // The window closed during the wait: there is nothing left to show or to close.
    } catch (...) {
        _dropError(std::current_exception());
    }
}

// Steps 4 and 5, inside the guarded error scope.
QCoro::Task<> _guardedBody(ui::Runtime* runtime, engine::channels::Messenger* messenger) {
    try {
        const bool initialized = co_await _initializeApp();
        // The body completes here; the wait goes on without it.
        [[maybe_unused]] QCoro::Task<> waiting = _afterStartupWait(initialized, runtime, messenger);
    } catch (...) {
        _dropError(std::current_exception());
    }
}

}  // namespace

void _dropError(std::exception_ptr error) noexcept {
    try {
        qCWarning(lcStartup).noquote() << "dropped error:" << printable(kit::errorText(error));
    } catch (...) {
    }
}

int main(engine::ModuleHost& host) {
    ui::Runtime& runtime = host.runtime();
    // Toasts work before any page exists: the start-up error toast needs them.
    Toast::setToasts(&runtime.toasts());
    // Every error the toolkit reports ends in the guarded scope's handler.
    host.setFrameworkErrorHandler(&_dropError);
    runtime.setSystemBarColors(app_style::kSystemBarColor, app_style::kSystemBarColor);
    [[maybe_unused]] QCoro::Task<> body = _guardedBody(&runtime, &host.messenger());
    return 0;
}

QCoro::Task<bool> _initializeApp() {
    try {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("the toolkit binding has no application object");
        platform::media::PlayerService* players = mediaPlayers();
        if (!players) throw std::runtime_error("the media player library is missing");
        // Whether mpv starts is checked beside the module, so that neither the wait nor the first
        // frame waits for it and the player library stays unloaded until a page plays.
        checkMediaPlayers(*players);
        const std::shared_ptr<GlobalState> state = GlobalStore::store().getState();
        QCoro::Task<> theme = _loadLocalTheme(state);
        co_await std::move(theme);
        QCoro::Task<> user = _userLogin(state);
        co_await std::move(user);
        co_return true;
    } catch (const std::exception&) {
        qCWarning(lcStartup).noquote()
            << "start-up failed:" << printable(kit::errorText(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<> _loadLocalTheme(std::shared_ptr<GlobalState> state) {
    try {
        if (!state) throw std::invalid_argument("no state to put the theme in");
        state->currentTheme = std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
    } catch (const std::exception&) {
        qCWarning(lcStartup).noquote()
            << "loading the theme failed:" << kit::errorText(std::current_exception());
    }
    co_return;
}

QCoro::Task<> _userLogin(std::shared_ptr<GlobalState> state) {
    try {
        if (!state) throw std::invalid_argument("no state to put the user in");
        state->userInfo = UserInfo::getInstance();
    } catch (const std::exception&) {
        qCWarning(lcStartup).noquote()
            << "setting the user failed:" << kit::errorText(std::current_exception());
    }
    co_return;
}

}  // namespace app
