#pragma once

#include <optional>
#include <string>
#include <string_view>

// The addresses the content text may hold: the content conversion refuses every other, the link
// dialog takes no other, and the views make links and pictures of no other. A link opens in the
// system browser or mail program; a picture is fetched or decoded by the HTML renderer.
namespace platform::richtext {

// "http://", "https://" or "mailto:" at its start, in any case.
bool isLinkAddress(std::string_view address);

// "http://", "https://" or "data:image/" at its start, in any case.
bool isPictureSource(std::string_view source);

// The link address for what a student typed into the link dialog, blanks around it dropped: a link
// address as it is, a bare host ("www.example.org", "example.org:8080/a?b") with "https://" put in
// front, "" for nothing typed (no link). nullopt for anything the content text cannot hold
// ("javascript:…", "ftp://…", "a@b.org", "notes").
std::optional<std::string> linkAddressFromTyped(std::string_view typed);

}  // namespace platform::richtext
