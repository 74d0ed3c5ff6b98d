// The hero main screen's slots and growth: the equipment and material icons, the slot arrows and
// captions, the all-equip plan and run, promotion, evolution and the exp shortcut, driven through
// the screen with the web client answered by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/items/UI_Inventory.h"
#include "HeroFixture.h"
#include "battle/flow/fx/ScrollingTexts.h"
#include "data/DefineClass.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/rows/StageData.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "platform/Log.h"
#include "player/records/EquipmentData.h"
#include "screens/items/Equipment_IconObj.h"
#include "screens/items/Equipment_InfoWindow.h"
#include "screens/items/Material_IconObj.h"
#include "screens/items/Material_InfoWindow.h"
#include "screens/items/UseExpItem_Window.h"
#include "screens/stages/ResultWidgets.h"
#include "test_support/BuiltRow.h"
#include "test_support/NetRecorder.h"
#include "test_support/PopupRecord.h"
#include "test_support/TutoFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/MoveScale.h"

namespace {

// Runs the hero screen with a recorded network and recorded popups: a test sets the account's
// stock and gold, clicks or calls a screen method, answers the newest popup through its callback
// and delivers the server's reply itself. Slot states are worked out from the account, so a change
// of stock or level shows only after the hero is made or the screen refreshed.
class HeroSlots : public HeroMain {
protected:
    void SetUp() override {
        HeroMain::SetUp();
        // Each text carries its own index and its place holders, so an expected string such as
        // "U25:U7:2000" shows which entry was used and with which arguments.
        for (auto [i, text] : std::vector<std::pair<int, const char*>>{
                 {4, "U4"}, {6, "U6"}, {7, "U7"}, {8, "U8"}, {10, "U10"}, {11, "U11"}, {14, "U14"}, {20, "U20:{0}"},
                 {21, "U21"}, {23, "U23:{0}:{1}"}, {24, "U24:{0}:{1}"}, {25, "U25:{0}:{1}"}, {44, "U44:{0}"}})
            TextData::UnitUIText.set(i, text);
        TextData::GlovalText.set(47, "none");
        TextData::PopUpText.set(21, "craft for {0}");
        // Enough gold for the costs in these tests; a test about short gold sets its own amount.
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 1000000);
    }
    void TearDown() override {
        // Stops a tutorial that the test left running, also when a failed ASSERT made it return
        // early.
        StopFixtureTutorial();
        HeroMain::TearDown();
    }

    // Hero 1 (grow type 1) at a grade and level, its slot states worked out from the account.
    UnitData* Hero(int grade, int level = 20, int evolution = 3) {
        // The order matters. The first star comes before the real evolution because it puts on the
        // base equipment, and the grade is set before the level. check_ActiveAction comes last,
        // since it derives the slot states from all of these and from the stock held at that
        // moment.
        UnitData* u = Own(1, evolution, grade);
        u->setEvolutionUnit(1, 0);  // the first star puts on the base equipment
        u->setEvolutionUnit(evolution, 0);
        u->setUpgradeUnit(grade);  // the grade's six materials
        u->setUpdateExp(level, 0);
        u->check_ActiveAction();
        return u;
    }
    // Sets the count of each listed material rather than adding to it; materials not listed keep
    // theirs.
    static void Hold(std::initializer_list<std::pair<int, int>> mats) {
        for (auto [id, n] : mats) UserMain::instance().set_UpdateUpgradeUnitMat(id, n);
    }
    // The pointer is to the newest request at the time of the call, so fetch it again after any
    // step that may ask for another popup.
    static const PopUpManager::Request* LastPopup() {
        const auto& r = PopupRecord::Current().requests();
        return r.empty() ? nullptr : &r.back();
    }
    static size_t PopupCount() { return PopupRecord::Current().requests().size(); }
    // Runs the callback of the newest popup as if its button had been pressed. That callback may
    // ask for the next popup, so calling this twice answers two questions in turn. A failed ASSERT
    // in here ends only this helper, not the test.
    static void Answer(PopResult answer) {
        const PopUpManager::Request* r = LastPopup();
        ASSERT_TRUE(r && r->data && r->data->del());
        r->data->del()(answer, PopupParam());
    }
    static std::string Payload(const NetRecorder::Request& r, const std::string& key) {
        for (const auto& [k, v] : r.payload)
            if (k == key) return v;
        // Tells a key that was not sent from one sent with an empty value.
        return "absent";
    }
    static std::string Sprite(tk::Sprite* s) { return s ? s->spriteName() : "none"; }
    // Looks at the whole chain of parents, so a widget that is active inside a hidden parent
    // counts as hidden.
    static bool Shown(eng::Object* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const eng::Ref<eng::Object>& o) { return Shown(o.get()); }
    static Equipment_IconObj* EquipIcon() {
        eng::Object* o = tk::Layouts::Instantiate(Equipment_IconObj::kLayout);
        if (!o) return nullptr;
        // Moves the icon in front of the open screens so that a click at its place reaches its own
        // collider.
        InFrontOfScreens(o, -500.f);
        return o->GetComponent<Equipment_IconObj>();
    }
    static Material_IconObj* MatIcon() {
        eng::Object* o = tk::Layouts::Instantiate(Material_IconObj::kLayout);
        return o ? o->GetComponent<Material_IconObj>() : nullptr;
    }

    // A request stays waiting here until the test delivers or refuses it, which lets tests look at
    // the state between sending and reply.
    NetRecorder net;
};

// ---------------------------------------------------------------- icons

TEST_F(HeroSlots, EquipmentIconSocketsFollowTheGradeAndShowTheWornStones) {
    // The hero is opened first because the icon reads the stones from the hero on show, not from
    // the piece.
    UnitData* hero = Hero(3);
    ASSERT_NE(Open(hero), nullptr);
    // A grade-4 stone in socket 1 of a type-3 piece: key 31, the row (type + 1) × 8 + socket + 1.
    UserMain::instance().AddEquipAlchemy(JsonValue::parse("[1, 34, " + std::to_string(4 * 256 + 0x12) + ", 1, 1]"));
    struct Case {
        int id;  // type << 7 | grade
        int sockets;
    };
    // The ids put type 3 above bit 7 and the grade in the low bits: 3 × 128 + 6 = 390 is a grade 6
    // piece. Grades 4 and 5 show one socket and 6 shows two, while 2 and 7 show none, so the count
    // does not simply grow with the grade.
    for (const Case& c : {Case{3 * 128 + 2, 0}, Case{3 * 128 + 5, 1}, Case{3 * 128 + 6, 2}, Case{3 * 128 + 7, 0},
                          Case{3 * 128 + 4, 1}}) {
        SCOPED_TRACE(c.id);
        Built<EquipmentTableData> row("[" + std::to_string(c.id) + ", 1, 3, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"X\"]");
        ASSERT_TRUE(row.ok());
        Equipment_IconObj* icon = EquipIcon();
        ASSERT_NE(icon, nullptr);
        icon->set_EquipData(&row.row, 0, 1.f, {}, false, false);
        ASSERT_EQ(icon->AlchemyInfoList.size(), 2u);
        for (int s = 0; s < 2; ++s) EXPECT_EQ(Shown(icon->AlchemyInfoList[size_t(s)]->object()), s < c.sockets) << s;
        if (c.sockets == 2) {
            // Grade 6 shows both sockets, so it is the case that tells an empty one from a filled
            // one. The stone was sent as 4 × 256 + 0x12, and its grade 4 ends the sprite's name.
            EXPECT_EQ(icon->AlchemyInfoList[0]->spriteName(), "Socket_0");  // empty
            EXPECT_EQ(icon->AlchemyInfoList[1]->spriteName(), "Socket_4");  // the stone under 31
        }
        EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), "Item_" + std::to_string(c.id & 15));
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    // Over the equipment window the hero is the selected one; over any other screen none shows.
    Built<EquipmentTableData> legend("[" + std::to_string(3 * 128 + 6) + ", 1, 3, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"L\"]");
    struct Top {
        UI_InfoType screen;
        int sockets;
    };
    // The same piece is drawn over two screens. The equipment window gives it its two sockets
    // through the selected hero; over the other screen there is no hero to read, and both sockets
    // stay hidden although a hero is selected.
    for (const Top& t : {Top{UI_InfoType::Equipment_InfoWindow, 2}, Top{UI_InfoType::UnitUI, 0}}) {
        SCOPED_TRACE(int(t.screen));
        GameData::SelectedUnit = hero;
        UIManager::instance().addUIMenu(t.screen);
        Frames(1);
        ASSERT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), t.screen);
        Equipment_IconObj* icon = EquipIcon();
        icon->set_EquipData(&legend.row, 0, 1.f, {}, false, false);
        for (int s = 0; s < 2; ++s) EXPECT_EQ(Shown(icon->AlchemyInfoList[size_t(s)]->object()), s < t.sockets) << s;
        if (t.sockets) {
            EXPECT_EQ(icon->AlchemyInfoList[1]->spriteName(), "Socket_4");
        }
        // Closes the screen again, so the next pass adds its own on top of the hero screen.
        UIManager::instance().release_UI();
    }
}

// The badge reads level / maximum and is hidden when the maximum is 0. A piece without a table row
// gives -1, which is not 0, so its badge stays and reads "3/-1".
TEST_F(HeroSlots, ReinforceBadgeAndRedrawOfAWornPiece) {
    auto& maxima = TableDataManager::instance().EquipmentMaxGrade;
    struct Case {
        int piece;
        int max;  // of grade 1; a piece without a row has no maximum (-1)
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{1, 10, true, "3/10"}, Case{1, 0, false, ""}, Case{9999, 0, true, "3/-1"}}) {
        SCOPED_TRACE(c.piece * 100 + c.max);
        // The maximum belongs to the grade and lives in the shared table, so each case writes its
        // own before the icon is filled.
        maxima.set(EquipmentGrade(1), c.max);
        EquipmentData piece(0, c.piece, 3, 0);
        Equipment_IconObj* icon = EquipIcon();
        icon->set_EquipData(&piece, 0, 1.f, {}, false, true);
        EXPECT_EQ(Shown(icon->m_ReinforceObj), c.shown);
        if (c.shown) {
            EXPECT_EQ(icon->m_ReinforceCountText->text(), c.text);
        }
    }
    // The same piece reinforced further keeps border and picture; another piece redraws them.
    EquipmentData piece(0, 1, 3, 0);
    Equipment_IconObj* icon = EquipIcon();
    icon->set_EquipData(&piece, 0, 1.f, {}, false, true);
    // Names that no table yields are written by hand. If the refresh redrew border or picture they
    // would be replaced, so finding them again proves that the redraw was skipped.
    icon->m_Sp_Border->setSpriteName("kept");
    icon->m_spriteName = "kept";
    EquipmentData stronger(0, 1, 4, 0);
    icon->refresh_EquipData(&stronger);
    EXPECT_EQ(icon->m_Sp_Border->spriteName(), "kept");
    EXPECT_EQ(icon->m_spriteName, "kept");
    // Another piece id forces the full redraw, with the border and picture of piece 2.
    EquipmentData other(0, 2, 0, 0);
    icon->refresh_EquipData(&other);
    EXPECT_EQ(icon->m_Sp_Border->spriteName(), "Item_2");
    EXPECT_EQ(icon->m_spriteName, "2");
    // The icon keeps the address it was given and not a copy, so a piece must live as long as the
    // icon uses it.
    EXPECT_EQ(icon->equipmentData(), &other);
}

// Both kinds use the same table and the same fill, and the id decides between them. 1027 is a
// crystal with a plain border from its own collection; 2 is a piece with the piece border and
// mark, whose picture comes from the finished equipment's collection.
TEST_F(HeroSlots, EquipmentMaterialIconsTellCrystalsFromPieces) {
    const TableDataManager& tables = TableDataManager::instance();
    struct Case {
        int id;
        const char* border;
        bool mark;
        const char* collection;
    };
    for (const Case& c : {Case{1027, "Item_3", false, "equipmat"}, Case{2, "Item_Piece_2", true, "equip"}}) {
        SCOPED_TRACE(c.id);
        const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(c.id);
        ASSERT_NE(row, nullptr);
        Equipment_IconObj* icon = EquipIcon();
        std::vector<int> clicked;
        // The click has to hand back the row the icon was filled with, hence the ids are collected
        // and compared after one click.
        icon->set_EquipData(row, 4, 0.8f, EquipIcon_ClickDel([&](const EquipmentMatTableData* r) { clicked.push_back(r->tableID); }));
        EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), c.border);
        EXPECT_EQ(Shown(icon->m_PieceIcon), c.mark);
        EXPECT_EQ(icon->m_sIconAssetName, c.collection);
        EXPECT_TRUE(icon->IsMat());
        Click(icon->m_Collider);
        EXPECT_EQ(clicked, std::vector<int>{c.id});
        icon->Release();
    }
}

// The effects and the routine belong to one step only: the same material going from not equipped
// to equipped. The same state again, the way back and a change to another material must not play
// them.
TEST_F(HeroSlots, MaterialIconPlaysItsEffectsOnlyOnTheTurnToEquipped) {
    const TableDataManager& tables = TableDataManager::instance();
    const UpgradeUnitMatTableData* a = tables.get_UpgradeUnitMatTableData(201);
    const UpgradeUnitMatTableData* b = tables.get_UpgradeUnitMatTableData(202);
    ASSERT_TRUE(a && b);
    // Counts the two effect objects by name among the icon's children. They are still there at the
    // later checks, so a second play would raise the count from 2 to 4.
    auto fx = [](Material_IconObj* icon) {
        int n = 0;
        for (eng::Object* c : icon->object()->children()) n += c->name() == "mix_01" || c->name() == "mix_02";
        return n;
    };
    Material_IconObj* icon = MatIcon();
    int routines = 0;
    const MatIcon_Routine routine = [&routines] { ++routines; };
    icon->set_MaterialData(a, 0, 1.f, false);
    EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), "Hero_thumbnail_13");
    EXPECT_EQ(Sprite(icon->m_Sp_Back.get()), "Item_1_back");
    EXPECT_EQ(icon->m_sIconAssetName, "unitnonemat");
    icon->refresh_MaterialData(a, true, true, routine);
    EXPECT_EQ(fx(icon), 2);
    EXPECT_EQ(routines, 1);
    EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), "Item_2");
    EXPECT_EQ(icon->m_sIconAssetName, "unitmat");
    icon->refresh_MaterialData(a, true, true, routine);  // no change
    // Going back restores the border of a material not equipped but adds no effect and does not
    // run the routine.
    icon->refresh_MaterialData(a, false, true, routine);  // back to not equipped
    EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), "Hero_thumbnail_13");
    // Material b arrives already equipped. There was no earlier state of b to turn from, so the
    // icon is just filled.
    icon->refresh_MaterialData(b, true, true, routine);  // another row: a plain fill
    EXPECT_EQ(fx(icon), 2);
    EXPECT_EQ(routines, 1);
    EXPECT_EQ(icon->MatData(), b);
    // A first-event piece without a recipe wears the piece frame when equipped.
    Built<UpgradeUnitMatTableData> piece("[513, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"P\"]");
    // Makes sure that the id 513 was read as a piece of the first event, since the border check
    // below depends on it.
    ASSERT_EQ(piece.row.eventID, 1);
    icon->set_MaterialData(&piece.row, 0, 1.f, true);
    EXPECT_EQ(Sprite(icon->m_Sp_Border.get()), "Item_Piece_3");
    EXPECT_TRUE(Shown(icon->m_PieceIcon));
    icon->Release();
}

// ---------------------------------------------------------------- slots

TEST_F(HeroSlots, GradeOneOpensOnlyTheFirstEquipmentSlotAndARiseMakesTheNextIcon) {
    // At grade 1 only slot 0 has an icon. The entries of the other slots are null, not hidden
    // icons, so code that walks the list has to expect null there; a lock plate numbered by slot
    // is shown instead.
    UI_UnitMain* screen = Open(Hero(1));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_EquipList.size(), 6u);
    EXPECT_NE(screen->m_EquipList[0].get(), nullptr);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(screen->m_EquipList[size_t(i)].get(), nullptr) << i;
        EXPECT_TRUE(Shown(screen->m_aEquipNullBack[size_t(i)]->object())) << i;
        EXPECT_EQ(screen->m_aEquipNullBack[size_t(i)]->spriteName(), "Equip_lock_" + std::to_string(i));
    }
    // A locked slot answers with the toast naming the unlocking grade and the slot's type in red.
    TextData::UnitUpgradeName.set(2, "Green");
    TextData::EquipTypeText.set(1, "Armor");
    Click(screen->m_aEquipment[1].get());
    ASSERT_NE(LastPopup(), nullptr);
    // Slot 1 opens at grade 2, so the toast names the grade 2 text and the type text of index 1,
    // both coloured red.
    EXPECT_EQ(LastPopup()->text, "U24:" + TextData::UI_Red2("Green") + ":" + TextData::UI_Red2("Armor"));
    // The toast is all that happens: no window was opened over the hero screen.
    EXPECT_EQ(UIManager::instance().NowUiBase(), screen);
    // An open slot opens the equipment window on its piece.
    Click(screen->m_aEquipment[0].get());
    auto* window = dynamic_cast<Equipment_InfoWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(window, nullptr);
    // The window works on the hero's own equipment record, as the equal address shows, so what it
    // changes is changed on the hero.
    EXPECT_EQ(window->m_EquipData, &*screen->unitdata()->equipmentArr()[0]);
    UIManager::instance().release_UI();
    // Raising the grade alone changes no widget; refreshValue then makes the icon of slot 1 and
    // hides its lock plate.
    screen->unitdata()->setUpgradeUnit(2);
    screen->refreshValue();
    EXPECT_NE(screen->m_EquipList[1].get(), nullptr);
    EXPECT_FALSE(Shown(screen->m_aEquipNullBack[1]->object()));
}

// The arrow depends on the next tier of the worn piece. Piece 1 needs two of material 2 and level
// 6. With both it gets marker 22 and its effects; with the material but level 5 it gets marker 23
// without effects. Without the material, a drop stage open to the player gives the pulsing marker
// 134, and otherwise the arrow is hidden.
TEST_F(HeroSlots, TheArrowTellsWhatTheNextTierNeeds) {
    auto& mats = TableDataManager::instance().Dic_EquipmentMatTable;
    EquipmentMatTableData* mat2 = mats.find(2);
    ASSERT_NE(mat2, nullptr);
    // Both are stages of the first normal chapter; with the account's progress stage 1 is open and
    // stage 5 is not.
    const StageData open(DungeonType::Normal, 1, 1), closed(DungeonType::Normal, 1, 5);
    struct Case {
        const char* name;
        int piece;  // worn in slot 0
        int level;
        int held;   // of material 2 (the second tier needs two)
        std::vector<StageData> drops;
        bool shown;
        const char* sprite;
        bool effects;
        bool pulsing;
    };
    // One screen serves all cases, so each one must also clear what the case before left: the
    // closed stage follows the pulsing one and has to stop its pulse.
    const Case cases[] = {
        {"last tier", 6, 20, 2, {}, false, "", false, false},
        {"makeable below its level", 1, 5, 2, {}, true, "CommonIcon_23", false, false},
        {"makeable at its level", 1, 6, 2, {}, true, "CommonIcon_22", true, false},
        {"farmable on an open stage", 1, 6, 0, {open}, true, "CommonIcon_134", false, true},
        {"farmable only on a closed stage", 1, 6, 0, {closed}, false, "", false, false},
        {"no drop stages", 1, 6, 0, {}, false, "", false, false},
    };
    UI_UnitMain* screen = Open(Hero(3));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitData* u = screen->unitdata();
        // Replaces the piece in the slot's optional record, so the next tier is looked up from the
        // new id.
        u->equipmentArr()[0].emplace(0, c.piece);
        u->setUpdateExp(c.level, 0);
        UserMain::instance().set_UpdateEquipmentMat(2, c.held);
        mat2->dropStageList = c.drops;
        screen->set_EquipArrow(0);
        tk::Sprite* arrow = screen->m_aSp_Arrow[0].get();
        EXPECT_EQ(Shown(arrow->object()), c.shown);
        if (c.shown) {
            EXPECT_EQ(arrow->spriteName(), c.sprite);
        }
        EXPECT_EQ(Shown(screen->m_aEquipIconEffect[0]), c.effects);
        EXPECT_EQ(Shown(screen->m_aEquipGlowEffect[0]), c.effects);
        // The pulse component may not exist on the arrow yet, and that counts as not pulsing.
        const MoveScale* pulse = arrow->object()->GetComponent<MoveScale>();
        EXPECT_EQ(pulse && pulse->enabled(), c.pulsing);
    }
    // Redrawing never stacks a second line or glow on a slot.
    screen->unitdata()->equipmentArr()[0].emplace(0, 1);
    UserMain::instance().set_UpdateEquipmentMat(2, 2);
    screen->set_EquipArrow(0);
    screen->set_EquipArrow(0);
    // Lets a frame pass before the count, so that a line destroyed by the second call is gone from
    // the children.
    Frames(1);
    int lines = 0;
    for (eng::Object* c : screen->m_aEquipTrBack[0]->children()) lines += c->name() == "UI_Line_3";
    EXPECT_EQ(lines, 1);
}

// Slots are planned from first to last, and each takes what it uses from the stock left for the
// next. In the third case slot 0 takes the 202, slot 1 crafts 203 from two 103 and one 104, and
// slot 4 crafts 202 from two 102 and the last 103. With only two 103, as in the second case,
// nothing is left for slot 4.
TEST_F(HeroSlots, ThePlanReservesStockAcrossSlotsAndSkipsSlotsAboveTheirLevel) {
    // Grade 2 of grow type 1 needs 202, 203, 204, 201, 202, 203; 202 is 102 × 2 + 103, 203 is
    // 103 × 2 + 104, 204 is 104 × 2 + 101 and 201 is 101 × 2 + 102.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> held;
        int level;
        std::vector<int32_t> planned;
    };
    const Case cases[] = {
        {"one 202 only: the second 202 has nothing to be crafted from", {{202, 1}}, 20, {0}},
        {"the rest covers 203 but not the second 202", {{202, 1}, {102, 2}, {103, 2}, {104, 1}}, 20, {0, 1}},
        {"the rest covers both", {{202, 1}, {102, 2}, {103, 3}, {104, 1}}, 20, {0, 1, 4}},
        {"below the materials' level nothing is planned", {{202, 1}, {102, 2}, {103, 3}, {104, 1}}, 9, {}},
    };
    UI_UnitMain* screen = Open(Hero(2));
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account keeps its stock between cases, so all eight materials go back to 0 before
        // the case's own are set.
        for (int id : {101, 102, 103, 104, 201, 202, 203, 204}) UserMain::instance().set_UpdateUpgradeUnitMat(id, 0);
        for (auto [id, n] : c.held) UserMain::instance().set_UpdateUpgradeUnitMat(id, n);
        screen->unitdata()->setUpdateExp(c.level, 0);
        // The plan is rebuilt here; changes of stock and level before it do not touch the list.
        screen->refreshValue();
        EXPECT_EQ(screen->allEquipSlotList, c.planned);
        EXPECT_EQ(Shown(screen->m_Btn_AllEquip), !c.planned.empty());
    }
    // Below the level an owned material reads yellow with marker 17.
    EXPECT_EQ(screen->m_aTxt_Equip[0]->text(), TextData::UI_Yellow("U11"));
    EXPECT_EQ(screen->m_aSp_MatPlus[0]->spriteName(), "CommonIcon_17");
    // At the level it reads green with marker 10 and its line effect; a slot without material reads "none".
    for (int id : {101, 102, 103, 104, 201, 202, 203, 204}) UserMain::instance().set_UpdateUpgradeUnitMat(id, 0);
    // Only a single 202 is held now, so slot 0 has its material while slot 1, which needs 203, can
    // neither take nor craft it.
    Hold({{202, 1}});
    screen->unitdata()->setUpdateExp(20, 0);
    screen->refreshValue();
    EXPECT_EQ(screen->m_aTxt_Equip[0]->text(), TextData::UI_Green("U10"));
    EXPECT_EQ(screen->m_aSp_MatPlus[0]->spriteName(), "CommonIcon_10");
    EXPECT_TRUE(Shown(screen->m_aMatIconEffect[0]));
    EXPECT_EQ(screen->m_aTxt_Equip[1]->text(), "none");
    // A slot marked available with nothing owned nor craftable keeps its caption.
    screen->m_aTxt_Equip[2]->setText("before");
    // Forces the state by hand although no 204 is held and none can be crafted. The redraw finds
    // neither case and must leave the text as it was.
    screen->unitdata()->upgradeUnitMat()[2]->state(UpgradeMatState::HAVE);
    screen->set_UpgradeMatState_HAVE(2);
    EXPECT_EQ(screen->m_aTxt_Equip[2]->text(), "before");
}

// The planned slots go out one at a time: a reply puts in its material and starts the next
// request, and the reply to the last one ends the run. Gold and stock are taken from each reply
// and not worked out by the client.
TEST_F(HeroSlots, AllEquipSendsOneRequestPerSlotEachFromThePreviousReply) {
    Hold({{202, 1}, {102, 2}, {103, 3}, {104, 1}});
    UI_UnitMain* screen = Open(Hero(2));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->allEquipSlotList, (std::vector<int32_t>{0, 1, 4}));
    // Only crafting costs gold. Slot 0 uses the 202 already held, slot 1 crafts one 203 and slot 4
    // one 202, so the question names the sum of one of each.
    const int cost202 = TableDataManager::instance().get_UpgradeUnitMatTableData(202)->get_UpgradeCost();
    const int cost203 = TableDataManager::instance().get_UpgradeUnitMatTableData(203)->get_UpgradeCost();
    Click(screen->m_Btn_AllEquip.get());
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->data->subtext(), "craft for " + std::to_string(cost202 + cost203));
    Answer(PopResult::No);
    EXPECT_EQ(net.requests().size(), 0u);
    Click(screen->m_Btn_AllEquip.get());
    Answer(PopResult::Yes);
    // Slots are numbered from 1 in requests and replies, so the planned 0, 1 and 4 are sent as 1,
    // 2 and 5.
    const std::vector<int> slots = {1, 2, 5};
    const std::vector<int> mats = {202, 203, 202};
    for (size_t k = 0; k < slots.size(); ++k) {
        SCOPED_TRACE(k);
        // Exactly k + 1 requests before the reply is delivered shows that the next slot is not
        // sent ahead of time.
        ASSERT_EQ(net.requests().size(), k + 1);
        const NetRecorder::Request& r = net.requests().back();
        EXPECT_EQ(r.type, NetRequest::PmtMtrWr);
        EXPECT_EQ(Payload(r, "MonIdx"), "1");
        EXPECT_EQ(Payload(r, "PmtMtrSlotIdx"), std::to_string(slots[k]));
        EXPECT_TRUE(screen->m_ScrollTextList.empty());  // the stat texts wait for the last reply
        // Each reply names a different amount of gold, so the check after the loop can tell that
        // the last one was taken over.
        JsonValue reply = {{"PmtMtrSlotIdx", slots[k]}, {"Gold", 900000 - int(k)},
                           {"PmtMtrLst", JsonValue::array({{{"PmtMtrIdx", mats[k]}, {"PmtMtrCnt", 0}}})}};
        ASSERT_TRUE(net.deliverNext(reply));
        EXPECT_EQ(screen->unitdata()->upgradeUnitMat()[size_t(slots[k] - 1)]->state(), UpgradeMatState::SET);
    }
    EXPECT_EQ(net.requests().size(), 3u);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 900000 - 2);
    EXPECT_EQ(UserMain::instance().get_UpgradeUnitMatCount(202), 0);
    // The texts appear some frames after the last reply and not at once.
    Frames(30);
    EXPECT_FALSE(screen->m_ScrollTextList.empty());
}

TEST_F(HeroSlots, AllEquipStopsOnShortGoldAndOnABadSlotNumber) {
    Hold({{202, 1}, {102, 2}, {103, 3}, {104, 1}});
    UI_UnitMain* screen = Open(Hero(2));
    ASSERT_NE(screen, nullptr);
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 0);
    // The question is the first new popup and the purchase offer the second, so a count above
    // before + 1 means that the offer came after the Yes.
    const size_t before = PopupCount();
    screen->AllEquip();
    Answer(PopResult::Yes);
    EXPECT_EQ(net.requests().size(), 0u);
    EXPECT_GT(PopupCount(), before + 1);  // the purchase offer after the question
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 1000000);
    screen->AllEquip();
    Answer(PopResult::Yes);
    ASSERT_EQ(net.requests().size(), 1u);
    platform::LogCapture log;
    // Valid slot numbers run from 1 to 6. A reply naming slot 7 is refused as a whole: it is
    // logged, its gold of 5 is not taken over, no slot is filled and the run does not go on to the
    // next request.
    ASSERT_TRUE(net.deliverNext({{"PmtMtrSlotIdx", 7}, {"Gold", 5}}));
    EXPECT_TRUE(log.containsSubstr("names slot 7"));
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 1000000);
    for (int i = 0; i < 6; ++i) EXPECT_NE(screen->unitdata()->upgradeUnitMat()[size_t(i)]->state(), UpgradeMatState::SET) << i;
}

// 201 needs 101 and 101 needs 201, so following the recipes would never end. Both walks must
// notice that a material has come back to itself, log it and return.
TEST_F(HeroSlots, ARecipeThatReachesItselfIsNeverPlannedAndItsCostEnds) {
    auto& rows = TableDataManager::instance().Dic_UpgradeUnitMatTableData;
    UpgradeUnitMatTableData* r201 = rows.find(201);
    UpgradeUnitMatTableData* r101 = rows.find(101);
    ASSERT_TRUE(r201 && r101);
    // 201 needs 101, and 101 now needs 201.
    r101->aMatID = {201, 0, 0};
    r101->aMatNum = {1, 0, 0};
    r101->bMake = true;
    // The recipe is changed before the screen opens, because opening already makes the plan and so
    // walks the loop once.
    UI_UnitMain* screen = Open(Hero(2));
    ASSERT_NE(screen, nullptr);
    platform::LogCapture log;
    EXPECT_FALSE(screen->check_MatDepth(*r201));
    EXPECT_TRUE(log.containsSubstr("own ingredient"));
    // Drops the first message, so that the second search can be met only by calc_MatCombineDepth
    // itself.
    log.clear();
    EXPECT_GE(screen->calc_MatCombineDepth(*r201, 0), 0);
    EXPECT_TRUE(log.containsSubstr("own ingredient"));
    // Index 3 is the slot that needs 201 at grade 2.
    EXPECT_EQ(std::find(screen->allEquipSlotList.begin(), screen->allEquipSlotList.end(), 3), screen->allEquipSlotList.end());
}

// The window is told its slot by index, from 0. Its record is compared by id and state, not by
// address.
TEST_F(HeroSlots, MaterialSlotsOpenTheMaterialWindowOnTheirRecord) {
    UI_UnitMain* screen = Open(Hero(2));
    ASSERT_NE(screen, nullptr);
    Click(screen->m_aMaterial[3].get());
    auto* window = dynamic_cast<Material_InfoWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->slot(), 3);
    const auto& record = screen->unitdata()->upgradeUnitMat()[3];
    ASSERT_TRUE(record && window->m_MatData);
    EXPECT_EQ(window->m_MatData->tableID(), record->tableID());
    EXPECT_EQ(window->m_MatData->state(), record->state());
}

// ---------------------------------------------------------------- promotion

TEST_F(HeroSlots, PromotionChecksThenSendsAndTheReplyRedrawsForTheNewGrade) {
    UI_UnitMain* screen = Open(Hero(1));
    ASSERT_NE(screen, nullptr);
    // With open slots the request stops at a toast, before any question about the cost.
    screen->Upgrade();  // slots not filled
    EXPECT_EQ(LastPopup()->text, "U20:U6");
    // Fills the six slots directly, without requests; the promotion button appears only after the
    // refresh that follows.
    for (auto& m : screen->unitdata()->upgradeUnitMat()) m->state(UpgradeMatState::SET);
    screen->refreshValue();
    EXPECT_TRUE(Shown(screen->m_Btn_Upgrade));
    Click(screen->m_Btn_Upgrade.get());
    ASSERT_TRUE(LastPopup()->data);
    EXPECT_EQ(LastPopup()->data->title(), "U4 U7");
    // The question names the cost of 2000 gold for leaving grade 1, and nothing is sent before the
    // Yes.
    EXPECT_EQ(LastPopup()->data->subtext(), "U25:U7:2000");
    Answer(PopResult::Yes);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonPmt);
    EXPECT_EQ(Payload(net.requests()[0], "MonIdx"), "1");
    // Switches the arrow on by hand, so that the check after the reply can show that the opening
    // of slot 1 hides it.
    screen->m_aSp_Arrow[1]->object()->SetActive(true);
    // The reply names the new grade itself, not a step up, and the gold that is left. Hero,
    // account, material icons and slots are all redrawn from it.
    ASSERT_TRUE(net.deliverNext({{"Gold", 4321}, {"PmtPare", 2}}));
    UnitData* u = screen->unitdata();
    EXPECT_EQ(u->upgradeNum(), 2);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 4321);
    // 202 is the first material of grade 2, so the six materials were replaced and not just
    // emptied.
    EXPECT_EQ(u->upgradeUnitMat()[0]->tableID(), 202);
    EXPECT_EQ(screen->m_MatList[0]->MatData()->tableID, 202);
    // Grade 2 opens the slot with index 1, whose icon must exist as soon as the reply has been
    // handled.
    EXPECT_EQ(screen->OpenEquipSlot, 1);
    ASSERT_NE(screen->m_EquipList[1].get(), nullptr);
    EXPECT_EQ(GameData::SelectedUnit, u);
    // A promotion made outside the tutorial leaves the bit for the free one unset.
    EXPECT_FALSE(TutoManager::instance().Get_TutoFlagCheck(int(TutoBitFlag::TUTO_MONPMT_FREE)));
    // The screen remembers here whether the arrow belongs on the slot. It stays hidden while the
    // new slot turns and gets this state back afterwards, so the value is read before the frames
    // run.
    const bool arrowBefore = screen->EquipSlotArrow;
    EXPECT_FALSE(Shown(screen->m_aSp_Arrow[1]->object()));
    Frames(40);  // past the one-second turn
    EXPECT_EQ(Shown(screen->m_aSp_Arrow[1]->object()), arrowBefore);
    // At the top grade the maximum toast.
    u->setUpgradeUnit(DefineClass::MAX_UNIT_UPGRADE_NUM);
    screen->Upgrade();
    EXPECT_EQ(LastPopup()->text, "U23:U7:U4");
}

// The six slots open at grades 1, 2, 4, 6, 9 and 12. A grade in between must set the index back to
// -1: after grade 2 has left it at 1, grade 3 may not keep that value.
TEST_F(HeroSlots, OnlyTheUnlockGradesOpenASlot) {
    UI_UnitMain* screen = Open(Hero(12));
    ASSERT_NE(screen, nullptr);
    struct Case {
        int grade;
        int slot;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, -1}, Case{4, 2}, Case{5, -1}, Case{6, 3}, Case{7, -1},
                          Case{8, -1}, Case{9, 4}, Case{10, -1}, Case{11, -1}, Case{12, 5}}) {
        screen->UpgradeEquipEffect(c.grade);
        EXPECT_EQ(screen->OpenEquipSlot, c.slot) << c.grade;
    }
}

// The grade is checked before anything is stored. With -1 or one above the maximum both the hero's
// grade and the gold stay as they were, even though the reply also carries a gold amount.
TEST_F(HeroSlots, APromotionReplyOutsideTheGradesIsRefused) {
    UI_UnitMain* screen = Open(Hero(1));
    ASSERT_NE(screen, nullptr);
    for (int bad : {-1, DefineClass::MAX_UNIT_UPGRADE_NUM + 1}) {
        platform::LogCapture log;
        screen->ReceiveUpgradeUnit({{"Gold", 1}, {"PmtPare", bad}});
        EXPECT_TRUE(log.containsSubstr("\"PmtPare\" " + std::to_string(bad))) << bad;
        EXPECT_EQ(screen->unitdata()->upgradeNum(), 1);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 1000000);
    }
}

// With no gold at all the request still goes out while the tutorial plays. The bit decides about
// the question: unset, the promotion is sent at once; set, the player is asked first.
TEST_F(HeroSlots, ATutorialPromotionSkipsTheGoldCheckAndTheFirstSkipsTheQuestion) {
    struct Case {
        bool bitSet;
        bool question;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.bitSet);
        UI_UnitMain* screen = Open(Hero(1));
        ASSERT_NE(screen, nullptr);
        for (auto& m : screen->unitdata()->upgradeUnitMat()) m->state(UpgradeMatState::SET);
        screen->refreshValue();
        UserMain::instance().m_TtlFlg = c.bitSet ? int(TutoBitFlag::TUTO_MONPMT_FREE) : 0;
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 0);
        // Started only after the screen is open and the slots are filled, so the tutorial is in
        // force just for the promotion.
        SetFixtureTutorial(true);
        ASSERT_TRUE(TutoManager::instance().IsPlay());
        // Requests and popups add up over both cases, so each case counts from where it starts.
        const size_t sent = net.requests().size();
        const size_t popups = PopupCount();
        screen->Upgrade();
        if (c.question) {
            ASSERT_EQ(PopupCount(), popups + 1);
            EXPECT_EQ(net.requests().size(), sent);
            Answer(PopResult::Yes);
        } else {
            EXPECT_EQ(PopupCount(), popups);
        }
        ASSERT_EQ(net.requests().size(), sent + 1);
        EXPECT_EQ(net.requests().back().type, NetRequest::MonPmt);
        // Refusing the request takes it out of the waiting ones without a promotion, and the next
        // case starts with nothing pending.
        ASSERT_TRUE(net.refuseNext());
        StopFixtureTutorial();
    }
}

// ---------------------------------------------------------------- evolution

TEST_F(HeroSlots, EvolutionAsksForAnyStonesOnlyWhenTheHerosOwnFallShort) {
    // Evolution 1 → 2 needs 20 stones.
    struct Case {
        const char* name;
        int own, any;
        bool useAny;
        int questions;          // before the request
        const char* firstText;  // the first popup or toast
        const char* flag;       // "AnySoStnFlg" of the request; none sent: "-"
    };
    // The stones needed are 20. With 17 own and 6 for any hero, 3 are short and 6 cover them: the
    // first question names the 3 and the second the gold. With 10 own the sum is only 16, so the
    // toast comes at once, as it does when the switch is off.
    const Case cases[] = {
        {"own enough, switch on", 20, 6, true, 1, "U25:U8:10000", "absent"},
        {"short, any-stones cover", 17, 6, true, 2, "U44:3", "true"},
        {"short, switch off", 17, 6, false, 0, "U21", "-"},
        {"short even with any-stones", 10, 6, true, 0, "U21", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_UnitMain* screen = Open(Hero(3, 20, 1));
        ASSERT_NE(screen, nullptr);
        screen->unitdata()->setUnitPiece(c.own);
        UserMain::instance().updateSeverPoint(MoneyType::AnySoStn, c.any);
        // Filled up again in each case, because a delivered reply sets the gold to 10.
        UserMain::instance().updateSeverPoint(MoneyType::Gold, 1000000);
        GameData::bUseAnySoulStone = c.useAny;
        const size_t sent = net.requests().size();
        const size_t before = PopupCount();
        screen->Evolution();
        ASSERT_GT(PopupCount(), before);
        const auto& first = PopupRecord::Current().requests()[before];
        // Questions carry their text in the popup's data and toasts directly in the request, so
        // the first new entry is read by its kind.
        EXPECT_EQ(first.data ? first.data->subtext() : first.text, c.firstText);
        for (int q = 0; q < c.questions; ++q) Answer(PopResult::Yes);
        // A toast adds one entry although it asks nothing, hence at least one. With two questions
        // the count also proves that the second came only through the answer to the first.
        EXPECT_EQ(PopupCount(), before + size_t(std::max(1, c.questions)));
        if (std::string(c.flag) == "-") {
            EXPECT_EQ(net.requests().size(), sent);
            continue;
        }
        ASSERT_EQ(net.requests().size(), sent + 1);
        EXPECT_EQ(net.requests().back().type, NetRequest::MonEv);
        // The flag is sent only when stones for any hero are used; otherwise the key is left out,
        // not sent as false.
        EXPECT_EQ(Payload(net.requests().back(), "AnySoStnFlg"), c.flag);
        net.deliverNext({{"Gold", 10}, {"EvIdx", 2}, {"SoStn", 0}});
        EXPECT_EQ(screen->unitdata()->evolutionNum(), 2);
        EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::AnySoStn), c.any);  // no "AnySoStn": kept
    }
    // The switch is static, so it is turned on again for the tests that run later.
    GameData::bUseAnySoulStone = true;
}

// The top evolution is refused at both entries, in Evolution and again in pop_EvolutionAlert, so
// neither relies on the other having checked.
TEST_F(HeroSlots, EvolutionAtTheTopAndOutOfRangeReplies) {
    UI_UnitMain* screen = Open(Hero(3, 20, DefineClass::MAX_UNIT_EVOLUTION_NUM));
    ASSERT_NE(screen, nullptr);
    screen->Evolution();
    EXPECT_EQ(LastPopup()->text, "U23:U8:U4");
    screen->pop_EvolutionAlert();
    EXPECT_EQ(LastPopup()->text, "U23:U8:U4");
    // Back to evolution 2, so that a reply wrongly taken over would show as a change.
    screen->unitdata()->setEvolutionUnit(2, 0);
    for (int bad : {-1, DefineClass::MAX_UNIT_EVOLUTION_NUM + 1}) {
        platform::LogCapture log;
        screen->ReciveEvolutionUnit({{"Gold", 1}, {"EvIdx", bad}, {"SoStn", 0}, {"AnySoStn", 0}});
        EXPECT_TRUE(log.containsSubstr("\"EvIdx\" " + std::to_string(bad))) << bad;
        EXPECT_EQ(screen->unitdata()->evolutionNum(), 2);
    }
    // A reply inside the range sets both stone counts to the amounts it names, 4 of the hero's own
    // and 9 for any hero.
    screen->ReciveEvolutionUnit({{"Gold", 1}, {"EvIdx", 3}, {"SoStn", 4}, {"AnySoStn", 9}});
    EXPECT_EQ(screen->unitdata()->piece(), 4);
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::AnySoStn), 9);
}

TEST_F(HeroSlots, ATutorialEvolutionGoesWithoutQuestionOrGold) {
    UI_UnitMain* screen = Open(Hero(3, 20, 1));
    ASSERT_NE(screen, nullptr);
    // Exactly the 20 stones that the step needs, so gold is the one thing lacking here, and the
    // tutorial passes over it.
    screen->unitdata()->setUnitPiece(20);
    UserMain::instance().updateSeverPoint(MoneyType::Gold, 0);
    SetFixtureTutorial(true);
    const size_t before = PopupCount();
    screen->Evolution();
    EXPECT_EQ(PopupCount(), before);
    ASSERT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.requests()[0].type, NetRequest::MonEv);
}

// ---------------------------------------------------------------- exp shortcut

TEST_F(HeroSlots, TheExpShortcutOpensTheFirstHeldExpItemOrTheInventory) {
    UI_UnitMain* screen = Open(Hero(3));
    ASSERT_NE(screen, nullptr);
    // Of the three held items, number 17 must be passed over. 2 is added before 1 and 1 is still
    // chosen, so the order in which they were received does not matter.
    UserMain::instance().set_UpdateEtcItem(17, 5);  // a forge material: not an exp item
    UserMain::instance().set_UpdateEtcItem(2, 1);
    UserMain::instance().set_UpdateEtcItem(1, 1);
    screen->GoInvenUI();
    // The window is found among the children of the hero screen, so it opens inside that screen
    // and not as a screen of its own.
    auto* window = screen->object()->GetComponentInChildren<UseExpItem_Window>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_TableID, 1);
    EXPECT_EQ(window->SelectType, MoneyType::EtcIt);
    // Destroyed at once, so that the search after the second call cannot find this window again.
    eng::Object::DestroyImmediate(window->object());
    // Item 17 is still held, and with no exp item left the shortcut falls back to the inventory on
    // the tab for such items.
    UserMain::instance().set_UpdateEtcItem(1, 0);
    UserMain::instance().set_UpdateEtcItem(2, 0);
    screen->GoInvenUI();
    EXPECT_EQ(screen->object()->GetComponentInChildren<UseExpItem_Window>(), nullptr);
    auto* inventory = dynamic_cast<UI_Inventory*>(UIManager::instance().NowUiBase());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->currentTab(), UI_Inventory::TapType::EtcIt);
}

}  // namespace

namespace {

// Promotion and evolution each start the floating texts; the second run comes after the first
// run's texts have ended by themselves.
TEST_F(HeroSlots, ASecondTextRunAfterTheFirstEndedTouchesNothingGone) {
    UI_UnitMain* screen = Open(Hero(3));
    ASSERT_NE(screen, nullptr);
    // Counts the text objects alive under the screen's main back, so texts that have ended are not
    // included.
    auto live = [&] { return int(screen->m_UnitMainBack->GetComponentsInChildren<AutoScrollText>().size()); };
    screen->OptionTextScrollDel({"Attack +12"});
    // Long enough for the first text to finish and remove itself; the check that follows makes
    // sure of it.
    Frames(150);
    ASSERT_EQ(live(), 0);
    // The screen's list may still refer to the first run, whose objects are gone. The new run has
    // to cope with that and leave just its own text alive.
    screen->OptionTextScrollDel({"Magic +3"});
    Frames(2);
    EXPECT_EQ(live(), 1);
}

}  // namespace

namespace {

// The bar shows 4 own stones plus 6 for any hero, 10 of 20, while the switch is on and only the 4
// while it is off. The switch is the static flag in GameData, the same one that Evolution reads.
TEST_F(HeroSlots, TheAnyStoneSwitchIsSharedAndRedrawsTheStoneBar) {
    UI_UnitMain* screen = Open(Hero(3, 20, 1));
    ASSERT_NE(screen, nullptr);
    screen->unitdata()->setUnitPiece(4);
    UserMain::instance().updateSeverPoint(MoneyType::AnySoStn, 6);
    GameData::bUseAnySoulStone = true;
    screen->set_SoStoneBar();
    EXPECT_EQ(screen->m_HaveSoStone->text(), CsFormat(TextData::StatInfoText[9], {10, 20}));
    // The click flips the flag and redraws the bar by itself; set_SoStoneBar is not called again
    // here.
    Click(screen->m_AnySoStoneBtn.get());
    EXPECT_FALSE(GameData::bUseAnySoulStone);
    EXPECT_EQ(screen->m_HaveSoStone->text(), CsFormat(TextData::StatInfoText[9], {4, 20}));
    Click(screen->m_AnySoStoneBtn.get());
    EXPECT_TRUE(GameData::bUseAnySoulStone);
    EXPECT_EQ(screen->m_HaveSoStone->text(), CsFormat(TextData::StatInfoText[9], {10, 20}));
}

}  // namespace

namespace {

TEST_F(HeroSlots, WithoutItsRecipeRowAPromotionIsRefusedAndNothingSent) {
    UI_UnitMain* screen = Open(Hero(1));
    ASSERT_NE(screen, nullptr);
    // Slots and gold are in order, so only the recipe can stop this promotion.
    for (auto& m : screen->unitdata()->upgradeUnitMat()) m->state(UpgradeMatState::SET);
    screen->refreshValue();
    UnitTableData* row = TableDataManager::instance().Dic_UnitTable.find(1);
    ASSERT_NE(row, nullptr);
    // Changed after the screen has opened and been refreshed, so the lookup first fails inside
    // Upgrade.
    row->growType = 99;  // a grow type the recipe table lacks
    const size_t popups = PopupCount();
    platform::LogCapture log;
    screen->Upgrade();
    EXPECT_TRUE(log.containsSubstr("no promotion recipe"));
    // The refusal is only logged: the player sees neither a question nor a toast, and no request
    // is sent.
    EXPECT_EQ(PopupCount(), popups);
    EXPECT_TRUE(net.requests().empty());
}

}  // namespace
