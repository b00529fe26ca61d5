// The route table's pages of the forum, made in this unit (see route_pages.h).

#include "route_pages.h"

#include "pages/discuss/create/page.h"
#include "pages/discuss/main/page.h"
#include "pages/discuss/mine/page.h"
#include "pages/discuss/reply/page.h"
#include "pages/discuss/view/page.h"

namespace app {

template fw::AnyPage makePage<DiscussIndexPage>();
template fw::AnyPage makePage<DiscussViewPage>();
template fw::AnyPage makePage<ReplyPage>();
template fw::AnyPage makePage<DiscussMinePage>();
template fw::AnyPage makePage<DiscussCreatePage>();

}  // namespace app
