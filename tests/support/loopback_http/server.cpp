/*
 * Runs a scriptable HTTP/1.x server on loopback, driven by the Qt event loop of its thread. An
 * accepted descriptor passes through accept(), which settles plain or TLS, to start(), which wraps
 * it in a Connection. That object buffers input, parses one request at a time, asks
 * Server::record() for the reply and writes it in pieces, on timers where pauses are set. Replies
 * come from the queue first, then the routes, then the fallback, then a 404. busy_ keeps the
 * replies of a connection in request order, and closing_ stops further work on it.
 */
#include "loopback_http/server.h"

#include "loopback_http/compression.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace loopback_http {

namespace {

// Applies while the end of the head has not arrived: more than 64 KiB without a blank line is
// answered with 400 instead of being buffered further.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first match wins. An absent header and one with an empty value both give an empty result;
// hasHeader() tells them apart.
QByteArray findHeader(const QList<Header>& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

// List elements are compared whole, parameters included: "gzip, br" holds gzip, "gzip;q=0.5" does
// not.
bool containsToken(const QByteArray& value, const QByteArray& token) {
    for (const QByteArray& part : value.split(','))
        if (sameName(part.trimmed(), token)) return true;
    return false;
}

// Hands accepted sockets to the server before Qt wraps them, so that TLS can start on them.
class Listener final : public QTcpServer {
  public:
    explicit Listener(std::function<void(qintptr)> onAccept, QObject* parent)
        : QTcpServer(parent), onAccept_(std::move(onAccept)) {}

  protected:
    // The base version would wrap the descriptor in a QTcpSocket. Here the callback takes
    // ownership and has to close the descriptor or give it to a socket.
    void incomingConnection(qintptr descriptor) override { onAccept_(descriptor); }

  private:
    std::function<void(qintptr)> onAccept_;
};

}  // namespace

// ---- Request ----

QByteArray Request::path() const {
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

// Splits at the first '?', as path() does: "/a?b?c" gives "b?c". Both "/a" and "/a?" give an empty
// result, which is why hasQuery() exists.
QByteArray Request::rawQuery() const {
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

bool Request::hasQuery() const {
    return target.contains('?');
}

QUrlQuery Request::query() const {
    return QUrlQuery(QString::fromLatin1(rawQuery()));
}

QByteArray Request::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

bool Request::hasHeader(const QByteArray& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const Header& h) { return sameName(h.first, name); });
}

QList<QByteArray> Request::headerValues(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) values.append(value);
    return values;
}

// ---- ReplyGate ----

void ReplyGate::open() {
    // Opening happens once and can't be undone. The flag is set before the signal, so a slot that
    // asks isOpen() already sees true.
    if (open_) return;
    open_ = true;
    emit opened();
}

// ---- Response ----

Response Response::status(int code, QByteArray reason) {
    Response r;
    r.code = code;
    r.reason = std::move(reason);
    return r;
}

Response Response::withContentType(QByteArray contentType, QByteArray body, int code, QByteArray reason) {
    Response r = status(code, std::move(reason));
    r.headers.append({"Content-Type", std::move(contentType)});
    r.body = std::move(body);
    return r;
}

Response Response::text(QByteArray body, int code, QByteArray reason) {
    return withContentType("text/plain; charset=utf-8", std::move(body), code, std::move(reason));
}

Response Response::json(QByteArray body, int code, QByteArray reason) {
    return withContentType("application/json", std::move(body), code, std::move(reason));
}

Response Response::notFound() {
    return text("no scripted response for this request", 404, "Not Found");
}

// The delays and the gate still apply, since send() handles them before sendNow() looks at drop.
Response Response::dropBeforeReply() {
    Response r;
    r.drop = Drop::BeforeReply;
    return r;
}

// The body is given whole because an automatic Content-Length announces all of it, while sendNow()
// sends only a part. By default a 10-byte body is announced as 10 and cut after 5.
Response Response::dropMidBody(QByteArray body, QByteArray contentType) {
    Response r = withContentType(std::move(contentType), std::move(body));
    r.drop = Drop::MidBody;
    return r;
}

// Appends without replacing, so a name given twice goes out twice. A Content-Length or
// Transfer-Encoding given here keeps sendNow() from adding its own Content-Length.
Response& Response::withHeader(QByteArray name, QByteArray value) {
    headers.append({std::move(name), std::move(value)});
    return *this;
}

Response& Response::withReason(QByteArray newReason) {
    reason = std::move(newReason);
    return *this;
}

Response& Response::withHeaderDelay(std::chrono::milliseconds delay) {
    headerDelay = delay;
    return *this;
}

// Sets how the body is split into writes, not the HTTP chunked encoding, which
// withChunkedEncoding() turns on. A size of 0 or less sends the body in one piece.
Response& Response::withChunks(int size, std::chrono::milliseconds delay) {
    chunkSize = size;
    chunkDelay = delay;
    return *this;
}

// The head never gets its closing blank line, so the client keeps reading headers. The line must
// not be empty, because a bare CRLF would end the head.
Response Response::endlessHead(QByteArray line, std::chrono::milliseconds every) {
    return endless("HTTP/1.1 200 OK\r\n", line + "\r\n", every);
}

// Both parts go out raw: sendNow() ignores code, headers and body for such a reply. chunkDelay
// serves as the interval, and zero means as fast as the connection drains.
Response Response::endless(QByteArray opening, QByteArray piece, std::chrono::milliseconds every) {
    Response r;
    r.endlessPieces = Endless{std::move(opening), std::move(piece)};
    r.chunkDelay = every;
    return r;
}

// Cuts the head as well as the body, so even the status line can arrive in parts.
Response& Response::withTrickle(int size, std::chrono::milliseconds delay) {
    withChunks(size, delay);
    trickleHead = true;
    return *this;
}

Response& Response::withChunkedEncoding() {
    chunkedEncoding = true;
    return *this;
}

Response& Response::withClose() {
    closeConnection = true;
    return *this;
}

Response& Response::heldBy(std::shared_ptr<ReplyGate> replyGate) {
    gate = std::move(replyGate);
    return *this;
}

QByteArray Response::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

// ---- Connection: reads requests one after another and writes their replies in order ----

class Connection final : public QObject {
  public:
    Connection(Server* server, QSslSocket* socket, int id, bool tls)
        : QObject(server), server_(server), socket_(socket), id_(id), tls_(tls) {
        // Ownership runs from server to connection to socket, so deleting a Connection also ends
        // its socket and pending timers.
        socket_->setParent(this);
        connect(socket_, &QIODevice::readyRead, this, &Connection::onReadable);
        connect(socket_, &QAbstractSocket::disconnected, this, &Connection::onClosed);
        connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            // Errors on plain connections, or after the handshake is done, such as a client
            // hanging up, do not belong in the TLS log.
            if (socket_->isEncrypted() || !tls_) return;
            server_->tlsErrorLog_.append(socket_->errorString());
        });
        connect(socket_, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            for (const QSslError& e : errors) server_->tlsErrorLog_.append(e.errorString());
        });
    }

    void close() {
        // Set before disconnecting, because disconnected may be emitted within the call and
        // onClosed() would then report a scripted close as a cut reply.
        closing_ = true;
        socket_->disconnectFromHost();
    }

    void onReadable() {
        // Input that arrives during the shutdown is read and dropped, so it can't start another
        // reply.
        if (closing_) {
            socket_->readAll();
            return;
        }
        // Bytes are collected even while a reply is going out; next() leaves them in the buffer
        // until busy_ is cleared.
        in_ += socket_->readAll();
        next();
    }

  private:
    enum class Parse { Incomplete, Done, Bad };

    void onClosed() {
        // Reports only a disconnect that came while a reply was pending and that close() did not
        // start.
        if (busy_ && !closing_) emit server_->replyCut(answering_, written_);
        closing_ = true;
        // Deferred because this runs inside a signal of the socket, which is a child of this
        // object.
        deleteLater();
    }

    // Parses one complete request from the front of the buffer.
    Parse parse(Request& request) {
        // Nothing leaves in_ until the whole request is there. Incomplete therefore keeps the
        // buffer as it was, and the next read parses again from the start with a fresh Request.
        const qsizetype end = in_.indexOf("\r\n\r\n");
        if (end < 0) return in_.size() > kMaxHeaderBytes ? Parse::Bad : Parse::Incomplete;
        const QList<QByteArray> lines = in_.left(end).split('\n');
        // Exactly three parts are needed, so a doubled space, which yields an empty fourth part,
        // makes the request Bad. trimmed() also takes off the '\r' left by splitting at '\n'.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) return Parse::Bad;
        request.method = requestLine[0];
        request.target = requestLine[1];
        request.version = requestLine[2];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            // Refuses a line with no colon and one with an empty name.
            if (colon <= 0) return Parse::Bad;
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        qsizetype bodyStart = end + 4;
        // Checked before Content-Length, which is ignored when the body is chunked. request.body
        // receives the decoded data without the chunk framing.
        if (containsToken(request.header("Transfer-Encoding"), "chunked")) {
            qsizetype pos = bodyStart;
            QByteArray body;
            for (;;) {
                const qsizetype lineEnd = in_.indexOf("\r\n", pos);
                if (lineEnd < 0) return Parse::Incomplete;
                QByteArray sizeText = in_.mid(pos, lineEnd - pos);
                // Chunk extensions are cut off before the hex size is read: "1a;x=y" becomes "1a",
                // which is 26.
                if (const qsizetype semi = sizeText.indexOf(';'); semi >= 0) sizeText.truncate(semi);
                bool ok = false;
                const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
                if (!ok || size < 0) return Parse::Bad;
                pos = lineEnd + 2;
                if (size == 0) {
                    // Trailers (ignored) end with an empty line.
                    const qsizetype trailerEnd = in_.indexOf("\r\n", pos);
                    if (trailerEnd < 0) return Parse::Incomplete;
                    // pos is just past the line of the zero-size chunk. A CRLF right here means
                    // there are no trailers; otherwise the search goes on for the blank line that
                    // ends them.
                    if (trailerEnd == pos) {
                        pos += 2;
                    } else {
                        const qsizetype blank = in_.indexOf("\r\n\r\n", pos);
                        if (blank < 0) return Parse::Incomplete;
                        pos = blank + 4;
                    }
                    break;
                }
                // The data and the CRLF behind it must both have arrived: a chunk of size 5 needs
                // 7 bytes from pos.
                if (in_.size() < pos + size + 2) return Parse::Incomplete;
                body += in_.mid(pos, size);
                pos += size + 2;
            }
            request.body = body;
            // pos is now one past this request; what stays in the buffer is the start of the next
            // one.
            in_.remove(0, pos);
            return Parse::Done;
        }
        // Without Content-Length the body is empty, whatever the method.
        qlonglong length = 0;
        if (request.hasHeader("Content-Length")) {
            bool ok = false;
            length = request.header("Content-Length").toLongLong(&ok);
            if (!ok || length < 0) return Parse::Bad;
        }
        if (in_.size() < bodyStart + length) return Parse::Incomplete;
        request.body = in_.mid(bodyStart, length);
        in_.remove(0, bodyStart + length);
        return Parse::Done;
    }

    void next() {
        // With no delays, send() finishes the reply and clears busy_ before it returns, so the
        // loop goes straight on to the next buffered request. Otherwise the loop ends here and
        // writePieces() resumes it later.
        while (!busy_ && !closing_) {
            Request request;
            const Parse state = parse(request);
            if (state == Parse::Incomplete) return;
            if (state == Parse::Bad) {
                // After a bad request the start of the next one can't be found, so the connection
                // closes. The request is not recorded and no handler sees it.
                const Response bad = Response::text("malformed request", 400, "Bad Request").withClose();
                busy_ = true;
                send(bad, false);
                return;
            }
            request.connection = id_;
            request.tls = tls_;
            // HTTP/1.0 closes unless the client asks for keep-alive; other versions stay open
            // unless it asks for close.
            const bool keepAlive = request.version == "HTTP/1.0"
                                       ? containsToken(request.header("Connection"), "keep-alive")
                                       : !containsToken(request.header("Connection"), "close");
            // Set before record(), whose handler or requestReceived slots may run an event loop. A
            // readyRead arriving then finds the connection busy and starts no second reply.
            busy_ = true;
            // record() consumes the request, so a copy is kept for the sending side. It is taken
            // before routing and so lacks the route's params, also in replySent and replyCut.
            const Request received = request;
            const Response response = server_->record(std::move(request));
            send(response, keepAlive, received);
        }
    }

    // What the server's compression makes of a reply to `request`.
    Response coded(Response response, const Request& request) const {
        // Replies with a scripted drop or their own Content-Encoding are left as scripted.
        // Compression comes before sendNow() builds the head, so an automatic Content-Length gives
        // the compressed size.
        if (!server_->compress_ || response.body.isEmpty() || response.drop != Response::Drop::None ||
            !response.header("Content-Encoding").isEmpty() ||
            !containsToken(request.header("Accept-Encoding"), "gzip"))
            return response;
        const QByteArray type = response.header("Content-Type").toLower();
        if (!type.startsWith("text/") && !type.contains("json") && !type.contains("javascript")) return response;
        response.body = compressed(response.body, Coding::Gzip);
        response.headers.append(Header("Content-Encoding", "gzip"));
        return response;
    }

    void write(const QByteArray& bytes) {
        // Both counters include head and chunk framing and count bytes handed to the socket,
        // before TLS and before the client has received them.
        server_->bytesSent_ += bytes.size();
        written_ += bytes.size();
        socket_->write(bytes);
    }

    void later(std::chrono::milliseconds delay, std::function<void()> step) {
        // Without a delay the step runs at once, inside the caller. A delayed step has this object
        // as its context, so it is dropped if the connection is deleted first.
        if (delay.count() <= 0) {
            step();
            return;
        }
        QTimer::singleShot(delay, this, std::move(step));
    }

    void send(const Response& chosen, bool keepAlive, const Request& request = {}) {
        Response response = coded(chosen, request);
        // The condition is asked once for each reply, and none set means yes. The server's trickle
        // replaces the chunk size and delay the response brought along.
        if (server_->trickleBytes_ > 0 && (!server_->trickleWhen_ || server_->trickleWhen_()))
            response.withTrickle(server_->trickleBytes_, server_->trickleEvery_);
        // Delays add up: a header delay of 100 ms, a reply delay of 50 and two matching prefixes
        // of 20 and 30 make 200 ms.
        std::chrono::milliseconds delay = response.headerDelay + server_->replyDelay_;
        const QByteArray path = request.path();
        for (const auto& [prefix, extra] : server_->pathDelays_) {
            if (path.startsWith(prefix)) delay += extra;
        }
        later(delay, [this, response, keepAlive, request] {
            // The gate is looked at only after the delay, so one opened meanwhile holds nothing
            // back.
            if (response.gate && !response.gate->isOpen()) {
                ReplyGate* gate = response.gate.get();
                ++gate->waiting_;
                // The slot keeps a copy of the response and with it a share of the gate, which
                // keeps the raw pointer valid. The single-shot connection releases the reply once.
                connect(gate, &ReplyGate::opened, this, [this, gate, response, keepAlive, request] {
                    --gate->waiting_;
                    Response released = response;
                    released.gate.reset();
                    released.headerDelay = std::chrono::milliseconds(0);
                    sendNow(released, keepAlive, request);
                }, Qt::SingleShotConnection);
                return;
            }
            sendNow(response, keepAlive, request);
        });
    }

    void sendNow(const Response& response, bool keepAlive, const Request& request) {
        written_ = 0;
        answering_ = request;
        if (response.drop == Response::Drop::BeforeReply) {
            close();
            return;
        }
        // busy_ stays set after this return, so later requests on the connection are never
        // answered.
        if (response.endlessPieces) {
            write(response.endlessPieces->opening);
            sendForEver(response.endlessPieces->piece, response.chunkDelay);
            return;
        }
        const bool closeAfter = !keepAlive || response.closeConnection;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.code) + ' ' + response.reason + "\r\n";
        bool hasLength = false;
        for (const auto& [name, value] : response.headers) {
            head += name + ": " + value + "\r\n";
            hasLength =
                hasLength || sameName(name, "Content-Length") || sameName(name, "Transfer-Encoding");
        }
        // HTTP gives these statuses no body, so response.body is left out and no length or
        // transfer header is added automatically.
        const bool bodyless = response.code < 200 || response.code == 204 || response.code == 304;
        if (response.chunkedEncoding && !bodyless) {
            head += "Transfer-Encoding: chunked\r\n";
        } else if (!hasLength && response.autoContentLength && !bodyless) {
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        }
        if (closeAfter && !findHeader(response.headers, "Connection").size())
            head += "Connection: close\r\n";
        head += "\r\n";

        QByteArray body = bodyless ? QByteArray() : response.body;
        const bool cut = response.drop == Response::Drop::MidBody;
        // The head is already built and still announces the full body. Without dropAfterBytes half
        // is sent, 3 bytes of 7; values outside the body are clamped to nothing or all of it.
        if (cut)
            body.truncate(
                std::clamp(response.dropAfterBytes.value_or(int(body.size() / 2)), 0, int(body.size())));
        // At least 1 even for an empty body, because the trickle loop below steps over the head by
        // this size and would not end with 0.
        const int size =
            response.chunkSize > 0 ? response.chunkSize : int(std::max<qsizetype>(body.size(), 1));
        // The pieces as they go on the wire, each after a pause but the first.
        QList<QByteArray> pieces;
        for (qsizetype at = 0; at < body.size(); at += size) {
            const QByteArray piece = body.mid(at, size);
            // The chunk size is written in hex: a piece of 26 bytes starts with "1a".
            pieces.append(response.chunkedEncoding
                              ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"
                              : piece);
        }
        // The closing chunk joins the last piece, so no pause separates them; an empty body gets a
        // piece just for it. A cut reply goes without, which shows the client that the body is
        // unfinished.
        if (response.chunkedEncoding && !cut) {
            if (pieces.isEmpty()) pieces.append(QByteArray());
            pieces.last() += "0\r\n\r\n";
        }
        if (response.trickleHead) {
            // Cuts head, body and chunk framing as one stream: 40 bytes of head and 10 of body
            // with size 16 go out as 16, 16, 16 and 2.
            const QByteArray whole = head + pieces.join();
            pieces.clear();
            for (qsizetype at = 0; at < whole.size(); at += size) pieces.append(whole.mid(at, size));
        } else {
            write(head);
        }
        writePieces(std::move(pieces), 0, response, closeAfter, request);
    }

    // `piece` every `every`, or as fast as the connection takes it (a little ahead, so that the
    // server's own buffers stay small), until the connection closes.
    void sendForEver(const QByteArray& piece, std::chrono::milliseconds every) {
        constexpr qint64 kAhead = 64 * 1024;
        const auto more = [this, piece] {
            // A TLS socket holds plain bytes waiting for encryption and encrypted ones waiting for
            // the network, so both count towards the limit.
            while (!closing_ && socket_->bytesToWrite() + socket_->encryptedBytesToWrite() < kAhead) {
                write(piece);
                // An empty piece would never fill the buffer, and the loop would not end.
                if (piece.isEmpty()) return;
            }
        };
        if (every.count() > 0) {
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, piece] {
                if (!closing_) write(piece);
            });
            timer->start(every);
            return;
        }
        connect(socket_, &QIODevice::bytesWritten, this, more);
        connect(socket_, &QSslSocket::encryptedBytesWritten, this, more);
        // Starts the flow even when the opening was empty and no earlier write can set off the
        // signals above.
        more();
    }

    void writePieces(QList<QByteArray> pieces, qsizetype index, const Response& response, bool closeAfter,
                     const Request& request) {
        // A timer set for the next piece may fire after close() and before the object is deleted.
        if (closing_) return;
        if (index < pieces.size()) {
            write(pieces[index]);
            if (index + 1 < pieces.size()) {
                // The lambda copies response and request, because the caller's objects are gone
                // when the timer fires.
                later(response.chunkDelay, [this, pieces = std::move(pieces), index, response, closeAfter, request] {
                    writePieces(pieces, index + 1, response, closeAfter, request);
                });
                return;
            }
        }
        if (response.drop == Response::Drop::MidBody) {
            close();
            return;
        }
        // Means that the last piece was handed to the socket, not that the client has read it. A
        // reply cut on purpose returns above and is not reported.
        emit server_->replySent(request, written_);
        if (closeAfter) {
            close();
            return;
        }
        // Cleared only after replySent, so its slots can't let another reply in. next() is queued
        // instead of called, since this may already run inside next() and pipelined requests would
        // nest ever deeper.
        busy_ = false;
        // Requests that came while this reply was going out (pipelined or early) are answered now.
        QTimer::singleShot(0, this, [this] { next(); });
    }

    Server* server_;
    QSslSocket* socket_;
    int id_;
    bool tls_;
    // Bytes received but not yet parsed; may hold part of a request or several.
    QByteArray in_;
    qint64 written_ = 0;  // of the reply going out
    Request answering_;   // the request of that reply
    // True from taking up a request until the last piece of its reply is written.
    bool busy_ = false;
    // Set once and never cleared; a closing connection parses and writes nothing more.
    bool closing_ = false;
};

// ---- Server ----

Server::Server(QObject* parent) : QObject(parent) {}

Server::~Server() {
    // Has to run while the members still exist: descriptors waiting in sniffing_ are closed only
    // there, and connections use the server's members in their slots.
    close();
}

bool Server::listen(quint16 port) {
    // Listening again drops the old connections and TLS settings, but keeps queue, routes and
    // recorded requests. Port 0 lets the system choose; port() then tells which.
    close();
    tls_.reset();
    mode_ = TlsMode::TlsOnly;
    listener_ = new Listener([this](qintptr d) { accept(d); }, this);
    if (!listener_->listen(QHostAddress::LocalHost, port)) {
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    return true;
}

bool Server::listen(const TlsIdentity& identity, quint16 port, TlsMode mode) {
    // The identity is stored after this call because the call resets it. No connection slips in
    // between, as accepting needs the event loop.
    if (!listen(port)) return false;
    tls_ = identity;
    mode_ = mode;
    return true;
}

void Server::close() {
    // The listener goes first so that nothing new arrives during the cleanup. Connections are then
    // deleted at once, unsent replies included, so close() must not be called from a handler or
    // from a slot that a Connection is running.
    if (listener_) {
        listener_->close();
        delete listener_;
        listener_ = nullptr;
    }
    for (const QPointer<Connection>& c : std::as_const(connections_))
        if (c) delete c.data();
    connections_.clear();
    // These sockets have no Connection yet, and a notifier does not own its descriptor, so it is
    // closed by hand.
    for (QObject* waiting : std::as_const(sniffing_)) {
        ::close(int(static_cast<QSocketNotifier*>(waiting)->socket()));
        delete waiting;
    }
    sniffing_.clear();
}

bool Server::isListening() const {
    return listener_ && listener_->isListening();
}

quint16 Server::port() const {
    return listener_ ? listener_->serverPort() : 0;
}

QString Server::baseUrl() const {
    // A server that takes both plain and TLS connections gives its http address here;
    // baseUrl(true) gives the https one.
    return baseUrl(isTls() && mode_ == TlsMode::TlsOnly);
}

QString Server::baseUrl(bool https) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(https ? "https" : "http").arg(port());
}

QUrl Server::url(const QString& pathAndQuery) const {
    return QUrl(baseUrl() + pathAndQuery);
}

void Server::setTrickle(int bytes, std::chrono::milliseconds every, std::function<bool()> when) {
    trickleBytes_ = bytes;
    trickleEvery_ = every;
    trickleWhen_ = std::move(when);
}

void Server::enqueue(Response response, int times) {
    // Each copy answers one request, whatever its method and path. Zero or fewer times adds
    // nothing.
    for (int i = 0; i < times; ++i) queue_.push_back(response);
}

void Server::route(QByteArray method, QByteArray pattern, Handler handler) {
    Route r;
    r.method = std::move(method);
    QList<QByteArray> segments = pattern.split('/');
    if (!segments.isEmpty() && segments.last() == "*") {
        r.rest = true;
        segments.removeLast();
    }
    r.segments = std::move(segments);
    r.handler = std::move(handler);
    routes_.push_back(std::move(r));
}

std::optional<QMap<QString, QString>> Server::match(const Route& route, const QByteArray& path) {
    const QList<QByteArray> segments = path.split('/');
    if (route.rest ? segments.size() < route.segments.size() : segments.size() != route.segments.size())
        return std::nullopt;
    QMap<QString, QString> params;
    for (qsizetype i = 0; i < route.segments.size(); ++i) {
        const QByteArray& want = route.segments[i];
        // "{}" has no name and is compared as plain text.
        if (want.startsWith('{') && want.endsWith('}') && want.size() > 2) {
            // A parameter needs a value: "/api/" does not match "/api/{id}". Decoding comes after
            // the split, so "/api/a%2Fb" is still one segment and gives "a/b".
            if (segments[i].isEmpty()) return std::nullopt;
            params.insert(QString::fromUtf8(want.mid(1, want.size() - 2)),
                          QUrl::fromPercentEncoding(segments[i]));
        } else if (want != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

Response Server::respond(Request& request) {
    // A queued reply goes to the next request even if a route would match it, and that route's
    // handler is not called.
    if (!queue_.empty()) {
        Response r = std::move(queue_.front());
        queue_.pop_front();
        return r;
    }
    const QByteArray path = request.path();
    for (const Route& route : routes_) {
        if (route.method != "*" && route.method != request.method) continue;
        // The first matching route in order of registration wins, so a narrow pattern has to be
        // added before a wider one.
        if (auto params = match(route, path)) {
            request.params = std::move(*params);
            return route.handler(request);
        }
    }
    if (fallback_) return fallback_(request);
    return Response::notFound();
}

Response Server::record(Request request) {
    // Comes before the append so that the recorded request holds the route's params. A handler
    // therefore does not find its own request in requests_, and requestReceived comes before any
    // byte of the reply is sent.
    Response response = respond(request);
    requests_.append(request);
    emit requestReceived(requests_.last());
    return response;
}

Request Server::lastRequest() const {
    Q_ASSERT_X(!requests_.isEmpty(), "loopback_http::Server::lastRequest", "no request received");
    return requests_.isEmpty() ? Request() : requests_.last();
}

bool Server::waitForRequests(int count, std::chrono::milliseconds timeout) {
    // The count is a total, not a number of further requests: with 2 already counted, waiting for
    // 3 needs one more.
    if (requestCount() >= count) return true;
    QEventLoop loop;
    const auto check = connect(this, &Server::requestReceived, &loop, [&] {
        if (requestCount() >= count) loop.quit();
    });
    // The loop is the timer's context, so the timeout can't fire once the loop is gone.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(check);
    return requestCount() >= count;
}

int Server::openConnections() const {
    // Deleted connections stay in the list as null pointers until start() clears them out, so the
    // list's size would be too high.
    return int(std::count_if(connections_.begin(), connections_.end(),
                             [](const QPointer<Connection>& c) { return !c.isNull(); }));
}

void Server::accept(qintptr descriptor) {
    // A plain or TLS-only server need not look at the data; only the mixed mode has to wait for
    // it.
    if (!tls_ || mode_ == TlsMode::TlsOnly) {
        start(descriptor, tls_.has_value());
        return;
    }
    // Wait for the first byte without reading it: 0x16 opens a TLS handshake record.
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    // Lets close() find descriptors whose client has not sent anything yet.
    sniffing_.append(notifier);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, descriptor] {
        // Taken off the list first, so that close() can't close a descriptor that is dealt with
        // here.
        sniffing_.removeOne(notifier);
        // The peeked byte stays unread, so an enabled notifier would fire again. Deletion is
        // deferred because this is the notifier's own signal.
        notifier->setEnabled(false);
        notifier->deleteLater();
        unsigned char first = 0;
        // MSG_PEEK leaves the byte for the socket, whose TLS handshake needs it. 0 means the
        // client hung up and -1 an error; both end here.
        if (::recv(int(descriptor), &first, 1, MSG_PEEK) != 1) {
            ::close(int(descriptor));
            return;
        }
        start(descriptor, first == 0x16);
    });
}

void Server::start(qintptr descriptor, bool tls) {
    auto* socket = new QSslSocket;
    // On success the socket owns the descriptor; on failure it has to be closed here.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    // Created before encryption starts, so its slots are connected when handshake errors come.
    auto* connection = new Connection(this, socket, ++connectionsAccepted_, tls);
    connections_.removeIf([](const QPointer<Connection>& c) { return c.isNull(); });
    connections_.append(connection);
    if (tls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificateChain(tls_->certificateChain);
        config.setPrivateKey(tls_->privateKey);
        // The client is not asked for a certificate.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        // Must come before startServerEncryption(), which needs the certificate and key for the
        // handshake.
        socket->setSslConfiguration(config);
        socket->startServerEncryption();
    }
}

}  // namespace loopback_http
