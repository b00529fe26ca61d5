/*
 * Builds the elements for text, icons and pictures. The three image functions differ only in the
 * source they describe and share one helper for the rest.
 */
#include "ui/core/content.h"

namespace ui {

Element Text(std::string text, TextStyle style) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::text;
    node->text = std::move(text);
    node->props = style;
    return makeElement(std::move(node));
}

Element Icon(std::string name, double size, std::optional<Color> color) {
    return makeElement(kinds::icon, IconProps{std::move(name), size, color});
}

namespace {
Element image(ImageSource source, ImageOptions options) {
    // The values are matched by position, so their order must follow the members of ImageProps.
    ImageProps props{std::move(source), options.width, options.height,
                     options.fit,       options.scale, options.radius};
    // The placeholder travels as the node's child, not among the image props.
    return makeElement(kinds::image, std::move(props), {std::move(options.placeholder)},
                       std::move(options.key));
}
}  // namespace

Element AssetImage(std::string path, ImageOptions options) {
    return image({ImageSource::Kind::asset, std::move(path), nullptr}, std::move(options));
}

Element NetworkImage(std::string url, ImageOptions options) {
    return image({ImageSource::Kind::network, std::move(url), nullptr}, std::move(options));
}

Element MemoryImage(Bytes bytes, ImageOptions options) {
    // The bytes are moved into one shared, constant buffer, so copying the pointer does not copy
    // the picture.
    return image({ImageSource::Kind::bytes, {}, std::make_shared<const Bytes>(std::move(bytes))},
                 std::move(options));
}

}  // namespace ui
