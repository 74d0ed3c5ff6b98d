// The growth package's level reward row on its own (no screen makes it): its state from the
// growth event and the player's level, its button by state, and the claim's reply.
#include <gtest/gtest.h>

#include "EventFixture.h"
#include "data/MoneyType.h"
#include "data/tables/TableDataManager.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "events/events/screens/EventListItem.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"

namespace {

// Packs a mission index: type from bit 13 up, main category in bits 7 to 12, sub number in bits 0
// to 6. Msn(7, 1, 2) is 57344 + 128 + 2 = 57474. Main must stay below 64 and sub below 128, or
// they spill into the field above.
int32_t Msn(int type, int main, int sub) { return type << 13 | main << 7 | sub; }

// Builds by hand the object tree that a prefab would supply. The names must match those the row
// looks for.
class LevelEventRow : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // Growth category 1: rewards at levels 10, 20 and 30, of 100, 200 and 300 diamonds.
        JsonValue rows = JsonValue::array();
        for (int sub = 1; sub <= 3; ++sub) rows.push_back(JsonValue::array({Msn(7, 1, sub), 1, 0, 10 * sub, 2, 0, 100 * sub, 1, 0}));
        ASSERT_TRUE(TableDataManager::instance().load_MissionTableData(rows));
        m_root = eng::Object::Create("LevelEventListItem");
        for (const char* name : {"IconTr", "CheckImg"}) eng::Object::Create(name, m_root);
        for (const char* name : {"MainText", "SubText"}) eng::Object::Create(name, m_root)->AddComponent<tk::TextMesh>();
        eng::Object* btn = eng::Object::Create("BtnCmd", m_root);
        btn->AddComponent<tk::TouchItem>();
        for (const char* name : {"Back", "Label"}) eng::Object::Create(name, btn)->AddComponent<tk::Sprite>();
        // Added last, once the children exist: nothing here assigns m_BtnText or m_CheckImg, so
        // the row has to find them in the tree itself.
        m_row = m_root->AddComponent<LevelEventListItem>();
    }
    void TearDown() override {
        // The row goes before the base fixture takes down what it was built on.
        eng::Object::DestroyImmediate(m_root);
        EventTest::TearDown();
    }
    // Releases the account state first so that each call starts from a single growth event.
    // lastSub is the last reward taken; 0 sends index 0, meaning none yet.
    void Growth(int bought, int lastSub) {
        EventManager::instance().releaseAccountState();
        EventManager::instance().set_LevelEventData(JsonValue{{"MsnIdx", Msn(7, 1, 0)}, {"ItIdx", 1}, {"UserGwFlg", bought},
                                                              {"RwdMsnIdx", lastSub ? Msn(7, 1, lastSub) : 0}, {"ExeCnt", 0}});
    }
    const MissionTableData* Reward(int sub) { return TableDataManager::instance().get_MissionTableData(Msn(7, 1, sub)); }
    // The button's caption is a picture, so the tests compare sprite names.
    std::string Label() const { return m_row->m_BtnText->spriteName(); }

    eng::Object* m_root = nullptr;
    LevelEventListItem* m_row = nullptr;
};

TEST_F(LevelEventRow, TheStateFollowsThePurchaseTheLevelAndTheRewardsTaken) {
    struct Case {
        const char* what;
        int bought, lastSub, level, sub;
        LevelEventState state;
        const char* label;
        bool checked, line;
    };
    // Level 40 is past all three rewards, so in the first case only the missing purchase holds the
    // row back. The line effect marks just the next reward in order: after reward 1 it is on 2,
    // and with none taken reward 3 is Clear but has no line.
    const Case cases[] = {
        {"not bought", 0, 0, 40, 1, LevelEventState::NotComplete, "ButtonText_125", false, false},
        {"level not reached", 1, 0, 15, 2, LevelEventState::NotComplete, "ButtonText_125", false, false},
        {"the next one", 1, 1, 40, 2, LevelEventState::Clear, "ButtonText_124", false, true},
        {"a later one", 1, 0, 40, 3, LevelEventState::Clear, "ButtonText_124", false, false},
        {"taken", 1, 2, 40, 2, LevelEventState::Get, "ButtonText_123", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Growth(c.bought, c.lastSub);
        UserMain::instance().playerLv(c.level);
        // The same row is reused for every case, so set_Data must also undo the previous one, such
        // as the line effect left by "the next one".
        m_row->set_Data(Reward(c.sub), {});
        EXPECT_EQ(m_row->m_CurrentState, c.state);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(m_row->m_CheckImg->activeSelf(), c.checked);
        EXPECT_EQ(m_row->m_LineEffect.get() != nullptr, c.line);
    }
}

TEST_F(LevelEventRow, OnlyTheNextRewardIsClaimedAndItsReplyIsApplied) {
    Growth(1, 1);
    UserMain::instance().playerLv(40);
    UserMain::instance().updateSeverPoint(MoneyType::GoBell, 480);
    int updates = 0;
    m_row->set_Data(Reward(3), [&updates] { ++updates; });
    // Reward 3 is Clear at level 40, but reward 2 has not been taken, so the touch sends nothing.
    m_row->TouchBtn();  // not the next one
    EXPECT_EQ(m_net.requests().size(), 0u);
    m_row->set_Data(Reward(2), [&updates] { ++updates; });
    m_row->TouchBtn();
    ASSERT_EQ(m_net.requests().size(), 1u);
    EXPECT_EQ(m_net.requests()[0].type, NetRequest::GetMissionReward);
    // ItNum is the new total, not the amount gained: 480 held plus the reward of 200 gives 680.
    ASSERT_TRUE(m_net.deliverNext(JsonValue{{"ResultCode", 0}, {"ItTp", 2}, {"ItIdx", 0}, {"ItNum", 680}}));
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::GoBell), 680);
    // The claimed index becomes the last reward taken, which is what turns this row to Get on the
    // refresh below.
    EXPECT_EQ(EventManager::instance().levelEventData()->RwdIDX, Msn(7, 1, 2));
    EXPECT_EQ(updates, 1);
    m_row->Refresh();
    EXPECT_EQ(m_row->m_CurrentState, LevelEventState::Get);
}

}  // namespace
