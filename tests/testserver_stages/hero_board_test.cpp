// The hero comment board against the local server: opened from the hero main screen, it lists the
// first page, pages on, votes, rates, deletes the own post and writes a new one through the
// screen keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "HeroBoardHarness.h"
#include "engine/Input.h"
#include "engine/ScreenKeyboard.h"
#include "net/ChattingData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitBoard.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/heroes/UI_UnitMain.h"
#include "screens/heroes/UnitBoardMain.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"

namespace {

// The helpers read what the local server recorded, so a test can check the request that really
// went out and not just the state the screens are left in.
class HeroBoard : public HeroBoardE2E {
protected:
    // The loop keeps overwriting its result, so the newest request of that name wins. Parsing runs
    // with exceptions off, and broken text gives a discarded value. If no such request was made
    // the result is null, and value() on a null throws, so the default of -1 in the tests covers a
    // missing key but not a missing request.
    JsonValue LastPayload(const std::string& name) {
        JsonValue last;
        for (const auto& r : server->requests())
            if (r.name == name) last = JsonValue::parse(r.payload, nullptr, false);
        return last;
    }
    size_t Count(const std::string& name) {
        // One local list supplies both ends of the range, since begin and end must belong to the
        // same container.
        auto rs = server->requests();
        return size_t(std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return r.name == name; }));
    }
};

// Keys come in display order. A reference whose widget is gone is skipped, so the result can be
// shorter than rows(); tests that index into it rely on the rows being alive.
std::vector<int32_t> RowKeys(const UI_UnitBoard& board) {
    std::vector<int32_t> keys;
    for (const auto& ref : board.rows())
        if (auto* row = ref.get()) keys.push_back(row->post().BrdIdx);
    return keys;
}

}  // namespace

TEST_F(HeroBoard, AnotherHerosFirstPageComesFromThePlainFile) {
    UI_UnitBoard* board = OpenBoardOf(0);
    ASSERT_NE(board, nullptr);
    const UnitBoardMain& data = UnitBoardMain::instance();
    // Opened with 0, the board belongs to the first hero in the account's dictionary.
    EXPECT_EQ(data.nTableID, UserMain::instance().get_UnitDataDic().begin()->second.unitTableID());
    EXPECT_EQ(data.normalList.size(), 2u);
    EXPECT_FALSE(data.isAddList);
    EXPECT_EQ(RowKeys(*board), (std::vector<int32_t>{1001, 1002}));
    const JsonValue p = LastPayload("BrdLst");
    // A first page is asked for with a zero key, both date and index. Later pages carry the last
    // row's values instead.
    EXPECT_EQ(p.value("In_Date", -1), 0);
    EXPECT_EQ(p.value("BrdIdx", -1), 0);
}

TEST_F(HeroBoard, TheFirstPageListsTheOwnPostOnceFirstThenBestThenNormal) {
    UI_UnitBoard* board = OpenBoardOf(11);
    ASSERT_NE(board, nullptr);
    const UnitBoardMain& data = UnitBoardMain::instance();
    // Best posts that turn up in the normal feed are left out of normalList, yet they still move
    // the page key. That is how ten normal posts and a last key of 2002 go together.
    EXPECT_EQ(data.normalList.size(), 10u);
    EXPECT_TRUE(data.isAddList);
    EXPECT_EQ(data.m_nLastBrdIdx, 2002);  // the last row, a best post, is the key
    EXPECT_FLOAT_EQ(data.ItrNum, 3.5f);
    const std::vector<int32_t> keys = RowKeys(*board);
    // Twelve rows are the own post 2001, the other best post 2002 and the ten normal posts. The
    // own post is also a best post, so drawing both lists in full would show it twice.
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[0], 2001);
    EXPECT_EQ(keys[1], 2002);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 2001), 1);
    UnitBoardListItem* own = board->rows()[0].get();
    EXPECT_TRUE(own->best());
    EXPECT_TRUE(own->m_deleteBtn->object()->activeSelf());
    EXPECT_FALSE(board->rows()[1]->m_deleteBtn->object()->activeSelf());
    EXPECT_FALSE(board->m_writeBtn->object()->activeSelf());
    EXPECT_TRUE(board->m_addListBtn->object()->activeSelf());
    // A full star is 26 wide. The rating 3.5 fills three stars and half of the fourth, which gives
    // 13.
    const int widths[4] = {26, 26, 26, 13};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board->m_starSprite[size_t(i)]->width(), widths[i]) << i;
    EXPECT_FALSE(board->m_starSprite[4]->object()->activeSelf());  // the empty fifth star

    // More: the request carries the last row's key and only the new rows are made.
    const int made = board->rowsMade();
    Tap(board->m_addListBtn->object());
    ASSERT_TRUE(RunUntil([&] { return board->rows().size() == 15u; }, 600));
    // Twelve rows grow to fifteen. A count of 3 shows that the existing widgets were kept;
    // rebuilding the list would have made fifteen.
    EXPECT_EQ(board->rowsMade() - made, 3);
    const JsonValue more = LastPayload("BrdLst");
    EXPECT_EQ(more.value("BrdIdx", -1), 2002);
    // The date half of the key travels with the index, and both come from the same last row.
    EXPECT_EQ(more.value("In_Date", -1), 20261221);
    EXPECT_FALSE(UnitBoardMain::instance().isAddList);
    EXPECT_FALSE(board->m_addListBtn->object()->activeSelf());
}

TEST_F(HeroBoard, VotesAskOncePerKindAndAMoveToBestRedrawsTheBoard) {
    UI_UnitBoard* board = OpenBoardOf(11);
    ASSERT_NE(board, nullptr);
    // Rows are looked up by post key because their positions shift when a post changes lists. The
    // result is null if the post is not on the board, hence the assertion after each lookup.
    auto rowOf = [&](int32_t idx) -> UnitBoardListItem* {
        for (const auto& ref : board->rows())
            if (ref.get() && ref->post().BrdIdx == idx) return ref.get();
        return nullptr;
    };
    // A good vote elsewhere while 3001 holds it: only the toast.
    UnitBoardListItem* other = rowOf(3003);
    ASSERT_NE(other, nullptr);
    // The count is compared with its earlier value, so the check does not depend on what was sent
    // before.
    const size_t before = Count("ChkBrd");
    other->TouchGood();
    Step(2);
    EXPECT_EQ(Count("ChkBrd"), before);
    // The held good vote again: CalcFlg 1; the reply moves 3001 to the end of the best posts.
    UnitBoardListItem* held = rowOf(3001);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->m_bGoodOn);
    held->TouchGood();
    // The best list held 2001 and 2002, so a third entry means the vote's reply has been applied.
    ASSERT_TRUE(RunUntil([] { return UnitBoardMain::instance().bestList.size() == 3u; }, 600));
    const JsonValue p = LastPayload("ChkBrd");
    EXPECT_EQ(p.value("CalcFlg", -1), 1);
    EXPECT_EQ(p.value("BrdFlg", -1), 1);
    EXPECT_EQ(UnitBoardMain::instance().bestList.back().BrdIdx, 3001);
    // The wait ends as soon as the data changes; the board gets one more frame before its rows are
    // read.
    Step(1);
    EXPECT_EQ(RowKeys(*board)[2], 3001);  // redrawn: now listed with the best posts
    EXPECT_TRUE(board->rows()[2]->best());
}

TEST_F(HeroBoard, RatingDeletingAndWritingThroughTheKeyboard) {
    UI_UnitBoard* board = OpenBoardOf(11);
    ASSERT_NE(board, nullptr);
    // Rating: five stars at first, the third star sends 3, the reply closes the popup.
    Tap(board->m_starBtn->object());
    Step(2);
    auto* pop = dynamic_cast<UnitBoardStarPop*>(PopUpManager::instance().getLastPopUp());
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->m_nStar, 5);
    // TouchStar counts from 1 while the icon array counts from 0. Three stars therefore leave
    // index 2 lit and index 3 dark.
    pop->TouchStar(3);
    EXPECT_FALSE(pop->m_aStarIcon[3]->activeSelf());
    EXPECT_TRUE(pop->m_aStarIcon[2]->activeSelf());
    pop->TouchOkButton();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::instance().getLastPopUp() == nullptr; }, 600));
    EXPECT_EQ(LastPayload("ChkMon").value("ItrNum", -1), 3);
    // The board's rating becomes 4 although 3 was sent, so the player's own vote is not simply
    // copied into it. The fourth star, half filled at 3.5, is now full.
    EXPECT_FLOAT_EQ(UnitBoardMain::instance().ItrNum, 4.f);
    EXPECT_EQ(board->m_starSprite[3]->width(), 26);

    // Delete: No sends nothing, Yes sends 1502; the last widget goes and the write button returns.
    board->rows()[0]->TouchDelete();
    Step(2);
    ASSERT_NE(PopUpManager::instance().getLastPopUp(), nullptr);
    PopUpManager::instance().getLastPopUp()->TouchNoButton();
    Step(2);
    EXPECT_EQ(Count("DelBrd"), 0u);
    board->rows()[0]->TouchDelete();
    Step(2);
    PopUpManager::instance().getLastPopUp()->TouchYesButton();
    // The own post's data is cleared after the server has answered, so this wait covers the whole
    // round trip. Twelve rows then become eleven.
    ASSERT_TRUE(RunUntil([] { return !UnitBoardMain::instance().myBoardData; }, 600));
    Step(1);
    EXPECT_EQ(board->rows().size(), 11u);
    EXPECT_TRUE(board->m_writeBtn->object()->activeSelf());

    // Back while typing: nothing sent, the board stays.
    Tap(board->m_writeBtn->object());
    Step(2);
    ASSERT_NE(eng::ScreenKeyboard::current(), nullptr);
    // The back key has to be used up by the keyboard. If it reached the screen stack as well, the
    // board would close and the check on the current screen would fail.
    eng::Input::instance().PressBack();
    Step(3);
    EXPECT_EQ(UI().NowUiBase(), board);
    EXPECT_EQ(Count("SetBrd"), 0u);
    EXPECT_FALSE(board->m_pInputBack->activeSelf());

    // An empty text: nothing sent, the backdrop hidden.
    Tap(board->m_writeBtn->object());
    Step(2);
    // A newline confirms the keyboard, so a lone newline confirms an empty text.
    eng::Input::instance().TypeText("\n");
    Step(3);
    EXPECT_EQ(Count("SetBrd"), 0u);
    EXPECT_FALSE(board->m_pInputBack->activeSelf());

    // Confirmed: the escaped text goes out, row 0 is the new post, the write button goes. (The
    // empty text's toast still covers the button.)
    board->TouchWrite();
    Step(2);
    // The trailing newline confirms the entry and is not part of the post, as the text sent and
    // the text shown both prove.
    eng::Input::instance().TypeText("100% *top*\n");
    ASSERT_TRUE(RunUntil([] { return UnitBoardMain::instance().myBoardData.has_value(); }, 600));
    Step(1);
    EXPECT_EQ(LastPayload("SetBrd").value("BrdTxt", std::string()), "100@069# @074#top@074#");
    EXPECT_EQ(board->rows()[0]->post().BrdIdx, 4001);
    // The row shows the readable text again: the escapes exist in the request, not on the screen.
    EXPECT_EQ(board->rows()[0]->post().BrdTxt, "100% *top*");
    EXPECT_FALSE(board->m_writeBtn->object()->activeSelf());
}

// These cases need no server or screen. Each pair is checked in both directions, so a character
// escaped one way but not restored the other way fails.
TEST(BoardText, EscapesRoundTripInTableOrder) {
    UnitBoardMain& board = UnitBoardMain::instance();
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"100% *top*", "100@069# @074#top@074#"},
        {"say \"hi\"", "say @034#hi@034#"},
        {"a\\b 'c'", "a@124#b @039#c@039#"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.EncodeBoardText(c.text), c.escaped) << c.text;
        EXPECT_EQ(board.DecodeBoardText(c.escaped), c.text) << c.escaped;
    }
}

// A row is accepted as an eight-value array, and its seventh value is decoded on the way in, so
// "t@034#" becomes t followed by a double quote. A shorter array or an object gives an empty
// optional, which callers must test before use.
TEST(BoardText, RowsOfAnotherShapeAreNoPosts) {
    EXPECT_TRUE(BoardData::FromRow(JsonValue::parse(R"([1, 2, 3, 4, 5, "n", "t@034#", 10])")).has_value());
    EXPECT_EQ(BoardData::FromRow(JsonValue::parse(R"([1, 2, 3, 4, 5, "n", "t@034#", 10])"))->BrdTxt, "t\"");
    EXPECT_FALSE(BoardData::FromRow(JsonValue::parse(R"([1, 2, 3, 4, 5])")).has_value());
    EXPECT_FALSE(BoardData::FromRow(JsonValue::parse(R"({"BrdIdx": 1})")).has_value());
}

// The expected widths follow the rating minus the star's zero-based index, clamped to 0..1 and
// multiplied by 26. For 3.5, index 3 gives 0.5 and so 13, and index 4 falls below zero and gives
// 0. For 7, index 4 would give 3 and is held at 26.
TEST(BoardStars, WidthsClampPerStar) {
    const struct {
        float rating;
        float widths[5];
    } cases[] = {{3.5f, {26, 26, 26, 13, 0}}, {0.f, {0, 0, 0, 0, 0}}, {7.f, {26, 26, 26, 26, 26}}};
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(UI_UnitBoard::StarWidth(c.rating, i), c.widths[i]) << c.rating << " " << i;
}

TEST_F(HeroBoard, AHeroWithoutATableRowClosesTheBoardBackToTheScreenBelow) {
    ASSERT_NE(OpenBoardOf(0), nullptr);
    // Popping the board leaves the hero screen on top, and BringIn_UI shows it again, so the test
    // starts from a visible screen.
    UI().release_UI();  // back on the hero main screen
    UI().BringIn_UI();
    Step(2);
    ASSERT_NE(dynamic_cast<UI_UnitMain*>(UI().NowUiBase()), nullptr);
    UnitBoardMain& board = UnitBoardMain::instance();
    board.nTableID = 424242;
    // The reply is handed straight to the handler, with no request, because the id has no table
    // row. The handler still opens the board; the closing happens in the frames that follow, so
    // the next check must come before any Step.
    board.reciveBoardData(JsonValue::parse(R"({"BrdLst": {"Data": []}, "ItrInfo": 0})"));
    ASSERT_NE(dynamic_cast<UI_UnitBoard*>(UI().NowUiBase()), nullptr);  // opened, then it closes
    Step(3);
    UIBase* top = UI().NowUiBase();
    ASSERT_NE(dynamic_cast<UI_UnitMain*>(top), nullptr) << (top ? int(top->uiInfoType()) : -1);
    EXPECT_TRUE(top->object()->activeSelf());  // brought in again, not left dismissed
    EXPECT_TRUE(board.normalList.empty());
    EXPECT_EQ(board.m_nLastBrdIdx, 0);
}

TEST_F(HeroBoard, BackFromTheBoardShowsTheScreenItWasOpenedFrom) {
    // From the hero main screen (hero 11), closed with its button.
    UI_UnitBoard* board = OpenBoardOf(11);
    ASSERT_NE(board, nullptr);
    Tap(board->m_closeBtn->object());
    Step(2);
    UIBase* top = UI().NowUiBase();
    ASSERT_NE(dynamic_cast<UI_UnitMain*>(top), nullptr);
    EXPECT_TRUE(top->object()->activeSelf());

    // From the soul stone window of hero 7, which the account lacks, left with the back key.
    GameData::SelectedUnit = nullptr;
    // The window takes its hero from these two globals, so they are set before it opens: no owned
    // hero selected, and 7 as the one not yet summoned.
    GameData::SelectedUnsummonedUnit = 7;
    UI().addUIMenu(UI_InfoType::SoStone_NaviWindow);
    Step(2);
    auto* navi = dynamic_cast<SoStone_NaviWindow*>(UI().NowUiBase());
    ASSERT_NE(navi, nullptr);
    Tap(navi->BtnBoard->object());
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<UI_UnitBoard*>(UIManager::instance().NowUiBase()) != nullptr; }, 600));
    EXPECT_EQ(LastPayload("BrdLst").value("MonIdx", -1), 7);
    EXPECT_EQ(UnitBoardMain::instance().nTableID, 7);
    Step(2);
    Back();
    Step(2);
    top = UI().NowUiBase();
    // The pointers are compared, not just the types: the same window must come back, not a new one
    // of its kind.
    ASSERT_EQ(top, navi);
    EXPECT_TRUE(top->object()->activeSelf());
    // GameData is global state and outlives the test, so the selection is put back to 0.
    GameData::SelectedUnsummonedUnit = 0;
}

TEST_F(HeroBoard, FirstPagesOfOtherShapes) {
    // A post row as the server writes it: index, date, good, bad, level, name, text, language.
    auto post = [](int idx) {
        // The date is built from the index, so the expected keys can be read off: 5009 gives
        // 20261209 and 6001 gives 20261201.
        return "[" + std::to_string(idx) + ", " + std::to_string(20261200 + idx % 100) + R"(, 0, 0, 10, "P", "t", 10])";
    };
    // Joins n consecutive posts with commas. With n at 0 the string is empty, which leaves a valid
    // empty array in the reply.
    auto posts = [&](int first, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? ", " : "") + post(first + i);
        return out;
    };
    struct Case {
        const char* what;
        std::string best, normal;
        size_t normals;
        bool more;
        int32_t keyIdx, keyDate;
        bool complains;
    };
    // Ten normal posts make a full page and promise more; nine do not. The second case sends
    // eleven rows, but 6001 is also a best post, so ten are counted. In the last case the key
    // stays on 5002, the last row that was accepted.
    const std::vector<Case> cases = {
        {"nine normal posts: no page after", "", posts(5001, 9), 9, false, 5009, 20261209, false},
        {"the last row a best post: it is the key", post(6001), posts(5001, 10) + ", " + post(6001), 10, true, 6001, 20261201, false},
        {"an empty page", "", "", 0, false, 0, 0, false},
        {"a five-value row is skipped", "", posts(5001, 2) + R"(, [5003, 20261203, 0, 0, 10])", 2, false, 5002, 20261202, true},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setReply("BrdLst", R"({"Data": {"ResultCode": 0, "BstLst": {"Data": [)" + c.best + R"(]}, "BrdLst": {"Data": [)" +
                                       c.normal + R"(]}, "ItrInfo": 2}})");
        GameData::SelectedUnit = UserMain::instance().get_UnitData(1);
        UI().addUIMenu(UI_InfoType::Unit_Main);
        Step(2);
        auto* main = dynamic_cast<UI_UnitMain*>(UI().NowUiBase());
        ASSERT_NE(main, nullptr);
        // The capture starts after the hero screen is up, so what it holds comes from opening the
        // board.
        platform::LogCapture log;
        Tap(main->m_TouchBoard.get());
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<UI_UnitBoard*>(UIManager::instance().NowUiBase()) != nullptr; }, 600));
        Step(2);
        auto* board = dynamic_cast<UI_UnitBoard*>(UI().NowUiBase());
        const UnitBoardMain& data = UnitBoardMain::instance();
        EXPECT_EQ(data.normalList.size(), c.normals);
        EXPECT_EQ(data.isAddList, c.more);
        EXPECT_EQ(board->m_addListBtn->object()->activeSelf(), c.more);
        EXPECT_EQ(data.m_nLastBrdIdx, c.keyIdx);
        EXPECT_EQ(data.m_nLastNorDate, c.keyDate);
        EXPECT_EQ(log.containsSubstr("skipped"), c.complains);
        // More with a key of 0 asks nothing.
        const size_t asked = Count("BrdLst");
        // The method is called directly, so a hidden button does not stop it. The nine-post case
        // therefore still sends a request; what holds it back is a key index below 1.
        board->TouchAddList();
        Step(2);
        RunUntil([] { return platform::Http::instance().PendingCount() == 0; }, 600);
        Step(2);
        EXPECT_EQ(Count("BrdLst"), asked + (c.keyIdx >= 1 ? 1u : 0u));
        // Each case opens two screens and must release both, or the next one would start on a
        // deeper stack.
        UI().release_UI();  // the board
        UI().release_UI();  // the hero screen
        Step(2);
    }
}

TEST_F(HeroBoard, AFilteredWordGoesOutMaskedAndThePostShowsTheMask) {
    ChattingData::WordChtDic = {"xyz"};
    // The wait below ends when an own post exists, so the board has to start without one or it
    // would end at once.
    UI_UnitBoard* board = OpenBoardWithoutOwnPost();
    ASSERT_NE(board, nullptr);
    board->TouchWrite();
    Step(2);
    eng::Input::instance().TypeText("you are a xyz\n");
    ASSERT_TRUE(RunUntil([] { return UnitBoardMain::instance().myBoardData.has_value(); }, 600));
    Step(1);
    // Masking comes before escaping: "xyz" turns into three asterisks and a space, and each
    // asterisk then goes out as @074#. In the opposite order the asterisks would reach the server
    // unescaped.
    EXPECT_EQ(LastPayload("SetBrd").value("BrdTxt", std::string()), "you are a @074#@074#@074# ");
    EXPECT_EQ(board->rows()[0]->post().BrdTxt, "you are a *** ");
}

TEST_F(HeroBoard, AWriteAnsweredAfterTheBoardClosedIsKeptAndDrawsNothing) {
    UI_UnitBoard* board = OpenBoardWithoutOwnPost();
    ASSERT_NE(board, nullptr);
    // The fault is set before the write, so the reply is held back until clearFaults lets it go
    // and the board can be closed in between.
    server->setFault({"SetBrd", testserver::FaultKind::Hold, 0, 1});
    board->TouchWrite();
    Step(2);
    eng::Input::instance().TypeText("late post\n");
    ASSERT_TRUE(RunUntil([this] { return Count("SetBrd") == 1u; }, 600));
    // The request layer holds input while the write is in flight; the board is closed from code,
    // as a jump to another screen would close it.
    eng::Ref<UI_UnitBoard> ref(board);
    board->TouchClose();
    Step(2);
    EXPECT_EQ(ref.get(), nullptr);
    ASSERT_NE(dynamic_cast<UI_UnitMain*>(UI().NowUiBase()), nullptr);
    server->clearFaults("SetBrd");
    // Capturing starts before the held reply is handled, so an error logged by its handler is
    // counted.
    platform::LogCapture log;
    ASSERT_TRUE(RunUntil([] { return UnitBoardMain::instance().myBoardData.has_value(); }, 600));
    Step(2);
    // The post is stored in UnitBoardMain, which does not depend on the screen, so it survives the
    // board's closing.
    EXPECT_EQ(UnitBoardMain::instance().myBoardData->BrdTxt, "late post");
    EXPECT_NE(dynamic_cast<UI_UnitMain*>(UI().NowUiBase()), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
    // The late reply must not open the board again either.
    EXPECT_EQ(UI().FindUIBase(UI_InfoType::UnitBoard), nullptr);
}
