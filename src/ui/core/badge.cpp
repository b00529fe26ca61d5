#include "ui/core/badge.h"

#include "ui/core/content.h"
#include "ui/core/layout.h"

namespace ui {

Element Badge(BadgeProps props) {
    // The label sticks out of the child by half its size; the padding keeps that inside the stack,
    // whose bounds clip what is drawn. None at the end side, so the child's end edge stays where
    // it would be without a badge; the same above and below, so its middle does too.
    const double inset = props.size / 2;
    std::vector<Element> layers{
        Padding({.left = inset, .top = inset, .right = 0, .bottom = inset}, std::move(props.child))};
    if (props.show) {
        // One character makes a circle; longer labels a pill.
        std::optional<double> width;
        if (props.label.size() <= 1) width = props.size;
        layers.push_back(Positioned({
            .left = 0,
            .top = 0,
            .child = Container({
                .child = Text(std::move(props.label), {.size = props.size * 10 / 14,
                                                       .weight = FontWeight::medium,
                                                       .color = props.textColor,
                                                       .align = TextAlign::center}),
                .width = width,
                .height = props.size,
                .padding = EdgeInsets::symmetric(props.size / 4, 0),
                .alignment = Alignment::center,
                .decoration = {.color = props.color, .radius = props.size / 2},
            }),
        }));
    }
    return Stack(std::move(layers), {.key = std::move(props.key)});
}

}  // namespace ui
