// The guild battle HUD over real units: five portraits and the reserve queue, a fallen hero's
// portrait taken over by its replacement, the enemy icons, one kill notice at a time, the round
// time on the half-second tick and the attack bonus.
#include "battle/units/UnitBuildFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/GameUIControl.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/ComponentController.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

using K = UI_InfoType;

// Runs the guild battle HUD over heroes and monsters made through the unit registry and checks
// what it shows. Each test calls Field first, because the HUD is opened over units already on the
// field, then Open, and then drives the HUD through the facade or by stepping frames. Open leaves
// the battle in its opening state, so the tests of the notices and the clock switch to GuildBattle
// themselves. The unit lists keep the order of creation, which lets a test name a reserve by its
// index.
class GuildBattleHud : public UnitBuildFixture {
protected:
    void SetUp() override {
        UnitBuildFixture::SetUp();
        // Made only when none exists, so a second one is not added beside a time manager that is
        // already there.
        if (!TimeManager::instance()) eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    }
    static BattleManager& BM() { return BattleManager::instance(); }
    static UnitManager& reg() { return UnitManager::instance(); }

    // Heroes of these table ids and monsters of the fixture's monster row, on the field.
    void Field(const std::vector<int32_t>& heroIds, int monsters) {
        std::vector<UnitData*> heroes, mons;
        for (int32_t id : heroIds) heroes.push_back(MakeRecord(id));
        for (int i = 0; i < monsters; ++i) mons.push_back(MakeRecord(kMonsterRow));
        std::vector<UnitData*> all = heroes;
        all.insert(all.end(), mons.begin(), mons.end());
        // The pool takes all records before a unit is made from one of them. A failed assertion
        // returns from Field alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(LoadPool(all));
        for (UnitData* r : heroes) m_heroes.push_back(reg().make_HeroUnit(r, {}, {0.f, 0.f, 50.f}, 0, false, false));
        for (UnitData* r : mons) m_mons.push_back(reg().make_MonUnit(r, {0.f, 0.f, 60.f}, {}, 1, false, false));
    }
    // The HUD opened in the guild battle's opening state, as the battle opens it.
    InGameGuildBattleUI* Open() {
        // The state goes in before the menu is made and set up, so the whole HUD is built under
        // the opening state.
        BM().battleState = BattleState::InitGuildBattle;
        UIManager::instance().newUIMenu(UI_Type::GameUI, K::InGameGuildUI);
        GameUIControl& hud = *UIManager::instance().GameUiCont();
        hud.init_InGameUI();
        // Null when the facade holds no HUD or one of another kind, so callers assert the result
        // before use.
        return dynamic_cast<InGameGuildBattleUI*>(hud.inGameUI());
    }
    static GameUIControl& Facade() { return *UIManager::instance().GameUiCont(); }
    static HeroInfoObjUI* Bar(InGameGuildBattleUI* hud) { return hud->m_HeroInfoObjUI.get(); }
    static void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().Step(dt);
    }
    static float X(eng::Object* o) { return o->transform().localPosition().x; }

    std::vector<ComponentController*> m_heroes, m_mons;
};

TEST_F(GuildBattleHud, SevenHeroesGiveFivePortraitsAndTwoInTheQueue) {
    // Ids 1 and 2 come twice, so the queue is compared by unit and not by table id: units 0 to 4
    // get portraits, 5 and 6 wait.
    ASSERT_NO_FATAL_FAILURE(Field({1, 2, 3, 5, 7, 1, 2}, 3));
    InGameGuildBattleUI* hud = Open();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(Bar(hud)->heroConList().size(), 5u);
    EXPECT_EQ(Bar(hud)->heroIconObjList().size(), 5u);
    EXPECT_EQ(Bar(hud)->leftHeroIconObjList().size(), 5u);
    ASSERT_EQ(hud->backupHeroIconObjList().size(), 2u);
    EXPECT_EQ(hud->backupHeroConList(), (std::vector<ComponentController*>{m_heroes[5], m_heroes[6]}));
    for (size_t k = 0; k < 2; ++k) {
        const eng::Vector3 p = hud->backupHeroIconObjList()[k]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 45.f * float(k));
        EXPECT_FLOAT_EQ(p.z, -5.f * float(k));
    }
    ASSERT_EQ(hud->monIconObjList().size(), 3u);
    EXPECT_FLOAT_EQ(X(hud->monIconObjList()[2]->object()), -80.f);
}

TEST_F(GuildBattleHud, AFallenHerosPortraitTakesItsReplacementAndTheQueueGlides) {
    // Units 5, 6 and 7 are the reserves, queued at x 0, 45 and 90.
    ASSERT_NO_FATAL_FAILURE(Field({1, 2, 3, 5, 7, 2, 3, 5}, 1));
    InGameGuildBattleUI* hud = Open();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->backupHeroIconObjList().size(), 3u);
    ComponentController* fallen = m_heroes[0];
    ComponentController* newcomer = m_heroes[5];  // the first reserve
    Facade().set_GuildBattleUnitDie(fallen, newcomer, true);
    HeroInfoObjUI* bar = Bar(hud);
    // Exactly one button may be bound to the newcomer and none to the fallen hero, so both a
    // missed and a doubled takeover fail.
    int rebound = 0, still = 0;
    for (const auto& b : bar->heroIconObjList()) {
        rebound += b->con() == newcomer;
        still += b->con() == fallen;
    }
    EXPECT_EQ(rebound, 1);
    EXPECT_EQ(still, 0);
    for (const auto& p : bar->leftHeroIconObjList()) EXPECT_NE(p->con(), fallen);
    EXPECT_EQ(std::count(bar->heroConList().begin(), bar->heroConList().end(), newcomer), 1);
    // The replacement's queue icon goes; the other two glide to slots 0 and 1, 0.05 s apart.
    ASSERT_EQ(hud->backupHeroIconObjList().size(), 2u);
    // With the newcomer's icon gone, index 1 is the icon that stood in slot 2, so it starts from x
    // 90 and is bound for 45.
    eng::Object* second = hud->backupHeroIconObjList()[1]->object();
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(X(second), 90.f) << "its glide starts 0.05 s later";
    // Twenty more steps of 0.05 s give both glides a full second to end.
    Frames(20, 0.05f);
    EXPECT_FLOAT_EQ(X(hud->backupHeroIconObjList()[0]->object()), 0.f);
    EXPECT_FLOAT_EQ(X(second), 45.f);
}

TEST_F(GuildBattleHud, KillNoticesShowOneAtATimeAndAPairWithoutItsKillerIsDropped) {
    ASSERT_NO_FATAL_FAILURE(Field({1, 2}, 4));
    InGameGuildBattleUI* hud = Open();
    ASSERT_NE(hud, nullptr);
    BM().battleState = BattleState::GuildBattle;
    eng::Object* notice = hud->m_KillInfoObj.get();
    ASSERT_NE(notice, nullptr);
    // The killers' team total when each victim fell.
    for (int i = 0; i < 4; ++i) m_mons[size_t(i)]->set_guildBattleHeroTeamKillCount(i + 1);
    // The pair without a killer goes first: were it queued, its count of 1 would be the first text
    // recorded below.
    Facade().set_GuildBattleKillInfo(m_mons[0], nullptr);
    // i % 2 picks heroes 1, 0 and 1 for victims 1, 2 and 3, so hero 1 ends with two kills.
    for (int i = 1; i < 4; ++i) Facade().set_GuildBattleKillInfo(m_mons[size_t(i)], m_heroes[size_t(i % 2)]);
    EXPECT_EQ(m_heroes[1]->guildBattleKillCnt(), 2) << "the base counts the killer's kills";
    std::vector<std::string> shown;
    // Looks once a frame and records a text only when it changes, so a notice held for many frames
    // counts once. The limit of 400 frames ends the loop if a notice never comes.
    for (int f = 0; f < 400 && shown.size() < 3; ++f) {
        Frames(1);
        if (!hud->killInfoShowing()) continue;
        const std::string n = hud->m_KillCount->text();
        if (shown.empty() || shown.back() != n) shown.push_back(n);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "4"})) << "the first pair had no killer";
    Frames(120);
    EXPECT_FALSE(hud->killInfoShowing());
    EXPECT_EQ(hud->killInfoWaiting(), 0u);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(GuildBattleHud, TheTimeReadsMinutesAndSecondsAndTheBonusBannerShrinksAway) {
    ASSERT_NO_FATAL_FAILURE(Field({1}, 1));
    InGameGuildBattleUI* hud = Open();
    ASSERT_NE(hud, nullptr);
    BM().battleState = BattleState::GuildBattle;
    // 65 seconds are one minute and five seconds; the frames after this let the half-second tick
    // come round before the text is read.
    BM().roundPlayTime = 65.f;
    Frames(20);
    EXPECT_EQ(hud->m_LeftTimeText->text(), "01:05");
    Facade().set_GuildBattleAtkUp(10);
    eng::Object* icon = hud->m_AtkUp.m_TimeBuffIconObj.get();
    eng::Object* banner = hud->m_AtkUp.m_TimeBuffInfoBack.get();
    ASSERT_TRUE(icon && banner);
    EXPECT_EQ(hud->m_AtkUp.m_TimeBuffPerText->text(), "10%");
    EXPECT_EQ(hud->m_AtkUp.m_TimeBuffInfoText->text(), StringFormat(TextData::GuildUIText.get(114), 10));
    // About 1.2 s of stepped time, with a partial step cut off. The next wait brings the total to
    // about 1.8 s, by which time the banner has shrunk to 0.
    Frames(int(1.2f / kStep));
    EXPECT_NEAR(banner->transform().localScale().x, 1.f, 1e-3f) << "held a second after growing";
    Frames(int(0.6f / kStep));
    EXPECT_NEAR(banner->transform().localScale().x, 0.f, 1e-3f);
    EXPECT_NEAR(icon->transform().localScale().x, 1.f, 1e-3f) << "the icon stays";
    EXPECT_TRUE(icon->activeSelf());
}

}  // namespace
