#include "utils/day_text.h"

#include "platform/clock/clock.h"

#include <QDateTime>
#include <QString>

namespace {

// Reads `count` digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, int count) {
    if (at + static_cast<std::size_t>(count) > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += static_cast<std::size_t>(count);
    return value;
}

bool skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

bool isDigit(std::string_view text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fraction" at `at`, as minutes of the day.
std::optional<int> timeAt(std::string_view text, std::size_t& at) {
    const auto hh = digits(text, at, 2);
    if (!hh || !skip(text, at, ':')) return std::nullopt;
    const auto mm = digits(text, at, 2);
    if (!mm || *hh > 23 || *mm > 59) return std::nullopt;
    if (skip(text, at, ':')) {
        const auto ss = digits(text, at, 2);
        if (!ss || *ss > 59) return std::nullopt;
        if (skip(text, at, '.') || skip(text, at, ',')) {
            if (!isDigit(text, at)) return std::nullopt;
            while (isDigit(text, at)) ++at;
        }
    }
    return *hh * 60 + *mm;
}

// "Z", "z", "±hh", "±hhmm" or "±hh:mm" at `at`, as minutes east of UTC.
std::optional<int> zoneAt(std::string_view text, std::size_t& at) {
    if (skip(text, at, 'Z') || skip(text, at, 'z')) return 0;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at++] == '+' ? 1 : -1;
    const auto hours = digits(text, at, 2);
    if (!hours) return std::nullopt;
    int minutes = 0;
    if (at < text.size()) {
        skip(text, at, ':');
        const auto mm = digits(text, at, 2);
        if (!mm) return std::nullopt;
        minutes = *mm;
    }
    if (*hours > 23 || minutes > 59) return std::nullopt;
    return sign * (*hours * 60 + minutes);
}

QDate dateOf(const DateTimeText& at) {
    return QDate(at.year, at.month, at.day);
}

}  // namespace

std::optional<DateTimeText> readDateTime(std::string_view text) {
    DateTimeText out;
    std::size_t at = 0;
    const auto y = digits(text, at, 4);
    if (!y || !skip(text, at, '-')) return std::nullopt;
    const auto m = digits(text, at, 2);
    if (!m || !skip(text, at, '-')) return std::nullopt;
    const auto d = digits(text, at, 2);
    if (!d) return std::nullopt;
    out.year = *y;
    out.month = *m;
    out.day = *d;
    if (!dateOf(out).isValid()) return std::nullopt;

    if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ') && isDigit(text, at + 1)) {
        ++at;
        const auto minutes = timeAt(text, at);
        if (!minutes) return std::nullopt;
        out.hasTime = true;
        out.minuteOfDay = *minutes;
    }
    std::size_t zone = at;
    while (zone < text.size() && isBlank(text[zone])) ++zone;
    if (zone < text.size()) {
        at = zone;
        out.offsetMinutes = zoneAt(text, at);
        if (!out.offsetMinutes) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return out;
}

std::string dayOf(const DateTimeText& at, DayOf which, char separator) {
    QDate day = dateOf(at);
    if (at.offsetMinutes && which == DayOf::utc) {
        // The zone may move the time into the day before or after.
        const int minutes = at.minuteOfDay - *at.offsetMinutes;
        day = day.addDays(minutes < 0 ? -1 : minutes >= 24 * 60 ? 1 : 0);
    } else if (at.offsetMinutes && which == DayOf::local) {
        const QDateTime zoned(day, QTime(at.minuteOfDay / 60, at.minuteOfDay % 60), Qt::OffsetFromUTC,
                              *at.offsetMinutes * 60);
        day = zoned.toLocalTime().date();
    }
    const QString s(QLatin1Char{separator});
    return day.toString(QStringLiteral("yyyy") + s + QStringLiteral("MM") + s + QStringLiteral("dd")).toStdString();
}

std::string dayText(const std::string& dateTime) {
    const std::optional<DateTimeText> at = readDateTime(QString::fromStdString(dateTime).trimmed().toStdString());
    return at ? dayOf(*at, DayOf::local, '-') : std::string();
}

std::string dayTextAt(std::int64_t epochMs) {
    return QDateTime::fromMSecsSinceEpoch(epochMs).date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::string todayText() {
    return dayTextAt(platform::clock().epochMs());
}
