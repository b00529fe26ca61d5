/*
 * Lets a test read an element's HTML and tap what is in it. A tap finds the element, collects the
 * href or src values from its markup, throws if the wanted address is not among them, and
 * otherwise runs the element's handler and settles the tester. The markup is scanned tag by tag
 * without building a tree, so an attribute counts on whatever tag it stands.
 */
#include "ui/core/html_tester.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ui::test {

namespace {

// The result refers into the found node, so it is valid only while that node lives; htmlOf passes
// on the same kind of reference.
const HtmlProps& htmlProps(Tester& tester, const Finder& finder) {
    const Node& node = tester.find(finder);
    const auto* props = node.propsIf<HtmlProps>();
    if (!props) throw std::runtime_error(finder.description + " is not an HTML element");
    return *props;
}

std::string readReferences(std::string text) {
    // The ampersand comes last so that nothing is read twice: "&amp;lt;" becomes "&lt;" and not
    // "<".
    static const std::pair<const char*, const char*> references[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [from, to] : references) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::char_traits<char>::length(from), to);
    }
    return text;
}

}  // namespace

Finder byHtmlContaining(std::string part) {
    return {"HTML containing \"" + part + "\"", [part](const Node& n) {
                const auto* p = n.propsIf<HtmlProps>();
                return p && p->html.find(part) != std::string::npos;
            }};
}

const std::string& htmlOf(Tester& tester, const Finder& finder) {
    return htmlProps(tester, finder).html;
}

std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::vector<std::string> values;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        ++i;
        // A letter must follow the bracket, which passes over closing tags, comments, the doctype
        // and a bare "<" in text.
        if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i]))) continue;
        while (i < html.size() && !space(html[i]) && html[i] != '>') ++i;  // the tag's name
        // Its attributes, up to the end of the tag.
        while (i < html.size() && html[i] != '>') {
            while (i < html.size() && (space(html[i]) || html[i] == '/')) ++i;
            const std::size_t nameStart = i;
            while (i < html.size() && !space(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') ++i;
            // Only the name from the markup is lowered, so callers give the attribute in lower
            // case: HREF is found by "href".
            const std::string name = lower(html.substr(nameStart, i - nameStart));
            while (i < html.size() && space(html[i])) ++i;
            // An attribute without a value, such as "disabled", is dropped, and the scan goes on
            // with the next name.
            if (i >= html.size() || html[i] != '=') continue;
            ++i;
            while (i < html.size() && space(html[i])) ++i;
            std::string value;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                // The value ends at the same quote character that opened it, so a ">" or the other
                // quote inside it is kept.
                const std::size_t end = html.find(html[i], i + 1);
                // A quote that never closes ends the scan, with the values found so far.
                if (end == std::string::npos) return values;
                value = html.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                // An unquoted value runs to a space or ">", so the slashes of href=/a/b stay in
                // it.
                const std::size_t valueStart = i;
                while (i < html.size() && !space(html[i]) && html[i] != '>') ++i;
                value = html.substr(valueStart, i - valueStart);
            }
            if (name == attribute) values.push_back(readReferences(std::move(value)));
        }
    }
    return values;
}

void tapLink(Tester& tester, const Finder& finder, const std::string& url) {
    const HtmlProps& props = htmlProps(tester, finder);
    const auto links = attributeValues(props.html, "href");
    // Compared after references are read: href="?a=1&amp;b=2" is tapped as "?a=1&b=2".
    if (std::find(links.begin(), links.end(), url) == links.end())
        throw std::runtime_error(finder.description + " has no link to \"" + url + "\"");
    // The handler is copied out because running it may replace the tree that props refers into.
    // Without a handler the tap just settles.
    if (LinkTapHandler handler = props.onLinkTap) handler(url);
    tester.settle();
}

void tapImage(Tester& tester, const Finder& finder, const HtmlImageMetadata& image) {
    const HtmlProps& props = htmlProps(tester, finder);
    const auto sources = attributeValues(props.html, "src");
    // Every source is checked before the handler runs; an empty list passes and reaches the
    // handler as it is.
    for (const HtmlImageSource& s : image.sources) {
        if (std::find(sources.begin(), sources.end(), s.url) == sources.end())
            throw std::runtime_error(finder.description + " has no picture from \"" + s.url.substr(0, 80) + "\"");
    }
    if (ImageTapHandler handler = props.onImageTap) handler(image);
    tester.settle();
}

void tapImage(Tester& tester, const Finder& finder, const std::string& source) {
    tapImage(tester, finder, HtmlImageMetadata{{HtmlImageSource{source}}});
}

}  // namespace ui::test
