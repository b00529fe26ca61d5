/*
 * Both ListView overloads end in one node with a row builder and no children, whereas GridView
 * hands over its cells as children.
 */
#include "ui/core/lists.h"

namespace ui {

Element ListView(int count, RowBuilder builder, ListOptions options) {
    // A negative count becomes 0, an empty list.
    ListViewProps props{std::max(count, 0), std::move(builder), std::move(options.controller),
                        options.itemExtent, options.padding,    options.scrollable,
                        options.axis};
    return makeElement(kinds::listView, std::move(props), {}, std::move(options.key));
}

Element ListView(std::vector<Element> rows, ListOptions options) {
    // Shared, so copying the builder does not copy the rows; a row can be asked for repeatedly.
    auto shared = std::make_shared<const std::vector<Element>>(std::move(rows));
    int count = static_cast<int>(shared->size());
    return ListView(
        count, [shared](int i) { return (*shared)[i]; }, std::move(options));
}

Element GridView(GridProps props) {
    std::vector<Element> children = std::move(props.children);
    std::string key = std::move(props.key);
    // Zero or fewer columns become one.
    props.columns = std::max(props.columns, 1);
    return makeElement(kinds::grid, std::move(props), std::move(children), std::move(key));
}

}  // namespace ui
