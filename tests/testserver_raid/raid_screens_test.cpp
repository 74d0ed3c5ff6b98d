// The raid boss list (99) against the local server as the shared account at level 30 on the fixed
// clock of 2026-12-25 10:00, driven by taps and read through what it shows: the open bosses, the
// pick, the free entries, and making or joining a room over the real socket.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "modes/raid/RaidManager.h"
#include "modes/raid/screens/RealRaidMainUI.h"
#include "modes/realtime/NetworkDungeonMain.h"
#include "net/NetSockets.h"
#include "platform/Settings.h"
#include "SocketServer.h"
#include "test_support/BuiltRow.h"
#include "testserver_stages/StageScreenHarness.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"

namespace {

class RaidScreens : public StageScreenE2E {
protected:
    // The device clock moves with the frames: the socket paces its sends by it.
    void SetUp() override {
        StageScreenE2E::SetUp();
        eng::Clock::instance().setStepped(eng::Clock::instance().Now());
    }
    // Level 30 on the fixed clock; the raid's first entry already seen unless asked.
    void LogInLevel30(bool firstRaidVisit = false) {
        std::string user = Variant("GetUserInfo_lv30.json");
        const std::string flags = std::to_string(8519683 | (firstRaidVisit ? 0 : RealRaidMainUI::kFirstEntryBit));
        user = std::regex_replace(user, std::regex("\"TtlFlg\": 131075"), "\"TtlFlg\": " + flags);
        LogIn({.replies = {{"GetUserInfo", user}, {"GetSerTm", Variant("GetSerTm_1225.json")}}, .edits = {}});
    }
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(UI().NowUiBase());
    }
    // The hub, then its raid card.
    RealRaidMainUI* OpenList() {
        UI().addUIMenu(UI_InfoType::NetDungeonMainUI);
        Step(2);
        NetworkDungeonMain* hub = Top<NetworkDungeonMain>();
        if (!hub || !hub->m_RealRaid || !Tap(hub->m_RealRaid->m_Btn->object())) return nullptr;
        Step(2);
        return Top<RealRaidMainUI>();
    }
    size_t Sent(NETKIND kind) const {
        size_t n = 0;
        for (const auto& f : server->socket().frames()) n += f.fromClient && f.kind == int32_t(kind);
        return n;
    }
    std::vector<uint8_t> LastSent(NETKIND kind) const {
        std::vector<uint8_t> body;
        for (const auto& f : server->socket().frames())
            if (f.fromClient && f.kind == int32_t(kind)) body = f.body;
        return body;
    }
    static int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
        int32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    static std::string SpriteOf(const eng::Ref<tk::Sprite>& s) { return s ? s->spriteName() : "<none>"; }
    bool Connected() {
        return RunUntil([] { return NetSockets::instance().state == NETSTATE::CONNECT; });
    }
};

TEST_F(RaidScreens, TheListShowsTheOpenBossesAndMakingARoomSendsThePickedRowAndOpensTheRoom) {
    LogInLevel30(true);
    // The hero chosen on an earlier visit.
    const int32_t hero = UserMain::instance().get_UnitDataDic().begin()->first;
    platform::Settings::instance().SetInt(UserMain::instance().SaveRealRaidName(), hero);
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RaidManager::instance().RaidUnitTableID, hero);
    const auto& rows = TableDataManager::instance().get_RealRaidTableDic();
    ASSERT_EQ(list->bossList().size(), rows.size());
    ASSERT_EQ(list->bossList().size(), 2u);
    EXPECT_FLOAT_EQ(list->scrollArea()->contentHeight, 315.f * 2 + 10.f);
    const RealRaidBossListItem* free = list->bossList()[0].get();
    const RealRaidBossListItem* gated = list->bossList()[1].get();
    EXPECT_EQ(free->enterLevel(), 0);
    EXPECT_TRUE(free->m_FreeEntryObj->activeInHierarchy());
    EXPECT_FALSE(free->m_EnterLevelObj->activeInHierarchy());
    EXPECT_EQ(gated->enterLevel(), 30);
    EXPECT_EQ(gated->m_EnterLevelText->text(), "Lv.30");
    EXPECT_TRUE(free->selectEffect()->activeInHierarchy());
    EXPECT_FALSE(gated->selectEffect()->activeInHierarchy());
    EXPECT_EQ(list->m_EnterCountText->text(),
              StringFormat(TextData::RaidText.get(5), UserMain::instance().get_RealRaidFreeCnt()));
    EXPECT_FALSE(list->m_WtBellMark->activeInHierarchy());
    // The first visit asks the server to set its tutorial bit.
    ASSERT_TRUE(RunUntil([&] { return server->requests("SetTabUI").size() == 1; }, 300));
    EXPECT_NE(server->requests("SetTabUI")[0].payload.find("4194304"), std::string::npos);

    ASSERT_TRUE(Tap(gated->m_SelectBtn->object()));
    EXPECT_EQ(list->selectBossIndex(), 1);
    EXPECT_FALSE(free->selectEffect()->activeInHierarchy());
    EXPECT_TRUE(gated->selectEffect()->activeInHierarchy());
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    const int32_t index = gated->realRaidTableData()->index();
    ASSERT_TRUE(RunUntil([&] { return Sent(NETKIND::RAID_SCERET_ROOMCREATE) == 1; }));
    const std::vector<uint8_t> body = LastSent(NETKIND::RAID_SCERET_ROOMCREATE);
    ASSERT_GT(body.size(), 9u);
    EXPECT_EQ(body[0], 30);
    EXPECT_EQ(IntAt(body, 1), index);
    EXPECT_EQ(IntAt(body, 5), int32_t(body.size() - 9));
    EXPECT_EQ(RaidManager::instance().RaidStageIndex, index);
    EXPECT_EQ(UI().NowUiBase()->uiInfoType(), UI_InfoType::RealRaidEnterUI);
    ASSERT_TRUE(RunUntil([] { return RaidManager::instance().roomState == RoomState::SECRET_ROOM; }));
    EXPECT_TRUE(NetSockets::instance().RaidJoinFlag);
}

TEST_F(RaidScreens, TheEnterLevelSetsTheGradeTheBossPictureAndTheFreeEntry) {
    LogInLevel30();
    struct Case {
        int level, grade, picture, deco;
        bool free;
    } cases[] = {{25, 1, 0, 3, true}, {45, 2, 1, 4, false}, {65, 3, 2, 5, false}, {75, 3, 3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string row = "[1, " + std::to_string(c.level) + ", 1, 0, 0, 500, 2, 0, 50, 3, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
        Built<RealRaidTableData> b(row);
        ASSERT_TRUE(b.ok()) << b.reader.error();
        eng::Object* o = tk::Layouts::Instantiate(RealRaidBossListItem::kLayout);
        ASSERT_NE(o, nullptr);
        RealRaidBossListItem* item = o->GetComponent<RealRaidBossListItem>();
        item->set_ListItem(b.row, 0, {});
        EXPECT_EQ(item->dungeonGrade(), c.grade);
        EXPECT_EQ(SpriteOf(item->m_BossImgSp), "NetDungeonBoss_" + std::to_string(c.picture));
        EXPECT_EQ(SpriteOf(item->m_TopDecoSp), "NetDungeon_" + std::to_string(c.deco) + "-1");
        EXPECT_EQ(SpriteOf(item->m_BottomDecoSp), "NetDungeon_" + std::to_string(c.deco) + "-2");
        EXPECT_EQ(item->enterLevel(), c.free ? 0 : c.level);
        EXPECT_EQ(item->m_FreeEntryObj->activeSelf(), c.free);
        EXPECT_EQ(item->m_EnterLevelObj->activeSelf(), !c.free);
        EXPECT_EQ(item->m_TeamExpText->text(), "+500");
        eng::Object::DestroyImmediate(o);
    }
}

TEST_F(RaidScreens, OutOfHoursWithoutTheEventTheListIsEmptyAndItsButtonsDoNothing) {
    LogInLevel30();
    // Sundays only; the fixed clock is a Friday.
    for (auto& [index, row] : TableDataManager::instance().Dic_RealRaidTableData) {
        row.m_nWeekValue = 1;
        row.m_nHourValue = 0;
    }
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    RealRaidMainUI* list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->bossList().empty());
    EXPECT_FLOAT_EQ(list->scrollArea()->contentHeight, 10.f);
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    ASSERT_TRUE(Tap(list->m_EnterBtn->object()));
    Step(10);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Sent(NETKIND::RAID_SCERET_ROOMCREATE) + Sent(NETKIND::RAID_ROOMJOIN), 0u);
    EXPECT_EQ(Top<RealRaidMainUI>(), list);
}

TEST_F(RaidScreens, ARowAboveMyLevelNoFreeEntryOrNoSocketRefuseAndSendNothing) {
    LogInLevel30();
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->bossList().size(), 2u);
    ASSERT_TRUE(Connected());
    UserMain::instance().playerLv(25);
    ASSERT_TRUE(Tap(list->bossList()[1]->m_SelectBtn->object()));
    EXPECT_EQ(PopupText(), TextData::UnitUIText.get(19));
    EXPECT_EQ(list->selectBossIndex(), 0);
    DismissToast();

    UserMain::instance().set_RealraidFreeCnt(0);
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->freeCount(), 0);
    ASSERT_TRUE(Tap(list->m_EnterBtn->object()));
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(26));
    PopUpManager::instance().releaseAllPopUp();
    Step(2);

    UserMain::instance().set_RealraidFreeCnt(3);
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    NetSockets::instance().NotReConnect = true;
    NetSockets::instance().NetClose();
    Step(2);
    ASSERT_TRUE(Tap(list->m_RoomMakeBtn->object()));
    EXPECT_EQ(PopupText(), TextData::PopUpText.get(2));
    Step(10);
    EXPECT_EQ(Sent(NETKIND::RAID_SCERET_ROOMCREATE) + Sent(NETKIND::RAID_ROOMJOIN), 0u);
    EXPECT_EQ(Top<RealRaidMainUI>(), list);
}

TEST_F(RaidScreens, TheSavedFormRestoresThePick) {
    LogInLevel30();
    RealRaidMainUI* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->SelectBoss(1);
    list->Save_UI();
    EXPECT_EQ(list->saveFormData().TabIndex, 1);
    const UISaveForm form = list->saveFormData();
    UI().release_AllUI();
    UI().addUIMenu(UI_InfoType::RealRaidMainUI);
    Step(2);
    list = Top<RealRaidMainUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectBossIndex(), 0);
    list->m_SaveFormData = form;
    list->Load_UI();
    EXPECT_EQ(list->selectBossIndex(), 1);
    EXPECT_TRUE(list->bossList()[1]->selectEffect()->activeInHierarchy());
}

}  // namespace
