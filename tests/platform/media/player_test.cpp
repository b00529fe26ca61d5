// The mpv player really playing generated media from a loopback HTTP server, with mpv's null
// audio and video outputs.
#include "media_fixture.h"
#include "platform/media/mpv_player.h"
#include "run_task.h"

#include <gmock/gmock.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using platform::media::MpvOutputs;
using platform::media::MpvPlayerService;
using platform::media::Player;
using testing_support::waitUntil;

namespace {

// A fresh service, server and player serve each test, while the generated media are shared by the
// whole suite, so files a test adds to the media directory stay there for the tests after it. The
// order of the members counts: player_ is declared last and its pointer therefore goes first,
// before the server and the service it came from.
class PlayerTest : public ::testing::Test {
  protected:
    // The static raw pointer takes over ownership here and TearDownTestSuite deletes it. A failed
    // generation leaves it null, which SetUp reports for every test.
    static void SetUpTestSuite() { media_ = media_test::SampleMedia::generate().release(); }
    static void TearDownTestSuite() {
        delete media_;
        media_ = nullptr;
    }

    void SetUp() override {
        // This has to come first because the next line dereferences media_. A failed assertion
        // leaves SetUp early with player_ still null, and TearDown runs even then, hence its
        // check.
        ASSERT_NE(media_, nullptr) << "ffmpeg could not generate the sample media";
        server_ = std::make_unique<media_test::MediaServer>(media_->dir());
        ASSERT_TRUE(service_.initialize());
        player_ = service_.create(1, {640, 360});
    }
    void TearDown() override {
        if (player_) player_->dispose();
    }

    // Indexes 0 to 2 are the tones of 2 s and index 3 is the video of 3 s.
    std::vector<std::string> fourEntries() const {
        return {server_->url("a0.mp3"), server_->url("a1.mp3"), server_->url("a2.mp3"),
                server_->url("v.mp4")};
    }
    // Waits until the current entry is past `seconds` of playing time.
    bool playsBeyond(double seconds) {
        // The bound has to lie inside the entry: a 2 s tone cannot get past 2.5, so such a wait
        // would run its full 8 s and fail.
        return waitUntil([&] { return player_->position() > seconds; }, 8s);
    }

    static media_test::SampleMedia* media_;
    MpvPlayerService service_{MpvOutputs{.audio = "null"}};
    std::unique_ptr<media_test::MediaServer> server_;
    std::shared_ptr<Player> player_;
};
media_test::SampleMedia* PlayerTest::media_ = nullptr;

TEST_F(PlayerTest, KeepsIdAndSize) {
    EXPECT_EQ(player_->id(), 1);
    EXPECT_EQ(player_->videoSize(), (platform::media::VideoSize{640, 360}));
    // An index of -1 stands for a player that has no playlist yet.
    EXPECT_EQ(player_->currentIndex(), -1);
    EXPECT_EQ(player_->position(), 0);
}

TEST_F(PlayerTest, PlaylistStartsAtOnceAtTheFirstEntryAndMovesOnAtItsEnd) {
    media_test::PlayerEvents events(player_);
    ASSERT_TRUE(player_->open(fourEntries()));
    // The index and the size are read without waiting, so open() must have set them by the time it
    // returns, before any sound plays.
    EXPECT_EQ(player_->currentIndex(), 0);
    EXPECT_EQ(player_->playlistSize(), 4);
    ASSERT_TRUE(playsBeyond(0.3));
    EXPECT_TRUE(server_->requested("/a0.mp3"));
    // At 0.3 s of a 2 s tone the next entry must not have been asked for: entries are not fetched
    // ahead.
    EXPECT_FALSE(server_->requested("/a1.mp3"));

    ASSERT_TRUE(waitUntil([&] { return events.ended.size() == 1; }, 8s));
    EXPECT_EQ(events.ended.at(0), 0);
    EXPECT_EQ(player_->currentIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return server_->requested("/a1.mp3"); }, 5s));
    EXPECT_TRUE(playsBeyond(0.2));
}

TEST_F(PlayerTest, JumpPlaysTheChosenEntryAndTimeAdvances) {
    ASSERT_TRUE(player_->open(fourEntries()));
    // Listening starts after open(), so `indexes` holds the changes made by the jumps and not the
    // move to entry 0.
    media_test::PlayerEvents events(player_);
    ASSERT_TRUE(player_->jump(2));
    EXPECT_EQ(player_->currentIndex(), 2);
    // There is no wait between the jump and this check, so jump() has to tell its listeners before
    // it returns.
    EXPECT_EQ(events.indexes.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return server_->requested("/a2.mp3"); }, 5s));
    ASSERT_TRUE(playsBeyond(0.2));
    const double first = player_->position();
    // A second, relative bound shows that time moves on rather than standing at one value: from
    // 0.25 the position must pass 0.65, still well inside the 2 s tone.
    ASSERT_TRUE(playsBeyond(first + 0.4));
    EXPECT_EQ(player_->currentIndex(), 2);
    EXPECT_FALSE(server_->requested("/a1.mp3"));

    // Outside the playlist nothing changes.
    EXPECT_FALSE(player_->jump(4));
    // Valid indexes are 0 to 3 here, so 4 and -1 are the nearest values outside at either end.
    EXPECT_FALSE(player_->jump(-1));
    EXPECT_EQ(player_->currentIndex(), 2);

    // The last entry is the video; after it the player stays on it.
    ASSERT_TRUE(player_->jump(3));
    ASSERT_TRUE(waitUntil([&] { return events.ended.size() == 1; }, 10s));
    // The single end reported is that of entry 3. Entries 0 and 2 were left by a jump, and that
    // does not count as their end.
    EXPECT_EQ(events.ended.at(0), 3);
    EXPECT_EQ(events.indexes, (std::vector<int>{2, 3}));
    EXPECT_EQ(player_->currentIndex(), 3);
    // After the last entry the index stays but the position falls back to 0 instead of resting at
    // the video's length.
    EXPECT_EQ(player_->position(), 0);
}

TEST_F(PlayerTest, PauseHoldsTheTimeAndResumeGoesOn) {
    ASSERT_TRUE(player_->open({server_->url("v.mp4")}));
    ASSERT_TRUE(playsBeyond(0.3));
    player_->pause();
    EXPECT_TRUE(player_->isPaused());
    QTest::qWait(150);  // let the pause reach the playback thread
    const double held = player_->position();
    QTest::qWait(400);
    // Had it gone on playing, the position would have moved by about 0.4 s in the wait, eight
    // times the tolerance.
    EXPECT_NEAR(player_->position(), held, 0.05);
    player_->resume();
    EXPECT_FALSE(player_->isPaused());
    EXPECT_TRUE(playsBeyond(held + 0.3));
}

TEST_F(PlayerTest, OpeningStartsPlayingEvenWhenPaused) {
    ASSERT_TRUE(player_->open({server_->url("a0.mp3")}));
    player_->pause();
    ASSERT_TRUE(player_->open({server_->url("a1.mp3")}));
    // The pause from the first playlist must not carry over to the second. The flag alone would
    // not prove that anything plays, so the position is checked as well.
    EXPECT_FALSE(player_->isPaused());
    EXPECT_TRUE(playsBeyond(0.3));
}

TEST_F(PlayerTest, DisposalStopsPlayback) {
    media_test::PlayerEvents events(player_);
    ASSERT_TRUE(player_->open({server_->url("a0.mp3"), server_->url("a1.mp3")}));
    ASSERT_TRUE(playsBeyond(0.3));
    player_->dispose();
    EXPECT_TRUE(player_->isDisposed());
    EXPECT_EQ(player_->position(), 0);
    // The connection to the server goes, and the entries' ends never come.
    EXPECT_TRUE(waitUntil([&] { return server_->openConnections() == 0; }, 5s));
    // The tone had at most 1.7 s left at the disposal. If it were still playing, its end and the
    // request for a1.mp3 would both fall within this wait.
    QTest::qWait(2200);
    EXPECT_EQ(events.ended.size(), 0);
    EXPECT_EQ(events.errors.size(), 0);
    EXPECT_FALSE(server_->requested("/a1.mp3"));
    // A disposed player refuses everything, and a second disposal is harmless.
    EXPECT_FALSE(player_->open({server_->url("a1.mp3")}));
    // Index 1 was valid before the disposal. TearDown disposes the same player once more after the
    // test.
    EXPECT_FALSE(player_->jump(1));
    player_->dispose();
}

// Addresses that are not plain http(s) are refused before mpv sees them: mpv and ffmpeg
// would otherwise read local files, run protocols of their own or take options from them.
TEST_F(PlayerTest, RefusesEveryAddressThatIsNotHttp) {
    // This address is really served, so in the mixed list below only the other entry can be the
    // cause of the refusal.
    const std::string good = server_->url("a0.mp3");
    const std::vector<std::string> refused = {
        "file:///etc/hostname",
        "FILE:/etc/hostname",
        "/etc/hostname",
        "etc/hostname",
        "ftp://127.0.0.1/a0.mp3",
        "lavf://file:/etc/hostname",
        "av://lavfi:sine",
        "ytdl://127.0.0.1/a0.mp3",
        "edl://%10%/etc/hostname",
        "memory://hello",
        "http:/etc/hostname",
        "https://",
        good + "\nloadfile file:///etc/hostname",
        good + " --start=1",
        "",
    };
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(platform::media::isPlayableAddress(address));
        auto player = service_.create(2);
        media_test::PlayerEvents events(player);
        EXPECT_FALSE(player->open({address}));
        EXPECT_FALSE(player->open({good, address}));  // one bad entry refuses the whole list
        // Two refused calls give two errors, both reported before open() returns. Their index is
        // -1 because the refusal concerns the list and no entry became current.
        EXPECT_EQ(events.errors.size(), 2);
        EXPECT_EQ(events.errors.at(0).first, -1);
        EXPECT_EQ(player->currentIndex(), -1);
        EXPECT_EQ(player->playlistSize(), 0);
        player->dispose();
    }
    EXPECT_FALSE(player_->open({}));
    // This covers the whole loop: the good address stood first in every mixed list, yet even that
    // one was not requested.
    EXPECT_TRUE(server_->requests().isEmpty());
    // The scheme may be in upper case, and escapes and Chinese characters may stand in the path.
    // The check looks at the text alone, so nothing has to answer there.
    for (const char* address :
         {"http://127.0.0.1/a.mp3", "HTTPS://example.org/a%20b.mp4", "https://h.example/课.mp3"})
        EXPECT_TRUE(platform::media::isPlayableAddress(address)) << address;
}

TEST_F(PlayerTest, ARefusedPlaylistLeavesThePlayingOneAlone) {
    ASSERT_TRUE(player_->open({server_->url("a0.mp3"), server_->url("a1.mp3")}));
    ASSERT_TRUE(playsBeyond(0.3));
    EXPECT_FALSE(player_->open({"file:///etc/hostname"}));
    EXPECT_EQ(player_->currentIndex(), 0);
    EXPECT_EQ(player_->playlistSize(), 2);
    // The entry has to go on past the 0.3 s it had reached. A refusal that stopped it would make
    // this wait run out.
    EXPECT_TRUE(playsBeyond(0.6));
}

// A port nobody listens on, a missing file and a file that is no media.
TEST_F(PlayerTest, AnEntryThatCannotPlayReportsAnErrorAndThePlaylistStopsThere) {
    // Listening without naming a port makes the system pick a free one. Once closed, its number is
    // one where connections are refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    QFile text(media_->path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();

    for (const std::string& bad : {QStringLiteral("http://127.0.0.1:%1/a0.mp3").arg(closedPort).toStdString(),
                                   server_->url("missing.mp3"), server_->url("notes.txt")}) {
        SCOPED_TRACE(bad);
        auto player = service_.create(3);
        media_test::PlayerEvents events(player);
        // All three passes share one server and each ends by playing a1.mp3, so from the second
        // pass on requested() would be true from the start. The count is taken when the lambda is
        // created and compared later.
        const auto nextAsked = [&, before = server_->requests().count("/a1.mp3")] {
            return server_->requests().count("/a1.mp3") > before;
        };
        // The address is well formed, so open() accepts it. That the entry cannot play comes
        // later, through the listener.
        ASSERT_TRUE(player->open({bad, server_->url("a1.mp3")}));
        ASSERT_TRUE(waitUntil([&] { return events.errors.size() >= 1; }, 15s));
        EXPECT_EQ(events.errors.at(0).first, 0);
        EXPECT_FALSE(events.errors.at(0).second.empty());
        EXPECT_EQ(events.ended.size(), 0);
        // Time for a wrong move to show itself, be it a new index, a request for the next entry or
        // a second error.
        QTest::qWait(500);
        EXPECT_EQ(player->currentIndex(), 0);
        EXPECT_FALSE(nextAsked());
        EXPECT_EQ(events.errors.size(), 1);
        // A jump starts the playlist again.
        ASSERT_TRUE(player->jump(1));
        EXPECT_TRUE(waitUntil([&] { return player->position() > 0.2; }, 8s));
        EXPECT_EQ(player->currentIndex(), 1);
        player->dispose();
    }
}

// An http address may answer with a playlist. What it lists is held to the same rule: local
// files are not read, neither by ffmpeg's stream playlists nor by mpv's own playlists.
TEST_F(PlayerTest, APlaylistFromTheNetworkCannotReachLocalFiles) {
    // The listed file is a real, playable tone. With a missing file the error would come anyway
    // and prove nothing.
    const QString local = media_->path("a2.mp3");
    const std::pair<QString, QString> lists[] = {
        {"segments.m3u8",
         "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:2,\nfile://" + local + "\n#EXT-X-ENDLIST\n"},
        {"local.m3u", "#EXTM3U\n" + local + "\n"},
        {"file.m3u", "#EXTM3U\nfile://" + local + "\n"},
    };
    for (const auto& [name, text] : lists) {
        SCOPED_TRACE(name.toStdString());
        QFile file(media_->path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        auto player = service_.create(4);
        media_test::PlayerEvents events(player);
        // The list's own address is plain http and is accepted; the failure comes once its
        // contents are read.
        ASSERT_TRUE(player->open({server_->url(name), server_->url("a1.mp3")}));
        ASSERT_TRUE(waitUntil([&] { return events.errors.size() >= 1; }, 10s));
        EXPECT_EQ(events.errors.at(0).first, 0);
        // The local file never played: the playlist stops there as after any other failure.
        QTest::qWait(500);
        EXPECT_EQ(events.ended.size(), 0);
        EXPECT_EQ(player->currentIndex(), 0);
        // No pass plays a1.mp3 and the server is new for this test, so the plain check is enough
        // here.
        EXPECT_FALSE(server_->requested("/a1.mp3"));
        player->dispose();
    }
}

TEST_F(PlayerTest, ListenersMayReplaceThePlaylistWhenAnEntryEnds) {
    // The episode player opens the next episode itself once one has ended.
    platform::media::PlayerListener listener;
    // open() is called from inside the player's own notification, so the player must bear having
    // its playlist replaced while it reports an end. The new entry has index 0 too and would be
    // opened again at its end, but the test is over before its 2 s are.
    listener.itemEnded = [this](int index) {
        if (index == 0) player_->open({server_->url("a2.mp3")});
    };
    player_->addListener(listener);
    ASSERT_TRUE(player_->open({server_->url("a0.mp3"), server_->url("a1.mp3")}));
    ASSERT_TRUE(waitUntil([&] { return server_->requested("/a2.mp3"); }, 8s));
    EXPECT_EQ(player_->playlistSize(), 1);
    // Index 0 now means a2.mp3 in the new list. If the player still moved on after telling its
    // listeners, it would go to the old entry 1, which the wait below would reveal.
    EXPECT_EQ(player_->currentIndex(), 0);
    QTest::qWait(300);
    EXPECT_FALSE(server_->requested("/a1.mp3"));
}

}  // namespace
