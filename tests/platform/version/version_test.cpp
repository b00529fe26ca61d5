#include "platform/version/version.h"
#include "run_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(InstalledVersion, SplitsTheProductVersionAtTheFirstPlus) {
    struct Case {
        const char* product;
        const char* version;
        const char* buildNumber;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.0", ""}, {"1.0.0+42", "1.0.0", "42"}, {"2.1+build+7", "2.1", "build+7"},
        {"+5", "Unknown", "5"}, {"", "Unknown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const platform::PackageInfo info = platform::packageInfoOf(c.product);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.buildNumber, c.buildNumber);
    }
}

TEST(InstalledVersion, IsTheHostsVersionElseTheBuilds) {
    platform::BuildVersionService service;
    const platform::PackageInfo built = testing_support::runTask(service.packageInfo());
    EXPECT_EQ(built.version, "1.0.0");
    EXPECT_EQ(built.buildNumber, "");

    QCoreApplication::setApplicationVersion("3.2.1+9");
    const platform::PackageInfo hosted = testing_support::runTask(service.packageInfo());
    QCoreApplication::setApplicationVersion({});
    EXPECT_EQ(hosted.version, "3.2.1");
    EXPECT_EQ(hosted.buildNumber, "9");
}

}  // namespace
