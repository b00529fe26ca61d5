#include "ui/qt/picture_fetch.h"

namespace ui::qt {

namespace {

PictureFetch& installed() {
    static PictureFetch fetch;
    return fetch;
}

int inFlight = 0;

// Counts a fetch from its start to its end, on every path out of it.
struct InFlight {
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

}  // namespace

void setPictureFetch(PictureFetch fetch) {
    installed() = std::move(fetch);
}

QCoro::Task<QByteArray> fetchPicture(QUrl address) {
    // A copy: the installed fetch may be replaced while this one runs.
    const PictureFetch fetch = installed();
    if (!fetch) co_return QByteArray();
    const InFlight counted;
    co_return co_await fetch(std::move(address));
}

int picturesInFlight() {
    return inFlight;
}

}  // namespace ui::qt
