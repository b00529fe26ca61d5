#pragma once

// Bodies in the content codings a client may ask for, made with zlib: for replies that tests
// script by hand (and for the server's own compression).

#include <QByteArray>

namespace loopback_http {

enum class Coding {
    Gzip,        // "gzip"
    Zlib,        // "deflate" as HTTP means it: zlib data
    RawDeflate,  // "deflate" as some servers send it: deflate data without the zlib wrapper
};

QByteArray compressed(const QByteArray& body, Coding coding);
// `count` copies of one byte, compressed without holding them all: a bomb of a few kilobytes that
// inflates to gigabytes.
QByteArray compressedFill(char byte, qint64 count, Coding coding);

}  // namespace loopback_http
