#include "ui/qt/icons.h"

#include <QPainterPath>

#include <cctype>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace ui::qt {

namespace {

// Each icon is a list of parts separated by ';'. A part is stroked (2 units wide, round ends) unless
// it starts with 'f', which fills it. Commands: M x y, L x y, C x1 y1 x2 y2 x y, Z, O cx cy r (circle),
// R x y w h r (rounded rectangle).
const std::unordered_map<std::string, const char*>& sources() {
    static const std::unordered_map<std::string, const char*> s = {
        {"home", "M3 11 L12 3 L21 11; M5 9.5 L5 21 L10 21 L10 15 L14 15 L14 21 L19 21 L19 9.5"},
        {"message", "M4 4 L20 4 L20 16 L8 16 L4 20 Z; M8 8.5 L16 8.5; M8 12 L13 12"},
        {"person", "O 12 8 4; M4 21 C4 16 8 14 12 14 C16 14 20 16 20 21"},
        {"image_search", "R 2 4 14 13 1.5; M2 14 L6 10 L10 14; O 17 15 3.5; M19.5 17.5 L22 20"},
        {"explore", "O 12 12 9; f M15.5 8.5 L13.5 13.5 L8.5 15.5 L10.5 10.5 Z"},
        {"lock", "R 5 11 14 10 2; M8 11 L8 7.5 C8 2.5 16 2.5 16 7.5 L16 11; f O 12 16 1.5"},
        {"email", "R 3 5 18 14 2; M3 7 L12 13 L21 7"},
        {"search", "O 10 10 6; M14.5 14.5 L20 20"},
        {"save", "M3 3 L17 3 L21 7 L21 21 L3 21 Z; M7 3 L7 8 L15 8 L15 3; O 12 15 2.5"},
        {"delete",
         "M4 6 L20 6; M9 6 L9 3 L15 3 L15 6; M6 6 L7 21 L17 21 L18 6; M10 10 L10 17; M14 10 L14 17"},
        {"edit", "M4 20 L4 16 L16 4 L20 8 L8 20 Z; M13 7 L17 11"},
        {"video", "R 2 6 13 12 2; M15 10 L22 6 L22 18 L15 14 Z"},
        {"play", "f M8 5 L19 12 L8 19 Z"},
        {"arrow_back", "M20 12 L4 12; M10 6 L4 12 L10 18"},
        {"arrow_forward", "M4 12 L20 12; M14 6 L20 12 L14 18"},
        {"chevron_right", "M9 5 L16 12 L9 19"},
        {"navigate_next", "M9 6 L15 12 L9 18"},
        {"check", "M4 12 L9 17 L20 6"},
        {"close", "M5 5 L19 19; M19 5 L5 19"},
        {"add", "M12 4 L12 20; M4 12 L20 12"},
        {"bookmark", "M6 3 L18 3 L18 21 L12 16 L6 21 Z"},
        {"open_in_new", "M14 3 L21 3 L21 10; M21 3 L11 13; M18 14 L18 21 L3 21 L3 6 L10 6"},
        {"refresh",
         "M19 12 C19 16 16 19 12 19 C8 19 5 16 5 12 C5 8 8 5 12 5 C14.5 5 16.5 6 18 8; M18 3 L18 8 L13 8"},
        {"send", "M3 20 L21 12 L3 4 L5 12 Z; M5 12 L13 12"},
        {"language", "O 12 12 9; M3 12 L21 12; M12 3 C8 7 8 17 12 21; M12 3 C16 7 16 17 12 21"},
        {"today", "R 3 5 18 16 2; M3 10 L21 10; M8 3 L8 7; M16 3 L16 7; f R 7 13 4 4 0.5"},
        {"date_range",
         "R 3 5 18 16 2; M3 10 L21 10; M8 3 L8 7; M16 3 L16 7; f O 8 15 1.2; f O 12 15 1.2; f O 16 15 1.2"},
        {"announcement", "M3 9 L3 15 L7 15 L16 20 L16 4 L7 9 Z; M7 15 L9 21; M19 9 C21 10 21 14 19 15"},
        {"download", "M12 3 L12 15; M7 10 L12 15 L17 10; M4 20 L20 20"},
        {"verified_user",
         "M12 2 L20 5 L20 11 C20 16 16.5 20 12 22 C7.5 20 4 16 4 11 L4 5 Z; M8 12 L11 15 L16 9"},
        {"notifications",
         "M6 17 L6 11 C6 7 8.5 5 12 5 C15.5 5 18 7 18 11 L18 17 L20 19 L4 19 Z; M10 21.5 L14 21.5; M12 3 L12 "
         "5"},
        {"business",
         "R 3 6 10 15 0; R 13 11 8 10 0; M6 9.5 L10 9.5; M6 13 L10 13; M6 16.5 L10 16.5; M16 14 L18 14; "
         "M16 17.5 L18 17.5"},
        {"phone",
         "M5 3 L9 3 L10.5 8 L8 9.5 C9 12 12 15 14.5 16 L16 13.5 L21 15 L21 19 C21 20 20 21 19 21 C10 21 3 14 "
         "3 5 C3 4 4 3 5 3 Z"},
        {"location", "M12 22 C12 22 5 14 5 9 C5 5 8 2 12 2 C16 2 19 5 19 9 C19 14 12 22 12 22 Z; O 12 9 2.5"},
        {"bubble_chart", "O 8 15 4; O 16 8 5; O 17.5 18 2.5"},
        {"flag", "M5 21 L5 4; M5 4 L19 4 L16 8.5 L19 13 L5 13"},
        {"golf_course",
         "M8 18 L8 3 L16 6 L8 9; M3 20 C3 18.5 6 17.5 11 17.5 C16 17.5 19 18.5 19 20; f O 19 15 1.5"},
        {"gender", "O 9 14 5; M12.5 10.5 L19 4; M14 4 L19 4 L19 9"},
        {"more_vert", "f O 12 5 1.8; f O 12 12 1.8; f O 12 19 1.8"},
        {"menu", "M3 6 L21 6; M3 12 L21 12; M3 18 L21 18"},
        {"school", "M12 4 L1 9 L12 14 L23 9 Z; M5 11 L5 16 C5 18.5 19 18.5 19 16 L19 11; M23 9 L23 15"},
        {"description", "M5 2 L14 2 L19 7 L19 22 L5 22 Z; M14 2 L14 7 L19 7; M8 12 L16 12; M8 16 L16 16"},
        {"live", "R 2 6 20 14 2; M8 2 L12 6 L16 2; f M10 10 L15 13 L10 16 Z"},
        {"book", "M4 4 C4 3 5 3 6 3 L20 3 L20 21 L6 21 C5 21 4 20 4 19 Z; M4 19 C4 18 5 17 6 17 L20 17"},
        {"info", "O 12 12 9; M12 11 L12 17; f O 12 7.5 1.2"},
        {"error", "O 12 12 9; M12 7 L12 13; f O 12 16.5 1.2"},
        {"success", "O 12 12 9; M7.5 12 L10.5 15 L16.5 9"},
        {"star",
         "M12 3 L14.6 8.9 L21 9.3 L16.1 13.5 L17.6 19.8 L12 16.4 L6.4 19.8 L7.9 13.5 L3 9.3 L9.4 8.9 Z"},
        {"list", "M8 6 L21 6; M8 12 L21 12; M8 18 L21 18; f O 4 6 1.3; f O 4 12 1.3; f O 4 18 1.3"},
    };
    return s;
}

struct Part {
    QPainterPath path;
    bool fill = false;
};

std::vector<Part> parse(const char* source) {
    std::vector<Part> parts;
    // Commands may touch their first number ("M3 11"): give every letter room.
    std::string src;
    for (const char* c = source; *c; ++c) {
        if (std::isalpha(static_cast<unsigned char>(*c))) {
            src += ' ';
            src += *c;
            src += ' ';
        } else {
            src += *c;
        }
    }
    std::stringstream all(src);
    std::string piece;
    while (std::getline(all, piece, ';')) {
        std::stringstream in(piece);
        Part part;
        std::string cmd;
        while (in >> cmd) {
            double a, b, c, d, e, f;
            if (cmd == "f") {
                part.fill = true;
            } else if (cmd == "M") {
                in >> a >> b;
                part.path.moveTo(a, b);
            } else if (cmd == "L") {
                in >> a >> b;
                part.path.lineTo(a, b);
            } else if (cmd == "C") {
                in >> a >> b >> c >> d >> e >> f;
                part.path.cubicTo(a, b, c, d, e, f);
            } else if (cmd == "Z") {
                part.path.closeSubpath();
            } else if (cmd == "O") {
                in >> a >> b >> c;
                part.path.addEllipse(QPointF(a, b), c, c);
            } else if (cmd == "R") {
                in >> a >> b >> c >> d >> e;
                part.path.addRoundedRect(QRectF(a, b, c, d), e, e);
            }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

const std::vector<Part>* partsOf(const std::string& name) {
    static std::unordered_map<std::string, std::vector<Part>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return &it->second;
    auto src = sources().find(name);
    if (src == sources().end()) return nullptr;
    return &cache.emplace(name, parse(src->second)).first->second;
}

}  // namespace

bool hasIcon(const std::string& name) {
    return sources().count(name) > 0;
}

void paintIcon(QPainter& p, const std::string& name, const QRectF& rect, const QColor& color) {
    const auto* parts = partsOf(name);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    p.scale(rect.width() / 24.0, rect.height() / 24.0);
    if (!parts) {
        // An unknown name shows a box, so the gap is noticed.
        p.setPen(QPen(color, 1.5));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.restore();
        return;
    }
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Part& part : *parts) {
        if (part.fill) {
            p.fillPath(part.path, color);
        } else {
            p.strokePath(part.path, pen);
        }
    }
    p.restore();
}

QPixmap iconPixmap(const std::string& name, int size, const QColor& color, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintIcon(p, name, QRectF(0, 0, size, size), color);
    return pm;
}

}  // namespace ui::qt
