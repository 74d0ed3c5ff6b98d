// The draw ticker against the local game server: its own post of 718 outside the web client's
// queue, the form made once; a reply queues the notices first and then the hero logs not seen
// before, cuts a running message short and shows one message every 8 s until the bar hides; a
// refused or broken reply changes nothing, with one warning line and no popup or retry; an address
// that is no web address posts nothing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ShopHarness.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextDataShared.h"
#include "engine/Input.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "ui/NoticeUIControl.h"
#include "ui/UIManager.h"

namespace {

class NoticeTicker : public ShopE2E {
protected:
    void TearDown() override {
        NetManager::onRequestPosted = nullptr;
        ShopE2E::TearDown();
    }
    static NoticeUIControl* Ticker() { return UI().NoticeUiCont(); }
    // Asks as the gacha does and runs until the reply (or the failure) is taken.
    bool Refresh(bool fromGacha = true) {
        const int replies = Ticker()->replyCount();
        if (fromGacha) Ticker()->DrawMyUnitNotice();
        else Ticker()->GetNoticeList();
        return RunUntil([replies] { return Ticker()->replyCount() > replies; });
    }
    static std::string Shown() { return Ticker()->m_NoticeText->text(); }
    static bool BarShown() { return Ticker()->m_NoticeObj->activeInHierarchy(); }
    static float TextX() { return Ticker()->m_NoticeText->transform().localPosition().x; }
    static std::vector<std::string> Queued() { return {Ticker()->m_NoticeQueue.begin(), Ticker()->m_NoticeQueue.end()}; }
    static std::string Drawn(const std::string& player, int hero, const std::string& grade) {
        const UnitTableData* unit = TableDataManager::instance().get_UnitTable(hero);
        const std::string name = unit ? unit->name : "";
        return TextDataShared::UI_Orange(player) + " gained " + TextDataShared::UI_Orange(name) + " (" +
               TextDataShared::UI_Orange(grade + "-star") + ")!";
    }
};

const std::string kReply = R"({"Data": {"ResultCode": 0,
    "NoticeLst": [[1, "Notice one"], [2, "Notice two"], [3, "Notice three"]],
    "Log": [[601, "Kim", 27, 3, "4"], [602, "Lee", 27, 5, 5], [601, "Kim", 27, 3, "4"], [603, "Park", 28, 4, "3"]]}})";

TEST_F(NoticeTicker, NoticesComeFirstThenNewHeroLogsOneEveryEightSecondsAndEachReplyCutsIn) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Ticker(), nullptr);
    std::vector<NetRequest> posted;
    NetManager::onRequestPosted = [&posted](NetRequest r) { posted.push_back(r); };
    server->setReply("DrawItemNotice", kReply);
    EXPECT_FALSE(BarShown());
    server->clearRequests();
    ASSERT_TRUE(Refresh());
    // Its own post: the web client's queue and the input are left alone.
    EXPECT_TRUE(eng::Input::instance().enabled());
    EXPECT_EQ(NetManager::instance().waitQueueCount(), 0u);
    EXPECT_EQ(posted, std::vector<NetRequest>{NetRequest::DrawItemNotice});
    // The frame after the reply starts the first message.
    ASSERT_TRUE(RunUntil(BarShown, 2));
    // Three notices and two new hero logs: the repeated id and the stone draw are left out.
    EXPECT_EQ(Shown(), "Notice one");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Notice two", "Notice three", Drawn("Kim", 3, "4"), Drawn("Lee", 5, "5")}));
    // The text enters at the window's right edge and crosses the window and its own width in 8 s.
    const float perFrame = (Ticker()->m_NoticeText->localSize().x + 600.f) * kDt / 8.f;
    EXPECT_NEAR(TextX(), 300.f - perFrame, perFrame + 0.01f);
    Step(119);
    EXPECT_NEAR(TextX(), 300.f - 120.f * perFrame, 2.f * perFrame);
    int frames = 120;
    while (Shown() == "Notice one" && frames < 300) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(Shown(), "Notice two");
    EXPECT_NEAR(frames, 240, 2);

    // A second refresh cuts the running message short; the notices come again, the logs not.
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(RunUntil([] { return Shown() == "Notice one"; }, 2));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Notice two", "Notice three"}));
    // Each post sends the one form made for this login.
    const std::vector<JsonValue> payloads = Payloads("DrawItemNotice");
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0], payloads[1]);
    EXPECT_EQ(payloads[0].value("UserID", int64_t(0)), user().UserID());
    EXPECT_TRUE(payloads[0].contains("SessionID"));
    EXPECT_TRUE(payloads[0].contains("Seq"));

    // The last message ends with an empty queue: the bar goes, the text stays where it was.
    ASSERT_TRUE(RunUntil([] { return Shown() == "Notice three"; }, 2 * 240 + 4));
    ASSERT_TRUE(RunUntil([] { return !BarShown(); }, 240 + 4));
    const float left = TextX();
    EXPECT_NEAR(left, -300.f - Ticker()->m_NoticeText->localSize().x, 10.f);
    Step(30);
    EXPECT_EQ(TextX(), left);
    EXPECT_FALSE(BarShown());
}

TEST_F(NoticeTicker, ARefusedOrBrokenReplyChangesNothingWithOneWarningAndNoRetry) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    server->setReply("DrawItemNotice", kReply);
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(RunUntil(BarShown, 2));
    ASSERT_EQ(Shown(), "Notice one");
    const struct {
        const char* name;
        testserver::FaultKind kind;
        int value;
    } cases[] = {
        {"result code 7", testserver::FaultKind::ResultCode, 7},
        {"an error code", testserver::FaultKind::ErrCode, 3},
        {"not JSON", testserver::FaultKind::NotJson, 0},
        {"status 500", testserver::FaultKind::Http500, 0},
        {"no reply", testserver::FaultKind::Drop, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> queued = Queued();
        const std::string shown = Shown();
        const size_t sent = server->requests("DrawItemNotice").size();
        server->setFault({"DrawItemNotice", c.kind, c.value, 1});
        platform::LogCapture log;
        ASSERT_TRUE(Refresh(false));
        Step(30);
        EXPECT_EQ(Queued(), queued);
        EXPECT_EQ(Shown(), shown);
        EXPECT_TRUE(BarShown());
        int warnings = 0;
        for (const platform::LogEntry& e : log.entries())
            warnings += e.level == platform::LogLevel::Warning && e.text.find("DrawItemNotice") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
        EXPECT_EQ(Popups(), 0);
        EXPECT_EQ(server->requests("DrawItemNotice").size(), sent + 1) << "never asked again";
    }
}

TEST_F(NoticeTicker, UnreadableRowsAndRowsPastAHundredAreLeftWithALogLine) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    std::string notices;
    for (int i = 0; i < 150; ++i) notices += (i ? ", " : "") + std::string("[") + std::to_string(i) + R"(, "N)" + std::to_string(i) + "\"]";
    server->setReply("DrawItemNotice", R"({"Data": {"ResultCode": 0, "NoticeLst": [)" + notices + R"(],
        "Log": [[701, "Kim", 27, 3], [702, 5, 27, 3, "4"], ["703", "Lee", 27, 3, "4"], [704, "Ahn", 27, 3, "4"]]}})");
    platform::LogCapture log;
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(RunUntil(BarShown, 2));
    EXPECT_EQ(Shown(), "N0");
    ASSERT_EQ(Ticker()->m_NoticeQueue.size(), 100u);
    EXPECT_EQ(Ticker()->m_NoticeQueue[98], "N99");
    EXPECT_EQ(Ticker()->m_NoticeQueue[99], Drawn("Ahn", 3, "4"));
    EXPECT_TRUE(log.containsSubstr("more than 100 rows of \"NoticeLst\""));
    int skipped = 0;
    for (const platform::LogEntry& e : log.entries()) skipped += e.text.find("a log row skipped") != std::string::npos;
    EXPECT_EQ(skipped, 3);
}

TEST_F(NoticeTicker, AnAddressThatIsNoWebAddressPostsNothing) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    const std::string web = URLData::WebServerURL;
    URLData::WebServerURL = "ftp://127.0.0.1:" + std::to_string(server->port());
    platform::LogCapture log;
    Ticker()->DrawMyUnitNotice();
    Step(30);
    URLData::WebServerURL = web;
    EXPECT_EQ(Ticker()->postCount(), 0);
    EXPECT_TRUE(server->requests("DrawItemNotice").empty());
    EXPECT_TRUE(log.containsSubstr("no web address"));
    EXPECT_FALSE(BarShown());
}

}  // namespace
