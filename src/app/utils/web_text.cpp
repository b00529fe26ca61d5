#include "utils/web_text.h"

#include <QString>
#include <QTextDocumentFragment>

std::string plainTextOf(const std::string& html) {
    return QTextDocumentFragment::fromHtml(QString::fromStdString(html))
        .toPlainText()
        .simplified()
        .toStdString();
}
