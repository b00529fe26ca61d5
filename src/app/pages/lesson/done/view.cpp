/*
 * Draws the page's frame: a title bar with the save button and the list of episode rows. The
 * button only dispatches; whether there is something to save is decided in the effect.
 */
#include "pages/lesson/done/action.h"
#include "pages/lesson/done/page.h"

#include "global_store/store.h"
#include "ui/core/ui.h"

namespace lesson_done {

ui::Element buildView(const LessonDoneState&, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Read at build time, so a changed theme shows in the icon's colour once the view is built
    // again.
    const bool dark = GlobalStore::themeData().dark;
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("已完成课程"),
            .actions = {ui::IconButton({
                .key = "save",
                .icon = ui::icons::save,
                .onPressed = [dispatch] { dispatch(LessonDoneActionCreator::onDone()); },
                .color = dark ? ui::colors::white : ui::colors::black,
            })},
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "episodes"}),
    });
}

}  // namespace lesson_done
