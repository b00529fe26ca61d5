#include "ui/core/html_tester.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ui::test {

namespace {

const HtmlProps& htmlProps(Tester& tester, const Finder& finder) {
    const Node& node = tester.find(finder);
    const auto* props = node.propsIf<HtmlProps>();
    if (!props) throw std::runtime_error(finder.description + " is not an HTML element");
    return *props;
}

std::string readReferences(std::string text) {
    static const std::pair<const char*, const char*> references[] = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [from, to] : references) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::char_traits<char>::length(from), to);
    }
    return text;
}

bool nameAt(const std::string& html, std::size_t at, const std::string& name) {
    if (at + name.size() > html.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(html[at + i])) != name[i]) return false;
    }
    // A whole attribute name: not the end of a longer one.
    return at == 0 || std::isspace(static_cast<unsigned char>(html[at - 1])) || html[at - 1] == '"' ||
           html[at - 1] == '\'';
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
    std::vector<std::string> values;
    for (std::size_t at = 0; at < html.size(); ++at) {
        if (!nameAt(html, at, attribute)) continue;
        std::size_t i = at + attribute.size();
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i]))) ++i;
        if (i >= html.size() || html[i] != '=') continue;
        ++i;
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i]))) ++i;
        if (i >= html.size()) break;
        std::size_t end;
        std::string value;
        if (html[i] == '"' || html[i] == '\'') {
            end = html.find(html[i], i + 1);
            if (end == std::string::npos) break;
            value = html.substr(i + 1, end - i - 1);
        } else {
            end = i;
            while (end < html.size() && !std::isspace(static_cast<unsigned char>(html[end])) && html[end] != '>')
                ++end;
            value = html.substr(i, end - i);
        }
        values.push_back(readReferences(std::move(value)));
        at = end;
    }
    return values;
}

void tapLink(Tester& tester, const Finder& finder, const std::string& url) {
    const HtmlProps& props = htmlProps(tester, finder);
    const auto links = attributeValues(props.html, "href");
    if (std::find(links.begin(), links.end(), url) == links.end())
        throw std::runtime_error(finder.description + " has no link to \"" + url + "\"");
    if (LinkTapHandler handler = props.onLinkTap) handler(url);
    tester.settle();
}

void tapImage(Tester& tester, const Finder& finder, const HtmlImageMetadata& image) {
    const HtmlProps& props = htmlProps(tester, finder);
    const auto sources = attributeValues(props.html, "src");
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
