// The alchemy tab's equipment rows and sockets, the compare window of a swap, the hero main
// screen's option summary and the summed option row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlchemyFixture.h"
#include "screens/items/Equipment_IconObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/UIManager.h"

namespace {

TEST_F(AlchemyTab, EachGradeHasItsSockets) {
    // Slot s holds a piece of grade s + 1: Normal, Magic, Rare, Epic, Unique, Legend.
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(0x654321, SevenStones(), "[]"));
    ASSERT_NE(tab, nullptr);
    // The lowest nibble of 0x654321 is slot 0, so the slots hold grades 1 to 6. Sockets begin at
    // Rare (3), and only Legend (6) has two.
    const int expected[] = {0, 0, 1, 1, 1, 2};
    for (int slot = 0; slot < 6; ++slot) {
        EquipAlchemyListItem* row = tab->equipAlchemyList[size_t(slot)].get();
        // The open sockets of the built row and the static SocketCount must agree for every grade,
        // so a change to one needs the same change in the other.
        EXPECT_EQ(int(!row->IsLocked(0)) + int(!row->IsLocked(1)), expected[slot]) << slot;
        EXPECT_EQ(EquipAlchemyListItem::SocketCount(slot + 1), expected[slot]) << slot;
    }
    // The cursor starts on the first open socket: the Rare piece's.
    EXPECT_EQ(tab->selectEquipAlchemy.get(), tab->equipAlchemyList[2].get());
    EXPECT_EQ(tab->equipAlchemyList[2]->CurrentCursor(), 0);
}

TEST_F(AlchemyTab, ALockedSlotHidesItsPieceButKeepsTheSocketsOfItsGrade) {
    // Promotion grade 3 opens slots 0 and 1 (they need 1 and 2); slot 5 needs 12.
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(0x654321, SevenStones(), "[]", 3));
    ASSERT_NE(tab, nullptr);
    EquipAlchemyListItem* first = tab->equipAlchemyList[0].get();
    EquipAlchemyListItem* last = tab->equipAlchemyList[5].get();
    ASSERT_NE(first->equipIconObj, nullptr);
    EXPECT_TRUE(first->equipIconObj->object()->activeSelf());
    // Either outcome is accepted for a locked slot: no icon was ever made, or one exists but is
    // inactive.
    EXPECT_TRUE(last->equipIconObj == nullptr || !last->equipIconObj->object()->activeSelf());
    EXPECT_EQ(last->IconBaseEquip->spriteName(), "Equip_lock_5");
    // Slot 5 holds a Legend piece, so both of its sockets count as open even though the slot
    // itself is locked. IsLocked speaks of the piece's grade, not of the promotion grade.
    EXPECT_FALSE(last->IsLocked(0));
    EXPECT_FALSE(last->IsLocked(1));
}

TEST_F(AlchemyTab, SocketTouchesMoveTheCursorOrShowTheLockToast) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    EquipAlchemyListItem* legend = tab->equipAlchemyList[0].get();
    EquipAlchemyListItem* rare = tab->equipAlchemyList[1].get();
    TouchSocket(rare, 1);  // a Rare piece has no second socket
    // Text 46 is "A46:{0}" in the fixture and is filled with "second", the name for socket 1.
    // Messages() also marks these entries as seen, so the empty check at the end covers only the
    // later touches.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"A46:second"}));
    EXPECT_EQ(tab->selectEquipAlchemy.get(), legend);
    EXPECT_EQ(legend->CurrentCursor(), 0);
    TouchSocket(rare, 0);
    EXPECT_EQ(tab->selectEquipAlchemy.get(), rare);
    EXPECT_EQ(rare->CurrentCursor(), 0);
    EXPECT_FALSE(legend->SelectCursor->activeSelf());
    // A row without the cursor reports -1. Moving the cursor has to clear the old row, or two rows
    // would look selected at once.
    EXPECT_EQ(legend->CurrentCursor(), -1);
    // The socket with the cursor only forwards the touch to its stone: the selection stays.
    TouchSocket(rare, 0);
    EXPECT_EQ(tab->selectEquipAlchemy.get(), rare);
    EXPECT_TRUE(rare->SelectCursor->activeSelf());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AlchemyTab, ARowWithoutATabIgnoresEveryTouch) {
    UnitData* hero = Hero();
    m_screen = Open(hero);
    eng::Object* o = tk::Layouts::Instantiate(EquipAlchemyListItem::kLayout);
    InFrontOfScreens(o, -500.f);
    auto* row = o->GetComponent<EquipAlchemyListItem>();
    // The null last argument is the missing tab. The row has hero and slot, so it can draw the
    // stone but has nobody to report a touch to.
    row->SetData(hero, 0, nullptr);
    // The row binds its sockets when it starts, so it needs a frame first. Without it the touches
    // below could be ignored for the wrong reason.
    Frames(1);
    EXPECT_NE(row->ShownIcon(0), nullptr);  // it still shows the stone
    row->FirstSelectCursor();
    EXPECT_EQ(row->CurrentCursor(), -1);
    EXPECT_FALSE(row->SelectCursor->activeSelf());
    // Socket 1 of the Legend piece is open and empty, and socket 0 holds a stone; neither touch
    // may move the cursor or raise a toast.
    TouchSocket(row, 1);
    TouchSocket(row, 0);
    EXPECT_EQ(row->CurrentCursor(), -1);
    EXPECT_TRUE(Messages().empty());
    // The test made this row itself, outside the tab's own list, so it also destroys it.
    eng::Object::DestroyImmediate(o);
}

TEST_F(AlchemyTab, TheCompareWindowShowsEveryKindOfStonesWithNothingInCommon) {
    UI_UnitBagAlchemyInfo* tab = Tab(Hero());
    ASSERT_NE(tab, nullptr);
    // The name of option k is text entry k + 5, so "O1" to "O12" replace entries 6 to 17 and let
    // the lines below be told apart by option number.
    for (int k = 1; k <= 12; ++k) TextData::AlchemyUIText.set(k + 5, "O" + std::to_string(k));
    // The cursor starts on the Legend piece's socket 0, so that stone, with options 1 and 9, is
    // the one compared with bag stone 2, which has options 5 and 6.
    TapIcon(BagIcon(tab, 2));  // defence 20 and 4 against the worn attack 10 and strength 5
    Press(tab->BtnChange);
    auto* window = dynamic_cast<UI_AlchemyChangeWindow*>(UIManager::instance().NowUiBase());
    ASSERT_NE(window, nullptr);
    struct Line {
        std::string title, value, arrow;
    };
    std::vector<Line> lines;
    for (const eng::Ref<AlchemyChangeInfo>& l : window->alchemyChangeInfoList) {
        // The list can hold inactive lines as well, and only the active ones are part of what the
        // player sees.
        if (!l->object()->activeSelf()) continue;
        const bool arrow = l->IconOptionArrow->object()->activeSelf();
        lines.push_back({l->TxtOptionTitle->text(), l->TxtOptionValue->text(), arrow ? l->IconOptionArrow->spriteName() : "none"});
    }
    ASSERT_EQ(lines.size(), 4u);
    // The worn stone's options come first, then the new stone's. A lost option shows its old value
    // and a red loss; a gained one shows its new value and a blue gain.
    const Line expected[] = {{"O1", "10<color=#ff0000> (-10)</color>", "CommonIcon_21"},
                             {"O9", "5<color=#ff0000> (-5)</color>", "CommonIcon_21"},
                             {"O5", "20<color=#00c2fc> (+20)</color>", "CommonIcon_42"},
                             {"O6", "4<color=#00c2fc> (+4)</color>", "CommonIcon_42"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].title, expected[i].title) << i;
        EXPECT_EQ(lines[i].value, expected[i].value) << i;
        EXPECT_EQ(lines[i].arrow, expected[i].arrow) << i;
    }
    // Leaving by the exit button returns to the hero screen, and no request has been sent: opening
    // the comparison alone changes nothing on the server.
    Press(window->BtnExit);
    EXPECT_EQ(UIManager::instance().NowUiBase()->uiInfoType(), UI_InfoType::Unit_Main);
    EXPECT_EQ(net.requests().size(), 0u);
}

TEST(AlchemyChangeLine, EachCaseOfOldAndNewPicksItsArrowAndChange) {
    eng::Object* o = eng::Object::Create("line");
    // The child nodes are made before the component is added and bear the names of the members
    // read below.
    tk::Layouts::Label(o, "TxtOptionTitle");
    tk::Layouts::Label(o, "TxtOptionValue");
    tk::Layouts::SpriteNode(o, "IconOptionArrow", "", {}, 20, 20);
    auto* line = o->AddComponent<AlchemyChangeInfo>();
    struct Case {
        float oldValue, newValue;
        const char* text;
        bool arrow;
    };
    // The leading number is the old value, or the new one when the old is 0: 2 to 5 reads "2
    // (+3)", 0 to 7 reads "7 (+7)". The same line object serves all cases, so the equal pair also
    // proves that the arrow left on by the case before it is switched off, and the next case that
    // it comes back.
    const Case cases[] = {
        {0.f, 7.f, "7<color=#00c2fc> (+7)</color>", true},  {6.f, 0.f, "6<color=#ff0000> (-6)</color>", true},
        {3.5f, 3.5f, "3.5", false},                         {2.f, 5.f, "2<color=#00c2fc> (+3)</color>", true},
        {9.f, 4.f, "9<color=#ff0000> (-5)</color>", true},
    };
    for (const Case& c : cases) {
        line->SetData(AlchemyOption::STR_UP, {c.oldValue, c.newValue});
        EXPECT_EQ(line->TxtOptionValue->text(), c.text) << c.oldValue << " " << c.newValue;
        EXPECT_EQ(line->IconOptionArrow->object()->activeSelf(), c.arrow) << c.oldValue << " " << c.newValue;
    }
    eng::Object::DestroyImmediate(o);
}

TEST_F(AlchemyTab, TheSummarySumsOneKindIntoOneRowAndShowsTheEmptyTextAfterTheLastClear) {
    // Two worn stones with attack on men: 10 and 7.
    const std::string worn = "[[1," + std::to_string(Wear(0, 0)) + "," + std::to_string(Packed(5, 1, 9)) + ",10,5],"
                             "[1," + std::to_string(Wear(1, 0)) + "," + std::to_string(Packed(3, 1, 10)) + ",7,2]]";
    UI_UnitBagAlchemyInfo* tab = Tab(Hero(kMixedGrades, SevenStones(), worn));
    ASSERT_NE(tab, nullptr);
    auto* summary = m_screen->uiUnitAlchemyOptionInfo;
    // The stones carry options 1 and 9, and 1 and 10. Option 1 is shared, so four values give
    // three rows, with 10 + 7 = 17 in the shared one.
    ASSERT_EQ(summary->dicOptionListItem.size(), 3u);
    EXPECT_FLOAT_EQ((*summary->dicOptionListItem.find(AlchemyOption::MAN_ADD_DAMAGE))->value(), 17.f);
    EXPECT_EQ((*summary->dicOptionListItem.find(AlchemyOption::MAN_ADD_DAMAGE))->TxtOptionValue->text(), "17");
    EXPECT_FALSE(summary->TxtAlchemyEmpty->object()->activeSelf());
    // Strip both with single clears.
    Press(tab->BtnClear);
    // The reply hands the stone back under a new bag index, 8, with its value still packed: 5 ×
    // 256 + 1 × 16 + 9 = 1305. The second reply does the same with 3 × 256 + 1 × 16 + 10 = 794.
    ASSERT_TRUE(net.deliverNext(Reply(R"({"Alchemys": [[8, 1305, 10, 5]]})")));
    // A single clear acts on the socket with the cursor, so the cursor has to move to the Rare
    // piece before the second press.
    TouchSocket(tab->equipAlchemyList[1], 0);
    Press(tab->BtnClear);
    ASSERT_TRUE(net.deliverNext(Reply(R"({"Alchemys": [[9, 794, 7, 2]]})")));
    EXPECT_TRUE(summary->dicOptionListItem.empty());
    EXPECT_TRUE(summary->TxtAlchemyEmpty->object()->activeSelf());
    EXPECT_EQ(summary->TxtAlchemyEmpty->text(), "A21");
}

TEST_F(AlchemyTab, AStoneOnlyInARarePieceIsListedThoughNoPieceIsAboveRare) {
    const std::string worn = "[[1," + std::to_string(Wear(1, 0)) + "," + std::to_string(Packed(3, 5, 10)) + ",8,4]]";
    // Slot 1 Rare, the others Normal: no piece above Rare.
    m_screen = Open(Hero(3 * 16 + 0x111101, "[]", worn));
    ASSERT_NE(m_screen, nullptr);
    auto* summary = m_screen->uiUnitAlchemyOptionInfo;
    // The Rare stone's options 5 and 10 give one row each. Deciding by the pieces' grades alone
    // would show the empty text here in spite of the stone.
    EXPECT_EQ(summary->dicOptionListItem.size(), 2u);
    EXPECT_FALSE(summary->TxtAlchemyEmpty->object()->activeSelf());
    // Without a stone the text is the "no capable piece" one.
    UserMain::instance().RemoveAllEquipAlchemy(kHero);
    // The stones were removed directly in the account, so the summary has to be told to read them
    // again.
    summary->RefreshData();
    EXPECT_TRUE(summary->TxtAlchemyEmpty->object()->activeSelf());
    // The choice between the two empty texts depends on a piece above Rare: with the Legend weapon
    // of the previous test it is A21, without one it is A20, although a Rare piece does have a
    // socket.
    EXPECT_EQ(summary->TxtAlchemyEmpty->text(), "A20");
}

TEST_F(AlchemyTab, TheOptionRowShowsTheShortestValueAndGreysOddRows) {
    for (int k = 1; k <= 12; ++k) TextData::AlchemyUIText.set(k + 5, "O" + std::to_string(k));
    struct Case {
        float value;
        const char* text;
    };
    // The text is the shortest one that still names the float, so 0.1f gives "0.1" without
    // trailing digits. Very large and very small values switch to an exponent with a sign and at
    // least two digits: 100000 stays plain, while 0.00001 becomes "1E-05".
    for (const Case& c : {Case{12.f, "12"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{100000.f, "100000"},
                        Case{1e15f, "1E+15"}, Case{0.00001f, "1E-05"}, Case{-3.25f, "-3.25"}})
        EXPECT_EQ(AlchemyOptionListItem::FormatValue(c.value), c.text) << c.value;
    eng::Object* o = tk::Layouts::Instantiate(AlchemyOptionListItem::kLayout);
    auto* row = o->GetComponent<AlchemyOptionListItem>();
    // The layout's own colour is read before the first SetData, as the reference for an even row,
    // which must leave it alone. Row 1 is greyed to 180 / 255 = 0.7058824 in each colour channel.
    const eng::Color layout = row->ImgBackground->color();
    row->SetData(AlchemyOption::DEX_UP, 2.f, 0, false);
    EXPECT_EQ(row->TxtOption->text(), "O10");
    EXPECT_EQ(row->IconOption->spriteName(), "Alchemy_option_10");
    EXPECT_EQ(row->ImgBackground->color(), layout);
    row->AddValue(0.5f);
    EXPECT_EQ(row->TxtOptionValue->text(), "2.5");
    // SetData starts the value again where AddValue adds to it: the text is "0.1", not 2.5 + 0.1.
    row->SetData(AlchemyOption::DEX_UP, 0.1f, 1, false);
    EXPECT_EQ(row->TxtOptionValue->text(), "0.1");
    EXPECT_EQ(row->ImgBackground->color(), eng::Color(0.7058824f, 0.7058824f, 0.7058824f, 1.f));
    row->SetData(AlchemyOption::DEX_UP, 1.f, 3, true);  // the league's style: sprite and height
    EXPECT_EQ(row->ImgBackground->spriteName(), "CommonBG_61");
    EXPECT_EQ(row->ImgBackground->height(), 73);
    // Resetting does two things, setting the value to 0 and hiding the row, so a reused row has to
    // be shown again.
    row->InitValue();
    EXPECT_EQ(row->TxtOptionValue->text(), "0");
    EXPECT_FALSE(o->activeSelf());
    eng::Object::DestroyImmediate(o);
}

}  // namespace
