/*
 * Draws icons by name as single characters of an icon font. A name is looked up in a fixed table,
 * the font family is settled on first use, and the character is painted centred in a rectangle;
 * the pixmap variant runs the same painting on a transparent image. An unknown name yields an
 * empty string, which the painting turns into an outlined box. The table and the family name are
 * function-local statics, built once and shared by later calls.
 */
#include "ui/qt/icons.h"
#include "shared/library/entry_point.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <unordered_map>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace ui::qt {

namespace {

// The glyph of each icon name (ui/core/icons.h) in the Material Design icon font.
const std::unordered_map<std::string, char16_t>& glyphs() {
    static const std::unordered_map<std::string, char16_t> g = {
        {"home", 0xe88a},          {"message", 0xe0c9},       {"person", 0xe7fd},
        {"image_search", 0xe43f},  {"explore", 0xe87a},       {"lock", 0xe897},
        {"email", 0xe0be},         {"search", 0xe8b6},        {"save", 0xe161},
        {"delete", 0xe872},        {"edit", 0xe3c9},          {"video", 0xe63a},  // ondemand_video
        {"play", 0xe037},          {"arrow_back", 0xe5c4},    {"arrow_forward", 0xe5c8},
        {"chevron_right", 0xe5cc}, {"navigate_next", 0xe409}, {"check", 0xe5ca},
        {"close", 0xe5cd},         {"add", 0xe145},           {"bookmark", 0xe866},
        {"open_in_new", 0xe89e},   {"refresh", 0xe5d5},       {"send", 0xe163},
        {"language", 0xe894},      {"today", 0xe8df},         {"date_range", 0xe916},
        {"announcement", 0xe85a},  {"download", 0xe2c4},  // file_download
        {"verified_user", 0xe8e8}, {"notifications", 0xe7f4}, {"business", 0xe0af},
        {"phone", 0xe0cd},         {"location", 0xe0c8},  // location_on
        {"bubble_chart", 0xe6dd},  {"flag", 0xe153},          {"golf_course", 0xeb45},
        {"gender", 0xe63d},  // wc
        {"more_vert", 0xe5d4},     {"menu", 0xe5d2},          {"school", 0xe80c},
        {"description", 0xe873},   {"live", 0xe639},  // live_tv
        {"book", 0xe865},          {"info", 0xe88e},          {"error", 0xe000},
        {"success", 0xe86c},  // check_circle
        {"star", 0xe838},          {"list", 0xe896},
    };
    return g;
}

// The directory of the library holding this code (bin/ beside the program, or the build's bin/).
QString libraryDirectory() {
    return QString::fromLocal8Bit(shared::library::directoryOf(reinterpret_cast<const void*>(&glyphs)).c_str());
}

// The font shipped beside the program (data/fonts), or else the one the system has installed.
QString iconFamily() {
    // Runs once, on the first call, and the result holds for the rest of the process: a font file
    // added later is not picked up. The font database needs the GUI application object to exist by
    // then.
    static const QString family = [] {
        for (const QString& dir : {QCoreApplication::applicationDirPath(), libraryDirectory()}) {
            const QString file = QDir(dir).filePath(QStringLiteral("data/fonts/MaterialIcons-Regular.ttf"));
            // An empty directory would turn the path into one relative to the current directory,
            // so it is skipped.
            if (dir.isEmpty() || !QFileInfo::exists(file)) continue;
            const int id = QFontDatabase::addApplicationFont(file);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            // A file Qt cannot load gives no families, and the search goes on with the next
            // directory.
            if (!families.isEmpty()) return families.front();
        }
        if (!QFontDatabase::families().contains(QStringLiteral("Material Icons")))
            qCWarning(lcUi) << "the icon font is missing: icons show as boxes";
        return QStringLiteral("Material Icons");
    }();
    return family;
}

}  // namespace

bool hasIcon(const std::string& name) {
    return glyphs().contains(name);
}

QFont iconFont(qreal pixelSize) {
    QFont font(iconFamily());
    // Qt wants a pixel size above zero: 0.4 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Without merging, a character this font lacks is not borrowed from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString iconGlyph(const std::string& name) {
    const auto found = glyphs().find(name);
    return found == glyphs().end() ? QString() : QString(QChar(found->second));
}

void paintIcon(QPainter& p, const std::string& name, const QRectF& rect, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QString glyph = iconGlyph(name);
    if (glyph.isEmpty()) {
        // An unknown name shows a box, so the gap is noticed.
        p.setPen(QPen(color, 1.5));
        // Inset by a sixth on each side: in a 24 by 24 rectangle the box runs from 4 to 20.
        p.drawRect(rect.adjusted(rect.width() / 6, rect.height() / 6, -rect.width() / 6, -rect.height() / 6));
        p.restore();
        return;
    }
    p.setFont(iconFont(std::min(rect.width(), rect.height())));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, glyph);
    p.restore();
}

QPixmap iconPixmap(const std::string& name, int size, const QColor& color, qreal dpr) {
    // The pixmap holds device pixels while painting stays in logical ones: size 18 at ratio 1.5
    // gives 27 by 27 pixels, still addressed as 18 by 18.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintIcon(p, name, QRectF(0, 0, size, size), color);
    return pm;
}

}  // namespace ui::qt
