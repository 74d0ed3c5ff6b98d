// The item icon as a player sees it: frame, image, scale and count per kind, the hero and ticket
// special cases, counts and selection, presses that tap, scroll or repeat, and the collection
// references that Release gives back.
#include <memory>
#include <string>
#include <vector>

#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "ui/MoveScale.h"
#include "ui/TextReSize.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using M = MoneyType;

// Adds an icon maker, short readers for its parts and lookups that pick table ids by property, so
// most tests need no fixed ids from the fixture tables.
class ItemIcon : public WidgetFixture {
protected:
    Item_IconObj* Make(eng::Vector3 pos = {640, 400, 0}) {
        Item_IconObj* icon = WidgetLayouts::Make<Item_IconObj>(WidgetLayouts::ItemIcon, nullptr, pos);
        EXPECT_NE(icon, nullptr);
        Frames(1);  // the icon starts and binds its touch area
        return icon;
    }
    static eng::Object* O(Item_IconObj* icon) { return icon->object(); }
    // Reads the scale of the collection image. The fixed image is a separate sprite,
    // itemIconSprite, with a scale of its own that the tests read directly.
    static float IconScale(Item_IconObj* icon) { return icon->m_Icon.get()->transform().localScale().x; }
    static std::string Border(Item_IconObj* icon) { return icon->m_Border.get()->spriteName(); }

    // Ids of the fixture world picked by what the rows say.
    static int32_t MaterialId(bool piece) {
        // A material counts as a piece when its event id is 1 and it cannot be made. The first row
        // that matches is returned, and 0 means there is none.
        for (auto& [id, row] : TableDataManager::instance().Dic_UpgradeUnitMatTableData)
            if ((row.eventID == 1 && !row.bMake) == piece) return id;
        return 0;
    }
    static int32_t EquipMatId(bool piece) {
        // Same search over the equipment materials, where the row itself says whether it is a
        // piece; 0 again means no match.
        for (auto& [id, row] : TableDataManager::instance().Dic_EquipmentMatTable)
            if (row.isPiece == piece) return id;
        return 0;
    }
};

// One expected result of set_IconData for a kind and id. At most one of fixedSprite and collection
// names an image, since a kind draws either a fixed sprite or one from a loaded collection.
struct Row {
    M type;
    int32_t id;
    std::string border;       // grade frame
    std::string fixedSprite;  // the fixed image, "<hidden>" when the kind shows none
    std::string collection;   // the collection asked for, "" for none
    float iconScale;
};

TEST_F(ItemIcon, EveryKindGetsTheFrameImageAndScaleOfItsRow) {
    const int32_t mat = MaterialId(false);
    const int32_t crystal = EquipMatId(false);
    const int32_t fragment = EquipMatId(true);
    // A zero id would mean that the fixture tables lack such a row, and the grades read next would
    // go through a missing row.
    ASSERT_TRUE(mat && crystal && fragment);
    const auto& tables = TableDataManager::instance();
    // Grades are read from the tables, so the expected frame names follow the fixture data: a
    // material of grade 3 would expect "Item_3".
    const std::string matGrade = std::to_string(tables.get_UpgradeUnitMatTableData(mat)->matGrade);
    const std::string crystalGrade = std::to_string(tables.get_EquipmentMatTableData(crystal)->gradeNum);
    const std::string fragGrade = std::to_string(tables.get_EquipmentMatTableData(fragment)->gradeNum);
    const int32_t etc = TableDataManager::instance().Dic_EtcItemTableData.begin()->first;
    const std::string etcGrade = std::to_string(tables.get_EtcItemTableData(etc)->grade);
    const int32_t equip = TableDataManager::instance().Dic_EquipmentTable.begin()->first;
    const std::string equipGrade = std::to_string(int(tables.get_EquipmentTableData(equip)->grade));

    const std::vector<Row> rows = {
        {M::None, 0, "Item_5", "CommonIcon_65", "", 0.8f},
        {M::Cash, 0, "Item_5", "CommonIcon_10", "", 1.25f},
        {M::GoBell, 0, "Item_5", "CommonIcon_11", "", 1.25f},
        {M::Gold, 0, "Item_5", "CommonIcon_12", "", 1.25f},
        {M::WtBell, 0, "Item_5", "CommonIcon_27", "", 1.25f},
        {M::SpclDTk, 0, "Item_5", "CommonIcon_Tickets", "", 1.25f},
        {M::RsWkDgnCnt, 0, "Item_5", "CommonIcon_104", "", 1.25f},
        {M::DiaDwTk, 0, "Item_5", "CommonIcon_103", "", 1.25f},
        {M::GageTk, 0, "Item_5", "Gachya_07", "", 1.25f},
        {M::Mon, 1, "Hero_thumbnail_Enemy", "<hidden>", "unit_1", 0.725f},
        {M::SoStn, 1, "Item_Piece_5", "<hidden>", "unit_1", 0.725f},
        {M::PmtMtr, mat, "Item_" + matGrade, "<hidden>", "unitmat", 1.25f},
        {M::UpMtr, crystal, "Item_" + crystalGrade, "<hidden>", "equipmat", 1.25f},
        {M::UpMtr, fragment, "Item_Piece_" + fragGrade, "<hidden>", "equip", 1.25f},
        {M::EtcIt, etc, "Item_" + etcGrade, "<hidden>", "etcitem", 1.3f},
        {M::VIP_Point, 0, "Item_5", "CommonIcon_137", "", 1.25f},
        {M::RsTmTwrCnt, 0, "Item_5", "CommonIcon_117", "", 1.25f},
        {M::FixedGatchaTicket, 355, "Item_5", "CommonIcon_138", "", 1.25f},
        {M::AnySoStn, 0, "Item_5", "CommonIcon_139", "", 1.25f},
        {M::HnrCo, 0, "Item_5", "CommonIcon_143", "", 1.25f},
        {M::AlchemyPowder, 0, "Item_5", "CommonIcon_AlchemyPowder", "", 1.25f},
        {M::TranscendStone, 0, "Item_5", "CommonIcon_155", "", 1.25f},
        {M::ChallegeStone, 0, "Item_5", "<hidden>", "", 1.25f},
        {M::Equip, equip, "Item_" + equipGrade, "<hidden>", "equip", 1.3f},
        {M::Post, 45, "Item_5", "CommonIcon_45", "", 1.25f},
        {M::RebirthTicket, 0, "Item_5", "CommonIcon_159", "", 1.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("MoneyType " + MoneyTypeName(row.type));
        // Every row gets a new icon, so no frame, scale or image can carry over from the kind
        // before it.
        Item_IconObj* icon = Make();
        icon->set_IconData(row.type, row.id);
        EXPECT_EQ(Border(icon), row.border);
        EXPECT_EQ(SpriteOf(O(icon), Item_IconObj::kItemIconSprite), row.fixedSprite);
        // The collection name is known right after the fill, before anything has loaded, and it is
        // empty for kinds that need no collection.
        EXPECT_EQ(icon->iconAssetName(), row.collection);
        EXPECT_FLOAT_EQ(IconScale(icon), row.iconScale);
        if (!row.collection.empty()) {
            ASSERT_TRUE(Settle());
            // The collection image arrives under the stored id.
            ASSERT_NE(Seen<tk::Sprite>(O(icon), Item_IconObj::kIcon), nullptr);
            EXPECT_EQ(SpriteOf(O(icon), Item_IconObj::kIcon), std::to_string(icon->tableID()));
        }
        // The icon gives back its collection reference before its object goes, so the next row
        // starts without it.
        icon->Release();
        eng::Object::DestroyImmediate(O(icon));
    }
}

TEST_F(ItemIcon, SpecialSpritesScalesAndPulses) {
    Item_IconObj* icon = Make();
    icon->set_IconData(M::None, 0);
    // This is the scale of the fixed image, not the collection image checked in the table of
    // kinds. The kinds up to Gold ask for no collection, so the icon can be refilled here without
    // a Release.
    EXPECT_FLOAT_EQ(icon->itemIconSprite.get()->transform().localScale().x, 0.8f);

    icon->set_IconData(M::GageTk, 0);
    EXPECT_EQ(icon->itemIconSprite.get()->transform().localScale(), (eng::Vector3{0.7f, 0.7f, 1.f}));

    icon->set_IconData(M::GoBell, 0);
    // GoBell adds a MoveScale component to the fixed image to make it pulse. It would go on
    // changing the scale if the next kind left it in place.
    EXPECT_NE(icon->itemIconSprite.get()->object()->GetComponent<MoveScale>(), nullptr);
    // Another currency drops the pulse and its scale.
    icon->set_IconData(M::Gold, 0);
    Frames(1);  // components go at the end of the frame
    EXPECT_EQ(icon->itemIconSprite.get()->object()->GetComponent<MoveScale>(), nullptr);
    EXPECT_EQ(icon->itemIconSprite.get()->transform().localScale(), eng::Vector3::one());

    // These two kinds draw on a sprite of their own, which is why the table of kinds expects the
    // fixed image of ChallegeStone to be hidden.
    icon->set_IconData(M::ChallegePortalReset, 0);
    EXPECT_EQ(SpriteOf(O(icon), Item_IconObj::kEternityStone), "Challenge_7");
    icon->set_IconData(M::ChallegeStone, 0);
    EXPECT_EQ(SpriteOf(O(icon), Item_IconObj::kEternityStone), "Challenge_8");
}

TEST_F(ItemIcon, CountsComeFromTheAccountAndShowOnlyWhenNotZero) {
    const int32_t mat = MaterialId(false);
    // The account is given 7 pieces before the fill, and the icon has to find that number itself
    // because set_IconData is passed no count here.
    UserMain::instance().set_UpdateUpgradeUnitMat(mat, 7);
    Item_IconObj* icon = Make();
    icon->set_IconData(M::PmtMtr, mat);
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "7");
    EXPECT_EQ(icon->ItemName(), TableDataManager::instance().get_UpgradeUnitMatTableData(mat)->name);

    // A soul stone of a hero the player does not own shows no count.
    icon->Release();
    // The name still comes from the hero's row, although the count stays hidden.
    icon->set_IconData(M::SoStn, 2);
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "<hidden>");
    EXPECT_EQ(icon->ItemName(), TableDataManager::instance().get_UnitTable(2)->name);

    // Counts show in full 64 bits.
    icon->Release();
    icon->set_IconData(M::Gold, 0);
    // Five thousand million does not fit in 32 bits, whose unsigned maximum is 4294967295. A count
    // cut to 32 bits would show 705032704 instead.
    icon->set_HaveNum(5'000'000'000LL);
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "5000000000");
    // Zero hides the count instead of printing "0".
    icon->set_HaveNum(0);
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "<hidden>");
}

TEST_F(ItemIcon, HeroIconsStoreThePortraitIdAndMarkOtherPlayersBosses) {
    auto& heroes = TableDataManager::instance().Dic_UnitTable;
    // The portrait is the asset id divided by ten, so 1215 gives 121 in unit_1 and 1225 gives 122
    // in unit_2. The rows are edited in place; SetUp loads the tables again for the next test.
    heroes.find(1)->assetID = 1215;
    heroes.find(2)->assetID = 1225;
    Item_IconObj* icon = Make();
    icon->set_IconData(M::Mon, 1);
    // The stored id is the portrait's, not the hero id that was passed in.
    EXPECT_EQ(icon->tableID(), 121);
    EXPECT_EQ(icon->iconAssetName(), "unit_1");
    icon->Release();
    icon->set_IconData(M::Mon, 2);
    EXPECT_EQ(icon->tableID(), 122);
    EXPECT_EQ(icon->iconAssetName(), "unit_2");
    icon->Release();

    // One hero, whether it is shown as the player's own, and the boss mark and frame expected for
    // it.
    struct Case {
        int32_t hero;
        bool own;
        bool boss;
        std::string border;
    };
    // Group = id >> 7: stage bosses 256.. are group 2, monsters 128.. group 1.
    for (const Case& c : {Case{256, false, true, "Hero_thumbnail_Enemy"}, Case{128, false, false, "Hero_thumbnail_Enemy"},
                          Case{256, true, false, "Item_5"}}) {
        SCOPED_TRACE(c.hero);
        // This record takes the id first and then the kind, unlike the one in the badge test
        // below. For a hero its third value is the evolution, read back as 3.
        icon->set_IconData(ItemIconData(c.hero, M::Mon, 3), nullptr, c.own);
        EXPECT_EQ(Seen<tk::Sprite>(O(icon), Item_IconObj::kBossMark) != nullptr, c.boss);
        EXPECT_EQ(Border(icon), c.border);
        EXPECT_EQ(icon->evolNum(), 3);
        icon->Release();
    }
}

TEST_F(ItemIcon, FixedDrawTicketsShowTheirTribeAndStarRange) {
    // The expected texts follow the digits of the id. In 345 the hundreds give tribe 3 and the
    // last two digits the range from 4 to 5 stars. In 355 both ends are 5, so a single value
    // shows. 45 has no hundreds and so no tribe.
    struct Case {
        int32_t id;
        std::string tribe;
        std::string range;
    };
    for (const Case& c : {Case{355, "Tribe_3", "*5"}, Case{345, "Tribe_3", "*4~*5"}, Case{45, "<hidden>", "*4~*5"}}) {
        SCOPED_TRACE(c.id);
        Item_IconObj* icon = Make();
        icon->set_IconData(M::FixedGatchaTicket, c.id);
        // A ticket's count text is left empty, so the 99 must neither show nor be stored.
        icon->set_HaveNum(99);
        EXPECT_EQ(SpriteOf(O(icon), Item_IconObj::kFixedTribe), c.tribe);
        EXPECT_EQ(TextOf(O(icon), Item_IconObj::kTableIdxText), c.range);
        EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "");  // shown, empty
        EXPECT_EQ(icon->have(), 0);                           // the count argument is not kept
        eng::Object::DestroyImmediate(O(icon));
    }
}

TEST_F(ItemIcon, SelectedCountBadge) {
    const int32_t mat = MaterialId(false);
    UserMain::instance().set_UpdateUpgradeUnitMat(mat, 5);
    Item_IconObj* icon = Make();
    // The record starts with nothing selected, and each CountPlus adds one, so after two calls it
    // holds 2.
    ItemIconData record(M::PmtMtr, mat, 0);
    // This first fill puts the owned 5 on the icon. The later fill compares the selected 2 with
    // that 5, so leaving this one out would change what the badge is checked against.
    icon->set_IconData(record);
    record.CountPlus();
    record.CountPlus();
    icon->set_IconData(record);  // the badge is checked against the count shown before the re-fill
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kSelectCount), "2/5");

    icon->set_SelectCount(6);  // above the owned count: nothing changes
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kSelectCount), "2/5");
    // Selecting nothing hides the whole option group and brings the plain owned count back.
    icon->set_SelectCount(0);
    EXPECT_EQ(SeenNode(O(icon), Item_IconObj::kForgeOption), nullptr);
    EXPECT_EQ(TextOf(O(icon), Item_IconObj::kHave), "5");
}

TEST_F(ItemIcon, AVerticalDriftOfTwentyIsAScrollAndAnyHorizontalDriftIsNot) {
    // Where the pointer ends up after a press at (640, 400), and whether that still counts as a
    // tap.
    struct Case {
        eng::Vector2 to;
        bool tap;
    };
    // A vertical drift of 20 cancels the tap in either direction and 19 does not. The last case
    // moves 30 points sideways and still taps.
    for (const Case& c : {Case{{640, 420}, false}, Case{{640, 380}, false}, Case{{640, 419}, true}, Case{{670, 400}, true}}) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        Item_IconObj* icon = Make();
        int taps = 0, presses = 0, releases = 0;
        icon->set_IconData(M::Gold, 0, [&](Item_IconObj*) { ++taps; }, -1, false);
        // The touch callbacks are separate from the tap. A press that turns into a scroll still
        // reports one press and one release, so code that pairs the two stays balanced.
        icon->set_TouchDel([&](Item_IconObj*) { ++presses; }, [&](Item_IconObj*) { ++releases; });
        eng::Input::instance().Press({640, 400});
        eng::Input::instance().Move(c.to);
        // Two frames let both the press and the move land before bTouch is read, while the pointer
        // is still down.
        Frames(2);
        EXPECT_EQ(icon->bTouch(), c.tap);
        eng::Input::instance().Release(c.to);
        Frames(1);
        EXPECT_EQ(taps, c.tap ? 1 : 0);
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(releases, 1);
        eng::Object::DestroyImmediate(O(icon));
    }
}

TEST_F(ItemIcon, APressShowsTheTooltipUntilTheReleaseOrTheScrollButNotOnACountingIcon) {
    // A tooltip that does not exist counts as not shown, so the helper can be called before the
    // first press.
    auto tooltipShown = [] {
        InfoObj* info = UIManager::instance().itemInfoObj();
        return info && info->object()->activeInHierarchy();
    };
    Item_IconObj* icon = Make();
    icon->set_IconData(M::Gold, 0);
    eng::Input::instance().Press({640, 400});
    Frames(1);
    ASSERT_TRUE(tooltipShown());
    EXPECT_EQ(UIManager::instance().itemInfoObj()->getItemData()->itemIconType(), M::Gold);
    // Twenty points of vertical drift close the tooltip while the pointer is still held, as the
    // press has become a scroll.
    eng::Input::instance().Move({640, 420});
    Frames(1);
    EXPECT_FALSE(tooltipShown());
    eng::Input::instance().Release({640, 420});
    Frames(1);

    eng::Input::instance().Press({640, 400});
    Frames(1);
    EXPECT_TRUE(tooltipShown());
    eng::Input::instance().Release({640, 400});
    Frames(1);
    EXPECT_FALSE(tooltipShown());

    // Giving the icon a minus handler makes it a counting icon. The same press that showed the
    // tooltip a moment ago must now leave it closed.
    icon->set_MinusBtnEvent([](Item_IconObj*) {});
    eng::Input::instance().Press({640, 400});
    Frames(1);
    EXPECT_FALSE(tooltipShown());
    eng::Input::instance().Release({640, 400});
    Frames(1);
}

TEST_F(ItemIcon, ACountingIconHeldRepeatsAtThreeTenthsThenEveryTenthAndOnceMoreOnRelease) {
    // No multiple of 0.035 falls on 0.3, 0.4 or 0.5, so each repeat comes clearly after its mark:
    // 9 frames make 0.315, 12 make 0.42 and 15 make 0.525.
    constexpr float dt = 0.035f;
    Item_IconObj* icon = Make();
    std::vector<float> at;
    float clock = 0.f;
    // The callback notes the test's own clock, so the clock has to move forward before the frame
    // that may trigger a repeat.
    icon->set_IconData(M::Gold, 0, [&](Item_IconObj*) { at.push_back(clock); }, -1, false);
    icon->set_MinusBtnEvent([](Item_IconObj*) {});
    eng::Input::instance().Press({640, 400});
    // The frame that lands the press does not count as held time, so the clock stays at zero for
    // it.
    Frames(1, dt);  // the press
    for (int i = 0; i < 15; ++i) {  // held 0.525 s
        clock += dt;
        Frames(1, dt);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.315f, 1e-4);  // first frame past 0.3 s
    EXPECT_NEAR(at[1], 0.42f, 1e-4);   // first frame past 0.4 s
    EXPECT_NEAR(at[2], 0.525f, 1e-4);  // first frame past 0.5 s
    // Letting go adds one more call, the ordinary tap, on top of the three repeats.
    eng::Input::instance().Release({640, 400});
    Frames(1, dt);
    EXPECT_EQ(at.size(), 4u);

    // The minus button repeats the same way.
    int minus = 0;
    Item_IconObj* counting = Make({200, 200, 0});
    counting->set_IconData(M::Gold, 0);
    counting->set_MinusBtnEvent([&](Item_IconObj*) { ++minus; });
    // No count has been selected, so the option group is switched on by hand before its minus
    // button is pressed.
    counting->m_ForgeOption.get()->SetActive(true);
    const eng::Vector3 btn = counting->m_Btn_Minus.get()->transform().position();
    eng::Input::instance().Press({btn.x, btn.y});
    // Ten frames are one for the press and nine held, 0.315 s in all. That passes the mark at 0.3
    // but not the one at 0.4, so there is one repeat, and the release makes the second call.
    Frames(10, dt);  // the press, then 0.315 s held
    eng::Input::instance().Release({btn.x, btn.y});
    Frames(1, dt);
    EXPECT_EQ(minus, 2);
}

TEST_F(ItemIcon, ReleaseBeforeEachRefillAndDestroyGivesEveryReferenceBack) {
    const int32_t mat = MaterialId(false);
    Item_IconObj* a = Make();
    Item_IconObj* b = Make({100, 100, 0});
    a->set_IconData(M::Mon, 1);
    b->set_IconData(M::SoStn, 3);
    // A hero and a soul stone draw from the same collection, so two icons hold two references to
    // unit_1.
    EXPECT_EQ(Refs("unit_1"), 2);
    ASSERT_TRUE(Settle());
    a->Release();
    a->set_IconData(M::PmtMtr, mat);
    // Only the first icon has moved on to the material collection; the second still holds its
    // portrait.
    EXPECT_EQ(Refs("unit_1"), 1);
    EXPECT_EQ(Refs("unitmat"), 1);
    a->Release();
    b->Release();
    eng::Object::Destroy(a->object());
    eng::Object::Destroy(b->object());
    // Destroy takes effect at the end of a frame, so the counts are read after one has passed.
    Frames(1);
    EXPECT_EQ(Refs("unit_1"), 0);
    EXPECT_EQ(Refs("unitmat"), 0);
    // With the last reference gone the collection itself is dropped, not merely counted as zero.
    EXPECT_EQ(assets().getAssetData("unit_1"), nullptr);
}

TEST_F(ItemIcon, ALoadThatCompletesAfterReleaseIsIgnored) {
    // A second holder keeps the collection alive, so only the released flag stops the image.
    const std::string keep = assets().LoadSpriteCollection(M::EtcIt);
    Item_IconObj* icon = Make();
    icon->set_IconData(M::EtcIt, TableDataManager::instance().Dic_EtcItemTableData.begin()->first);
    // The release comes before any frame has run since the fill, so the load can only finish
    // afterwards, inside Settle.
    icon->Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Seen<tk::Sprite>(O(icon), Item_IconObj::kIcon), nullptr);
    // The test's own reference has to be given back as well, since the icon's Release covers only
    // the icon's.
    assets().ReleaseAsset(keep);
}

TEST_F(ItemIcon, AlchemyOptionsAtTheEightyPercentMarkAreRedAndUnknownValuesAreQuestionMarks) {
    // Both options get the range 10 to 20. Eighty percent of the way is 10 + 0.8 * 10 = 18, so 18
    // is red and 17 is white. A value of 0 shows as question marks.
    auto& ranges = TableDataManager::instance().Dic_AlchemyOptionValueTable;
    for (AlchemyOption o : {AlchemyOption::STR_UP, AlchemyOption::DEX_UP})
        ranges.set(o, {AlchemyOptionValueTableData(EquipmentGrade::Rare, o, 10, 20)});  // threshold 18
    struct Case {
        int32_t value;
        std::string text;
    };
    for (const Case& c : {Case{18, "<color=#ff0000>18</color>"}, Case{17, "<color=#ffffff>17</color>"}, Case{0, "????"}}) {
        SCOPED_TRACE(c.text);
        // Key 5 is the id the icon is filled with below, and each case replaces the entry under
        // it. The first value, 3, picks the frame, and the second option's 12 is below 18, so it
        // stays white.
        UserMain::instance().GetBagAlchemyDic().set(
            5, std::make_shared<AlchemyData>(3, int32_t(AlchemyOption::STR_UP), c.value, int32_t(AlchemyOption::DEX_UP), 12));
        Item_IconObj* icon = Make();
        icon->set_IconData(M::Alchemy, 5, nullptr, -1, true);
        EXPECT_EQ(Border(icon), "Item_floatstone_3");
        EXPECT_EQ(SpriteOf(O(icon), "AlchemyInfoObj/OptionIcon0"), "Alchemy_option_9");
        EXPECT_EQ(icon->TxtOptionValue[0].get()->text(), c.text);
        EXPECT_EQ(icon->TxtOptionValue[1].get()->text(), "<color=#ffffff>12</color>");
        eng::Object::DestroyImmediate(O(icon));
    }
}

TEST_F(ItemIcon, AMissingOptionalPartIsSkipped) {
    // Replaces the icon's layout with a root that has only the fixed image, so every other part
    // the icon looks up is missing. SetUp registers the normal layouts again before the next test.
    tk::Layouts::Register(std::string(WidgetLayouts::ItemIcon), [] {
        eng::Object* root = eng::Object::Create("Bare");
        tk::Layouts::SpriteNode(root, Item_IconObj::kItemIconSprite, "");
        root->AddComponent<Item_IconObj>();
        return root;
    });
    Item_IconObj* icon = Make();
    // The calls from here on reach for parts that are not there, such as the tribe badge and the
    // count text. Getting through them without a crash is most of the check.
    icon->set_IconData(M::FixedGatchaTicket, 355);
    icon->set_HaveNum(1);
    icon->ShowRewardImg(true);
    icon->set_MonTypeIcon();
    icon->set_IconData(M::Mon, 1);  // no portrait sprite: the load is still asked and given back
    ASSERT_TRUE(Settle());
    icon->Release();
    EXPECT_EQ(Refs("unit_1"), 0);
}

}  // namespace
