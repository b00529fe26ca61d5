/*
 * Supplies the default state: empty texts and no new release.
 */
#include "pages/mine/state.h"

namespace mine {

std::shared_ptr<MineState> initState(const ui::Args&) {
    return std::make_shared<MineState>();
}

}  // namespace mine
