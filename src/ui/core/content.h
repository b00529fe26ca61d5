#pragma once

// Content kinds: text, icon, image.

#include "ui/core/icons.h"
#include "ui/core/node.h"
#include "ui/core/style.h"
#include "ui/core/value.h"

namespace ui {

namespace kinds {
inline constexpr const char* text = "text";
inline constexpr const char* icon = "icon";
inline constexpr const char* image = "image";
}  // namespace kinds

// node.text holds the text.
Element Text(std::string text, TextStyle style = {});

struct IconProps {
    std::string name;  // one of ui::icons
    double size = 0;   // 0: the theme's icon size
    std::optional<Color> color;
    friend bool operator==(const IconProps&, const IconProps&) = default;
};
Element Icon(std::string name, double size = 0, std::optional<Color> color = {});

enum class BoxFit { contain, cover, fill, fitWidth, fitHeight, none, scaleDown };

struct ImageSource {
    enum class Kind { asset, network, bytes };
    Kind kind = Kind::asset;
    std::string path;  // asset path relative to the asset directory, or http(s) address
    std::shared_ptr<const Bytes> bytes;
    friend bool operator==(const ImageSource& a, const ImageSource& b) {
        return a.kind == b.kind && a.path == b.path && a.bytes == b.bytes;
    }
};

struct ImageOptions {
    std::string key;
    std::optional<double> width, height;
    BoxFit fit = BoxFit::contain;
    double scale = 1;  // the picture's natural size is divided by it
    double radius = 0;
    // Shown while a network picture loads and when it fails.
    Element placeholder;
};

struct ImageProps {
    ImageSource source;
    std::optional<double> width, height;
    BoxFit fit = BoxFit::contain;
    double scale = 1;
    double radius = 0;
};

Element AssetImage(std::string path, ImageOptions options = {});
// Loaded over http(s) and kept in a cache; other addresses show the placeholder.
Element NetworkImage(std::string url, ImageOptions options = {});
Element MemoryImage(Bytes bytes, ImageOptions options = {});

}  // namespace ui
