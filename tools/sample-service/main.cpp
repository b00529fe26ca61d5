// sample-service: the college service, media catalogue and blog sites on one loopback port.
//
//   sample-service [--port 8765] [--cache DIR] [--no-media] [--refuse-logout-while FILE]
//                  [--reply-delay-ms MS] [--delay-path PREFIX=MS]... [--trickle-while FILE]
//                  [--log-exchanges]
#include "assets.h"
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "sample_service.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>

// Sets the service up in an order the later steps rely on: media clips first, then the listening
// port, then the routes, whose addresses start from the server's base URL. A bad port or path
// delay ends the program with 2, a port that cannot be opened with 1; otherwise the result of the
// event loop is returned.
int main(int argc, char** argv) {
    // Pictures are drawn with Qt's painter; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so QT_QPA_PLATFORM has to be set before this
    // line. A value the caller already set is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("sample-service");
    // With line buffering each finished line reaches a pipe or log file at once. Without it a
    // program that reads the output would wait until a whole buffer had filled.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Local stand-in of the college service, media catalogue and blog sites.");
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "Loopback port to listen on (default 8765).", "port", "8765");
    const QCommandLineOption cacheOption(
        "cache", "Directory for the generated media clips and the test CA.", "dir",
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
            .filePath("college-sample-service"));
    const QCommandLineOption noMediaOption("no-media", "Do not make audio and video clips with ffmpeg.");
    const QCommandLineOption refuseLogoutOption(
        "refuse-logout-while", "Refuse every sign-out (500) while <file> exists; for tests.", "file");
    const QCommandLineOption delayOption(
        "reply-delay-ms", "Hold every reply back by <ms> milliseconds (a far server); for benchmarks.", "ms", "0");
    const QCommandLineOption pathDelayOption(
        "delay-path",
        "Hold the replies to requests whose path begins with <prefix> back by <ms> milliseconds more (a slow "
        "part of a server); may be given several times.",
        "prefix=ms");
    const QCommandLineOption trickleOption("trickle-while",
                                           "Send every reply a byte at a time, ten bytes a second, while "
                                           "<file> exists (a failing link); for tests.",
                                           "file");
    const QCommandLineOption logOption(
        "log-exchanges", "Print each request and each reply sent, with the time on the monotonic clock.");
    parser.addOptions({portOption, cacheOption, noMediaOption, refuseLogoutOption, delayOption, pathDelayOption,
                       trickleOption, logOption});
    // process() ends the program by itself on --help or an unknown option, so the code below sees
    // only a command line that parsed.
    parser.process(app);

    bool portOk = false;
    // toUInt() clears portOk for text, negative numbers and overflow. Port 0 is refused too,
    // because the system would then choose a port and the number printed below would be wrong. The
    // upper bound keeps the later cast to quint16 exact: 65535 fits, 65536 would become 0.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "invalid port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    const QString cache = parser.value(cacheOption);
    // The directory must exist before ca.pem is written into it further down.
    QDir().mkpath(cache);
    const QString mediaDir = QDir(cache).filePath("media");
    if (!parser.isSet(noMediaOption)) {
        std::printf("preparing media clips in %s ...\n", qPrintable(mediaDir));
        sample_service::prepareMedia(mediaDir);
    }

    loopback_http::Server server;
    bool listening = false;
    QString caFile;
    try {
        // Lesson and catalogue media are always opened with "https:", so the same port also
        // speaks TLS, with a certificate from a CA made here (trust ca.pem to play them).
        const loopback_http::TestCa ca;
        // Set only once the CA has been made. If its constructor throws, the name stays empty and
        // the closing summary leaves out the certificate line.
        caFile = QDir(cache).filePath("ca.pem");
        QFile out(caFile);
        if (out.open(QIODevice::WriteOnly)) out.write(ca.caCertificate().toPem());
        listening = server.listen(ca.serverIdentity(), quint16(port), loopback_http::TlsMode::PlainOrTls);
    } catch (const loopback_http::TestCaError& e) {
        std::printf("no TLS (%s): https media addresses will not play\n", e.what());
        // Without a CA the service still starts, on the same port but without an identity for TLS.
        // Everything except the https media addresses can be used.
        listening = server.listen(quint16(port));
    }
    if (!listening) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u (port in use?)\n", port);
        return 1;
    }

    // The constructor reads the sample data and throws std::runtime_error if a resource is
    // missing; nothing catches that here, so the program ends. The object must live as long as
    // requests are served, because the installed handlers keep a pointer to it.
    sample_service::SampleService service({server.baseUrl(false), mediaDir, parser.value(refuseLogoutOption)});
    service.install(server);
    // As a web server would: text and JSON go out gzip-coded to clients that accept it.
    server.setCompression(true);
    // Text that is no number reads as 0 and a negative number is raised to 0, so a bad value means
    // no delay rather than an error, unlike --delay-path below.
    server.setReplyDelay(std::chrono::milliseconds(std::max(0, parser.value(delayOption).toInt())));
    for (const QString& pathDelay : parser.values(pathDelayOption)) {
        // The last "=" divides prefix and delay, so a prefix may contain one itself: "/a=b=250"
        // gives the prefix "/a=b" and 250 ms. With no "=" at all msOk stays false and the argument
        // is refused.
        const qsizetype at = pathDelay.lastIndexOf('=');
        bool msOk = false;
        const int ms = at > 0 ? pathDelay.mid(at + 1).toInt(&msOk) : 0;
        if (!msOk || ms < 0 || !pathDelay.startsWith('/')) {
            std::fprintf(stderr, "invalid --delay-path (give /prefix=ms): %s\n", qPrintable(pathDelay));
            return 2;
        }
        server.addPathDelay(pathDelay.left(at).toUtf8(), std::chrono::milliseconds(ms));
    }
    // One byte per 100 ms makes the ten bytes a second named in the help text. The predicate looks
    // at the file each time it is called, so a test can switch the slow link on and off while the
    // service runs.
    if (parser.isSet(trickleOption))
        server.setTrickle(1, std::chrono::milliseconds(100),
                          [file = parser.value(trickleOption)] { return QFile::exists(file); });
    if (parser.isSet(logOption)) {
        // "request|reply|cut <connection> <microseconds of the monotonic clock> ...": a benchmark
        // follows the requests of a client and the replies it waited for, a journey the replies
        // a client gave up on.
        const auto now = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        // The helper is captured by value because it is local to this block, while the slot runs
        // later from the event loop. A printed line looks like "request 3 1250000 GET
        // /college/api/auth/user".
        QObject::connect(&server, &loopback_http::Server::requestReceived, [now](const loopback_http::Request& r) {
            std::printf("request %d %lld %s %s\n", r.connection, static_cast<long long>(now()), r.method.constData(),
                        r.path().constData());
        });
        QObject::connect(&server, &loopback_http::Server::replySent,
                         [now](const loopback_http::Request& r, qint64 bytes) {
                             std::printf("reply %d %lld %lld\n", r.connection, static_cast<long long>(now()),
                                         static_cast<long long>(bytes));
                         });
        QObject::connect(&server, &loopback_http::Server::replyCut,
                         [now](const loopback_http::Request& r, qint64 bytes) {
                             std::printf("cut %d %lld %lld\n", r.connection, static_cast<long long>(now()),
                                         static_cast<long long>(bytes));
                         });
    }
    const sample_service::Roots& roots = service.roots();
    // Printed after the port is open and the routes are in place, so a script may wait for this
    // line before it sends its first request.
    std::printf("sample service on 127.0.0.1:%u\n", port);
    std::printf("  college service base URL : %s\n", qPrintable(roots.college));
    std::printf("  media catalogue root     : %s\n", qPrintable(roots.catalogue));
    std::printf("  first blog root          : %s\n", qPrintable(roots.fineBlog));
    std::printf("  second blog root         : %s\n", qPrintable(roots.cultureBlog));
    std::printf("  college web site         : %s\n", qPrintable(roots.webSite));
    std::printf("  media (https)            : %s\n", qPrintable(roots.media));
    if (!caFile.isEmpty()) std::printf("  CA certificate of https  : %s\n", qPrintable(caFile));
    std::printf("  student account          : %s / %s\n", sample_service::kStudent.account,
                sample_service::kStudent.password);
    std::printf("  guest account            : %s / %s\n", sample_service::kGuest.account,
                sample_service::kGuest.password);
    std::printf("press Ctrl+C to stop\n");
    return app.exec();
}
