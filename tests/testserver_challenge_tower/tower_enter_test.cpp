// The challenge tower's entry screen against the local server, driven by taps: the floor's units
// on the grid, the start places filled and emptied with the cursor's moves, the party kept only
// by OK, the tap skill screen and back, the special skill saved only when changed, and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MainState.h"
#include "data/DungeonType.h"
#include "data/text/TextData.h"
#include "modes/tower/screens/ChallengeTowerEnter.h"
#include "net/NetManager.h"
#include "platform/Settings.h"
#include "player/records/GameData.h"
#include "testserver_challenge_tower/TowerFixture.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {
constexpr const char* kList = "UnitListObj/UnitScroll/UnitListTr/";
constexpr const char* kGrid = "WaveInfoObj/UnitPosTr/";
}  // namespace

class TowerEnter : public TowerE2E {
protected:
    static UIChallengeTowerEnter* Enter() { return dynamic_cast<UIChallengeTowerEnter*>(UI().NowUiBase()); }

    // Portal 1 (stage 6, a battle floor) opened from the tower screen with that saved party.
    void Open(std::map<int32_t, int32_t> party = {}) {
        LogIn40();
        GetList();
        // Saved as the OK button saves it.
        if (!party.empty()) {
            std::vector<int32_t> saved;
            for (const auto& [place, id] : party) saved.push_back(id);
            UserMain::instance().set_PartyInfo(DungeonType::ChallengeTower, 0, saved);
        }
        Tower().PartyList(std::move(party));
        server->clearRequests();
        UI().addUIMenu(UI_InfoType::ChallengeTower);
        Step(5);
        ASSERT_TRUE(Tap(TopPart("PortalListGrid/Portal_1/BtnPortal")));
        ASSERT_TRUE(RunUntil([] { return Enter() != nullptr; }, 100));
        Step(5);
        Idle();
    }
    bool TapPlace(int32_t place) { return Tap(TopPart(std::string(kGrid) + "PartyPos" + std::to_string(place))); }
    bool TapHero(int32_t id) { return Tap(TopPart(std::string(kList) + "Hero_" + std::to_string(id))); }
    static Unit_IconObj* ListIcon(int32_t id) {
        eng::Object* o = TopPart(std::string(kList) + "Hero_" + std::to_string(id));
        return o ? o->GetComponent<Unit_IconObj>() : nullptr;
    }
    static std::vector<int32_t> Party() {
        std::vector<int32_t> out;
        for (int32_t place = 0; place < UIChallengeTowerEnter::kPartyPlaces; ++place) out.push_back(Enter()->PartyHero(place));
        return out;
    }
    static bool CursorOn(int32_t place) {
        eng::Object* cursor = TopPart(std::string(kGrid) + "PartyCursor");
        eng::Object* button = TopPart(std::string(kGrid) + "PartyPos" + std::to_string(place));
        if (!cursor || !button) return false;
        const eng::Vector3 a = cursor->transform().localPosition(), b = button->transform().localPosition();
        return a.x == b.x && a.y == b.y && Enter()->selectPartyPosIndex() == place;
    }
};

TEST_F(TowerEnter, TheFloorShowsItsUnitsStartPlacesAndCosts) {
    Open();
    UIChallengeTowerEnter* s = Enter();
    EXPECT_EQ(LabelText("WaveInfoObj/TxtWaveTitle"), "Goblin Camp");
    EXPECT_EQ(LabelText("BtnStart/TxtNeedTicket"), "1");
    EXPECT_EQ(LabelText("TxtNeedPartyPowerNum"), "5000");
    // One icon per wave row on its grid point; the boss larger.
    ASSERT_EQ(s->waveIcons().size(), 4u);
    const Item_IconObj* boss = s->waveIcons()[1].get();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->transform().localScale().x, 1.3f);
    EXPECT_EQ(boss->transform().localPosition().x, UIChallengeTowerEnter::GridPoint(38).x);
    EXPECT_EQ(boss->transform().localPosition().y, UIChallengeTowerEnter::GridPoint(38).y);
    // The start places on the floor's three positions (27, 40, 53: column 0 of rows 2 to 4).
    for (int32_t place = 0; place < 3; ++place) {
        eng::Object* b = TopPart(std::string(kGrid) + "PartyPos" + std::to_string(place));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->transform().localPosition().y, -26.5f - 92.f * float(2 + place));
    }
    EXPECT_TRUE(CursorOn(0));
    EXPECT_FALSE(Visible("UnitListObj"));
}

TEST_F(TowerEnter, AChosenHeroFillsThePlaceAndTheCursorEndsOnTheHighestEmptyOne) {
    struct Case {
        const char* what;
        std::map<int32_t, int32_t> saved;
        std::vector<int32_t> party;
        int32_t cursor;
    };
    const Case cases[] = {{"place 2 held", {{2, 3}}, {1, 0, 3}, 1}, {"all empty", {}, {1, 0, 0}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Tower().reset();
        Open(c.saved);
        ASSERT_TRUE(TapPlace(0));
        EXPECT_TRUE(Visible("UnitListObj"));
        ASSERT_TRUE(TapHero(1));
        EXPECT_EQ(Party(), c.party);
        EXPECT_TRUE(CursorOn(c.cursor));
        ASSERT_NE(ListIcon(1), nullptr);
        EXPECT_TRUE(ListIcon(1)->m_bIsSelect);
    }
    // With every place held the cursor stays on the one just filled, whose hero a new choice
    // replaces; the replaced one loses its mark. A tap on a placed hero takes it out.
    ASSERT_TRUE(TapHero(2));  // place 2, the cursor to place 1
    ASSERT_TRUE(TapHero(3));  // place 1, no place left empty
    EXPECT_EQ(Party(), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_TRUE(CursorOn(1));
    ASSERT_TRUE(TapHero(4));
    EXPECT_EQ(Party(), (std::vector<int32_t>{1, 4, 2}));
    EXPECT_FALSE(ListIcon(3)->m_bIsSelect);
    EXPECT_TRUE(ListIcon(4)->m_bIsSelect);
    ASSERT_TRUE(TapPlace(2));
    EXPECT_EQ(Party(), (std::vector<int32_t>{1, 4, 0}));
    EXPECT_FALSE(ListIcon(2)->m_bIsSelect);
}

TEST_F(TowerEnter, OkSavesThePartyAndTheTapSkillScreenBringsTheSavedOneBack) {
    Open();
    // OK with nobody placed: the notice, nothing saved.
    ASSERT_TRUE(TapPlace(0));
    ASSERT_TRUE(Tap(TopPart("UnitListObj/BtnOk")));
    Step(5);
    EXPECT_EQ(PopupText(), TextData::RankBattleUIText.get(15));
    PopUpManager::instance().releaseAllPopUp();
    Step(5);
    ASSERT_TRUE(TapHero(3));  // place 0, the cursor to place 2
    ASSERT_TRUE(TapHero(5));  // place 2
    ASSERT_TRUE(Tap(TopPart("UnitListObj/BtnOk")));
    EXPECT_FALSE(Visible("UnitListObj"));
    EXPECT_EQ(Tower().PartyList(), (std::map<int32_t, int32_t>{{0, 3}, {1, 0}, {2, 5}}));
    EXPECT_EQ(UserMain::instance().get_PartyInfo(DungeonType::ChallengeTower), (std::vector<int32_t>{3, 0, 5}));
    // A change not confirmed is dropped by the way to the tap skill screen and back.
    ASSERT_TRUE(TapPlace(1));
    ASSERT_TRUE(TapHero(6));
    ASSERT_TRUE(Tap(TopPart("BtnTapSet")));
    ASSERT_TRUE(RunUntil([] { return UI().NowUiBase() && UI().NowUiBase()->uiInfoType() == UI_InfoType::TapMainUI; }, 100));
    Step(5);
    Idle();
    Back();  // the device back key, as the player leaves the tap skill screen
    ASSERT_TRUE(RunUntil([] { return Enter() != nullptr; }, 100));
    Step(5);
    EXPECT_EQ(Party(), (std::vector<int32_t>{3, 0, 5}));
    std::set<int32_t> listed;
    for (const auto& ref : Enter()->unitList())
        if (const Unit_IconObj* icon = ref.get()) EXPECT_TRUE(listed.insert(icon->tableID()).second) << icon->tableID();
    EXPECT_EQ(listed.size(), 10u);  // every hero once; hero 7 is only soul stones
    EXPECT_TRUE(ListIcon(3)->m_bIsSelect);
    EXPECT_FALSE(ListIcon(6)->m_bIsSelect);
}

TEST_F(TowerEnter, TheStartNeedsAHeroSavesAChangedSkillOnlyAndHandsTheSavedPartyOver) {
    GameData::battleTapSkillIDX = 2;
    Open();
    const std::string key = UserMain::instance().SaveTapSlotName();
    platform::Settings::instance().DeleteKey(key);
    EXPECT_EQ(Enter()->selectSpSkillIndex(), 1);
    ASSERT_TRUE(Tap(TopPart("BtnStart")));
    Step(5);
    EXPECT_EQ(PopupText(), TextData::StageUIText.get(8));
    EXPECT_TRUE(server->requests("ChlTwCombatStart").empty());
    DismissToast();

    struct Case {
        const char* what;
        int32_t skillButton;  // -1: unchanged
        int32_t saved;        // the saved setting after the start; -1 none
    };
    const Case cases[] = {{"skill unchanged", -1, -1}, {"skill changed", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Tower().reset();
        GameData::battleTapSkillIDX = 2;
        platform::Settings::instance().DeleteKey(key);
        Open({{0, 5}, {1, 0}, {2, 3}});
        if (c.skillButton >= 0) ASSERT_TRUE(Tap(TopPart("SpSkill" + std::to_string(c.skillButton))));
        // The start's answer is held back, so the second tap surely lands while the start is out
        // (a prompt answer would load the tower first and take the button away).
        server->setFault({"ChlTwCombatStart", testserver::FaultKind::Hold, 0, 1, ""});
        eng::Ref<eng::Object> start(TopPart("BtnStart"));
        ASSERT_TRUE(ShellHarness::Tap(start.get()));
        ASSERT_TRUE(NetManager::instance().IsPending(NetRequest::ChlTwCombatStart));
        ASSERT_TRUE(start);
        ShellHarness::Tap(start.get());  // a second tap while the start is out sends nothing
        server->clearFaults("ChlTwCombatStart");
        ASSERT_TRUE(RunUntil([this] {
            return std::find(mainStates.begin(), mainStates.end(), MainState::LoadChallengeTower) != mainStates.end();
        }, 200));
        const std::vector<JsonValue> sent = Payloads("ChlTwCombatStart");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["StgNum"], 1);
        EXPECT_EQ(platform::Settings::instance().GetInt(key, -1), c.saved);
        EXPECT_EQ(GameData::battleTapSkillIDX, c.saved < 0 ? 2 : c.saved);
        EXPECT_EQ(GameData::battlePartyList, (std::optional<std::vector<int32_t>>{{5, 0, 3}}));
        EXPECT_EQ(GameData::SelectedDungeonType, int32_t(DungeonType::ChallengeTower));
        EXPECT_TRUE(Tower().MyTeamWaveDataList().empty());  // a battle floor brings nobody
    }
}
