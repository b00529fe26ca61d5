#pragma once

#include <string>
#include <string_view>

// The content text of a post, a reply, a report or a teacher's response as HTML for the renderer.
// The service keeps what this client's editors wrote (content_text.h), what its post editor sent
// and what other writers sent (the college's web editor, the teachers), which is HTML; all are
// shown by one renderer.
//
// Content is another writer's HTML when it holds HTML as HTML is written: a tag of an HTML
// element whose attributes are all "name=value" ("<p>", "<br/>", "<img src=\"…\">",
// "<b class=\"x\">"), a comment or a document type, other than the editors' own tags exactly as
// they write them ("<b>", "<em>", "<u>", "<del>", "<span style="color:…">" and their ends). Such
// HTML is returned as it comes (its line ends lay out the HTML, its brackets are its own text),
// except that a '<' that starts no markup at all ("1<2") is written "&lt;", and "del" and "strike"
// become the "s" that the renderer draws with a line through.
//
// Any other content is read as the editors' markup: its only tags are the editors' own, copied
// ("<del>" as "<s>"), and everything else is text. There
//  - a '<' or '>' is text ("a<b 与 c>d", "1<2"), and so is a '&' but for the "&lt;", "&gt;" and
//    "&amp;" that the conversion writes for a typed '<', '>' and '&', which show as those;
//  - "[text](address)" becomes a link to the address and "![](source)" a picture, for the
//    addresses the content text may hold (shared/richtext/addresses.h); any other stays as written;
//  - a line end becomes a line break, except those before the first and after the last character
//    that is not a blank;
//  - inside tags nothing is read.
// An address has those references read and goes into its attribute escaped ('&', '"', '<', '>'),
// so no address ends the attribute or the tag early. The text between the brackets is read like
// the rest.
namespace platform::richtext {

std::string contentHtml(std::string_view content);

}  // namespace platform::richtext
