/*
 * Stands in front of Qt's message handler and masks secrets in each line before passing it on.
 * install stores the handler it replaces, handle forwards to that one, and uninstall puts it back.
 */
#include "platform/console/console.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcConsole, "college.console")

namespace platform::console {

namespace {

// Names whose values are secrets wherever they appear: JSON members, form fields, query values.
constexpr const char* kSecretNames =
    R"((?:access_token|refresh_token|token|password|check_password|old_password))";

QtMessageHandler& previousHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

bool& installed() {
    static bool flag = false;
    return flag;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Masked before the category is looked at, so lines of the console category are covered too.
    const QString line = masked(message);
    QtMessageHandler next = previousHandler();
    if (context.category && qstrcmp(context.category, lcConsole().categoryName()) == 0) {
        // As given: the handler leaves out the category of the default one.
        QMessageLogContext plain(context.file, context.line, context.function, "default");
        if (next) next(type, plain, line);
        return;
    }
    if (next) next(type, context, line);
}

}  // namespace

QString masked(const QString& line) {
    static const QRegularExpression bearer(QStringLiteral(R"((\bBearer)\s+[^\s"',;&]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression authorization(
        QStringLiteral(R"((\bAuthorization"?\s*[:=]\s*"?)[^"\r\n]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // The names form a non-capturing group, so \1 is the whole prefix. Escaped characters are
    // taken in pairs, so a quote inside the value does not end it: "token":"a\"b" becomes
    // "token":"***".
    static const QRegularExpression member(
        QStringLiteral(R"(("%1"\s*:\s*")(?:[^"\\]|\\.)*)").arg(QLatin1String(kSecretNames)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(
        QStringLiteral(R"((\b%1=)[^&\s"']*)").arg(QLatin1String(kSecretNames)),
        QRegularExpression::CaseInsensitiveOption);
    QString out = line;
    out.replace(bearer, QStringLiteral("\\1 ***"));
    // Takes the rest of the line or quoted value, whatever the scheme: "Authorization: Bearer abc"
    // is "Authorization: Bearer ***" after the first step and "Authorization: ***" after this one.
    out.replace(authorization, QStringLiteral("\\1***"));
    out.replace(member, QStringLiteral("\\1***"));
    out.replace(field, QStringLiteral("\\1***"));
    return out;
}

void install() {
    // A second install would store handle as its own predecessor, and each message would then call
    // itself without end.
    if (installed()) return;
    installed() = true;
    previousHandler() = qInstallMessageHandler(&handle);
}

void uninstall() {
    if (!installed()) return;
    installed() = false;
    qInstallMessageHandler(previousHandler());
    previousHandler() = nullptr;
}

}  // namespace platform::console
