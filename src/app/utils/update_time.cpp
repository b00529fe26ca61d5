/*
 * Converts epoch milliseconds to the machine's local time and drops the seconds; only the hour is
 * padded, so midnight reads "00:0".
 */
#include "utils/update_time.h"

#include "platform/clock/clock.h"

#include <QDateTime>
#include <QString>

std::string updateTimeText(std::int64_t epochMs) {
    const QTime time = QDateTime::fromMSecsSinceEpoch(epochMs).toLocalTime().time();
    return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute()).toStdString();
}

std::string updateTimeNow() {
    return updateTimeText(platform::clock().epochMs());
}
