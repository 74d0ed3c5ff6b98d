// The join requests of the guild against the local server: the officer opens them from the guild
// main screen; rows sit one under the other, an answered row leaves and the rest close the gap,
// whether the server took the answer or refused it; opening clears the new-request flag.
#include <gtest/gtest.h>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "social/guild/screens/RecruitWindow.h"
#include "social/guild/screens/UI_Guild.h"
#include "testserver_guild/GuildFixture.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextMesh.h"

namespace {

// Opens the join-request window as the guild's leader and checks its rows, its empty text and the
// new-request flag against what the server answered. Open logs in with the given replies, raises
// the flag and taps the button; Listed then waits for a list to be laid out, which a refused list
// never reaches. Window searches for the window anew at each call, so it also tells whether the
// window has closed.
class GuildRecruit : public GuildE2E {
protected:
    // As the shared lobby's leader: the guild main screen, then its join-request button.
    void Open(std::vector<std::pair<std::string, std::string>> replies = {}) {
        LogInAtTwenty(true, std::move(replies));
        if (HasFatalFailure()) return;
        OpenGuildMain();
        if (HasFatalFailure()) return;
        // Raised by hand just before the tap, so that each test starts from a set flag and can
        // tell whether the list's answer cleared it.
        GuildManager::instance().isNewRequest = true;
        ASSERT_TRUE(Tap(MainScreen()->m_GuildRecruitBtn->object()));
        ASSERT_TRUE(RunUntil([] { return Window() != nullptr; }));
    }
    static RecruitWindow* Window() {
        // Looks through all objects and takes only an active one, so a hidden window counts as
        // closed and gives null.
        for (eng::Object* o : eng::AllObjects())
            if (auto* w = o->GetComponent<RecruitWindow>(); w && o->activeInHierarchy()) return w;
        return nullptr;
    }
    bool Listed() {
        return RunUntil([this] { return Count("guild requests:") > 0; });
    }
};

TEST_F(GuildRecruit, NobodyShowsTheEmptyTextAndClearsTheFlag) {
    Open({{"BldAlcJoinLst", GuildFile("variants/BldAlcJoinLst_empty.json")}});
    ASSERT_TRUE(Listed());
    RecruitWindow* w = Window();
    EXPECT_TRUE(w->rows().empty());
    EXPECT_TRUE(ui::Shown(w->m_NullText));
    EXPECT_EQ(w->m_NullText->text(), TextData::GuildUIText.get(19));
    EXPECT_FLOAT_EQ(w->m_Scroll->contentHeight, 0.f);
    EXPECT_FALSE(GuildManager::instance().isNewRequest);
    EXPECT_EQ(Payloads("BldAlcJoinLst").at(0)["GudIdx"], 77);
}

TEST_F(GuildRecruit, ARefusedListLeavesTheFlagAndLaysNothingOut) {
    Open({{"BldAlcJoinLst", GuildFile("variants/BldAlcJoinLst_refused.json")}});
    ASSERT_TRUE(RunUntil([this] { return Requests("BldAlcJoinLst") == 1; }));
    // Runs on after the request was seen, so that a late layout or a late change of the flag would
    // still be caught by the checks below.
    Step(30);
    EXPECT_EQ(Count("guild requests:"), 0u);
    EXPECT_TRUE(GuildManager::instance().isNewRequest);
    EXPECT_TRUE(Window()->rows().empty());
    EXPECT_FALSE(ui::Shown(Window()->m_NullText));
}

TEST_F(GuildRecruit, AcceptingTheMiddleApplicantMovesTheThirdUp) {
    Open();
    ASSERT_TRUE(Listed());
    RecruitWindow* w = Window();
    ASSERT_EQ(w->rows().size(), 3u);
    // Rows lie 113 apart from 175 down: 175, 62, -51. The content height follows the count, 3 *
    // 113 = 339, and 2 * 113 = 226 once one has left.
    const float ys[] = {175.f, 62.f, -51.f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(w->rows()[i]->transform().localPosition().y, ys[i]) << i;
    EXPECT_FLOAT_EQ(w->m_Scroll->contentHeight, 339.f);
    EXPECT_FALSE(ui::Shown(w->m_NullText));
    RecruitListItem* brin = w->rows()[1].get();
    EXPECT_EQ(brin->m_UserLv->text(), "25");
    ASSERT_TRUE(Tap(brin->m_AcceptBtn->object()));
    ASSERT_TRUE(RunUntil([w] { return w->rows().size() == 2; }));
    EXPECT_EQ(Payloads("BldAlcApprvl").at(0)["ApprvlUserID"], 3002);
    // The third applicant now holds index 1 and has risen from -51 to 62. The pointer to the
    // accepted row is not used after its removal.
    EXPECT_EQ(w->rows()[1]->userID(), 3003);
    EXPECT_FLOAT_EQ(w->rows()[1]->transform().localPosition().y, 62.f);
    EXPECT_FLOAT_EQ(w->m_Scroll->contentHeight, 226.f);
}

TEST_F(GuildRecruit, ARefusedRejectStillRemovesTheRowAndCloseReloadsTheGuild) {
    Open({{"BldAlcRjctn", GuildFile("variants/BldAlcRjctn_refused.json")}});
    ASSERT_TRUE(Listed());
    RecruitWindow* w = Window();
    ASSERT_TRUE(Tap(w->rows()[0]->m_RejectBtn->object()));
    ASSERT_TRUE(RunUntil([w] { return w->rows().size() == 2; }));
    EXPECT_EQ(Payloads("BldAlcRjctn").at(0)["RjctnUserID"], 3001);
    // The second row has moved from 62 to the top place, just as after an accepted answer.
    EXPECT_FLOAT_EQ(w->rows()[0]->transform().localPosition().y, 175.f);
    EXPECT_GE(Popups(), 1);  // the request client's result popup
    // The popups are answered before the window's close button is tapped; the loop copes with more
    // than one.
    while (Popups() > 0) {
        PopUpManager::instance().getLastPopUp()->TouchOkButton();
        Step(10);
    }
    // The guild may have been loaded before, so the test looks for growth over this count and not
    // for a fixed number.
    const size_t loads = Requests("BldAlcLobby");
    ASSERT_TRUE(Tap(w->m_OutBtn->object()));
    ASSERT_TRUE(RunUntil([this, loads] { return Requests("BldAlcLobby") > loads; }));
    EXPECT_EQ(Window(), nullptr);
}

}  // namespace
