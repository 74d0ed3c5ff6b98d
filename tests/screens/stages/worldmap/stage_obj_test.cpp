// Stage markers of the world map as the player sees them: which look each dungeon and stage type
// gets, which portrait collection a boss loads, the world-boss look and the extra-reward chest.
#include <string>

#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "player/account/UserMain.h"
#include "screens/stages/StageExtraRewardObj.h"
#include "screens/stages/StageObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

// Builds world-map stage markers one at a time over a fixture world and compares what is visible,
// touchable and loaded with the expected look. A test first sets the account progress and, where
// needed, the stage's boss, because the marker takes its look from them while it is being set up.
// Make then places the marker at one fixed point, Touch taps that same point, and Drop releases
// and destroys the marker before the next one takes its place. Portrait tests also wait for
// loading to settle before they read sprites and collection reference counts.
constexpr eng::Vector3 kAt{640, 400, 0};

// Boss units added to the fixture: the group is the id >> 7, the asset id column 26 × 10.
constexpr int32_t kBoss1210 = 300;    // StgBoss, asset 1210
// 301 >> 7 is 2, the same group as 300, so the two units differ in their asset id alone and a
// different portrait collection can come from nothing else.
constexpr int32_t kBoss1220 = 301;    // StgBoss, asset 1220
// 1290 >> 7 is 10, which puts this unit in another group than the stage bosses.
constexpr int32_t kCtBoss = 1290;     // CTBoss, asset 6430
// 400 >> 7 is 3 while the asset equals that of unit 300, so a difference between the looks of
// these two comes from the group and not from the portrait.
constexpr int32_t kMiddleBoss = 400;  // WorldBoss, asset 1210

// Adds to the widget fixture the boss units, the stage layout and a record of the last touch the
// marker reported.
class StageIcon : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Collection for the counter-attack boss test, which expects the portrait to load from
        // "bossunit" and not from a numbered unit collection.
        WriteManifest("spritecollectionasset/bossunit.json",
                      R"({"assets": [{"name": "bossunit", "kind": "spritecollection", "materials": ["b_mat"], "textures": ["b_tex"], "sprites": [{"name": "1"}]}]})");
        FixtureWorld::Options options;
        JsonValue units = FixtureWorld::Message(2);
        // A copy, not a reference: the loop below appends to the same array, which may move its
        // elements.
        const JsonValue first = units["Value"][0];
        // Each new unit is a clone of the first row with the id and the asset column changed, so
        // all other columns stay valid and equal. Column 26 holds a tenth of the asset id: 121
        // gives asset 1210.
        for (auto [id, asset] : {std::pair{kBoss1210, 121}, {kBoss1220, 122}, {kCtBoss, 643}, {kMiddleBoss, 121}}) {
            JsonValue row = first;
            row[0] = id;
            row[26] = asset;
            units["Value"].push_back(row);
        }
        // Message 2 is replaced as a whole, so the list must still hold the original rows next to
        // the added ones.
        options.replace[2] = units;
        FixtureWorld::Result r = FixtureWorld::LoadFresh(options);
        ASSERT_TRUE(r.ok) << r.error;
        StageObj::RegisterLayout();
    }
    // Points a stage's boss at a unit (the fixture's table rows are the store's own).
    static void SetBoss(int32_t stageIndex, int32_t unit) {
        // Writes into the loaded table itself. The change therefore holds for every marker made
        // later in the same test, and it has to come before Make.
        const_cast<StageTableData*>(TableDataManager::instance().get_StageTableData(stageIndex))->m_nBossMonIndex = unit;
    }
    // Returns a marker that has been set up and has lived through one frame. The callback keeps a
    // pointer to the fixture, so the marker must not report touches after the test object is gone.
    StageObj* Make(DungeonType type, StageType stageType, int32_t stageIndex, int32_t stars) {
        eng::Object* o = tk::Layouts::Instantiate(StageObj::kLayout);
        EXPECT_NE(o, nullptr);
        o->transform().setLocalPosition(kAt);
        StageObj* icon = o->GetComponent<StageObj>();
        icon->set_StageIcon(type, stageType, stageIndex, stars, [this](int32_t index, DungeonType t) {
            m_touched = index;
            m_touchedType = t;
        });
        Frames(1);
        return icon;
    }
    // Tells whether a tap at the marker's place reached its callback with the right index and
    // type. The index is cleared first, so a tap that reports nothing leaves 0, which no stage
    // used here has, and an earlier touch cannot count for this one.
    bool Touch(StageObj* icon) {
        m_touched = 0;
        eng::Input::instance().Tap({kAt.x, kAt.y});
        Frames(2);
        return m_touched == icon->stageIndex() && m_touchedType == icon->dungeonType();
    }
    static int StarsSeen(StageObj* icon) {
        int n = 0;
        for (const char* star : StageObj::kStar) n += SeenNode(icon->object(), star) ? 1 : 0;
        return n;
    }
    // Release comes before Destroy, and one frame runs so that the portrait tests can expect a
    // count of 0 right afterwards and the next marker does not share the tap point with this one.
    static void Drop(StageObj* icon) {
        icon->Release();
        eng::Object::Destroy(icon->object());
        Frames(1);
    }

    int32_t m_touched = 0;
    DungeonType m_touchedType = DungeonType::Normal;
};

// Each row sets the progress, makes one marker and checks its look and touch together. For a
// cleared ordinary stage the touch depends on the progress: with 65 done stage 66 is the next and
// takes the tap, with 70 done it does not. With no star it takes the tap even at 70.
TEST_F(StageIcon, EachDungeonAndStageTypeGetsItsLook) {
    struct Case {
        const char* what;
        DungeonType type;
        StageType stageType;
        int32_t stageIndex;
        int32_t stars;
        int32_t normalProgress;  // the player's normalStageIndex
        const char* shown;
        const char* sprite;      // of the shown object: marker or frame
        int stars_seen;
        bool touchable;
    };
    const Case cases[] = {
        {"cleared ordinary, not the next", DungeonType::Normal, StageType::Normal, 66, 1, 70, StageObj::kNormalStage, "Storymode_1", 0, false},
        {"cleared ordinary, the next", DungeonType::Normal, StageType::Normal, 66, 1, 65, StageObj::kNormalStage, "Storymode_1", 0, true},
        {"uncleared ordinary", DungeonType::Normal, StageType::Normal, 66, 0, 70, StageObj::kNormalStage, "Storymode_7", 0, true},
        {"boss with two stars", DungeonType::Normal, StageType::Boss, 69, 2, 70, StageObj::kBossStage, "Storymode_3", 2, true},
        {"boss without a star", DungeonType::Normal, StageType::Boss, 69, 0, 70, StageObj::kBossStage, "Storymode_5", 0, true},
        {"ordinary elite", DungeonType::Elite, StageType::Normal, 4161, 3, 70, StageObj::kNormalStage, "Storymode_2", 0, false},
        {"ordinary capture", DungeonType::CaptureDungeon, StageType::Normal, 32833, 0, 70, StageObj::kNormalStage, "Storymode_2", 0, false},
        {"ordinary tribe", DungeonType::TribeDungeon, StageType::Normal, 53313, 0, 70, StageObj::kNormalStage, "Storymode_1", 0, false},
        {"elite boss", DungeonType::Elite, StageType::Boss, 4165, 3, 70, StageObj::kBossStage, "Storymode_4", 3, true},
        {"tribe boss", DungeonType::TribeDungeon, StageType::Boss, 53317, 1, 70, StageObj::kBossStage, "Storymode_4", 1, true},
        // Other content keeps the layout's own look and stays touchable.
        {"daily ordinary", DungeonType::Daily, StageType::Normal, 8257, 1, 70, StageObj::kNormalStage, "Storymode_7", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserMain::instance().m_NormalStageIndex = c.normalProgress;
        StageObj* icon = Make(c.type, c.stageType, c.stageIndex, c.stars);
        const bool boss = c.stageType == StageType::Boss;
        EXPECT_NE(SeenNode(icon->object(), c.shown), nullptr);
        EXPECT_EQ(SeenNode(icon->object(), boss ? StageObj::kNormalStage : StageObj::kBossStage), nullptr);
        // A boss marker shows its state on the frame, an ordinary one on its back image, so the
        // sprite is read from a different node for each.
        EXPECT_EQ(SpriteOf(icon->object(), boss ? StageObj::kOutLine : StageObj::kNormalBack), c.sprite);
        EXPECT_EQ(StarsSeen(icon), c.stars_seen);
        EXPECT_EQ(Touch(icon), c.touchable);
        EXPECT_EQ(icon->GetStageObject(), icon->object()->Find(c.shown));
        Drop(icon);
    }
}

// Touch is decided when the marker is set up, by leaving the button without a touch component, so
// a later change of the progress cannot alter it.
TEST_F(StageIcon, AnUntouchableMarkerStaysSoAndAnormalBossKeepsItsOrdinarySprite) {
    UserMain::instance().m_NormalStageIndex = 70;
    StageObj* icon = Make(DungeonType::Normal, StageType::Normal, 66, 1);
    EXPECT_EQ(icon->object()->Find(StageObj::kNormalBtn)->GetComponent<tk::TouchItem>(), nullptr);
    // The progress moving on does not bring the touch back: the map makes fresh markers.
    UserMain::instance().m_NormalStageIndex = 65;
    EXPECT_FALSE(Touch(icon));
    Drop(icon);

    // The normal dungeon sets the hidden ordinary sprite of a boss stage as well.
    icon = Make(DungeonType::Normal, StageType::Boss, 69, 1);
    // Read through the member because the node is hidden on a boss marker; the table above looks
    // at the visible frame instead.
    EXPECT_EQ(icon->m_NormalStageBackImg.get()->spriteName(), "Storymode_1");
    Drop(icon);
}

// The collection follows the asset id: 1210 comes from "unit_1" and 1220 from "unit_2", each with
// the sprite named by the id divided by 10. The marker holds one reference while it lives and
// gives it back on Drop.
TEST_F(StageIcon, ABossPortraitComesFromTheCollectionOfItsAssetId) {
    UserMain::instance().m_NormalStageIndex = 70;
    SetBoss(69, kBoss1210);
    StageObj* icon = Make(DungeonType::Normal, StageType::Boss, 69, 0);
    // The portrait loads asynchronously; its name, sprite and count are read once loading has come
    // to rest.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(icon->imgName(), "unit_1");
    EXPECT_EQ(Refs("unit_1"), 1);
    EXPECT_EQ(SpriteOf(icon->object(), StageObj::kUnitIcon), "121");
    EXPECT_EQ(icon->object()->transform().localScale(), (eng::Vector3{0.7f, 0.7f, 1}));
    Drop(icon);
    EXPECT_EQ(Refs("unit_1"), 0);

    SetBoss(69, kBoss1220);
    icon = Make(DungeonType::Normal, StageType::Boss, 69, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(icon->imgName(), "unit_2");
    EXPECT_EQ(SpriteOf(icon->object(), StageObj::kUnitIcon), "122");
    Drop(icon);
    EXPECT_EQ(Refs("unit_2"), 0);

    // A middle boss takes the grade frame raised to y 16 and the small scale.
    SetBoss(69, kMiddleBoss);
    icon = Make(DungeonType::Normal, StageType::Boss, 69, 0);
    // No settling is needed here: the frame, its height and the scale are there after Make's
    // single frame, whatever the portrait is doing.
    EXPECT_EQ(SpriteOf(icon->object(), StageObj::kOutLine), "Grade_4");
    EXPECT_FLOAT_EQ(icon->m_OutLineImg.get()->object()->transform().localPosition().y, 16.f);
    EXPECT_EQ(icon->object()->transform().localScale(), (eng::Vector3{0.7f, 0.7f, 1}));
    Drop(icon);
}

// The unit's group outweighs the elite stage's usual boss frame: "Storymode_17" replaces the
// "Storymode_4" an elite boss gets in the table test. The marker also keeps full size, shows the
// world-boss mark and has its star row at y -110.
TEST_F(StageIcon, ACounterAttackBossOnAnEliteStageGetsTheWorldBossLook) {
    SetBoss(4165, kCtBoss);
    StageObj* icon = Make(DungeonType::Elite, StageType::Boss, 4165, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SpriteOf(icon->object(), StageObj::kOutLine), "Storymode_17");
    EXPECT_EQ(icon->object()->transform().localScale(), eng::Vector3::one());
    EXPECT_NE(SeenNode(icon->object(), StageObj::kWorldBossMark), nullptr);
    EXPECT_FLOAT_EQ(icon->m_StarObjTr.get()->transform().localPosition().y, -110.f);
    EXPECT_EQ(StarsSeen(icon), 2);
    EXPECT_EQ(icon->imgName(), "bossunit");
    // The ordinary collections must not be loaded on the side, as nothing in this look uses them.
    EXPECT_EQ(Refs("unit_1") + Refs("unit_2"), 0);
    // Asset 6430's portrait placement; the sprite is the asset id / 10.
    const eng::Transform& portrait = icon->m_UnitIconImg.get()->object()->transform();
    EXPECT_FLOAT_EQ(portrait.localPosition().x, 4.5f);
    EXPECT_FLOAT_EQ(portrait.localPosition().y, 21.f);
    EXPECT_FLOAT_EQ(portrait.localPosition().z, -5.f);
    EXPECT_EQ(portrait.localScale(), (eng::Vector3{0.7f, 0.7f, 1}));
    EXPECT_EQ(SpriteOf(icon->object(), StageObj::kUnitIcon), "643");
    Drop(icon);
    EXPECT_EQ(Refs("bossunit"), 0);
}

// The chest depends on two things, a reward row for the stage and that reward still being
// unclaimed.
TEST_F(StageIcon, AChestGoesBesideAnUnclaimedRewardOnly) {
    UserMain& user = UserMain::instance();
    user.m_NormalStageIndex = 70;
    // Stage 69 (a boss) has a reward on the Top side.
    StageObj* icon = Make(DungeonType::Normal, StageType::Boss, 69, 0);
    StageExtraRewardObj* chest = icon->extraRewardObj();
    ASSERT_NE(chest, nullptr);
    // As a child of the marker the chest moves and goes away with it, and the offset below is
    // relative to the marker.
    EXPECT_EQ(chest->object()->parent(), icon->object());
    EXPECT_EQ(chest->object()->transform().localPosition(), (eng::Vector3{0, 130, -10}));
    Drop(icon);

    user.set_StageExtraReward(69);
    icon = Make(DungeonType::Normal, StageType::Boss, 69, 1);
    EXPECT_EQ(icon->extraRewardObj(), nullptr);
    // Claiming takes away the chest but not the table row, so a null chest alone does not mean
    // that the stage has no reward.
    EXPECT_NE(icon->extraRewardTable(), nullptr);
    Drop(icon);

    // Stage 66 has no reward row; an ordinary elite stage is never given a chest.
    icon = Make(DungeonType::Normal, StageType::Normal, 66, 0);
    EXPECT_EQ(icon->extraRewardObj(), nullptr);
    Drop(icon);
}

}  // namespace
