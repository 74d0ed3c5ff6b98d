// The capture stage screen against the local game server: the ranking rows of both weeks with
// the own guild's row, the entry count and the reset road, a refused ranking request, the time to
// the weekly reset, and the members' captures with their shares.
#include <memory>

#include "StageScreenHarness.h"
#include "app/TimeManager.h"
#include "screens/stages/UI_CaptureStgInfo.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"

namespace {

using K = UI_InfoType;
// Stage numbers are built as dungeon type * 4096 + world * 64 + stage, so 32837 is 32768 + 1 * 64
// + 5, and the world's own number, 32832, is the same sum with stage 0.
constexpr int32_t kCaptureBoss = 32837;  // capture world 1, stage 5
constexpr int32_t kCaptureWorld = 32832;

std::string TextOf(const eng::Ref<tk::TextMesh>& r) { return r ? r->text() : std::string("<none>"); }

}  // namespace

// Fixture for the capture screen tests. Server replies, tables and texts are files under the data
// directory; the tests that change them before the screen opens do so ahead of LogIn().
class CaptureStage : public StageScreenE2E {
protected:
    // The base set-up runs first because the path below is built on its data directory. A failed
    // parse is a fatal failure here, and GoogleTest then skips the test body.
    void SetUp() override {
        StageScreenE2E::SetUp();
        const auto file = data / "res" / "LocalTxt" / "en" / "TextData3.json";
        JsonValue texts;
        ASSERT_TRUE(JsonParse(ReadFile(file), texts));
        // These two texts feed later checks: "d" is the day mark in "1d  02:03:04", and {0} takes
        // the buff value, giving "Gold +10%".
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{Id(0, 8), "d"}, {Id(47, 1), "Gold +{0}%"}})
            texts.push_back({{"IDX", id}, {"Text", text}});
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is on disk before a test logs in.
        std::ofstream(file) << JsonDump(texts);
    }
    // The world map's road: the stage selected, the screen opened, until its rows are in.
    UI_CaptureStgInfo* Open() {
        // The stage has to be selected before the screen is added, since the world the screen asks
        // the server for follows from it.
        GameData::SelectStage = StageData(kCaptureBoss);
        UI().Dismiss_UI();
        UI().addUIMenu(K::UI_CaptureStgInfo);
        // The own guild's row stands for the arrived reply. A timeout is a non-fatal failure here,
        // as a function returning a value cannot use ASSERT, so callers check the returned pointer
        // for null.
        EXPECT_TRUE(RunUntil([] { return Screen() && Screen()->m_MyGuildRankItem; }));
        return Screen();
    }
    // Gives null while another kind of screen is on top, which lets the waiting loops poll it
    // during a change of screens.
    static UI_CaptureStgInfo* Screen() { return dynamic_cast<UI_CaptureStgInfo*>(UI().NowUiBase()); }
    static std::vector<float> Ys(const std::vector<eng::Ref<CaptureGuildRnkListItem>>& rows) {
        std::vector<float> out;
        for (const eng::Ref<CaptureGuildRnkListItem>& r : rows) out.push_back(r->transform().localPosition().y);
        return out;
    }
};

TEST_F(CaptureStage, BothWeeksRowsStandFromTheTopWithTheOwnGuildFirstInGreen) {
    LogIn();
    UI_CaptureStgInfo* s = Open();
    ASSERT_NE(s, nullptr);
    const std::vector<JsonValue> asked = Payloads("OcptRkLst");
    ASSERT_EQ(asked.size(), 1u);
    // The request names the world, not the selected stage: 32837 goes out as 32832.
    EXPECT_EQ(asked[0]["WrdIdx"], kCaptureWorld);
    // Rows are 40 apart. The own guild's row takes the top place at 66, so the three ranked rows
    // follow at 26, -14 and -54.
    EXPECT_EQ(Ys(s->m_CurrentWeekRankListItem), (std::vector<float>{26.f, -14.f, -54.f}));
    EXPECT_EQ(s->m_MyGuildRankItem->transform().localPosition().y, 66.f);
    EXPECT_EQ(s->m_MyGuildRankItem->m_BackImg->color(), eng::Color::green());
    EXPECT_TRUE(s->m_MyGuildRankItem->m_BackImg->object()->activeSelf());
    EXPECT_EQ(TextOf(s->m_MyGuildRankItem->m_GuildNameText), "Wolves");
    // Even rows show their background, odd rows not.
    EXPECT_TRUE(s->m_CurrentWeekRankListItem[0]->m_BackImg->object()->activeSelf());
    EXPECT_FALSE(s->m_CurrentWeekRankListItem[1]->m_BackImg->object()->activeSelf());
    // Four rows count here, the three ranked ones and the own guild's: 4 * 40 + 47 = 207.
    EXPECT_EQ(s->m_ScrollArea->contentHeight, 4.f * 40.f + 47.f);
    EXPECT_EQ(TextOf(s->m_CaptureBuffInfoText), "Gold +10%");
    EXPECT_TRUE(Visible("m_CaptureGuildObj"));
    EXPECT_EQ(TextOf(s->m_IncomBlkNumText), "120");
    EXPECT_EQ(TextOf(s->m_LeftCountText), "1/10");
    EXPECT_FALSE(Visible("m_CmdBtn/m_ResetPriceObj"));

    ASSERT_TRUE(Tap(TopPart("m_PreWeekRankBtn")));
    // The previous week has no own row on top, so its first row moves up to 66 and the height
    // counts two rows: 2 * 40 + 47 = 127.
    EXPECT_EQ(Ys(s->m_PreWeekRankListItem), (std::vector<float>{66.f, 26.f}));
    EXPECT_EQ(s->m_ScrollArea->contentHeight, 2.f * 40.f + 47.f);
    EXPECT_FALSE(s->m_MyGuildRankItem->object()->activeSelf());
    EXPECT_FALSE(s->m_CurrentWeekRankListItem[0]->object()->activeSelf());
    EXPECT_EQ(s->m_PreWeekRankBtnSp->spriteName(), "CommonButton_eOn");
    EXPECT_EQ(s->m_WeekRankBtnSp->spriteName(), "CommonButton_eOff");

    // A rank of 0 shows "-"; a row too short to read is left out with a log line.
    std::ofstream(data / "server" / "OcptRkLst_32832.json") << R"({"Data": {"ResultCode": 0, "MyOcptRkVw": 0, "OcptGudIdx": 77, "AdBlkCo": 120, "MyStgClrCnt": 3,
        "OcptCnt": 1, "RsOcptCnt": 0, "OcptRkLst": {"Data": [[1, 81, 2, "Ravens"], [2, 90]]}, "LastOcptRkLst": {"Data": []}}})";
    // Covering the screen, releasing and bringing back rebuilds it, which sends a second ranking
    // request and so reads the reply rewritten above.
    UI().addUIMenu(K::CaptureWorld_Rule);
    Step(2);
    UI().release_UI();
    UI().BringIn_UI();
    // Both conditions are needed: the request is counted before its rows are in. Of the two rows
    // sent, [2, 90] is too short, which leaves one.
    ASSERT_TRUE(RunUntil([this] { return Payloads("OcptRkLst").size() == 2 && Screen() && Screen()->m_CurrentWeekRankListItem.size() == 1; }));
    s = Screen();
    EXPECT_EQ(s->m_RankType, UI_CaptureStgInfo::RankType::PreWeek);  // the tab shown survives
    EXPECT_EQ(TextOf(s->m_MyGuildRankItem->m_RankText), "-");
}

TEST_F(CaptureStage, WithNoEntriesTheResetIsPricedForTheResetsUsedAndBuysTenEntries) {
    // VIP 2 (the account) may reset three times a day; two are left.
    const auto vip = data / "tables" / "table_26.json";
    JsonValue table;
    ASSERT_TRUE(JsonParse(ReadFile(vip), table));
    // The table may be a bare array or an object holding its rows under "Value". The reference
    // makes the edit land in the table that is written back.
    JsonValue& rows = table.is_object() ? table["Value"] : table;
    rows[2][19] = 3;
    std::ofstream(vip) << JsonDump(table);
    // RsOcptCnt carries the resets left, not those used: 3 allowed - 2 left = 1 used, which sets
    // the price below.
    EditReply("OcptRkLst_32832", {{"OcptCnt", 0}, {"RsOcptCnt", 2}});
    LogIn();
    UI_CaptureStgInfo* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Visible("m_CmdBtn/m_ResetPriceObj"));
    EXPECT_EQ(s->m_CmdImgText->spriteName(), "ButtonText_27");
    // Shop row 19 asks 10 for the first reset, 20 from the second on: one used costs 10.
    EXPECT_EQ(TextOf(s->m_ResetPriceText), "10");
    ASSERT_TRUE(Tap(TopPart("m_CmdBtn")));
    EXPECT_EQ(PopupText(), "Reset Fort for 10 gems? 2 left.");
    ASSERT_TRUE(Click("btn_Yes"));
    // The entries change once the reset's reply has been handled, so the checks after this wait
    // see the refilled state.
    ASSERT_TRUE(RunUntil([] { return GuildManager::instance().dayCaptureCtn == 10; }));
    EXPECT_EQ(server->requests("RsOcptCnt").size(), 1u);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 470);
    EXPECT_EQ(TextOf(s->m_LeftCountText), "10/10");
    EXPECT_FALSE(Visible("m_CmdBtn/m_ResetPriceObj"));
    EXPECT_EQ(s->m_CmdImgText->spriteName(), "ButtonText_5");
    // With entries, the command opens the stage's entry screen in place of this one.
    ASSERT_TRUE(Tap(TopPart("m_CmdBtn")));
    Step(2);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), K::EliteStageInfoEnter);
    EXPECT_EQ(GameData::SelectStage->stageIndex(), kCaptureBoss);
}

TEST_F(CaptureStage, ARefusedRankingClosesTheScreen) {
    EditReply("OcptRkLst_32832", {{"ResultCode", 7}});
    LogIn();
    // The opening steps are repeated here because Open() waits for ranking rows, which a refused
    // request never brings.
    GameData::SelectStage = StageData(kCaptureBoss);
    UI().Dismiss_UI();
    UI().addUIMenu(K::UI_CaptureStgInfo);
    ASSERT_TRUE(RunUntil([] { return UI().FindUIBase(K::UI_CaptureStgInfo) == nullptr && UI().NowUiBase(); }));
    EXPECT_EQ(Payloads("OcptRkLst").size(), 1u);
    EXPECT_NE(UI().NowUiBase()->uiInfoType(), K::UI_CaptureStgInfo);
}

TEST_F(CaptureStage, TheTimeLeftShowsDaysFromADayOnAndTicksOnceASecond) {
    LogIn();
    UI_CaptureStgInfo* s = Open();
    ASSERT_NE(s, nullptr);
    // The text drops fractions of a second. With half a second added, 7.5 seconds still read as
    // 00:00:07 after the little time that passes between setting the deadline and reading it.
    const auto half = eng::TimeSpan::FromSeconds(0.5);
    struct Case {
        eng::TimeSpan left;
        const char* text;
    };
    for (const Case& c : {Case{eng::TimeSpan(1, 2, 3, 4), "1d  02:03:04"}, Case{eng::TimeSpan(1, 0, 0, 0), "1d  00:00:00"},
                          Case{eng::TimeSpan(0, 23, 59, 59), "23:59:59"}, Case{eng::TimeSpan(0, 0, 0, 7), "00:00:07"}}) {
        GuildManager::instance().captureResetTime = TimeManager::GameNow() + c.left + half;
        s->set_LeftTime();
        EXPECT_EQ(TextOf(s->m_LeftTime), c.text);
    }
    // The text follows the clock only at the next whole second of frames.
    GuildManager::instance().captureResetTime = TimeManager::GameNow() + eng::TimeSpan(0, 5, 0, 0) + half;
    // Clearing the running wait makes the frame counts exact: 0.5 seconds of frames stay short of
    // the next refresh and leave the last case's text, while 0.6 more pass one second and bring
    // the new deadline in.
    s->m_fWaitRunTime = 0.f;
    Step(int(0.5f / kDt));
    EXPECT_EQ(TextOf(s->m_LeftTime), "00:00:07");
    Step(int(0.6f / kDt));
    EXPECT_NE(TextOf(s->m_LeftTime), "00:00:07");
    EXPECT_EQ(TextOf(s->m_LeftTime).size(), 8u);
}

TEST_F(CaptureStage, MembersGetTheirCountsByGuildSlotWithSharesRoundedUp) {
    std::ofstream(data / "server" / "GetOcptGudMem_32832.json")
        << R"({"Data": {"ResultCode": 0, "OcptMemLst": [[1, 3], [4, 1], [9, 5], [2]]}})";
    LogIn();
    auto guild = std::make_shared<GuildData>();
    guild->guildIndex = 77;
    for (int slot = 1; slot <= 5; ++slot) {
        GuildUserData m;
        m.m_nGuildListIndex = slot;
        m.m_sUserNick = "M" + std::to_string(slot);
        m.m_nCaptureCount = 99;  // stale: every member is written anew
        guild->guildUserList.push_back(m);
    }
    GuildManager::instance().myGuildData = guild;
    UI_CaptureStgInfo* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(Tap(TopPart("m_CaptureUserInfoBtn")));
    // The pop-up can be up before its member rows are filled, so the wait covers both.
    ASSERT_TRUE(RunUntil([] {
        auto* p = dynamic_cast<CaptureUserInfoPopup*>(PopUpManager::instance().getLastPopUp());
        return p && !p->m_CaptureUserRankList.empty();
    }));
    auto* pop = dynamic_cast<CaptureUserInfoPopup*>(PopUpManager::instance().getLastPopUp());
    EXPECT_EQ(Payloads("GetOcptGudMem").at(0)["WrdIdx"], kCaptureWorld);
    ASSERT_EQ(pop->m_CaptureUserRankList.size(), 5u);
    struct Row {
        std::string nick, share, count;
        bool icon;
        std::string rank;
    };
    // Slot 9 is no member of the guild: its 5 move no share.
    const std::vector<Row> want = {{"M1", "75%", "3", true, ""}, {"M4", "25%", "1", true, ""}, {"", "0%", "0", false, "-"},
                                   {"", "0%", "0", false, "-"}, {"", "0%", "0", false, "-"}};
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        const CaptureUserRankListItem* row = pop->m_CaptureUserRankList[k].get();
        // The three members with no captures tie, so their order is left unchecked and their names
        // stay empty in the table above. The shares come from a sum of 4: 3 / 4 is 75% and 1 / 4
        // is 25%.
        if (!want[k].nick.empty()) { EXPECT_EQ(TextOf(row->m_NickName), want[k].nick); }
        EXPECT_EQ(TextOf(row->m_ContributePerText), want[k].share);
        EXPECT_EQ(TextOf(row->m_EnterCount), want[k].count);
        EXPECT_EQ(row->m_RankIcon->object()->activeSelf(), want[k].icon);
        // The icon number follows the place, 43 for the first row and 44 for the second. A member
        // without captures gets "-" even in third place.
        if (want[k].icon) EXPECT_EQ(row->m_RankIcon->spriteName(), "CommonIcon_" + std::to_string(43 + int(k)));
        else EXPECT_EQ(TextOf(row->m_RankNumText), want[k].rank);
        EXPECT_EQ(row->transform().localPosition().y, 150.f - 100.f * float(k));
    }
    EXPECT_EQ(pop->m_ScrollList->contentHeight, 40.f + 100.f * 5.f);
    // Index 1 is slot 2, whose reply row [2] lacks a count, so the stale 99 becomes 0. Index 3 is
    // slot 4, which was sent as [4, 1].
    EXPECT_EQ(guild->guildUserList[1].m_nCaptureCount, 0);
    EXPECT_EQ(guild->guildUserList[3].m_nCaptureCount, 1);
    // Shares round up; a sum of 0 gives 0.
    for (auto [count, sum, share] : {std::tuple{1, 3, 34}, std::tuple{3, 3, 100}, std::tuple{3, 6, 50}, std::tuple{0, 0, 0}})
        EXPECT_EQ(CaptureUserInfoPopup::SharePercent(count, sum), share) << count << "/" << sum;
}

TEST_F(CaptureStage, AWorldWithoutABuffRowOrHolderShowsAnEmptyBuffLineAndNoGuildBlock) {
    LogIn();
    UI_CaptureStgInfo* s = Open();
    ASSERT_NE(s, nullptr);
    // Seeing the buff text filled first proves that the later empty line was cleared by set_Data()
    // and not merely never written.
    ASSERT_EQ(TextOf(s->m_CaptureBuffInfoText), "Gold +10%");
    // Capture world 2 has no world row, so no buff, and no guild holds it.
    s->m_StageData = StageData(int32_t(DungeonType::CaptureDungeon) * 4096 + 2 * 64 + 1);
    s->set_Data();
    EXPECT_EQ(TextOf(s->m_CaptureBuffInfoText), "");
    EXPECT_FALSE(Visible("m_CaptureGuildObj"));
    EXPECT_EQ(s->m_CurrentWeekRankListItem.size(), 3u);  // the rest of the screen is filled
}
