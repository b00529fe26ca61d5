/*
 * Reports rows that could not be read, first on the console, then on the page.
 */
#include "common/kit/load.h"

#include "common/kit/console.h"
#include "common/kit/load_failures.h"

#include <exception>

namespace kit::detail {

// Call it inside a catch handler, since it reads std::current_exception().
void reportUnreadRows(const fw::EffectContextBase& ctx, const QLoggingCategory& category, std::string_view what) {
    qCWarning(category).noquote() << QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))
                                  << errorText(std::current_exception());
    ctx.showError(kUnreadable);
}

}  // namespace kit::detail
