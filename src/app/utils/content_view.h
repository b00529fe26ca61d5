#pragma once

// Posts, replies, study reports and teachers' responses as the service keeps them, shown by the
// read-only HTML renderer: what this client's editors and its post editor wrote is read as text
// with the editors' markup (a typed '<', '>' or '&' shows as typed), HTML from other writers
// shows as it comes, strike-through drawn in both (platform/richtext/content_html.h). Every view
// of such content shows it through here, so a report reads the same in the report view and the
// grades dialog.
//
//   contentView(item.content, htmlContentTaps(service))

#include "ui/core/html.h"

#include <string_view>

ui::Element contentView(std::string_view content, ui::HtmlOptions options = {});
