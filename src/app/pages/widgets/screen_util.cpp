/*
 * Keeps the last recorded window metrics in one process-wide object, which screenOf() refreshes
 * from the view's context, if it has one, before reading them.
 */
#include "pages/widgets/screen_util.h"

ScreenUtil& ScreenUtil::getInstance() {
    static ScreenUtil instance;
    return instance;
}

void ScreenUtil::init(ui::Context& context) {
    _mediaQueryData = context.windowMetrics();
}

void initScreenUtil(ui::Context& context) {
    ScreenUtil::getInstance().init(context);
}

MediaQueryData screenOf(fw::ViewService& service) {
    ScreenUtil& screen = ScreenUtil::getInstance();
    if (service.hasContext()) screen.init(service.context());
    return screen.mediaQueryData().value_or(MediaQueryData{});
}
