// The player panels of the two-sided battles over real units: whose HP the team bar counts and how
// it eases, the round markers, the three-lane waiting heroes, the revival countdown and the round
// banner of the fifteen-unit battle.
#include "battle/units/UnitBuildFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/HudParts.h"
#include "battle/flow/hud/InGameUI.h"
#include "data/DefineClass.h"
#include "data/rows/StatType.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/RankUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/widgets/User_IconObj.h"

namespace {

using K = UI_InfoType;
using S = BattleState;

// Builds the HUD over units from the real pool. A test makes its units and records first, then
// calls Open, steps frames and reads the panels. Panel 1 is the player's side and panel 0 the
// opponent's. The mode managers and the battle party are shared statics, so both SetUp and
// TearDown clear them; otherwise one test's opponent or party would show up in the next.
class PvpPanels : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        if (!TimeManager::instance()) eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
        RankBattleManager::instance().reset();
        ThreeBattleManager::instance().reset();
        GameData::battlePartyList.reset();
        UIManager::instance();  // the HUD's layouts with it
    }
    // The base TearDown runs last, so the managers and the HUD are dropped while what the base set
    // up still stands.
    void TearDown() override {
        RankBattleManager::instance().reset();
        ThreeBattleManager::instance().reset();
        GameData::battlePartyList.reset();
        UIManager::instance().release_AllUI();
        UnitBuildFixture::TearDown();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }
    static GameUIControl& Hud() { return *UIManager::instance().GameUiCont(); }
    // Waits are counted in fixed kStep frames, so a change of kStep shifts each timing bound in
    // the tests below.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(kStep);
    }

    // All heroes of a test stand on one point at z 50, monsters at z -50; the panels' values do
    // not depend on where units stand.
    ComponentController* Hero(UnitData* r) { return reg().make_HeroUnit(r, {}, {0.f, 0.f, 50.f}, 0, false, false); }
    ComponentController* Monster(UnitData* r) { return reg().make_MonUnit(r, {}, {0.f, 0.f, -50.f}, 0, false, false); }

    // Call this after the units, towers and opponent record are in place: names, icons and the
    // side's max HP are checked right after it, with no frame in between. The battle state is
    // written before the menu is made, so the panels are built under the right mode. It returns
    // the player's panel, or null when the layout has none; the opponent's comes from Panel(0).
    PvPPlayerInfo* Open(K kind, S state) {
        BM().battleState = state;
        UIManager::instance().newUIMenu(UI_Type::GameUI, kind);
        Hud().init_InGameUI();
        return Panel(1);
    }
    // Any index but 0 gives the player's panel. Null means that there is no in-game UI, no such
    // object or no component on it, so tests assert the result before using it.
    static PvPPlayerInfo* Panel(int i) {
        InGameUI* ui = Hud().inGameUI();
        eng::Object* o = ui ? ui->object()->Find(i == 0 ? "PvPPlayerInfo0" : "PvPPlayerInfo1") : nullptr;
        return o ? o->GetComponent<PvPPlayerInfo>() : nullptr;
    }
    static std::string Name(PvPPlayerInfo* p) {
        TextReSize* t = p->m_userName.get();
        return t ? t->text() : "<none>";
    }
    // Expected shares are worked out from the live units, so the tests hold when the stat tables
    // change.
    static float MaxHp(ComponentController* u) { return u->get_UnitData(StatType::MaxHp); }
    static float Hp(ComponentController* u) { return u->get_UnitData(StatType::Hp); }
    // A waiting slot as the player sees it: its seconds, or "-" when the slot or its time is hidden.
    static std::string Slot(PvPPlayerInfo* p, int i) {
        PvpWaitUnitControl* slot = p->m_pWaitUnitList[size_t(i)].get();
        // Looks at the whole hierarchy, so a slot under a hidden parent reads as hidden too.
        if (!slot->object()->activeInHierarchy()) return "-";
        tk::TextMesh* t = slot->m_timeText.get();
        return t->object()->activeInHierarchy() ? std::string(t->text()) : "-";
    }
    // The record owns its units. Their number becomes the panel's team count: {1, 2, 3} gives 3,
    // one hero on the field and two waiting.
    static std::shared_ptr<RankUserData> Record(std::string nick, std::vector<int32_t> heroes = {}) {
        auto r = std::make_shared<RankUserData>();
        r->NkNm = std::move(nick);
        r->RepMonIdx = 3;
        r->FrmIdx = 2;
        for (int32_t id : heroes)
            r->m_unitList.push_back(std::make_unique<UnitData>(id, 1, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
        return r;
    }
};

TEST_F(PvpPanels, TheArenaBarsCountOnlyEachSidesOwnUnitsAndStartFullEvenWhenDamaged) {
    std::vector<UnitData*> records{MakeRecord(1), MakeRecord(2), MakeRecord(3)};
    ASSERT_TRUE(LoadPool(records));
    ComponentController* a = Hero(records[0]);
    ComponentController* b = Hero(records[1]);
    ComponentController* enemy = Monster(records[2]);
    ASSERT_TRUE(a && b && enemy);
    // Made from the enemy's record but owned by a hero, so it lands on the hero team. That shows
    // the bar leaves it out for being a summon, not for its side.
    ComponentController* summon = reg().make_SummonUnit(a, records[2], {}, {}, 0.f);
    ASSERT_NE(summon, nullptr);
    ASSERT_EQ(summon->get_TeamType(), TeamType::Hero);
    // With a max of 100 each, the side's true share is now 150 / 200 = 0.75, yet the bar must open
    // at 1.
    a->set_Hp(int32_t(MaxHp(a) / 2));  // a round begun with a damaged unit
    RankBattleManager& arena = RankBattleManager::instance();
    arena.battleEnemyUser(Record("Rival"));
    arena.myRankData().NkNm = "Me";

    PvPPlayerInfo* mine = Open(K::InGamePvpUI, S::UserBattle);
    PvPPlayerInfo* theirs = Panel(0);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(Name(mine), "Me");
    EXPECT_EQ(Name(theirs), "Rival");
    EXPECT_NE(mine->m_pUserIcon.get(), nullptr);
    EXPECT_EQ(mine->m_pUserIcon->object()->parent(), mine->m_UserIconTrans.get());
    EXPECT_FLOAT_EQ(mine->m_nMaxHp, MaxHp(a) + MaxHp(b));  // the summon is left out
    EXPECT_FLOAT_EQ(mine->gaugeValue(), 1.f);
    Frames(10);
    EXPECT_FLOAT_EQ(mine->gaugeValue(), 1.f);  // full until the first change

    // A summon's fall changes nothing; a hero's eases the bar down to the side's share.
    summon->set_Hp(0);
    // HP is set before the HUD is told, so the bar works from the new value.
    Hud().update_Hp(0.f, summon);
    Frames(3);
    EXPECT_FLOAT_EQ(mine->gaugeValue(), 1.f);
    b->set_Hp(0);
    Hud().update_Hp(0.f, b);
    // The first counted change also brings in the damage from before the round: with 100 max each
    // the target is 50 / 200 = 0.25, not 0.5. The fallen hero's max stays in the divisor.
    const float target = Hp(a) / (MaxHp(a) + MaxHp(b));
    // One frame must land strictly between full and target, which rules out both a jump and a bar
    // that has not begun to move.
    Frames(1);
    const float first = mine->gaugeValue();
    EXPECT_LT(first, 1.f);
    EXPECT_GT(first, target);
    Frames(20);
    EXPECT_NEAR(mine->gaugeValue(), target, 1e-4f);
    EXPECT_FLOAT_EQ(theirs->gaugeValue(), 1.f);  // the other side is untouched

    enemy->set_Hp(0);
    Hud().update_Hp(0.f, enemy);
    Frames(20);
    EXPECT_NEAR(theirs->gaugeValue(), 0.f, 1e-4f);
}

TEST_F(PvpPanels, TheNickFormShowsTheSidesCurrentShareAtOnce) {
    std::vector<UnitData*> records{MakeRecord(1), MakeRecord(2)};
    ASSERT_TRUE(LoadPool(records));
    ComponentController* a = Hero(records[0]);
    ComponentController* b = Hero(records[1]);
    ASSERT_TRUE(a && b);
    b->set_Hp(0);
    PvPPlayerInfo* mine = Open(K::InGamePvpUI, S::UserBattle);
    ASSERT_NE(mine, nullptr);
    // No frame runs between this call and the check, so the share must be set directly and not
    // eased. With equal max HP, one of two heroes down gives 0.5.
    mine->setPlayer("Guest", TeamType::Hero, 5, 1);
    EXPECT_EQ(Name(mine), "Guest");
    EXPECT_NEAR(mine->gaugeValue(), Hp(a) / (MaxHp(a) + MaxHp(b)), 1e-4f);
}

TEST_F(PvpPanels, RoundResultsMarkThePlayersPanelWithItsResultAndTheEnemysWithTheOpposite) {
    PvPPlayerInfo* mine = Open(K::InGameRankBattle15UI, S::InitRankBattle15);
    PvPPlayerInfo* theirs = Panel(0);
    ASSERT_TRUE(mine && theirs);
    ASSERT_EQ(mine->m_RankBattle15Result.size(), 3u);
    // One call marks both panels. Rounds count from 0, and the flag is the player's result: the
    // winning side gets 244, the losing side 245.
    Hud().set_RoundResult(0, true);
    Hud().set_RoundResult(1, false);
    auto marker = [](PvPPlayerInfo* p, int i) { return p->m_RankBattle15Result[size_t(i)].get(); };
    EXPECT_EQ(marker(mine, 0)->spriteName(), "ImageText_244");
    EXPECT_EQ(marker(theirs, 0)->spriteName(), "ImageText_245");
    EXPECT_EQ(marker(mine, 1)->spriteName(), "ImageText_245");
    EXPECT_EQ(marker(theirs, 1)->spriteName(), "ImageText_244");
    EXPECT_FALSE(marker(mine, 2)->object()->activeSelf());
    // Each grows in from nothing over half a second.
    EXPECT_LT(marker(mine, 1)->object()->transform().localScale().x, 0.01f);
    // The near-zero scale above has to be read before any frame runs, as the growth starts with
    // the first one.
    Frames(20);
    EXPECT_NEAR(marker(mine, 1)->object()->transform().localScale().x, 1.f, 1e-3f);
}

TEST_F(PvpPanels, ThreeLaneSlotsCountDownToEachWaitingHeroesEntry) {
    std::vector<UnitData*> records{MakeRecord(1), MakeRecord(2)};
    ASSERT_TRUE(LoadPool(records));
    ComponentController* myTower = Hero(records[0]);
    ComponentController* theirTower = Monster(records[1]);
    ASSERT_TRUE(myTower && theirTower);
    ThreeBattleManager& lanes = ThreeBattleManager::instance();
    lanes.addTower(TeamType::Hero, 0, myTower);
    lanes.addTower(TeamType::Monster, 0, theirTower);
    // A nearly dead tower, so the full bar checked below cannot come from its real HP.
    theirTower->set_Hp(1);
    // Slot i enters at 20 × (i + 1) seconds, which gives the 20 and 40 in the first row below.
    DefineClass::NEXT_ThreeBattleUnitTime = 20;
    const float total = DefineClass::MAX_ThreeBattleTime;

    struct Step {
        int elapsed;
        const char* slot0;
        const char* slot1;
    };
    const Step steps[] = {{0, "20", "40"}, {7, "13", "33"}, {19, "1", "21"}, {20, "-", "20"},
                          {33, "-", "7"},  {40, "-", "-"},  {45, "-", "-"}};
    lanes.battleEnemyUser(Record("Rival", {1, 2, 3}));
    BM().roundPlayTime = total;
    Open(K::InGameThreeBattleUI, S::ThreeBattle);
    PvPPlayerInfo* theirs = Panel(0);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(theirs->m_pWaitUnitList.size(), 2u);
    EXPECT_EQ(Name(theirs), "Rival");
    EXPECT_FLOAT_EQ(theirs->m_nMaxHp, MaxHp(theirTower));  // the main tower alone
    EXPECT_FLOAT_EQ(theirs->gaugeValue(), 1.f);
    EXPECT_EQ(theirs->m_teamUnitCnt, 3);
    PvpWaitUnitControl* second = theirs->m_pWaitUnitList[1].get();
    const eng::Vector3 firstPlace = theirs->m_pWaitUnitList[0]->object()->transform().localPosition();
    EXPECT_NE(second->m_unitIcon.get(), nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.elapsed);
        // The elapsed time is what gets truncated: 7.5 s counts as 7, so slot 0 shows 20 - 7 = 13,
        // where truncating the 12.5 s left would show 12. The half second also keeps a single
        // frame from crossing into the next second.
        BM().roundPlayTime = total - float(s.elapsed) - 0.5f;  // mid-second: the count truncates
        Frames(1);
        EXPECT_EQ(Slot(theirs, 0), s.slot0);
        EXPECT_EQ(Slot(theirs, 1), s.slot1);
        // Once the first hero has entered, the second slot slides into the empty place; firstPlace
        // was therefore read before any time passed.
        if (s.elapsed == 20) {
            Frames(20);
            EXPECT_EQ(second->object()->transform().localPosition(), firstPlace);
        }
    }

    // A party of one waits for nobody; the player's side reads the battle party.
    lanes.battleEnemyUser(Record("Solo", {1}));
    GameData::battlePartyList = std::vector<int32_t>{};
    // Back to a full round: at 45 s elapsed both slots would be hidden anyway, and the checks
    // below would prove nothing about the party size.
    BM().roundPlayTime = total;
    UIManager::instance().release_AllUI();
    Frames(1);
    Open(K::InGameThreeBattleUI, S::ThreeBattle);
    for (PvPPlayerInfo* p : {Panel(0), Panel(1)}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Slot(p, 0), "-");
        EXPECT_EQ(Slot(p, 1), "-");
        EXPECT_EQ(p->m_pWaitUnitList[0]->m_unitIcon.get(), nullptr);
    }
    EXPECT_EQ(Panel(1)->m_teamUnitCnt, 0);
}

TEST_F(PvpPanels, RevivalCountdownTicksInWholeSecondsAndGoesWithTheRevivalOrAtZero) {
    std::vector<UnitData*> records{MakeRecord(1), MakeRecord(2)};
    ASSERT_TRUE(LoadPool(records));
    ComponentController* a = Hero(records[0]);
    ComponentController* b = Hero(records[1]);
    ASSERT_TRUE(a && b);
    Open(K::InGameUI, S::ThreeBattle);
    HeroInfoObjUI* bar = Hud().inGameUI()->object()->Find("HeroInfoObjUI")->GetComponent<HeroInfoObjUI>();
    ASSERT_NE(bar, nullptr);
    // Returns a Ref and not a raw pointer, because the icon's destruction is what the test watches
    // for. The search includes inactive objects.
    auto fall = [&](ComponentController* u) {
        u->set_Hp(0);
        Hud().update_Hp(0.f, u);
        return eng::Ref<PvpRevivalIcon>(bar->button(u)->m_DieImg->object()->GetComponentInChildren<PvpRevivalIcon>(true));
    };
    eng::Ref<PvpRevivalIcon> early = fall(a);
    eng::Ref<PvpRevivalIcon> late = fall(b);
    ASSERT_TRUE(early.get() && late.get());
    Frames(1);
    const std::string first = std::to_string(DefineClass::ThreeBattleRevival_COOL);
    EXPECT_EQ(early->m_timeText->text(), first);  // the first refresh comes on the first frame
    // 36 frames in all lie between one and two seconds, so exactly one second has come off.
    Frames(35);
    EXPECT_EQ(late->m_timeText->text(), std::to_string(DefineClass::ThreeBattleRevival_COOL - 1));

    // Revived early by a skill: gone the next frame. The other runs out at 0.
    a->set_Hp(10);
    // The HUD is not told of this revival, so the icon has to notice the unit's HP by itself.
    Frames(1);
    EXPECT_EQ(early.get(), nullptr);
    ASSERT_NE(late.get(), nullptr);
    // Shortens the wait to a moment; three frames carry it past 0 while its hero is still down.
    late->m_nRevivalCool = 0.05f;
    Frames(3);
    EXPECT_EQ(late.get(), nullptr);
}

TEST_F(PvpPanels, TheRoundBannerPlaysItsRoundsEffectAndIsGoneAfterTwoSeconds) {
    eng::Ref<eng::Object> banner(tk::Layouts::Instantiate(RankBattle15CountUI::kLayoutPath));
    ASSERT_NE(banner.get(), nullptr);
    // The round is set before the first frame, by whose end the matching effect must exist.
    banner->GetComponent<RankBattle15CountUI>()->m_nRound = 2;
    Frames(1);
    EXPECT_NE(banner->Find("ROUND_2"), nullptr);
    EXPECT_EQ(banner->Find("ROUND_1"), nullptr);
    // 56 frames in all fall just short of the two seconds; the 8 more below pass them.
    Frames(55);
    EXPECT_NE(banner.get(), nullptr);
    Frames(8);
    EXPECT_EQ(banner.get(), nullptr);
}

TEST_F(PvpPanels, TheRebirthDuelShowsTheRebirthHeroOnBothPanels) {
    // Set before Open, since both panels take their icon from this hero. Only the opponent's panel
    // takes its name from it as well; the player's keeps the nickname.
    RebirthManager::instance().UnitIdx = 2;
    PvPPlayerInfo* mine = Open(K::InGameRebirthUI, S::RebirthBattle);
    PvPPlayerInfo* theirs = Panel(0);
    ASSERT_TRUE(mine && theirs);
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Name(theirs), row->name);
    EXPECT_EQ(Name(mine), UserMain::instance().playerNickName());
    for (PvPPlayerInfo* p : {mine, theirs}) {
        ASSERT_NE(p->m_pUserIcon.get(), nullptr);
        EXPECT_EQ(p->m_pUserIcon->m_TableID, 2);
        // No unit is made in this test, and both bars must still read full.
        EXPECT_FLOAT_EQ(p->gaugeValue(), 1.f);
    }
    // The fixture clears the other two mode managers but not this one, so the test puts it back
    // itself.
    RebirthManager::instance().UnitIdx = 0;
}

}  // namespace
