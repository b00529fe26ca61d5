// The route table's pages of the shell, the account, the notices and the web pages, made in this
// unit (see route_pages.h).

#include "route_pages.h"

#include "pages/blogview/page.h"
#include "pages/login/forget/page.h"
#include "pages/login/page.h"
#include "pages/main/page.h"
#include "pages/message/imageview/page.h"
#include "pages/message/newsdetail/page.h"
#include "pages/mine/info/page.h"
#include "pages/mine/modifypw/page.h"
#include "pages/mine/page.h"
#include "pages/register/page.h"
#include "pages/registersucess/page.h"
#include "pages/somedownload/page.h"
#include "pages/tabs/page.h"
#include "pages/update/page.h"
#include "pages/webview/page.h"
#include "pages/wintabs/page.h"

namespace app {

// Explicit instantiation definitions: each line makes the compiler emit makePage for one page in
// this unit. That needs the page's complete class, so the header that defines it must be among the
// includes above; a forward declaration is not enough. A page may be instantiated this way only
// once in the whole program, so moving one to another unit means deleting its line here, and its
// include once nothing else needs it.
template fw::AnyPage makePage<MainPage>();
template fw::AnyPage makePage<LoginPage>();
template fw::AnyPage makePage<ForgetPassPage>();
template fw::AnyPage makePage<RegisterUserPage>();
template fw::AnyPage makePage<successPage>();
template fw::AnyPage makePage<MinePage>();
template fw::AnyPage makePage<TabsPage>();
template fw::AnyPage makePage<NewsDetailPage>();
template fw::AnyPage makePage<UserInfoPage>();
template fw::AnyPage makePage<ModifypwPage>();
template fw::AnyPage makePage<WebSearchPage>();
template fw::AnyPage makePage<ImageviewPage>();
template fw::AnyPage makePage<UpdateIndexPage>();
template fw::AnyPage makePage<SomedownloadPage>();
template fw::AnyPage makePage<BlogViewPage>();
template fw::AnyPage makePage<WinTabsPage>();

}  // namespace app
