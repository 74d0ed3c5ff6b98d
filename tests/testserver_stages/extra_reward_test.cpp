// Extra-reward chests of stage markers against the local game server, as the fixture player sees
// them: where the chest sits, its closed and open looks, the claim popup's button in its three
// states, and what a claim (612) grants and shows.
#include "StageScreenHarness.h"
#include "screens/lobby/tutorial/TutoTargets.h"
#include "test_support/FixtureWorld.h"
#include "test_support/TestData.h"
#include "net/NetManager.h"
#include "player/records/AlchemyData.h"
#include "toolkit/Sprite.h"
#include "screens/stages/StageExtraRewardObj.h"
#include "screens/stages/StageExtraRewardPopup.h"
#include "screens/stages/StageObj.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/ItemInfoObj.h"

namespace {

constexpr int32_t kGoods1_5 = 69;    // boss, 3 stars, 50 GoBell on top
constexpr int32_t kAlchemy1_7 = 71;  // ordinary, 2 stars, an alchemy reward on the left
constexpr int32_t kStones1_10 = 74;  // boss, no star, five soul stones of hero 1 on the left

using Row = StageExtraRewardListItem;

// A screen holding stage markers that refreshes their chests with its values, as the world map
// does; it stands where the map opens.
class ChestScreen : public MinimalScreen {
public:
    void refreshValue() override {
        ++refreshes;
        for (eng::Object* child : object()->children())
            if (auto* marker = child->GetComponent<StageObj>()) marker->Refresh_ExtraReward();
    }
    int refreshes = 0;
};

}  // namespace

class ExtraReward : public StageScreenE2E {
protected:
    void TearDown() override {
        // The map's own placeholder again for whatever runs next in this process.
        tk::Layouts::Unregister(UIManager::LayoutPath(UI_InfoType::NormalWorld));
        RegisterScreenLayouts();
        StageScreenE2E::TearDown();
    }
    // A marker of the stage on the screen on top, as the world map places them.
    StageObj* Marker(int32_t stageIndex, StageType type) {
        eng::Object* o = tk::Layouts::Instantiate(StageObj::kLayout);
        EXPECT_NE(o, nullptr);
        o->SetParent(UI().NowUiBase()->object(), false);
        StageObj* marker = o->GetComponent<StageObj>();
        marker->set_StageIcon(DungeonType::Normal, type, stageIndex, Account().get_StageStarNum(stageIndex), {});
        Step(2);
        return marker;
    }
    // The shared account has claimed 1-5's chest; these tests claim it themselves.
    static LogInOptions ChestsUnclaimed() { return {.replies = {{"Adv", Variant("Adv_chest69.json")}}, .edits = {}}; }
    // Logged in with the chests unclaimed, a screen of markers open where the map opens.
    void OpenChestScreen() {
        LogIn(ChestsUnclaimed());
        tk::Layouts::Register(UIManager::LayoutPath(UI_InfoType::NormalWorld), [] {
            eng::Object* root = eng::Object::Create("ChestScreen");
            root->AddComponent<ChestScreen>();
            return root;
        });
        UI().addUIMenu(UI_InfoType::NormalWorld);
        Step(2);
    }
    static UserMain& Account() { return UserMain::instance(); }
    static StageExtraRewardPopControl* Popup() {
        PopupControl* top = PopUpManager::instance().getLastPopUp();
        return top ? top->object()->GetComponent<StageExtraRewardPopControl>() : nullptr;
    }
    static Row* PopupRow() {
        StageExtraRewardPopControl* p = Popup();
        return p ? p->listItem() : nullptr;
    }
    static std::string ButtonBack(Row* row) { return row->m_GetBtnImg.get()->spriteName(); }
    static std::string ButtonLabel(Row* row) { return row->m_GetBtnTextImg.get()->spriteName(); }
    static bool ClaimedMark(Row* row) { return row->m_ComImg.get()->activeInHierarchy(); }
    bool TapChest(StageObj* marker) {
        StageExtraRewardObj* chest = marker->extraRewardObj();
        return chest && Tap(chest->object()->Find(StageExtraRewardObj::kBtn)) && Popup();
    }
    bool TapClaim() {
        Row* row = PopupRow();
        return row && Tap(row->object()->Find(Row::kGetBtn));
    }
    bool Settled(size_t requests) {
        // The reply is applied once no request is in flight; a few frames more let what it opens
        // show (the reward notice itself closes after two seconds of game time).
        int after = 0;
        return RunUntil([&] {
            return server->requests("GetStgBns").size() >= requests && !NetManager::instance().bConnecting && ++after > 5;
        });
    }
    static std::vector<GetItemInfoObj*> RewardNotices() { return eng::FindObjectsOfType<GetItemInfoObj>(); }
};

TEST_F(ExtraReward, AnUnstarredBossShowsAClosedChestOnItsSideAndCannotBeClaimed) {
    LogIn(ChestsUnclaimed());
    StageObj* marker = Marker(kStones1_10, StageType::Boss);
    StageExtraRewardObj* chest = marker->extraRewardObj();
    ASSERT_NE(chest, nullptr);
    // Left of a boss: 130 units out, the pointer turned a quarter towards the stage.
    EXPECT_EQ(chest->object()->transform().localPosition(), (eng::Vector3{-130, 0, -10}));
    EXPECT_FLOAT_EQ(chest->m_ArrowRotateTr.get()->transform().localEulerAngles().z, 90.f);
    EXPECT_TRUE(chest->m_CloseImg.get()->activeInHierarchy());
    EXPECT_FALSE(chest->m_OpenImg.get()->activeInHierarchy());

    ASSERT_TRUE(TapChest(marker));
    EXPECT_EQ(Popup()->stageIndex(), kStones1_10);
    Row* row = PopupRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state(), Row::BtnState::NotYet);
    EXPECT_EQ(ButtonBack(row), "CommonButton_Disable");
    EXPECT_EQ(ButtonLabel(row), "ButtonText_25");
    EXPECT_FALSE(ClaimedMark(row));
    ASSERT_TRUE(TapClaim());
    Step(20);
    EXPECT_TRUE(server->requests("GetStgBns").empty());
    EXPECT_FALSE(Account().get_StageExtraReward(kStones1_10));
}

TEST_F(ExtraReward, AGoodsClaimIsSentOnceShowsOneNoticeAndTurnsTheButtonToClaimed) {
    OpenChestScreen();
    auto* screen = dynamic_cast<ChestScreen*>(UI().NowUiBase());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Account().playerPoint(MoneyType::GoBell), 480);
    StageObj* marker = Marker(kGoods1_5, StageType::Boss);
    StageExtraRewardObj* chest = marker->extraRewardObj();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->object()->transform().localPosition(), (eng::Vector3{0, 130, -10}));
    EXPECT_TRUE(chest->m_OpenImg.get()->activeInHierarchy());
    EXPECT_FALSE(chest->m_CloseImg.get()->activeInHierarchy());

    ASSERT_TRUE(TapChest(marker));
    Row* row = PopupRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state(), Row::BtnState::Com);
    EXPECT_EQ(ButtonBack(row), "CommonButton_02_off");
    EXPECT_EQ(ButtonLabel(row), "ButtonText_24");
    EXPECT_FALSE(ClaimedMark(row));

    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(Settled(1));
    const std::vector<JsonValue> sent = Payloads("GetStgBns");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StgIdx"], kGoods1_5);
    EXPECT_TRUE(Account().get_StageExtraReward(kGoods1_5));
    EXPECT_EQ(Account().playerPoint(MoneyType::GoBell), 530);
    ASSERT_EQ(RewardNotices().size(), 1u);
    ASSERT_EQ(RewardNotices()[0]->icons().size(), 1u);
    EXPECT_EQ(row->state(), Row::BtnState::RwdCom);
    EXPECT_EQ(ButtonBack(row), "CommonButton_02_off");
    EXPECT_TRUE(ClaimedMark(row));

    // A claimed button does nothing more.
    ASSERT_TRUE(TapClaim());
    Step(20);
    EXPECT_EQ(server->requests("GetStgBns").size(), 1u);

    // Closing the popup refreshes the screen on top, whose claimed chest goes; a fresh marker has
    // none.
    EXPECT_TRUE(chest->object()->activeInHierarchy());
    ASSERT_TRUE(Tap(Popup()->object()->Find(StageExtraRewardPopControl::kBackBtn)));
    Step(5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_FALSE(chest->object()->activeInHierarchy());
    EXPECT_EQ(Marker(kGoods1_5, StageType::Boss)->extraRewardObj(), nullptr);
}

TEST_F(ExtraReward, ASoulStoneClaimTakesTheRepliedTotal) {
    LogIn(ChestsUnclaimed());
    Account().set_StageStarNum(kStones1_10, 1);  // cleared once since the login
    StageObj* marker = Marker(kStones1_10, StageType::Boss);
    ASSERT_TRUE(marker->extraRewardObj()->m_OpenImg.get()->activeInHierarchy());
    ASSERT_TRUE(TapChest(marker));
    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(Account().get_ItemCount(MoneyType::SoStn, 1), 8);
    ASSERT_EQ(RewardNotices().size(), 1u);
    EXPECT_EQ(RewardNotices()[0]->icons().size(), 1u);
    EXPECT_EQ(PopupRow()->state(), Row::BtnState::RwdCom);
}

TEST_F(ExtraReward, AnAlchemyClaimListsTheStonesTheReplyAdded) {
    for (const bool malformed : {false, true}) {
        SCOPED_TRACE(malformed ? "a malformed element among the stones" : "the stage's reply");
        if (malformed) Restart();
        LogIn(ChestsUnclaimed());
        // A malformed element among the reply's stones is skipped; the rest are added and listed.
        if (malformed)
            server->setReply("GetStgBns", R"({"Data": {"ResultCode": 0,
                "Alchemys": [[30, 1300, 25, 40], "broken", [31, 569, 12, 9]]}})");
        const size_t before = Account().GetBagAlchemyDic().size();
        StageObj* marker = Marker(kAlchemy1_7, StageType::Normal);
        ASSERT_NE(marker->extraRewardObj(), nullptr);
        // Left of an ordinary stage: 100 units out.
        EXPECT_EQ(marker->extraRewardObj()->object()->transform().localPosition(), (eng::Vector3{-100, 0, -10}));
        ASSERT_TRUE(TapChest(marker));
        ASSERT_TRUE(TapClaim());
        ASSERT_TRUE(Settled(1));
        EXPECT_EQ(Account().GetBagAlchemyDic().size(), before + 2);
        ASSERT_EQ(RewardNotices().size(), 1u);
        EXPECT_EQ(RewardNotices()[0]->icons().size(), 2u);
        EXPECT_EQ(PopupRow()->state(), Row::BtnState::RwdCom);
    }
}

TEST_F(ExtraReward, ARefusedClaimLeavesTheRewardClaimable) {
    LogIn(ChestsUnclaimed());
    server->setFault({"GetStgBns", testserver::FaultKind::ResultCode, 301, 1});
    StageObj* marker = Marker(kGoods1_5, StageType::Boss);
    ASSERT_TRUE(TapChest(marker));
    Row* row = PopupRow();
    ASSERT_TRUE(TapClaim());
    ASSERT_TRUE(Settled(1));
    EXPECT_FALSE(Account().get_StageExtraReward(kGoods1_5));
    EXPECT_EQ(Account().playerPoint(MoneyType::GoBell), 480);
    EXPECT_TRUE(RewardNotices().empty());
    EXPECT_EQ(row->state(), Row::BtnState::Com);
}

TEST_F(ExtraReward, TheRowsGetButtonIsTheTablesTarget) {
    OpenChestScreen();
    ASSERT_TRUE(TapChest(Marker(kGoods1_5, StageType::Boss)));
    ASSERT_NE(PopupRow(), nullptr);
    EXPECT_EQ(CheckTutoTargets(TutoManager::instance(), "StageExtraRewardListItem", PopupRow()->object()),
              std::vector<std::string>{});
}
