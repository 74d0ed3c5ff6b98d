// The guild list of a player without a guild against the local server: the recommended pages with
// their order and paging, the approved-meanwhile answer, the search, joining by the (answer, join
// type) table, the drag that is no tap, and founding for gold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/text/CsFormat.h"
#include "engine/Input.h"
#include "social/guild/screens/UI_GuildList.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextInput.h"

namespace {

// Builds guild list replies by hand and plays them through the list screen of a player who has no
// guild. Row and Page write the JSON, a test hands it to the login or to a reply file, and Open
// then brings up the screen, which asks for its first page. What follows is driven by taps, drags
// and typed text, and judged by the rows shown, the popups, the requests sent and the top of the
// screen stack. Replies must be in place before Open, since opening sends the request.
JsonValue Row(int idx, int members, int power, int join = 1, int minLevel = 1, const std::string& name = "") {
    // Ten cells, the form of a recommended row. Cell 8 is the guild's level, fixed at 2 here, and
    // cell 9 the lowest player level it takes. Without a name the guild is called after its index,
    // so 7 becomes "G7".
    return JsonValue::array({idx, 50, 0, join, name.empty() ? "G" + std::to_string(idx) : name, "Intro", members, power, 2, minLevel});
}

// A nonzero `approved` adds the guild index that tells the player an application has been
// accepted. With 0 the key is left out altogether.
std::string Page(const JsonValue& rows, int approved = 0) {
    JsonValue data{{"ResultCode", 0}, {"GuildCrtCost", 100000}, {"GudLst", {{"Data", rows}}}};
    if (approved) data["GudIdx"] = approved;
    return JsonDump(JsonValue{{"Data", data}});
}

// The helpers read the list screen through Screen(), which is null as soon as another screen is on
// top, so they may be called just while the list is open.
class GuildList : public GuildE2E {
protected:
    // Logs in without a guild and opens the guild list as the lobby's guild button does.
    void Open(bool login = true) {
        // Pass false when the test has already logged in, for instance with replies of its own.
        if (login) LogInAtTwenty(false);
        if (HasFatalFailure()) return;
        // Clearing the guild index and the open screens lets one test open the list again, even
        // after a case that ended inside a guild.
        UserMain::instance().GuildIdx(0);
        UI().Dismiss_AllUI();
        UI().addBotUIMenu(UI_InfoType::GuildList);
        // Waits for at least one row, so a test whose first page leads elsewhere has to open the
        // list by itself.
        ASSERT_TRUE(RunUntil([] { return Screen() && !Screen()->rows().empty(); }));
        Step(5);
    }
    static UI_GuildList* Screen() { return dynamic_cast<UI_GuildList*>(UI().NowUiBase()); }
    // The guild indexes of the rows shown, top first.
    static std::vector<int> ShownRows() {
        // The height is stored negated, so that an ascending sort puts the top row first: 166
        // becomes -166 and comes before -46. Rows that are switched off are left out, because the
        // screen keeps the rows of other pages.
        std::vector<std::pair<float, int>> shown;
        for (const auto& ref : Screen()->rows())
            if (GuildListItem* row = ref.get(); row && row->object()->activeSelf())
                shown.emplace_back(-row->transform().localPosition().y, row->guildIDX());
        std::sort(shown.begin(), shown.end());
        std::vector<int> out;
        for (const auto& [y, idx] : shown) out.push_back(idx);
        return out;
    }
    // Finds a row by guild index whether it is shown or hidden, and gives null if there is none.
    GuildListItem* RowOf(int idx) {
        for (const auto& ref : Screen()->rows())
            if (ref.get() && ref->guildIDX() == idx) return ref.get();
        return nullptr;
    }
    void TapRefresh() {
        const size_t before = trace.size();
        ASSERT_TRUE(Tap(Screen()->m_RefreshBtn->object()));
        // Growth of the trace is awaited and not a request, which makes this work for pages shown
        // without asking the server too.
        ASSERT_TRUE(RunUntil([&] { return trace.size() > before && Count("guild list: rows") > 0; }));
        Step(5);
    }
    float ContentLength() { return Screen()->m_Scroll->contentHeight; }
};

TEST_F(GuildList, SevenRowsSitOneUnderTheOtherAndTheNextRefreshAsksPageTwo) {
    LogInAtTwenty(false, {{"FindBldAlcLst", Page(JsonValue::array({Row(1, 9, 90), Row(2, 8, 80), Row(3, 7, 70), Row(4, 6, 60),
                                                                  Row(5, 5, 50), Row(6, 4, 40), Row(7, 3, 30)}))}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    ASSERT_EQ(Screen()->rows().size(), 7u);
    // Rows are 120 apart from 166 downwards: the seventh stands at 166 - 6 * 120 = -554. The
    // content is 7 * 120 + 15 = 855 long.
    const float ys[] = {166.f, 46.f, -74.f, -194.f, -314.f, -434.f, -554.f};
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(Screen()->rows()[k]->transform().localPosition().y, ys[k]) << k;
    EXPECT_FLOAT_EQ(ContentLength(), 855.f);
    const std::vector<JsonValue> asked = Payloads("FindBldAlcLst");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["CallCnt"], 1);
    ASSERT_TRUE(Tap(Screen()->m_RefreshBtn->object()));
    ASSERT_TRUE(RunUntil([this] { return Requests("FindBldAlcLst") == 2; }));
    // A page of seven does not end the paging: the next refresh still asks the server, with the
    // call count raised to 2.
    EXPECT_EQ(Payloads("FindBldAlcLst")[1]["CallCnt"], 2);
}

TEST_F(GuildList, TwentyFiveRowsPageThroughTheServerThenCycleLocally) {
    LogInAtTwenty(false);
    auto rows = [](int from, int count) {
        JsonValue out = JsonValue::array();
        // Strongest first within a page, so the page keeps the order written.
        for (int i = 0; i < count; ++i) out.push_back(Row(100 + from + i, 14, 1000 - i));
        return out;
    };
    // One reply file for each page: ten rows, ten, five, and an empty one that marks the end.
    WriteGuildReply("FindBldAlcLst_1.json", Page(rows(0, 10)));
    WriteGuildReply("FindBldAlcLst_2.json", Page(rows(10, 10)));
    WriteGuildReply("FindBldAlcLst_3.json", Page(rows(20, 5)));
    WriteGuildReply("FindBldAlcLst_4.json", Page(JsonValue::array()));
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // Both ends are included, so range(0, 9) stands for the guilds 100 to 109.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(100 + i);
        return out;
    };
    EXPECT_EQ(ShownRows(), range(0, 9));
    TapRefresh();
    EXPECT_EQ(ShownRows(), range(10, 19));
    TapRefresh();
    EXPECT_EQ(ShownRows(), range(20, 24));
    // The length follows the five rows on view, not the 25 loaded so far.
    EXPECT_FLOAT_EQ(ContentLength(), 5 * 120.f + 15.f);
    TapRefresh();  // page 4 is empty: back to page 1
    EXPECT_EQ(ShownRows(), range(0, 9));
    EXPECT_EQ(Requests("FindBldAlcLst"), 4u);
    // Each step gives the rows expected and the page counter afterwards. Showing the third and
    // last page sets the counter to 0, and the next refresh goes on with page 1.
    const struct { std::vector<int> rows; int page; } cycle[] = {{range(10, 19), 2}, {range(20, 24), 0}, {range(0, 9), 1}};
    for (const auto& step : cycle) {
        TapRefresh();
        EXPECT_EQ(ShownRows(), step.rows);
        EXPECT_EQ(Screen()->m_nCallCnt, step.page);
    }
    EXPECT_EQ(Requests("FindBldAlcLst"), 4u);  // the server is not asked again
}

TEST_F(GuildList, APageIsOrderedByMembersThenPowerThenIndexAndKeepsEarlierPagesInPlace) {
    LogInAtTwenty(false, {{"FindBldAlcLst", Page(JsonValue::array({Row(5, 12, 900, 1, 1, "A"), Row(3, 12, 900, 1, 1, "B"),
                                                                  Row(9, 14, 100, 1, 1, "C")}))}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // Guild 9 leads with 14 members although its power is lowest. Guilds 5 and 3 tie on 12 members
    // and 900 power, so the smaller index goes first.
    EXPECT_EQ(ShownRows(), (std::vector<int>{9, 3, 5}));
    // The unused comparer: fewer members first.
    GuildListItem* a = RowOf(5);
    GuildListItem* c = RowOf(9);
    ASSERT_TRUE(a && c);
    // A negative result puts the first argument in front. With 12 members against 14, guild 5
    // comes before guild 9 in one comparer and after it in the other.
    EXPECT_LT(RcmdGuildListCompare_2().Compare(*a, *c), 0);
    EXPECT_GT(RcmdGuildListCompare_1().Compare(*a, *c), 0);
    EXPECT_EQ(RcmdGuildListCompare_1().Compare(*a, *a), 0);
}

TEST_F(GuildList, AnApplicationApprovedMeanwhileGoesStraightToTheGuild) {
    LogInAtTwenty(false, {{"FindBldAlcLst", Page(JsonValue::array({Row(1, 9, 90)}), 77)}});
    // Opened by hand, because Open waits for rows and this answer leads to the guild's main screen
    // instead.
    UI().Dismiss_AllUI();
    UI().addBotUIMenu(UI_InfoType::GuildList);
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
    EXPECT_EQ(UserMain::instance().GuildIdx(), 77);
    EXPECT_EQ(std::count(UI().stack().begin(), UI().stack().end(), UI_InfoType::GuildList), 0);
    // The reply does carry a row, but the approval is handled first and the page is not built.
    EXPECT_EQ(Count("guild list: page"), 0u);
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcLobby") == 1; }));
}

TEST_F(GuildList, ShortRowsAreSkippedAndColumnEightIsTheLevelOrTheMinimumByForm) {
    // The second row has nine cells, one short of the recommended form, and is dropped although
    // the same length is right for a search result.
    JsonValue rows = JsonValue::array({Row(1, 9, 90), JsonValue::array({2, 50, 0, 1, "Short", "x", 3, 30, 2})});
    LogInAtTwenty(false, {{"FindBldAlcLst", Page(rows)}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    ASSERT_EQ(Screen()->rows().size(), 1u);
    EXPECT_EQ(Screen()->rows()[0]->guildLv, 2);
    EXPECT_EQ(Screen()->rows()[0]->guildMinUserLv, 1);
    // A search row has nine cells: column 8 is its minimum level.
    Screen()->m_SearchText->setText("Herons");
    ASSERT_TRUE(Tap(Screen()->m_SearchBtn->object()));
    ASSERT_TRUE(RunUntil([] { return Screen()->m_SearchListItem.get() != nullptr; }));
    GuildListItem* found = Screen()->m_SearchListItem.get();
    EXPECT_EQ(found->guildIDX(), 220);
    EXPECT_EQ(found->guildMinUserLv, 25);
    // The nine-cell form has no level, so the field stays 0.
    EXPECT_EQ(found->guildLv, 0);
    EXPECT_FLOAT_EQ(found->transform().localPosition().y, 166.f);
    EXPECT_FLOAT_EQ(Screen()->m_Scroll->contentHeight, 0.f);
    // The search result is held apart from the recommended rows, which are all hidden while it is
    // shown.
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(Payloads("FindBldAlc").at(0)["GudNm"], "Herons");
    // An empty search field asks nothing.
    Screen()->m_SearchText->setText("");
    ASSERT_TRUE(Tap(Screen()->m_SearchBtn->object()));
    EXPECT_EQ(PopupLine(), TextData::GuildUIText.get(17));
    // Still the one request of the search before: the empty field is caught ahead of sending.
    EXPECT_EQ(Requests("FindBldAlc"), 1u);
}

TEST_F(GuildList, ASearchWithoutRowsShowsNoRow) {
    LogInAtTwenty(false, {{"FindBldAlc", R"({"Data": {"ResultCode": 0, "GudInfo": {"Data": []}}})"}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    Screen()->m_SearchText->setText("Nobody");
    ASSERT_TRUE(Tap(Screen()->m_SearchBtn->object()));
    // With no row to wait for, the trace line is the sign that the reply has been handled.
    ASSERT_TRUE(RunUntil([this] { return Count("the search found no guild") == 1; }));
    EXPECT_EQ(Screen()->m_SearchListItem.get(), nullptr);
}

TEST_F(GuildList, APressDraggedForMoreThanAFifthOfASecondDoesNotJoin) {
    ASSERT_NO_FATAL_FAILURE(Open());
    GuildListItem* row = RowOf(202);
    ASSERT_NE(row, nullptr);
    Step(10);
    // Input works in screen points, so the button's world position is converted first.
    const eng::Vector2 at = tk::GUICamera::Main()->WorldToScreenPoint(row->m_JoinBtn->transform().position());
    eng::Input::instance().Drag(at, {at.x, at.y + 12.f}, 12);  // ten frames of moving: a third of a second
    // Leaves time for a popup to appear, so that finding none means the press was refused and not
    // merely late.
    Step(15);
    EXPECT_TRUE(row->m_bMoveScroll);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Count("a drag over Hawks"), 1u);
    // A short move is still a tap.
    eng::Input::instance().Drag(at, {at.x, at.y + 4.f}, 4);
    Step(8);
    EXPECT_FALSE(row->m_bMoveScroll);
    EXPECT_EQ(PopupLine(), StringFormat(TextData::GuildUIText.get(86), "Hawks"));
    // The popup is just the question. The join request waits for its Yes button.
    EXPECT_EQ(Requests("BldAlcJoin"), 0u);
}

TEST_F(GuildList, ALevelBelowTheGuildsMinimumShowsTheMinimumAndAsksNothing) {
    std::string user = GuildFile("variants/GetUserInfo_noguild.json");
    // The 12 is the exact length of the text replaced. Should the file no longer contain it,
    // replace throws and the test fails instead of running with level 20.
    user.replace(user.find("\"UserLv\": 20"), 12, "\"UserLv\": 19");
    LogInAtTwenty(false, {{"GetUserInfo", user}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    ASSERT_EQ(UserMain::instance().playerLv(), 19);
    ASSERT_TRUE(Tap(RowOf(201)->m_JoinBtn->object()));
    // The number in the message is the guild's minimum, 20, not the player's own 19.
    EXPECT_EQ(PopupLine(), StringFormat(TextData::GuildUIText.get(123), 20));
    ASSERT_TRUE(Click("btn_OK"));
    Step(10);
    EXPECT_EQ(Requests("BldAlcJoin"), 0u);
}

TEST_F(GuildList, TheJoinAnswerAndTheRowsJoinTypeDecideTheOutcome) {
    // Ravens 201 (apply, answered 0), Hawks 202 (join, 1), Owls 203 (apply, 1), Kites 204 (join, 0).
    const struct { int idx; const char* name; int popup; bool joins; bool nameArg; } cases[] = {
        {201, "Ravens", 71, false, true}, {202, "Hawks", 72, true, true}, {203, "Owls", 93, true, true}, {204, "Kites", 94, false, false}};
    LogInAtTwenty(false);
    for (const bool tutorialDone : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tutorialDone ? " after the guild tutorial" : " before it"));
            // The four cases run with this bit cleared and then set, because it decides whether a
            // successful join shows its popup.
            if (tutorialDone) UserMain::instance().m_TtlFlg |= 8192;
            else UserMain::instance().m_TtlFlg &= ~8192;
            // Opened anew for each case, since the case before may have ended on the guild's main
            // screen with a guild index set.
            Open(false);
            if (HasFatalFailure()) return;
            GuildListItem* row = RowOf(c.idx);
            ASSERT_NE(row, nullptr);
            // Flag 1 marks a guild that is joined at once, any other value one that is applied to.
            // The button's picture and the question both follow it.
            EXPECT_EQ(row->m_JoinBtnText->spriteName(), row->m_nNowJoinFlag == 1 ? "ButtonText_158" : "ButtonText_123");
            const size_t joins = Requests("BldAlcJoin");
            ASSERT_TRUE(Tap(row->m_JoinBtn->object()));
            EXPECT_EQ(PopupLine(), StringFormat(TextData::GuildUIText.get(row->m_nNowJoinFlag == 1 ? 86 : 85), c.name));
            ASSERT_TRUE(Click("btn_Yes"));
            ASSERT_TRUE(RunUntil([&] { return Requests("BldAlcJoin") == joins + 1; }));
            ASSERT_TRUE(RunUntil([&] { return Count(std::string("join ") + c.name + " answered") > 0; }));
            Step(5);
            const JsonValue sent = Payloads("BldAlcJoin").back();
            EXPECT_EQ(sent["GudIdx"], c.idx);
            EXPECT_EQ(sent["MainPtnFP"], UserMain::instance().get_PartyPower(DungeonType::Normal));
            // A refusal or a pending application shows its popup in both rounds, a join just in
            // the second. Hawks opens the guild silently at first and with text 72 later.
            const bool popup = !c.joins || tutorialDone;
            const std::string name = TextDataShared::UI_Orange(c.name);
            const std::string expected =
                c.nameArg ? StringFormat(TextData::PopUpText.get(c.popup), name) : TextData::PopUpText.get(c.popup);
            if (popup) { EXPECT_EQ(PopupLine(), expected); }
            else { EXPECT_EQ(Popups(), 0); }
            if (c.joins) {
                ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
                EXPECT_EQ(UserMain::instance().GuildIdx(), c.idx);
            } else {
                EXPECT_EQ(UI().stack().back(), UI_InfoType::GuildList);
                EXPECT_EQ(UserMain::instance().GuildIdx(), 0);
            }
            // Popups left open would be read or tapped by the next case in place of its own.
            while (Popups() > 0) {
                PopUpManager::instance().getLastPopUp()->TouchOkButton();
                Step(10);
            }
            // The second round waits for the same "answered" lines as the first, so old ones must
            // be gone or its wait would end too early.
            trace.clear();
        }
    }
}

// The detail view uses the enemy guild's screen and data, and the cleared enemy flag is what marks
// this guild as merely looked at.
TEST_F(GuildList, TheDetailOpensTheGuildAsNoEnemy) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Tap(RowOf(201)->m_DetailInfoBtn->object()));
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildBattleEnemyInfo; }));
    EXPECT_EQ(Payloads("BldAlcDetail").at(0)["GudIdx"], 201);
    const GuildData& guild = *GuildManager::instance().enemyGuildData;
    EXPECT_EQ(guild.name, "Ravens");
    EXPECT_FALSE(guild.bEnemy);
    EXPECT_EQ(guild.guildUserList.size(), 2u);
}

TEST_F(GuildList, FoundingShortOfGoldOffersGoldAndSendsNothing) {
    std::string user = GuildFile("variants/GetUserInfo_noguild.json");
    // Leaves the player one gold short of the 100000 that founding costs. The 18 is the exact
    // length of the text replaced.
    user.replace(user.find("\"Gold\": 5000000000"), 18, "\"Gold\": 99999");
    LogInAtTwenty(false, {{"GetUserInfo", user}});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    ASSERT_TRUE(Tap(Screen()->m_MenuTapBtn[1]->object()));
    // The two menus exclude each other: opening the founding menu hides the list.
    EXPECT_TRUE(ui::Shown(Screen()->m_MenuObj[1]));
    EXPECT_FALSE(ui::Shown(Screen()->m_MenuObj[0]));
    EXPECT_EQ(Screen()->m_MakeCost->text(), "100000");
    EXPECT_EQ(Screen()->m_MenuBtnBack[1]->spriteName(), "CommonButton_nOn");
    ASSERT_TRUE(Tap(Screen()->m_GuildMakeBtn->object()));
    Step(10);
    EXPECT_GE(Popups(), 1);
    EXPECT_NE(PopupKind(), "");
    // The shortage is found on the client, so the server never hears of the attempt.
    EXPECT_EQ(Requests("CreateBldAlc"), 0u);
    EXPECT_EQ(Count("short of gold"), 1u);
}

TEST_F(GuildList, FoundingTwiceInARowSendsOneRequestAndOpensTheNewGuild) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Tap(Screen()->m_MenuTapBtn[1]->object()));
    Screen()->m_NameInputText->setText("Otters");
    Screen()->m_IntroInputText->setText("New here.");
    // A second press at once; the screen may be gone by then (the reply came first).
    const eng::Ref<eng::Object> found(Screen()->m_GuildMakeBtn->object());
    ASSERT_TRUE(ShellHarness::Tap(found.get()));
    // The second tap's result is not checked, because a button on its way out may no longer take
    // it. What counts is the single request below.
    if (eng::Object* again = found.get(); again && again->activeInHierarchy()) ShellHarness::Tap(again);
    ASSERT_TRUE(RunUntil([] { return UI().stack().back() == UI_InfoType::GuildMain; }));
    EXPECT_EQ(Requests("CreateBldAlc"), 1u);
    const JsonValue sent = Payloads("CreateBldAlc").at(0);
    EXPECT_EQ(sent["GudNm"], "Otters");
    EXPECT_EQ(sent["GudDec"], "New here.");
    EXPECT_EQ(UserMain::instance().GuildIdx(), 77);
    // The reply's total, nothing subtracted here.
    EXPECT_EQ(UserMain::instance().playerPoint(MoneyType::Gold), 4999900000);
    EXPECT_EQ(std::count(UI().stack().begin(), UI().stack().end(), UI_InfoType::GuildList), 0);
}

TEST_F(GuildList, TheFoundingInputsCountLettersNotBytes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Tap(Screen()->m_MenuTapBtn[1]->object()));
    tk::TextInput* name = Screen()->m_NameInputText.get();
    // The tap gives the field the focus, so that the typed text goes into it.
    ASSERT_TRUE(Tap(name->object()));
    eng::Input::instance().TypeText("가나다라마바사아자차");  // ten letters, thirty bytes
    Step(3);
    // The tenth letter is dropped and nine remain. Those are 27 bytes in UTF-8, so a limit counted
    // in bytes would have cut the name much earlier.
    EXPECT_EQ(name->text(), "가나다라마바사아자");
}

}  // namespace
