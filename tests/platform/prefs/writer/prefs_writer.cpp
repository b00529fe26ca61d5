// Writes the preferences file at argv[1] over and over until it is killed: a stored user record of
// changing size, then a counter. Prints "writing" once the first write has landed.

#include "platform/prefs/preferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    platform::FilePreferences prefs(QString::fromLocal8Bit(argv[1]));
    for (std::int64_t n = 0;; ++n) {
        const std::string padding(static_cast<std::size_t>(1 + (n * 7919) % 150'000), 'x');
        const std::string record = "{\"access_token\":\"t" + std::to_string(n) + "\",\"name\":\"" + padding + "\"}";
        if (!QCoro::waitFor(prefs.setString("userInfo", record))) return 1;
        if (!QCoro::waitFor(prefs.setInt("count", n))) return 1;
        if (n == 0) {
            std::puts("writing");
            std::fflush(stdout);
        }
    }
}
