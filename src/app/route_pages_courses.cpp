// The route table's pages of the courses, the lecture halls, the electives, the live channels and
// the articles, made in this unit (see route_pages.h).

#include "route_pages.h"

#include "pages/culture/page.h"
#include "pages/elective/diselective/page.h"
#include "pages/elective/index/page.h"
#include "pages/fine_index/page.h"
#include "pages/lecture/index/page.h"
#include "pages/lecture/play/page.h"
#include "pages/lecture/results/page.h"
#include "pages/lesson/done/page.h"
#include "pages/lesson/downresource/page.h"
#include "pages/lesson/index/page.h"
#include "pages/lesson/play/page.h"
#include "pages/live/page.h"
#include "pages/plan/page.h"

namespace app {

template fw::AnyPage makePage<LessonIndexPage>();
template fw::AnyPage makePage<PlayPagePage>();
template fw::AnyPage makePage<DownResourcePage>();
template fw::AnyPage makePage<LessonDonePage>();
template fw::AnyPage makePage<ElectivePage>();
template fw::AnyPage makePage<DiselectivePage>();
template fw::AnyPage makePage<PlanPage>();
template fw::AnyPage makePage<FineIndexPage>();
template fw::AnyPage makePage<CulturePage>();
template fw::AnyPage makePage<LecturePage>();
template fw::AnyPage makePage<ResultListPage>();
template fw::AnyPage makePage<VideoPlayPage>();
template fw::AnyPage makePage<LiveLeaderPage>();

}  // namespace app
