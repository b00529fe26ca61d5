#pragma once

// The headless tester's reach into HTML elements: find them by their HTML, read it, and tap a
// link or a picture in it as a user would.
//
//   ui::test::tapLink(t, ui::test::byKind(ui::kinds::html), "https://example.org/a");
//   ui::test::tapImage(t, ui::test::byKind(ui::kinds::html), "data:image/png;base64,iVBOR...");

#include "ui/core/html.h"
#include "ui/core/tester.h"

#include <string>
#include <vector>

namespace ui::test {

// HTML elements whose HTML contains `part`.
Finder byHtmlContaining(std::string part);

// The HTML of the one matching element.
const std::string& htmlOf(Tester& tester, const Finder& finder);

// The values of every `attribute` (as "href" or "src") in an HTML text, in order, with the
// character references &amp; &quot; &#39; &lt; &gt; read.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute);

// Taps the link to `url` in the matching element: its link handler runs with that address, as
// the renderer hands it over. Throws when the HTML has no link to that address.
void tapLink(Tester& tester, const Finder& finder, const std::string& url);

// Taps a picture with these sources (each must appear as a picture's source in the HTML): the
// picture handler runs with them. Throws when one does not appear.
void tapImage(Tester& tester, const Finder& finder, const HtmlImageMetadata& image);
void tapImage(Tester& tester, const Finder& finder, const std::string& source);

}  // namespace ui::test
