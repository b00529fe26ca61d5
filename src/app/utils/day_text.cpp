/*
 * Matches a date-time against one pattern and reduces it to a calendar day. Without a zone the
 * written date is kept; with one the moment moves to local time first, which can change the day.
 */
#include "utils/day_text.h"

#include "platform/clock/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Date, optional time (with "T" or a blank between), optional fraction of any length, optional
// zone. Qt's own ISO reader takes neither a fraction beyond milliseconds nor a blank before "Z".
const QRegularExpression kDateTime(QStringLiteral(
    R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));

}  // namespace

std::string dayText(const std::string& dateTime) {
    const QRegularExpressionMatch m = kDateTime.match(QString::fromStdString(dateTime).trimmed());
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return {};
    const bool hasTime = m.capturedLength(4) > 0;
    const QTime time(hasTime ? m.captured(4).toInt() : 0, hasTime ? m.captured(5).toInt() : 0,
                     m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
    // Checked even when no zone follows: "2026-12-16T25:00" gives an empty text, not the 16th.
    if (!time.isValid()) return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty()) return date.toString(kDayFormat).toStdString();

    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        // Without the colon the digits have fixed places: "-05:30" becomes "-0530", hours 5 and
        // minutes 30, so -19800 seconds; "+08" has no minutes and counts as 0.
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return {};
        offsetSeconds = (hours * 60 + minutes) * 60 * (digits.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // At UTC+8, "2026-12-16T21:00:00Z" is 05:00 on the 17th, so the 17th is returned.
    const QDateTime zoned(date, time, Qt::OffsetFromUTC, offsetSeconds);
    return zoned.toLocalTime().date().toString(kDayFormat).toStdString();
}

std::string dayTextAt(std::int64_t epochMs) {
    return QDateTime::fromMSecsSinceEpoch(epochMs).date().toString(kDayFormat).toStdString();
}

std::string todayText() {
    return dayTextAt(platform::clock().epochMs());
}
