// Hero icons, skill slots, free-company boss icons and team badges as the player sees them.
#include <string>

#include "battle/flow/ParticleSize.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "player/heroes/UnitData.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

// Icons are made without a parent and no GUI camera is added, so the raw points fed to the input
// are the icons' world positions. The default (640, 400) is the point the touch test presses.
class HeroIcon : public WidgetFixture {
protected:
    Unit_IconObj* Make(eng::Vector3 pos = {640, 400, 0}) {
        Unit_IconObj* icon = WidgetLayouts::Make<Unit_IconObj>(WidgetLayouts::UnitIcon, nullptr, pos);
        EXPECT_NE(icon, nullptr);
        // One frame lets the new icon start before a test fills or touches it.
        Frames(1);
        return icon;
    }
    // (table id, level, transcend, power, upgrade grade, evolution)
    static UnitData Hero(int32_t upgrade, int32_t evol, int32_t transcend = 0) { return UnitData(1, 30, transcend, 0, upgrade, evol); }
    // Counts direct children only. One already marked for destruction is skipped, since it stays
    // in the list until the frame ends and would make a replaced effect count twice.
    static int Children(eng::Object* o, const std::string& name) {
        int n = 0;
        for (eng::Object* c : o->children())
            if (c->name() == name && !c->pendingDestroy()) ++n;
        return n;
    }
};

TEST_F(HeroIcon, AHeroWithoutGradeShowsFrameThirteenNoLevelAndTheSecondMask) {
    Unit_IconObj* icon = Make();
    // Upgrade grade 0 is the case without a grade: it takes frame 13, hides the level and shows
    // the second mask. Grade 4 below takes frame 4 and shows level 30.
    UnitData none = Hero(0, 1);
    icon->set_UnitData(none);
    EXPECT_EQ(icon->m_Border.get()->spriteName(), "Hero_thumbnail_13");
    EXPECT_EQ(TextOf(icon->object(), Unit_IconObj::kLevel), "<hidden>");
    EXPECT_NE(SeenNode(icon->object(), Unit_IconObj::kMask2), nullptr);
    icon->Release();

    UnitData graded = Hero(4, 1);
    icon->set_UnitData(graded);
    EXPECT_EQ(icon->m_Border.get()->spriteName(), "Hero_thumbnail_4");
    EXPECT_EQ(TextOf(icon->object(), Unit_IconObj::kLevel), "30");
    EXPECT_EQ(SeenNode(icon->object(), Unit_IconObj::kMask2), nullptr);
    icon->Release();
}

TEST_F(HeroIcon, PortraitsSplitBetweenTheTwoCollectionsAt121) {
    Unit_IconObj* icon = Make();
    // The number is divided by ten to get the portrait: 1219 gives 121, the last one in unit_1,
    // and 1220 gives 122, the first in unit_2.
    icon->set_UnitData(1219);
    EXPECT_EQ(icon->assetTexName(), "unit_1");
    icon->Release();
    icon->set_UnitData(1220);
    EXPECT_EQ(icon->assetTexName(), "unit_2");
    // The sprite name is read only once the load has finished. The asset name above is known as
    // soon as the icon is filled.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SpriteOf(icon->object(), Unit_IconObj::kUnitIcon), "122");
    icon->Release();
    // Each fill was paired with one Release, so neither collection may keep a reference.
    EXPECT_EQ(Refs("unit_1"), 0);
    EXPECT_EQ(Refs("unit_2"), 0);
}

TEST_F(HeroIcon, EvolutionEffectsAndTheirReplacement) {
    Unit_IconObj* icon = Make();
    // Evolution 3 brings a star card and a glow but no line effect, so m_EvolEffect stays empty.
    // Evolution 5 below adds the line as a third child.
    UnitData three = Hero(1, 3);
    icon->set_UnitData(three);
    Frames(1);
    EXPECT_EQ(Children(icon->object(), "UI_StarCard_3"), 1);
    EXPECT_EQ(Children(icon->object(), "UI_glow_00"), 1);
    EXPECT_EQ(icon->m_EvolEffect.get(), nullptr);
    ASSERT_NE(icon->m_GlowEffect.get(), nullptr);
    EXPECT_EQ(icon->m_GlowEffect.get()->GetComponent<ParticleSize>()->setCount, 1);

    UnitData five = Hero(1, 5);
    icon->Release();
    icon->set_UnitData(five);
    // The same hero is filled twice with no frame in between. Each effect must still exist exactly
    // once afterwards, and the star card of evolution 3 must be gone.
    icon->Release();
    icon->set_UnitData(five);
    Frames(1);
    EXPECT_EQ(Children(icon->object(), "UI_StarCard_5"), 1);
    EXPECT_EQ(Children(icon->object(), "UI_StarCard_3"), 0);
    EXPECT_EQ(Children(icon->object(), "UI_glow_00"), 1);
    EXPECT_EQ(Children(icon->object(), "UI_Ch_Line_5"), 1);

    icon->hide_Effect();
    // The count is taken a frame after hiding. No count can be negative, so a sum of zero means
    // that all three effects are gone.
    Frames(1);
    EXPECT_EQ(Children(icon->object(), "UI_StarCard_5") + Children(icon->object(), "UI_glow_00") +
                  Children(icon->object(), "UI_Ch_Line_5"),
              0);
    icon->Release();
}

TEST_F(HeroIcon, TranscendBadgeAndLevelColour) {
    Unit_IconObj* icon = Make();
    UnitData plain = Hero(2, 1, 0);
    icon->set_UnitData(plain);
    EXPECT_EQ(TextOf(icon->object(), Unit_IconObj::kTranscendText), "<hidden>");
    EXPECT_EQ(icon->m_Level.get()->color(), eng::Color::white());
    icon->Release();

    UnitData twice = Hero(2, 1, 2);
    // Transcend 2 shows as "+2" and turns the level text from white to red.
    icon->set_UnitData(twice);
    EXPECT_EQ(TextOf(icon->object(), Unit_IconObj::kTranscendText), "+2");
    EXPECT_EQ(icon->m_Level.get()->color(), eng::Color::red());
    // Hiding the level takes the transcend text with it.
    icon->hide_Level(true);
    EXPECT_EQ(TextOf(icon->object(), Unit_IconObj::kTranscendText), "<hidden>");
    icon->Release();
}

TEST_F(HeroIcon, AttackTypeBadgeNeedsAHeroAndAnArenaOrWizardTower) {
    Unit_IconObj* icon = Make();
    icon->setAtkType(true, TimeDungeonType::Arena);  // never had a hero record
    EXPECT_EQ(Seen<tk::Sprite>(icon->object(), Unit_IconObj::kAtkType), nullptr);
    UnitData hero = Hero(1, 1);
    icon->set_UnitData(hero);
    // A hero record alone is not enough: this dungeon type shows no badge, while the wizard tower
    // below does.
    icon->setAtkType(true, TimeDungeonType::Muhsin);
    EXPECT_EQ(Seen<tk::Sprite>(icon->object(), Unit_IconObj::kAtkType), nullptr);
    icon->setAtkType(true, TimeDungeonType::Wizard);
    // The expected badge follows the table row, so the check holds whichever type hero 1 has:
    // CommonIcon_121 for ADHero, CommonIcon_122 for any other.
    const bool ap = TableDataManager::instance().get_UnitTable(1)->heroType != HeroType::ADHero;
    EXPECT_EQ(SpriteOf(icon->object(), Unit_IconObj::kAtkType), ap ? "CommonIcon_122" : "CommonIcon_121");
    icon->Release();
}

TEST_F(HeroIcon, ATapHandsTheHeroOverAndADriftOfTwentyCallsNothing) {
    Unit_IconObj* icon = Make();
    UnitData hero = Hero(1, 1);
    Unit_IconObj* tapped = nullptr;
    int party = 0;
    icon->set_UnitData(hero, [&](Unit_IconObj* i) { tapped = i; });
    icon->Release();
    // The second fill passes the other kind of callback. The drag below fires both, so neither
    // Release nor a refill with a different callback drops the first.
    icon->set_UnitData(hero, PartyIcon_ClickDel([&] { ++party; }));

    // The pointer moves 20 points vertically before it lets go, which is enough to turn the tap
    // into a scroll, so neither callback runs.
    eng::Input::instance().Press({640, 400});
    eng::Input::instance().Move({640, 380});
    eng::Input::instance().Release({640, 380});
    Frames(3);
    EXPECT_EQ(tapped, nullptr);
    EXPECT_EQ(party, 0);

    // This drag also covers 20 points but sideways, with a vertical drift of only 1, so it still
    // counts as a tap.
    eng::Input::instance().Drag({640, 400}, {660, 401}, 3);
    Frames(3);
    EXPECT_EQ(tapped, icon);
    EXPECT_EQ(party, 1);

    icon->set_Lock(true);  // a locked icon forgets its callbacks
    tapped = nullptr;
    eng::Input::instance().Tap({640, 400});
    Frames(2);
    EXPECT_EQ(tapped, nullptr);
    EXPECT_EQ(party, 1);
    icon->Release();
}

TEST_F(HeroIcon, RoundAndTeamBadges) {
    GuildTeamTypeIcon* badge = WidgetLayouts::Make<GuildTeamTypeIcon>(WidgetLayouts::GuildTeamType, nullptr, {});
    ASSERT_NE(badge, nullptr);
    eng::Object* o = badge->object();
    // The text sprite is numbered one above the index passed: 2 shows ButtonText_R3 and 3 shows
    // ButtonText_R4.
    badge->set_CheckBattle15Select(true, 2);
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kCheck), "CommonIcon_140");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kBack), "CommonButton_25");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kText), "ButtonText_R3");
    badge->set_CheckBattle15Select(true, 3);  // only the text changes
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kCheck), "CommonIcon_140");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kBack), "CommonButton_25");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kText), "ButtonText_R4");

    badge->set_CheckGuildBattleSelect(true, false);
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kCheck), "CommonIcon_26");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kBack), "CommonButton_nOn");
    EXPECT_EQ(SpriteOf(o, GuildTeamTypeIcon::kText), "ButtonText_146");
    // With the first flag false the whole badge is hidden, whatever the second flag says.
    badge->set_CheckGuildBattleSelect(false, true);
    EXPECT_EQ(SeenNode(o, GuildTeamTypeIcon::kObj), nullptr);
}

TEST_F(HeroIcon, SkillSlotLoadsItsTextureAndGivesItBack) {
    Unit_SkillIconObj* slot = WidgetLayouts::Make<Unit_SkillIconObj>(WidgetLayouts::SkillIcon, nullptr, {300, 300, 0});
    ASSERT_NE(slot, nullptr);
    Frames(1);
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(1);
    std::vector<bool> calls;
    // The callback gets the slot on the press and null on the release, so code using the pointer
    // must look at the flag first.
    slot->SetSkill(*row, 0, [&](bool pressed, Unit_SkillIconObj* who) {
        calls.push_back(pressed);
        EXPECT_EQ(who != nullptr, pressed);
    });
    // The name is copied before Release so that the reference count can still be looked up at the
    // end.
    const std::string tex = slot->iconAssetName();
    EXPECT_EQ(tex, "skill/sk_" + std::to_string(row->aSkill[0]));
    // The icon stays hidden until its texture arrives. This has to be checked before Settle, which
    // steps the frames that finish the load.
    EXPECT_EQ(Seen<tk::Sprite>(slot->object(), Unit_SkillIconObj::kSkillIcon), nullptr);
    ASSERT_TRUE(Settle());
    tk::Sprite* icon = Seen<tk::Sprite>(slot->object(), Unit_SkillIconObj::kSkillIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().localScale(), (eng::Vector3{1.3f, 1.3f, 1.f}));
    // The info button shows exactly when the skill's row has isSkillView set.
    EXPECT_EQ(Seen<tk::TouchItem>(slot->object(), Unit_SkillIconObj::kBtnInfo) != nullptr, slot->SkillData()->isSkillView);

    eng::Input::instance().Tap({300, 300});
    Frames(2);
    // One tap makes two calls, the press first and then the release.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    slot->Release();
    EXPECT_EQ(Refs(tex), 0);
}

TEST_F(HeroIcon, FreeCompanyBossIconMakesItsInnerIconOnce) {
    FreeCompanyMonIcon* boss = WidgetLayouts::Make<FreeCompanyMonIcon>(WidgetLayouts::FreeCompanyMon, nullptr, {});
    ASSERT_NE(boss, nullptr);
    // Here 130 is already the portrait id and is not divided by ten. It lies above 121, so the
    // image comes from unit_2.
    boss->set_UnitData(130, 3);
    Unit_IconObj* inner = boss->UnitIcon();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->m_AssetID, 130);
    EXPECT_EQ(inner->assetTexName(), "unit_2");
    EXPECT_EQ(SpriteOf(boss->object(), FreeCompanyMonIcon::kGradeBack), "Grade_3");
    EXPECT_EQ(SeenNode(inner->object(), Unit_IconObj::kMask2), nullptr);
    boss->Release();
    // Refilling after Release must reuse the inner icon. A second one would leave the first behind
    // as an extra child. Portrait 7 also moves the reference to unit_1, so both collections are
    // checked at the end.
    boss->set_UnitData(7, 1);
    EXPECT_EQ(boss->UnitIcon(), inner);
    boss->set_ActiveBossMark(true);
    EXPECT_NE(SeenNode(boss->object(), FreeCompanyMonIcon::kBossMark), nullptr);
    boss->Release();
    EXPECT_EQ(Refs("unit_1") + Refs("unit_2"), 0);
}

}  // namespace
