#include "ui/qt/picture_fetch.h"

namespace ui::qt {

namespace {

PictureFetch& installed() {
    static PictureFetch fetch;
    return fetch;
}

}  // namespace

void setPictureFetch(PictureFetch fetch) {
    installed() = std::move(fetch);
}

QCoro::Task<QByteArray> fetchPicture(QUrl address) {
    // A copy: the installed fetch may be replaced while this one runs.
    const PictureFetch fetch = installed();
    if (!fetch) co_return QByteArray();
    co_return co_await fetch(std::move(address));
}

}  // namespace ui::qt
