#pragma once

#include <string>
#include <string_view>

// The content text of a post, a reply or a report as HTML for the renderer. The service keeps
// what the editors wrote (content_text.h) and what other writers sent, which is HTML; both are
// shown by one renderer, so the editors' own markup is read here and everything else is left as
// HTML:
//  - "[text](address)" becomes a link to the address and "![](source)" a picture, for the
//    addresses the content text may hold (shared/richtext/addresses.h); any other stays as written;
//  - a line end becomes a line break, except where it only lays out HTML: the line ends among the
//    blanks that stand between a block element's tag ("<p>", "</li>", "<br>", ...) and the text,
//    and those at the start and the end;
//  - inside tags, comments, "<a>", "<pre>", "<script>", "<style>", "<textarea>" and "<title>"
//    nothing is read.
// An address goes into its attribute escaped ('&', '"', '<', '>'), so no address ends the
// attribute or the tag early. The text between the brackets is HTML like the rest.
namespace platform::richtext {

std::string contentHtml(std::string_view content);

}  // namespace platform::richtext
