/*
 * Judges a save by the request's success first, then by the body's "code".
 */
#include "pages/discuss/forum.h"

namespace forum {

bool saveRefused(const Result& result) {
    if (!result.success) return true;
    const auto code = result.data.find("code");
    if (code == result.data.end()) return false;
    // A code sent as text, even "200", counts as refused.
    return !code->is_number() || code->get<double>() != 200;
}

}  // namespace forum
