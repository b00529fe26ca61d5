#pragma once

// The taps on HTML content that every page showing service HTML hands to the renderer: a link
// opens in the system browser, a picture embedded in the content opens in the picture view.
//
//   ui::Html(state.content, htmlContentTaps(service))

#include "framework/component.h"
#include "ui/core/html.h"
#include "ui/core/screen.h"

#include <string>

// Asks the URL launcher to open `address` with the system's handler; returns at once, and what
// the launcher makes of it is not looked at (an address it refuses opens nothing).
void linkTapHandler(const std::string& address);

// For each source of the tapped picture in order: the text between its first comma and the next
// (the base64 data of a "data:" address), decoded, opens "image_view_page" with {"image": bytes}
// above the page at `context`, its result not awaited. A source without a comma, or whose piece
// is not base64, ends the tap there: it and the sources after it open nothing.
void imageTapHandler(const ui::HtmlImageMetadata& image, ui::Context& context);

// The HTML options with both handlers, the picture's bound to the page of `service` (nothing opens
// once that page is closed).
ui::HtmlOptions htmlContentTaps(const fw::ViewService& service);
