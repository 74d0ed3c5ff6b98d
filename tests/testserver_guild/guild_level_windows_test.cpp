// The guild level windows against the local server, opened from the guild card as the player does:
// the contribution list of request 1035 with its ranks, icons and scroll length, a member's
// breakdown of request 1036, the experience sources and the level effects pages.
#include <gtest/gtest.h>

#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "social/guild/screens/GuildLevelWindows.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Opens the guild card's level windows by tapping and checks their labels, icons and positions
// against the server's replies. A test calls Open first, then either OpenContribution, which leads
// on to a member's breakdown or the experience sources, or the card's button for the level pages.
// Windows are looked up in the object tree below the card at the moment of use, so the same lookup
// shows that one has opened and, giving null, that it has closed. Tests that need other data
// change the server's reply before the tap that asks for it.
class GuildLevelWindows : public GuildE2E {
protected:
    // A failed ASSERT leaves just the function it stands in, so a login that failed has to be
    // noticed here before the main screen is opened.
    void Open() {
        LogInAtTwenty(true);
        if (HasFatalFailure()) return;
        OpenGuildMain();
    }
    // Needs the guild main screen to be open, since its card is dereferenced without a check.
    GuildInfo* Card() { return MainScreen()->m_GuildInfo.get(); }
    template <class T>
    static T* Find(eng::Object* root) {
        // Depth first, the object itself before its children, and the first match wins. An object
        // already marked for destruction does not count as a match, so a closed window is not
        // found while it waits to be removed.
        if (!root) return nullptr;
        if (T* c = root->GetComponent<T>(); c && !root->pendingDestroy()) return c;
        for (eng::Object* child : root->children())
            if (T* c = Find<T>(child)) return c;
        return nullptr;
    }
    // Searched anew at each call. A pointer kept from an earlier call must not be used once the
    // window has been closed.
    UI_GuildContributionRatio* Contribution() { return Find<UI_GuildContributionRatio>(Card()->object()); }
    // Taps the card's contribution button and waits for the list.
    void OpenContribution() {
        // Counted before the tap, so that the wait below is for a new request and not satisfied by
        // an earlier one.
        const size_t asks = Requests("BldAclLvContributionLst");
        ASSERT_TRUE(Tap(Card()->ContributionRatioBtn->object()));
        // The window component has to exist right after the tap. The wait that follows needs both
        // the request and an active window, as existing alone does not mean that the list can be
        // read.
        ASSERT_NE(Contribution(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Requests("BldAclLvContributionLst") > asks && Contribution()->object()->activeSelf(); }));
        Step(5);
    }
    static std::string Text(const eng::Ref<tk::TextMesh>& t) { return t.get() ? t->text() : std::string("<none>"); }
};

// The five rows cover each look of the list: a medal, a dash, a plain rank and a long rank, with
// and without a hero icon.
TEST_F(GuildLevelWindows, TheContributionListShowsRanksIconsAndItsLength) {
    Open();
    ASSERT_NO_FATAL_FAILURE(OpenContribution());
    UI_GuildContributionRatio* window = Contribution();
    // The level and bar are the lobby's guild record's: level 3, 9500 of 9000.
    EXPECT_EQ(Text(window->TxtLevel), "3");
    EXPECT_EQ(window->LvTr->transform().localPosition().x, -9.f);
    EXPECT_EQ(Text(window->TxtExp), "9500/9000");
    EXPECT_TRUE(ui::Shown(window->ExpBarObj));

    const auto& rows = window->contributionRatioList;
    ASSERT_EQ(rows.size(), 5u);
    // For each row: the nickname, whether the medal replaces the rank text, the rank text, the
    // horizontal scale of that text, and whether a hero icon exists. The five digits of 10000 are
    // drawn at 0.7, the single dash at full size.
    const struct { const char* nick; bool medal; const char* rank; float scale; bool icon; } expect[] = {
        {"Tester", true, "", 1.f, true},    {"Bora", true, "", 1.f, true},
        {"Eda", true, "", 1.f, false},      // left the guild since the lobby load: no icon
        {"Finn", false, "-", 1.f, false},   // nothing contributed: no place, whatever was sent
        {"Gus", false, "10000", 0.7f, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        ContributionRatioItem* row = rows[i].get();
        const auto& e = expect[i];
        EXPECT_EQ(Text(row->TxtNickname), e.nick) << i;
        // Rows are 122 apart from 142 downwards, so the fifth stands at 142 - 4 * 122 = -346.
        EXPECT_EQ(row->transform().localPosition().y, 142.f - 122.f * static_cast<float>(i)) << i;
        EXPECT_EQ(ui::Shown(row->IconRanking), e.medal) << i;
        EXPECT_EQ(ui::Shown(row->TxtRanking), !e.medal) << i;
        // The rank text and its scale are compared just for rows without a medal, because the text
        // is hidden on the others.
        if (!e.medal) {
            EXPECT_EQ(Text(row->TxtRanking), e.rank) << i;
            EXPECT_FLOAT_EQ(row->TxtRanking->transform().localScale().x, e.scale) << i;
        }
        EXPECT_EQ(row->unitIcon.get() != nullptr, e.icon) << i;
    }
    EXPECT_EQ(rows[0]->IconRanking->spriteName(), "CommonIcon_43");
    EXPECT_EQ(rows[2]->IconRanking->spriteName(), "CommonIcon_45");
    // The icon is the hero the member dispatched (Bora's 2), not the row's hero cells.
    EXPECT_EQ(rows[1]->unitIcon->tableID(), 2);
    EXPECT_EQ(Text(rows[1]->TxtLevel), "22");
    EXPECT_EQ(Text(rows[1]->TxtGetExp), StringFormat(TextData::GuildLvText.get(1), 3100));
    // 5 rows: 610, with the rest of the second view, and the margin.
    EXPECT_FLOAT_EQ(window->ScrollObj->contentHeight, 900.f);
    // The lengths fit views of 440 and a margin of 20. Three rows take 366, less than one view,
    // and give 386. Four take 488, which is filled up to two views: 880 + 20 = 900. Eight take
    // 976, filled up to three: 1320 + 20 = 1340.
    const struct { int rows; float length; } lengths[] = {{0, 20.f}, {3, 386.f}, {4, 900.f}, {8, 1340.f}};
    for (const auto& l : lengths) EXPECT_FLOAT_EQ(UI_GuildContributionRatio::ContentLength(l.rows), l.length) << l.rows;

    // The exit button closes the window and the main screen is brought in again.
    ASSERT_TRUE(Tap(window->BtnExit->object()));
    Step(3);
    EXPECT_EQ(Contribution(), nullptr);
}

TEST_F(GuildLevelWindows, ShortRowsAreSkippedAndTheTopLevelShowsMax) {
    Open();
    JsonValue reply;
    ASSERT_TRUE(JsonParse(GuildFile("BldAclLvContributionLst.json"), reply));
    reply["Data"]["GudLv"] = 10;
    // Seven cells, one too few for a row of this list.
    reply["Data"]["GudMemLst"][1] = JsonValue::array({2, 1002, 2, "Bora", 2, 22, 22});
    JsonValue& list = reply["Data"]["GudMemLst"];
    // These 110 rows alone pass the limit of 100, whatever the reply held before.
    for (int i = 0; i < 110; ++i) list.push_back(JsonValue::array({6 + i, 3000 + i, 20, "Extra", 0, 0, 5, 10}));
    server->setReply("BldAclLvContributionLst", JsonDump(reply));
    // Capturing starts before the window opens, because both messages are written while the reply
    // is turned into rows.
    platform::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenContribution());
    UI_GuildContributionRatio* window = Contribution();
    ASSERT_EQ(window->contributionRatioList.size(), 100u);
    // The skipped row leaves no hole: Eda moves up from place 2 to place 1.
    EXPECT_EQ(Text(window->contributionRatioList[1]->TxtNickname), "Eda");
    EXPECT_TRUE(log.containsSubstr("contribution row 2 has under 8 cells, skipped"));
    EXPECT_TRUE(log.containsSubstr("more than 100 contribution rows, the rest dropped"));
    // The reply's level says the top is reached; the level shown stays the record's.
    EXPECT_EQ(Text(window->TxtExp), "9500/MAX");
    EXPECT_EQ(Text(window->TxtLevel), "3");
}

// The breakdown is asked for when a row's detail button is tapped, so the window is awaited and
// not expected at once.
TEST_F(GuildLevelWindows, TheDetailAsksForTheMembersBreakdownAndShowsItsCells) {
    Open();
    ASSERT_NO_FATAL_FAILURE(OpenContribution());
    UI_GuildContributionRatio* window = Contribution();
    ContributionRatioItem* bora = window->contributionRatioList[1].get();
    ASSERT_TRUE(Tap(bora->BtnDetailInfo->object()));
    ASSERT_TRUE(RunUntil([&] { return Find<UI_GuildExpGetMethod>(window->object()) != nullptr; }));
    ASSERT_EQ(Payloads("BldAclLvContributionView").size(), 1u);
    // The request names the guild and the member of the tapped row, here Bora with member index 2.
    EXPECT_EQ(Payloads("BldAclLvContributionView")[0]["GudIdx"], 77);
    EXPECT_EQ(Payloads("BldAclLvContributionView")[0]["GudMemIdx"], 2);
    UI_GuildExpGetMethod* detail = Find<UI_GuildExpGetMethod>(window->object());
    // The breakdown and the experience sources share one component type. The object's name, the
    // title and the user line tell which of the two is open.
    EXPECT_EQ(detail->object()->name(), "UI_GuildUserExpGet");
    EXPECT_EQ(detail->transform().localPosition().z, -1600.f);
    EXPECT_EQ(Text(detail->TxtTitle), TextData::GuildLvText.get(14));
    EXPECT_TRUE(ui::Shown(detail->TxtUserInfo));
    const char* values[] = {"1200", "800", "300", "500", "300"};
    for (int i = 0; i < UI_GuildExpGetMethod::kRows; ++i) EXPECT_EQ(Text(detail->TxtValueList[i]), values[i]) << i;
    ASSERT_TRUE(Tap(detail->BtnExit->object()));
    Step(3);
    EXPECT_EQ(Find<UI_GuildExpGetMethod>(window->object()), nullptr);

    // A breakdown of three cells fills the two labels it has and logs the rest.
    server->setReply("BldAclLvContributionView", R"({"Data": {"ResultCode": 0, "GudMemExp": [1, 70, 80]}})");
    // Label i reads cell i + 1 of the reply: 70 and 80 go to labels 0 and 1, and the 1 in front is
    // not shown there. Label 2 would need cell 3, which does not exist, so it stays empty.
    platform::LogCapture log;
    ASSERT_TRUE(Tap(window->contributionRatioList[0]->BtnDetailInfo->object()));
    ASSERT_TRUE(RunUntil([&] { return Find<UI_GuildExpGetMethod>(window->object()) != nullptr; }));
    detail = Find<UI_GuildExpGetMethod>(window->object());
    EXPECT_EQ(Text(detail->TxtValueList[0]), "70");
    EXPECT_EQ(Text(detail->TxtValueList[1]), "80");
    EXPECT_EQ(Text(detail->TxtValueList[2]), "");
    EXPECT_TRUE(log.containsSubstr("the breakdown has no cell 3, left empty"));
}

TEST_F(GuildLevelWindows, TheExperienceSourcesShowOneForEachSourceInTheGuildView) {
    Open();
    ASSERT_NO_FATAL_FAILURE(OpenContribution());
    UI_GuildContributionRatio* window = Contribution();
    ASSERT_TRUE(Tap(window->BtnGetExpMethod->object()));
    // Looked up straight after the tap, without waiting for a reply as the member's breakdown
    // does.
    UI_GuildExpGetMethod* sources = Find<UI_GuildExpGetMethod>(window->object());
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(Text(sources->TxtTitle), TextData::GuildLvText.get(2));
    EXPECT_FALSE(ui::Shown(sources->TxtUserInfo));
    for (int i = 0; i < UI_GuildExpGetMethod::kRows; ++i) EXPECT_EQ(Text(sources->TxtValueList[i]), "1") << i;
    EXPECT_EQ(Text(sources->TxtTitleKindList[0]), TextData::GuildLvText.get(3));
}

TEST_F(GuildLevelWindows, TheLevelPagesListTheEffectsFromTheTopAndStopAtBothEnds) {
    Open();
    ASSERT_TRUE(Tap(Card()->ViewExpGetMethodBtn->object()));
    UI_GuildBuffCheck* pages = Find<UI_GuildBuffCheck>(Card()->object());
    ASSERT_NE(pages, nullptr);
    Step(3);
    // The green part alone tells the two text colours apart: about 0.64 in orange, 1 in white.
    const eng::Color orange{0.9411765f, 0.6431373f, 0.10980392f, 1.f};
    // The own level 3: all seven effects, in orange, and the need of level 2.
    EXPECT_EQ(pages->viewLevel, 3);
    EXPECT_EQ(Text(pages->TxtLevel), StringFormat(TextData::GuildLvText.get(0), 3));
    const TableDataManager& tables = TableDataManager::instance();
    const GuildLevelTableData* three = tables.GetGuildLevelData(3);
    ASSERT_NE(three, nullptr);
    // Labels are filled from the top with the effects a level has, so a label's number does not
    // name a fixed effect. The last of seven effects is in label 6 here.
    EXPECT_EQ(Text(pages->TxtEffList[0]), "- " + StringFormat(TextData::GuildBuffText.get(5), three->PAtk()));
    EXPECT_EQ(Text(pages->TxtEffList[6]), "- " + StringFormat(TextData::GuildBuffText.get(10), three->CoolTimeDown()));
    EXPECT_FLOAT_EQ(pages->TxtEffList[0]->color().g, orange.g);
    EXPECT_TRUE(ui::Shown(pages->TxtGuildNeedExpTitle));
    EXPECT_EQ(Text(pages->TxtGuildNeedExpTitle), StringFormat(TextData::GuildLvText.get(20), 4000));
    EXPECT_EQ(Text(pages->TxtGuildExp), "9500");

    // Page 1: no left arrow, no need caption.
    ASSERT_TRUE(Tap(pages->BtnLeft->object()));
    ASSERT_TRUE(Tap(pages->BtnLeft->object()));
    // Two taps from the own level: 3, 2, 1.
    EXPECT_EQ(pages->viewLevel, 1);
    EXPECT_FALSE(ui::Shown(pages->BtnLeft));
    EXPECT_FALSE(ui::Shown(pages->TxtGuildNeedExpTitle));
    // White, since the page shown is no longer the guild's own level. The guild's experience below
    // stays the same on every page checked.
    EXPECT_FLOAT_EQ(pages->TxtEffList[0]->color().g, 1.f);
    EXPECT_EQ(Text(pages->TxtGuildExp), "9500");

    // Level 5 has the physical attack and the black coins alone: the first two labels, in white.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap(pages->BtnRight->object()));
    EXPECT_EQ(pages->viewLevel, 5);
    const GuildLevelTableData* five = tables.GetGuildLevelData(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(Text(pages->TxtEffList[0]), "- " + StringFormat(TextData::GuildBuffText.get(5), five->PAtk()));
    EXPECT_EQ(Text(pages->TxtEffList[1]), "- " + StringFormat(TextData::GuildLvText.get(18), five->BlkCoin()));
    // The labels an earlier page had filled must be emptied, or level 5 would still show effects
    // of the pages before it.
    for (int i = 2; i < UI_GuildBuffCheck::kEffLabels; ++i) EXPECT_EQ(Text(pages->TxtEffList[i]), "") << i;
    EXPECT_FLOAT_EQ(pages->TxtEffList[0]->color().b, 1.f);

    // The table's last level: no right arrow.
    const int last = static_cast<int>(tables.Dic_GuildLevelTable.size());
    while (ui::Shown(pages->BtnRight)) ASSERT_TRUE(Tap(pages->BtnRight->object()));
    // The last page equals the number of table entries, which holds as long as the levels are
    // numbered from 1 without gaps.
    EXPECT_EQ(pages->viewLevel, last);
    EXPECT_TRUE(ui::Shown(pages->BtnLeft));
    ASSERT_TRUE(Tap(pages->BtnExit->object()));
    Step(3);
    EXPECT_EQ(Find<UI_GuildBuffCheck>(Card()->object()), nullptr);
}

}  // namespace
