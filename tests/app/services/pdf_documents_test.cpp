// The documents of the module's PDF viewers: fetched through the same gateway as the service
// operations, with the bearer token only where the service operations would send it.

#include "service_test.h"
#include "utils/pdf_documents.h"

namespace {

using loopback_http::Response;
using services_test::ServiceTest;
using testing_support::runTask;

TEST_F(ServiceTest, ViewerDocumentsCarryTheTokenOnlyToTheConfiguredOrigins) {
    loopback_http::Server site, stranger;
    ASSERT_TRUE(site.listen());
    ASSERT_TRUE(stranger.listen());
    const QByteArray document = QByteArray("%PDF-1.4\n\0\xFF\n%%EOF\n", 19);
    for (auto* s : {&server, &site, &stranger})
        s->setHandler([document](const auto&) { return Response::withContentType("application/pdf", document); });
    platform::Settings settings = settingsFor(server.baseUrl());
    settings.meritRuleUrl = site.baseUrl() + "/api/auth/merit_rule";
    platform::setSettings(settings);

    struct Case {
        loopback_http::Server* target;
        bool carriesToken;
    };
    for (const Case c : {Case{&server, true}, Case{&site, true}, Case{&stranger, false}}) {
        const std::string address = c.target->url("/api/auth/score_report/all.pdf").toString().toStdString();
        const ui::PdfDownload download =
            runTask(app::pdfDocuments()->fetch(address, {{"Authorization", "Bearer t0k"}}));
        ASSERT_TRUE(download.bytes) << address << ": " << download.problem;
        EXPECT_EQ(QByteArray::fromStdString(*download.bytes), document) << address;
        ASSERT_EQ(c.target->requestCount(), 1) << address;
        EXPECT_EQ(c.target->lastRequest().hasHeader("Authorization"), c.carriesToken) << address;
    }
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer t0k");
    // Through the module's own clients, with the gateway's settings.
    EXPECT_EQ(made.size(), 3u);
}

}  // namespace
