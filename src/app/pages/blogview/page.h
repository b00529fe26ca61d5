#pragma once

#include "framework/page.h"
#include "pages/blogview/state.h"

// The route "blog_view_page": the page at the argument "link" inside the client, and a button that
// opens it in the browser.
class BlogViewPage : public fw::Page<BlogViewState> {
  public:
    BlogViewPage();
};

namespace blogview {
ui::Element buildView(const BlogViewState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace blogview
