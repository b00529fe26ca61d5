#pragma once

// The common road of a load, for pieces that several pages share: the call under the loading
// overlay with its failure shown, then the page's rows read from the reply; for a load that a
// choice starts (a tab, a board, a level), only the reply for the choice made last. The reader
// throws models::JsonTypeError where the reply lacks what the rows need; the page then shows
// "数据解析异常" and keeps what it showed.

#include "common/kit/outcome.h"
#include "framework/component.h"
#include "models/json_record.h"

#include <QLoggingCategory>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kit {

namespace detail {
// The record of a reply, or none once the text of its failure in `failed` has been shown.
template <class R>
std::optional<R> recordOrTold(const fw::EffectContextBase& ctx, const Outcome<R>& reply,
                              const FailureTexts& failed) {
    if (!reply) {
        ctx.showError(failed[reply.failure()]);
        return std::nullopt;
    }
    return *reply;
}
}  // namespace detail

// The record of `call` read into R, under the loading overlay with `loading`; none after a
// failure, once its text in `failed` has been shown. Ends the effect (PageClosed) when the page
// closed meanwhile.
template <class R>
QCoro::Task<std::optional<R>> load(fw::EffectContextBase ctx, std::string loading, QCoro::Task<Result> call,
                                   FailureTexts failed, Code code = Code::unchecked) {
    ui::LoadingScope shown = ctx.showLoading(std::move(loading));
    const Outcome<R> reply = co_await ctx.whileOpen(fetch<R>(std::move(call), code));
    shown.hide();
    co_return detail::recordOrTold(ctx, reply, failed);
}

// The reply of `call` for a choice that reloads what a page shows (a notice type, a board, a
// level), under the loading overlay with `loading` until it returns. `kind` names the choice on
// its page: when the user chooses again before the reply came, this effect ends at the reply
// (fw::Superseded, or PageClosed once the page closed), so an older reply neither replaces what
// the newer choice shows, nor shows its failure's text, nor ends the newer request's busy text.
template <class R>
QCoro::Task<Outcome<R>> fetchNewest(fw::EffectContextBase ctx, std::string kind, std::string loading,
                                    QCoro::Task<Result> call, Code code = Code::unchecked) {
    ui::NewestLoadingScope shown = ctx.showLoadingForNewest(kind, std::move(loading));
    Outcome<R> reply = co_await ctx.whileNewest(shown.mark(), fetch<R>(std::move(call), code));
    shown.hide();
    co_return reply;
}

// load<R> for a choice of `kind`, as fetchNewest answers it: only the newest choice's record or
// failure reaches the page.
template <class R>
QCoro::Task<std::optional<R>> loadNewest(fw::EffectContextBase ctx, std::string kind, std::string loading,
                                         QCoro::Task<Result> call, FailureTexts failed,
                                         Code code = Code::unchecked) {
    const Outcome<R> reply =
        co_await fetchNewest<R>(ctx, std::move(kind), std::move(loading), std::move(call), code);
    co_return detail::recordOrTold(ctx, reply, failed);
}

namespace detail {
// The console line "<what> <the reason>" under `category`, then "数据解析异常".
void reportUnreadRows(const fw::EffectContextBase& ctx, const QLoggingCategory& category, std::string_view what);
}  // namespace detail

// What `read()` gives, or none when it threw models::JsonTypeError (after the console line and the
// message). `what` begins the console line: "the courses cannot be listed:".
template <class Read>
std::optional<std::invoke_result_t<Read&>> readRows(const fw::EffectContextBase& ctx, Read read,
                                                     const QLoggingCategory& category, std::string_view what) {
    try {
        return read();
    } catch (const models::JsonTypeError&) {
        detail::reportUnreadRows(ctx, category, what);
    }
    return std::nullopt;
}

// load<R>, then the page's rows read from the record by `rowsOf` as readRows reads them.
template <class R, class RowsOf, class Rows = std::invoke_result_t<RowsOf&, const R&>>
QCoro::Task<std::optional<Rows>> loadRows(fw::EffectContextBase ctx, std::string loading, QCoro::Task<Result> call,
                                          FailureTexts failed, RowsOf rowsOf, const QLoggingCategory& category,
                                          std::string what) {
    const std::optional<R> record = co_await load<R>(ctx, std::move(loading), std::move(call), failed);
    if (!record) co_return std::nullopt;
    std::optional<Rows> rows = readRows(ctx, [&] { return rowsOf(*record); }, category, what);
    co_return rows;
}

}  // namespace kit
