// The hero info popup: what a selection shows (name, stars, mark, plate), the skill textures and
// tooltip, turning the model by a drag, and the assets of a popup closed early or opened often.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UnitPopup.h"
#include "social/chat/screens/MsgListItem.h"
#include "test_support/PopupRecord.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"

namespace {

// Opens the hero popup for a selection placed in GameData and reads the result from its widgets,
// its model and the asset reference counts. Make stops after the initialisation, with loads still
// running, while Open also waits for them to end. A selection is either an account record or the
// table id of a hero shown without one, and both are static, so they have to be set before the
// popup is made.
class HeroPopup : public HeroScreens {
protected:
    void TearDown() override {
        // The id is static and would otherwise still be selected when the next test starts.
        GameData::SelectedUnsummonedUnit = 0;
        HeroScreens::TearDown();
    }
    // Returns the live table row, not a copy. A test that changes a name or a skill list does so
    // before it opens the popup.
    static UnitTableData& Table(int id) {
        UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(id);
        EXPECT_NE(row, nullptr);
        return *row;
    }
    // A popup made and initialised on the selection, as the popup manager does.
    static UnitPopup* Make(UnitData* hero, int unsummoned) {
        // Both selection values are written on each call, so nothing is left over from the popup
        // before. The popup's own data carries no hero.
        GameData::SelectedUnit = hero;
        GameData::SelectedUnsummonedUnit = unsummoned;
        eng::Object* o = tk::Layouts::Instantiate(PopUpManager::LayoutPath(PopUpUI::UnitPopup));
        auto* pop = o ? o->GetComponent<UnitPopup>() : nullptr;
        if (pop) pop->initPopUp(PopupData(std::string()));
        return pop;
    }
    static UnitPopup* Open(UnitData* hero, int unsummoned) {
        UnitPopup* pop = Make(hero, unsummoned);
        Settle();
        return pop;
    }
    // Counts the tagged objects in the whole engine, so tests compare it with a count taken
    // earlier and not with zero.
    static int Models() {
        int n = 0;
        for (eng::Object* o : eng::AllObjects()) n += o->CompareTag("Hero");
        return n;
    }
    static std::string NameText(UnitPopup* pop) {
        return pop->m_UnitName->object()->GetComponent<tk::TextMesh>()->text();
    }
};

// Each case selects either a record or a bare id. With a record, name and plate follow the
// account's level and grade: grade 4 colours the plate without a mark, grade 8 adds the mark
// PlusNum_2. Borin's evolution of 0 still shows three stars, so an evolution of 0 is not shown as
// an empty row.
TEST_F(HeroPopup, TheSelectionDecidesNameStarsMarkAndPlate) {
    const eng::Color plain = eng::Color::white();
    struct Case {
        const char* what;
        int hero;
        int evolution, grade;  // of the account's record; evolution -1: a chat link (no record)
        std::string name;
        int stars;
        std::string mark;  // "" = hidden
        eng::Color plate;
    };
    const std::vector<Case> cases = {
        {"chat link to an owned hero", 1, -1, 0, "Lv.0 Aria", 1, "", plain},
        {"pieces only", 2, 0, 0, "Lv.10 Borin", 3, "", plain},
        {"grade 4", 3, 2, 4, "Lv.10 Cass", 2, "", eng::Color::FromBytes(17, 196, 255)},
        {"grade 8", 4, 5, 8, "Lv.10 Dorn", 5, "PlusNum_2", eng::Color::FromBytes(166, 71, 255)},
    };
    // Hero 1 is owned with three stars, yet the chat link must show it with level 0 and one star:
    // the popup may not look up the account's record by id.
    OwnHero(1, 3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitData* record = c.evolution < 0 ? nullptr : OwnHero(c.hero, c.evolution, c.grade);
        UnitPopup* pop = Open(record, c.evolution < 0 ? c.hero : 0);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(NameText(pop), c.name);
        EXPECT_EQ(pop->m_InfoUIStarObj->m_nStarNum, c.stars);
        const bool marked = pop->m_UnitPlusNum->object()->activeSelf();
        // The sprite name counts only while the mark is active, as a hidden mark may carry any
        // name.
        EXPECT_EQ(marked ? pop->m_UnitPlusNum->spriteName() : "", c.mark);
        EXPECT_EQ(pop->m_UnitNameBack->color(), c.plate);
        // The job icon shows the attack type; the model is the base one.
        EXPECT_EQ(pop->m_UnitType->spriteName(), "JobType_" + std::to_string(int(Table(c.hero).attackType)));
        EXPECT_EQ(pop->m_UnitAssetName, std::to_string(Table(c.hero).assetID));
        // The popup is released and a frame run before the next case, so that two popups do not
        // overlap.
        pop->Release();
        Frames(1);
    }
}

// The mark stands half the text's width from the middle plus 7, with three characters taken off
// the count. With a font size of 20 nine characters give 20 × 6 / 2 + 7 = 67; counting the fifteen
// bytes would give 127. Evolution 5 and grade 8 are used because that hero has a visible mark.
TEST_F(HeroPopup, TheMarkSitsByTheNamesCharactersNotItsBytes) {
    Table(4).name = "\xEC\x95\x84\xEB\xA6\xAC\xEC\x95\x84";  // three Hangul syllables, nine bytes
    UnitPopup* pop = Open(OwnHero(4, 5, 8), 0);
    ASSERT_NE(pop, nullptr);
    const std::string name = NameText(pop);
    ASSERT_EQ(name, "Lv.10 " + Table(4).name);
    const int fontSize = pop->m_UnitName->object()->GetComponent<tk::TextMesh>()->fontSize();
    ASSERT_GT(fontSize, 0);
    // "Lv.10 " and three syllables: nine characters.
    EXPECT_FLOAT_EQ(pop->m_UnitPlusNum->transform().localPosition().x, float(fontSize * (9 - 3) / 2 + 7));
    // Only the mark moves with the length of the name; the name label keeps its place.
    EXPECT_EQ(pop->m_UnitName->transform().localPosition(), (eng::Vector3{5.f, 1.f, -2.f}));
}

// Skill id 0 means an empty slot: its texture object is hidden and nothing is loaded for it, so
// three slots give two asset names. The row is changed before Open because the loads start with
// the popup.
TEST_F(HeroPopup, SkillSlotsLoadTheirTexturesAndTheHeldSlotPlacesTheTooltip) {
    UnitTableData& row = Table(1);
    row.aSkill = {11, 0, 13, 0, 0, 0, 0};
    row.maxSkillNum = 3;
    UnitPopup* pop = Open(nullptr, 1);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Refs("skill/sk_11"), 1);
    EXPECT_EQ(Refs("skill/sk_13"), 1);
    EXPECT_EQ(pop->m_SkillAssetName.size(), 2u);
    EXPECT_TRUE(pop->m_aSkillTexture[0]->object()->activeSelf());
    EXPECT_FALSE(pop->m_aSkillTexture[1]->object()->activeSelf());
    EXPECT_TRUE(pop->m_aSkillTexture[2]->object()->activeSelf());
    for (const auto& info : pop->m_aSkillInfoIcon) EXPECT_FALSE(info->object()->activeSelf());

    // Index 2 holds skill 13. The tooltip is sized from the measured height h of its text: the box
    // is h + 80 high and the title stands at h + 45, so a text 40 high gives 120 and 85. The width
    // stays 560.
    pop->touch_SkillDown(pop->m_aSkillIcon[2].get());
    ASSERT_TRUE(pop->m_SkillTitle->object()->activeSelf());
    const float h = pop->m_SkillTitleSub->GetHeightSize();
    EXPECT_GT(h, 0.f);
    EXPECT_EQ(pop->m_SkillTitleArrow->transform().localPosition(), (eng::Vector3{-20.f, -9.f, 0.f}));
    EXPECT_EQ(pop->m_SkillTitle->width(), 560);
    EXPECT_EQ(pop->m_SkillTitle->height(), int(h + 80.f));
    EXPECT_EQ(pop->m_SkillTitleName->text(), TableDataManager::instance().get_SkillTableData(13)->skillName);
    EXPECT_EQ(pop->m_SkillTitleName->transform().localPosition(), (eng::Vector3{-255.f, h + 45.f, -1.f}));
    pop->touch_SkillRelease();
    EXPECT_FALSE(pop->m_SkillTitle->object()->activeSelf());
    // A slot whose skill has no row: no tooltip.
    pop->touch_SkillDown(pop->m_aSkillIcon[1].get());
    EXPECT_FALSE(pop->m_SkillTitle->object()->activeSelf());
}

// The press, ten moves of 10 and the release cover 100 units to the right and are queued before
// any frame runs. They must turn the model by -50 degrees about the up axis, against the direction
// of the drag.
TEST_F(HeroPopup, ADragTurnsTheModelByTheFrameTime) {
    UnitPopup* pop = Open(nullptr, 1);
    ASSERT_NE(pop, nullptr);
    Frames(20);  // the opening scale settles
    // Taken after the opening scale has ended, so that the press lands on the touch area where it
    // finally stands.
    const eng::Vector3 at = pop->m_TouchArea->transform().position();
    eng::Input& in = eng::Input::instance();
    in.Press({at.x, at.y});
    for (int i = 1; i <= 10; ++i) in.Move({at.x + 10.f * float(i), at.y});
    in.Release({at.x + 100.f, at.y});
    Frames(12, 1.f / 60.f);
    const eng::Quaternion turned = pop->m_UnitModelTr->transform().localRotation();
    const eng::Quaternion expected = eng::Quaternion::AngleAxis(-50.f, eng::Vector3::up());
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared with 1 instead of the four components.
    const float dot = turned.x * expected.x + turned.y * expected.y + turned.z * expected.z + turned.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.f, 1e-4f) << turned.eulerAngles().y;
}

// Covers both ways out: Release while the loads are still running, and OutEvent after they have
// ended. In both, the model count and the model's references return to their starting values and
// the skill textures to zero.
TEST_F(HeroPopup, ClosedPopupsMakeNothingAndGiveEveryAssetBack) {
    const std::string model = std::to_string(Table(1).assetID);
    const int32_t before = Refs(model);
    const int models = Models();
    // Closed before the loads end: no model comes, no reference stays.
    UnitPopup* early = Make(nullptr, 1);
    ASSERT_NE(early, nullptr);
    // Proves that the popup really is closed in the middle of its loads; without this the early
    // case would test nothing.
    EXPECT_TRUE(assets().assetLoading());
    early->Release();
    // The pending loads end only now, after the popup is gone, and their results must make no
    // model and keep no reference.
    Settle();
    Frames(2);
    EXPECT_EQ(Models(), models);
    EXPECT_EQ(Refs(model), before);
    EXPECT_EQ(Refs("skill/sk_11"), 0);
    for (int i = 0; i < 10; ++i) {
        UnitPopup* pop = Open(nullptr, 1);
        ASSERT_NE(pop, nullptr);
        // The model must have been made in each round, otherwise the equal counts at the end would
        // prove nothing.
        EXPECT_NE(pop->m_UnitObj.get(), nullptr);
        pop->OutEvent();
        Frames(1);
    }
    EXPECT_EQ(Models(), models);
    EXPECT_EQ(Refs(model), before);
    for (int s = 11; s <= 14; ++s) EXPECT_EQ(Refs("skill/sk_" + std::to_string(s)), 0) << s;
}

// The account owns hero 9 and has it selected, and the click must still clear that record and
// leave only the id. Otherwise the popup would show the player's own hero in place of the linked
// one.
TEST_F(HeroPopup, AChatLineWithAHeroOpensThePopupAsNeverSummoned) {
    UnitData* owned = OwnHero(9, 4, 4);
    GameData::SelectedUnit = owned;
    ChattingData line;
    line.UnitTableID = 9;
    line.UnitEvol = 4;
    MsgListItem(line).ClickDel();
    EXPECT_EQ(GameData::SelectedUnit, nullptr);
    EXPECT_EQ(GameData::SelectedUnsummonedUnit, 9);
    ASSERT_FALSE(PopupRecord::Current().requests().empty());
    EXPECT_EQ(PopupRecord::Current().requests().back().popup, PopUpUI::UnitPopup);
    // Without a hero, or with an id of no unit row, nothing is shown.
    const size_t asked = PopupRecord::Current().requests().size();
    // The id is the same 9 and only UnitEvol is left unset, so the id alone does not make a line a
    // hero link.
    ChattingData plain;
    plain.UnitTableID = 9;
    MsgListItem(plain).ClickDel();
    EXPECT_EQ(PopupRecord::Current().requests().size(), asked);
    // An id without a table row still yields a popup, but one with a null table row and no model
    // asset name.
    UnitPopup* unknown = Open(nullptr, 127);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->m_UnitTableData, nullptr);
    EXPECT_TRUE(unknown->m_UnitAssetName.empty());
}

}  // namespace
