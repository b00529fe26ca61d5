#pragma once

// Documents and a scriptable document source for the PDF viewer's tests.

#include "ui/core/pdf_viewer.h"

#include <QByteArray>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pdf_test {

// The address the viewers' tests show a report from.
inline constexpr const char* kReport = "https://college.example/api/auth/score_report/all.pdf";

// Three pages and a two-level outline: "总览" (page 1), "基础班一年级" (page 2) with
// "JC101 佛学概论" under it, and "基础班二年级" (page 3).
QByteArray scoreReport();
// The same document without an outline.
QByteArray withoutBookmarks();
// The score report with each bookmark leading to its page by a /FitH destination (the top of the
// page at the width of the window) instead of an /XYZ one; and with its first bookmark leading to no
// page.
QByteArray fittingBookmarks();
QByteArray aBookmarkToNoPage();
// `count` pages, each saying its number ("Page 1", ...), with no outline.
QByteArray numberedPages(int count);

// Serves documents by address and records what was asked; a held address answers only when
// released.
class ScriptedSource : public ui::PdfDocumentSource {
  public:
    struct Fetch {
        std::string address;
        ui::PdfHeaders headers;
    };

    std::map<std::string, std::optional<std::string>> documents;  // nullopt: the download fails
    std::vector<Fetch> fetches;
    std::map<std::string, bool> held;

    void serve(std::string address, const QByteArray& bytes) { documents[address] = bytes.toStdString(); }
    void release(const std::string& address) { held[address] = false; }

    QCoro::Task<ui::PdfDownload> fetch(std::string address, ui::PdfHeaders headers) override {
        fetches.push_back({address, headers});
        using namespace std::chrono_literals;
        while (held[address]) co_await QCoro::sleepFor(5ms);
        const auto it = documents.find(address);
        if (it == documents.end() || !it->second) co_return ui::PdfDownload{.bytes = {}, .problem = "refused"};
        co_return ui::PdfDownload{.bytes = it->second, .problem = {}};
    }
};

}  // namespace pdf_test
