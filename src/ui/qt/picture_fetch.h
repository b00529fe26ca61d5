#pragma once

// How the renderer fetches pictures from web addresses (network images, the pictures of the
// rich-text editor). The renderer holds no network client: whatever shows element trees installs
// one (ui_platform_views installs the HTTP gateway's, so its size limit, redirect policy, trust and
// address rules hold for pictures too). Until one is installed no picture is fetched.

#include <QByteArray>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

namespace ui::qt {

// The picture's bytes; empty when it could not be had.
using PictureFetch = std::function<QCoro::Task<QByteArray>(QUrl address)>;

void setPictureFetch(PictureFetch fetch);

QCoro::Task<QByteArray> fetchPicture(QUrl address);

// Fetches begun and not yet ended (a test waits for none before it ends).
int picturesInFlight();

}  // namespace ui::qt
