// The event badges: none is made for a constant that does not run, a single badge says its
// constant's bonus, and the combined badge lists the running constants on a plate sized to them.
#include <gtest/gtest.h>

#include "app/TimeManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/EventIconObj.h"
#include "events/events/EventManager.h"
#include "events/services/EventFixture.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/MoveScale.h"

namespace {

// Adds to the event world the few texts the badges are put together from, and a parent to hang
// them on. The expected strings in the tests can be traced back to the entries set here.
class EventBadges : public EventTest {
protected:
    void SetUp() override {
        // The base goes first: it starts the game context afresh and pins the clock before this
        // fixture puts anything in place.
        EventTest::SetUp();
        TextData::GlovalText.set(19, "Reward");
        TextData::StageUIText.set(21, "Gamble chance");
        TextData::TownText.set(20, "Refine");
        // The badge shows this one as "Plunder x3": the colon and the placeholder do not reach the
        // screen.
        TextData::GuildUIText.set(65, "Plunder :{0}");
        TextData::GuildUIText.set(118, "Entries");
        TextData::UIInfoText.set(74, "Event");
        TextData::EventUIText.set(0, "TIME");
        TextData::FreeCompanyText.set(4, "Graded hunt");
        m_parent = eng::Object::Create("Screen");
    }
    // Files a normal constant that began a day ago and ends in a day, so it is running now. The
    // tests end it by clearing Dic_SysOpConEvData, not by moving the clock.
    void Run(int index, int value) {
        const eng::DateTime now = TimeManager::GameNow();
        EventManager::instance().set_SysOpConEvtData(
            SysOpConEvtData{ConType::NORMAL, index, value, now.AddDays(-1), now.AddDays(1)});
    }
    // A missing badge, label or mesh gives a marker text, so the comparison fails with a readable
    // message instead of a null access.
    static std::string TextOf(eng::Object* badge) {
        eng::Object* label = badge ? badge->Find("SubTrans/Text") : nullptr;
        auto* mesh = label ? label->GetComponent<tk::TextMesh>() : nullptr;
        return mesh ? mesh->text() : std::string("<no text>");
    }
    eng::Object* m_parent = nullptr;
};

TEST_F(EventBadges, EachConstantSaysItsBonus) {
    struct Case {
        int index, value;
        const char* text;
    };
    // Index 15 shows its value divided by 100 and cut toward zero: 250 gives 2%, and -199 gives
    // -1%, not -2%. Index 16 puts a text chosen by its value in the brackets: 4 finds "Graded
    // hunt", 9 has no text and leaves them empty. Index 25 shows no number at all.
    const Case cases[] = {
        {3, 2, "[Refine] Reward x2"}, {5, 3, "Plunder x3"},     {6, 2, "Reward x2"},      {35, 4, "Reward x4"},
        {15, 250, "Gamble chance 2%"}, {15, -199, "Gamble chance -1%"}, {16, 4, "[Graded hunt] EVENT"},
        {16, 9, "[] EVENT"},          {24, 1, "Entries x1"},   {25, 0, "OPEN EVENT"},    {38, 30, "SALE 30%"},
        {54, 15, "SALE 15%"},         {53, 1, "Event x1"},     {20, 2, "Event x2"},      {60, 5, "Event x5"},
    };
    // The text depends on index and value alone: the dates are left at their defaults and nothing
    // is filed with the manager.
    for (const Case& c : cases)
        EXPECT_EQ(EventIconObj::get_EventString(SysOpConEvtData{ConType::NORMAL, c.index, c.value, {}, {}}), c.text)
            << c.index;
}

TEST_F(EventBadges, ASingleBadgeIsMadeOnlyWhileItsConstantRuns) {
    EventManager& events = EventManager::instance();
    EventManager::EventBadgeMap badges;
    events.set_SysOpEventDicIcon(Con_Nomal_Idx::WEEK_DGN_REWARD, badges, m_parent, {10.f, 20.f, 0.f}, eng::Vector3::one());
    EXPECT_EQ(badges.find(Con_Nomal_Idx::WEEK_DGN_REWARD), nullptr);
    EXPECT_TRUE(m_parent->children().empty());

    // 10 is the number behind WEEK_DGN_REWARD; Run takes the plain index, the badge calls take the
    // enum.
    Run(10, 3);
    events.set_SysOpEventDicIcon(Con_Nomal_Idx::WEEK_DGN_REWARD, badges, m_parent, {10.f, 20.f, 0.f}, eng::Vector3::one());
    ASSERT_NE(badges.find(Con_Nomal_Idx::WEEK_DGN_REWARD), nullptr);
    eng::Object* badge = badges.find(Con_Nomal_Idx::WEEK_DGN_REWARD)->get();
    // The map entry and the object it refers to are checked apart, since an entry may exist while
    // its get() gives null.
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(TextOf(badge), "Reward x3");
    // 336 degrees is the same angle as a tilt of -24.
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 336.f, 0.01f);
    EXPECT_TRUE(badge->GetComponent<EventIconObj>()->moveScale->enabled()) << "a single badge pulses";

    // The constant over: the same badge hidden, none made anew.
    events.Dic_SysOpConEvData.clear();
    events.set_SysOpEventDicIcon(Con_Nomal_Idx::WEEK_DGN_REWARD, badges, m_parent, {10.f, 20.f, 0.f}, eng::Vector3::one());
    // The same pointer and a single child of the parent together show that the badge was reused,
    // not replaced.
    EXPECT_EQ(badges.find(Con_Nomal_Idx::WEEK_DGN_REWARD)->get(), badge);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(m_parent->children().size(), 1u);

    // The upright form.
    Run(12, 2);
    // With a zero vector as the last argument the badge stands at angle 0, where the map form
    // above gave 336.
    eng::Object* upright = events.set_SysOpEventIcon(12, nullptr, m_parent, {}, eng::Vector3::one(), eng::Vector3::zero());
    ASSERT_NE(upright, nullptr);
    EXPECT_NEAR(upright->transform().localEulerAngles().z, 0.f, 0.01f);
}

TEST_F(EventBadges, TheCombinedBadgeListsTheRunningConstantsOnAPlate) {
    using C = Con_Nomal_Idx;
    EventManager& events = EventManager::instance();
    EventManager::EventBadgeMap badges;
    const std::vector<C> daily = {C::WEEK_DGN_REWARD, C::WKDGN_ENTERCNT, C::WKDGN_ALLOPEN};
    // The combined badge belongs to no single constant, so the map keeps it under NONE. Two
    // combined lists sharing one map would meet on that key.
    events.set_SysOpEventDicIcon(daily, badges, m_parent, {10.f, -20.f, 0.f}, tk::TextAnchor::MiddleCenter,
                                 eng::Vector3::one());
    EXPECT_EQ(badges.find(C::NONE), nullptr) << "nothing runs";

    // Filed as 25, 10, 24, while the list names 10, 24, 25, so the text below can tell the two
    // orders apart.
    Run(25, 1);
    Run(10, 2);
    Run(24, 3);
    events.set_SysOpEventDicIcon(daily, badges, m_parent, {10.f, -20.f, 0.f}, tk::TextAnchor::MiddleCenter,
                                 eng::Vector3::one());
    ASSERT_NE(badges.find(C::NONE), nullptr);
    eng::Object* badge = badges.find(C::NONE)->get();
    ASSERT_NE(badge, nullptr);
    EXPECT_NEAR(badge->transform().localEulerAngles().z, 0.f, 0.01f);
    // The heading, then the list's order, not the order they were filed in.
    EXPECT_EQ(TextOf(badge), "\u2605EVENT TIME!\u2605\nReward x2\nEntries x3\nOPEN EVENT");
    EventIconObj* icon = badge->GetComponent<EventIconObj>();
    ASSERT_NE(icon, nullptr);
    // Unlike the single badge this one does not pulse, and its label is anchored upper left
    // although the call passes MiddleCenter.
    EXPECT_FALSE(icon->moveScale->enabled());
    EXPECT_EQ(icon->text->anchor(), tk::TextAnchor::UpperLeft);
    EXPECT_EQ(icon->text->alignment(), tk::TextAlignment::Left);
    const eng::Vector2 size = icon->text->localSize();
    // Without a measured text the plate checks would still pass, comparing against the bare margin
    // of 25.
    ASSERT_GT(size.x, 0.f);
    // The text size is cut to a whole number before the margin is added: a width of 100.7 gives a
    // plate of 125.
    EXPECT_EQ(icon->BackImg->width(), int(size.x) + 25);
    EXPECT_EQ(icon->BackImg->height(), int(size.y) + 25);
    EXPECT_TRUE(icon->BackImg->object()->activeSelf());

    // One constant ends: the same badge, one line fewer; all end: hidden.
    events.Dic_SysOpConEvData.clear();
    Run(24, 3);
    events.set_SysOpEventDicIcon(daily, badges, m_parent, {}, tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    // The text is rebuilt on the object already held, so pointers to the badge stay good when the
    // set of running constants changes.
    EXPECT_EQ(badges.find(C::NONE)->get(), badge);
    EXPECT_EQ(TextOf(badge), "\u2605EVENT TIME!\u2605\nEntries x3");
    events.Dic_SysOpConEvData.clear();
    events.set_SysOpEventDicIcon(daily, badges, m_parent, {}, tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(EventBadges, AnImageBadgeIsKeyedByTheFirstOfItsList) {
    using C = Con_Nomal_Idx;
    EventManager& events = EventManager::instance();
    EventManager::EventBadgeMap badges;
    // The order matters beyond display here: the first entry is the map key, whichever constant of
    // the list is running. Lists that begin alike would share a badge within one map.
    const std::vector<C> story = {C::GENERAL_DGN_REWARD, C::ELITE_DGN_REWARD, C::GUILDOCPT_DGN_REWARD, C::ELITE_RDCHO,
                                  C::STORY_DGN_EVT_ICON};
    events.set_SysOpEventDicImgIcon(story, badges, m_parent, {0.f, 49.f, -10.f}, tk::TextAnchor::MiddleCenter,
                                    eng::Vector3{0.8f, 0.8f, 0.8f});
    // While nothing runs the map is left untouched, without even an empty entry.
    EXPECT_EQ(badges.size(), 0u);
    Run(53, 1);
    events.set_SysOpEventDicImgIcon(story, badges, m_parent, {0.f, 49.f, -10.f}, tk::TextAnchor::MiddleCenter,
                                    eng::Vector3{0.8f, 0.8f, 0.8f});
    ASSERT_NE(badges.find(C::GENERAL_DGN_REWARD), nullptr);
    eng::Object* badge = badges.find(C::GENERAL_DGN_REWARD)->get();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->name(), "EventimgIconObj");
    events.Dic_SysOpConEvData.clear();
    events.set_SysOpEventDicImgIcon(story, badges, m_parent, {}, tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    // The badge is hidden, not destroyed, so the pointer taken earlier may still be read.
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
