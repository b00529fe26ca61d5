/*
 * Adapts the platform's document fetcher to the interface of the PDF viewers. Address and headers
 * are converted to Qt types on the way in, the bytes or the problem text back to standard strings
 * on the way out.
 */
#include "utils/pdf_documents.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/data_io/web_api.h"
#include "platform/pdf/document_fetcher.h"

namespace app {

namespace {

class GatewayDocuments final : public ui::PdfDocumentSource {
  public:
    // The fetcher asks this predicate about an address to decide on the token, judging it against
    // the service's base URL.
    GatewayDocuments()
        : fetcher_([](const QUrl& address) { return mayCarryToken(address, VudoZavServices::baseUrl()); }) {}

    QCoro::Task<ui::PdfDownload> fetch(std::string address, ui::PdfHeaders headers) override {
        platform::pdf::Headers wire;
        for (const auto& [name, value] : headers)
            wire.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        return download(fetcher_.fetch(QString::fromStdString(address), std::move(wire)));
    }

  private:
    // Takes the task by value, so the coroutine's frame owns it for as long as the download is
    // awaited.
    static QCoro::Task<ui::PdfDownload> download(QCoro::Task<platform::pdf::Fetched> fetching) {
        const platform::pdf::Fetched fetched = co_await std::move(fetching);
        if (!fetched.bytes) co_return ui::PdfDownload{.problem = fetched.problem.toStdString()};
        co_return ui::PdfDownload{.bytes = fetched.bytes->toStdString()};
    }

    platform::pdf::DocumentFetcher fetcher_;
};

}  // namespace

std::shared_ptr<ui::PdfDocumentSource> pdfDocuments() {
    static const std::shared_ptr<ui::PdfDocumentSource> documents = std::make_shared<GatewayDocuments>();
    return documents;
}

}  // namespace app
