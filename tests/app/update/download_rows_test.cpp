// The rows of the update page's download list. The page never makes one, so a page over the same
// state and the same list shows one here, to hold the rows to what they do if one ever exists.

#include "pages/update/adapter/adapter.h"
#include "pages/update/item/action.h"
#include "pages/update/page.h"
#include "platform/downloads/downloads.h"

#include "page_test.h"

#include <QDir>

#include <gmock/gmock.h>

namespace {

using namespace page_test;
using ::testing::ElementsAre;
using ui::test::byText;

// Supplies the three things a row needs: a state with a list, a view that builds the adapter's
// items, and the connector that links them. It sets no effect or reducer of its own, so whatever
// an action does here comes from the rows.
class RowsPage : public fw::Page<UpdateIndexState> {
  public:
    RowsPage()
        : Page({
              .initState =
                  [](const ui::Args&) {
                      auto state = std::make_shared<UpdateIndexState>();
                      // The row starts with just a name and a link. The save path and the task id
                      // are left for the download effect to fill in, which the tests below check.
                      auto row = std::make_shared<UpdateItemState>();
                      row->name = "client-2.0.1.exe";
                      row->link = "https://college.example/client-2.0.1.exe";
                      state->list = std::make_shared<UpdateList>(UpdateList{row});
                      return state;
                  },
              .view =
                  [](const UpdateIndexState&, const fw::Dispatch&, fw::ViewService& service) {
                      return ui::ListView(service.itemCount(), service.itemBuilder());
                  },
              .dependencies = {.adapter = fw::connect(UpdateItemConnector(), UpdateAdapter())},
              .typeName = "RowsPage",
          }) {}
};

// Kept apart from the manager because setDownloadManager takes ownership of that object; the test
// can still read the record through its own variable.
struct Calls {
    std::vector<platform::downloads::DownloadRequest> enqueued;
    std::vector<std::string> paused;
    std::vector<std::pair<std::string, bool>> removed;
};

class RecordingManager : public platform::downloads::DownloadManager {
  public:
    // The pointer is borrowed, so the Calls object must be alive whenever a download action
    // reaches the manager.
    explicit RecordingManager(Calls* calls) : calls_(calls) {}
    QCoro::Task<std::string> enqueue(platform::downloads::DownloadRequest request) override {
        calls_->enqueued.push_back(std::move(request));
        // A fixed id lets the tests follow it from here into the row's taskId and back out through
        // pause and remove.
        co_return "task-1";
    }
    QCoro::Task<> pause(std::string taskId) override {
        calls_->paused.push_back(std::move(taskId));
        co_return;
    }
    QCoro::Task<> remove(std::string taskId, bool deleteContent) override {
        calls_->removed.emplace_back(std::move(taskId), deleteContent);
        co_return;
    }

  private:
    Calls* calls_;
};

class DownloadRowTest : public PageTest {
  protected:
    // The order matters: HOME and the settings are changed before the page opens, so that
    // everything the rows do sees the temporary folder and the test's header value.
    void SetUp() override {
        PageTest::SetUp();
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());  // the documents folder lies in it
        // Reads the current settings and writes them back with one field changed, so the values
        // set up by PageTest stay as they are.
        platform::Settings settings = platform::settings();
        settings.downloadAuth = "college_update_client";
        platform::setSettings(settings);
        tester->open(RowsPage().buildPage());
    }
    // The manager is global to the process, so it is cleared here to keep one test's recorder from
    // serving the next. HOME goes back last, after the base fixture has finished with the page.
    void TearDown() override {
        platform::downloads::setDownloadManager(nullptr);
        PageTest::TearDown();
        qputenv("HOME", savedHome);
    }
    // Looks the state up afresh on each call, so a check made after an action reads the current
    // row, not one held from before.
    std::shared_ptr<UpdateItemState> row() const { return topState<UpdateIndexState>()->list->at(0); }
    void send(const fw::Action& action) {
        topPage().dispatch(action);  // the page has no handler: the rows' effects take it
        tester->settle();
    }

    QTemporaryDir home;
    QByteArray savedHome;
};

TEST_F(DownloadRowTest, OpensItsAddressInTheBrowser) {
    EXPECT_TRUE(tester->exists(byText("client-2.0.1.exe")));
    tester->tap(byText("浏览器中下载"));
    tester->settle();
    EXPECT_THAT(launched, ElementsAre("https://college.example/client-2.0.1.exe"));
}

// The folder is created and its path stored before the manager is needed, so both remain after the
// failure. Only the task id stays empty, as no download was accepted.
TEST_F(DownloadRowTest, WithoutADownloadManagerTheDownloadFails) {
    send(update_item::onDownload());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), ElementsAre("程序异常了"));
    const QString folder = QDir(home.path()).filePath("Documents/apk");
    EXPECT_EQ(row()->savePath, folder.toStdString());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(row()->taskId, "");
}

TEST_F(DownloadRowTest, HandsTheDownloadToTheManagerAndRemovesItWithItsContent) {
    Calls calls;
    platform::downloads::setDownloadManager(std::make_unique<RecordingManager>(&calls));
    send(update_item::onDownload());
    ASSERT_EQ(calls.enqueued.size(), 1u);
    // A reference into the vector: another enqueue could move the elements and leave it dangling,
    // so the checks on it come before any further action.
    const platform::downloads::DownloadRequest& request = calls.enqueued[0];
    EXPECT_EQ(request.url, "https://college.example/client-2.0.1.exe");
    EXPECT_EQ(request.directory, QDir(home.path()).filePath("Documents/apk").toStdString());
    // The row's name is not passed on as the file name; the request leaves the field empty.
    EXPECT_EQ(request.fileName, "");
    // The value is the downloadAuth set in SetUp, sent as the only header.
    EXPECT_EQ(request.headers, (std::map<std::string, std::string>{{"auth", "college_update_client"}}));
    EXPECT_TRUE(request.showNotification && request.openFileFromNotification &&
                request.requiresStorageNotLow);
    EXPECT_FALSE(request.saveInPublicStorage);
    EXPECT_EQ(row()->taskId, "task-1");
    EXPECT_FALSE(row()->status);
    // A successful start shows no message. It also means the exact event list checked after the
    // delete holds the delete's events alone.
    EXPECT_TRUE(tester->overlay().events().empty());

    send(update_item::onPause());
    EXPECT_THAT(calls.paused, ElementsAre("task-1"));

    send(update_item::onDelete());
    // The second value is deleteContent: the downloaded file goes along with the task.
    EXPECT_THAT(calls.removed, ElementsAre(std::pair<std::string, bool>("task-1", true)));
    // The whole sequence is compared, so the loading message must be dismissed before the success
    // message appears.
    EXPECT_EQ(tester->overlay().events(),
              (std::vector<Overlay::Event>{{Overlay::Kind::loading, "删除中"},
                                           {Overlay::Kind::dismissed, ""},
                                           {Overlay::Kind::success, "删除成功"}}));
    // Deleting does not clear the id, so the row still names the removed task.
    EXPECT_EQ(row()->taskId, "task-1");
}

}  // namespace
