#pragma once

// Posts, replies, study reports and teachers' responses as the service keeps them, shown by the
// read-only HTML renderer: what this client's editors wrote is read as their markup, HTML from
// other writers shows as it comes (platform/richtext/content_html.h). Every view of such content
// shows it through here, so a report reads the same in the report view and the grades dialog.
//
//   contentView(item.content, htmlContentTaps(service))

#include "ui/core/html.h"

#include <string_view>

ui::Element contentView(std::string_view content, ui::HtmlOptions options = {});
