#pragma once

#include <string>
#include <string_view>

// The content text of a post, a reply, a report or a teacher's response as HTML for the renderer.
// The service keeps what this client's editors wrote (content_text.h) and what other writers sent
// (the college's web editor, the teachers), which is HTML; both are shown by one renderer.
//
// Content in the editors' own markup is read as that markup: text whose only tags are the ones
// the editors write ("<b>", "<em>", "<u>", "<del>", "<span style="color:…">" and their ends),
// exactly as they write them. There
//  - "[text](address)" becomes a link to the address and "![](source)" a picture, for the
//    addresses the content text may hold (shared/richtext/addresses.h); any other stays as written;
//  - a line end becomes a line break, except those before the first and after the last character
//    that is not a blank;
//  - inside tags nothing is read.
// An address goes into its attribute escaped ('&', '"', '<', '>'), so no address ends the
// attribute or the tag early. The text between the brackets is HTML like the rest.
//
// Any other content (a tag of another kind, a comment, a declaration) is HTML from another writer
// and is returned as it is: its line ends lay out the HTML and its brackets are its own text.
namespace platform::richtext {

std::string contentHtml(std::string_view content);

}  // namespace platform::richtext
