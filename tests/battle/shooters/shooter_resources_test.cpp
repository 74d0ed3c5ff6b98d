// Shooters described as the client ships them (object templates) and used again from their pool:
// anchors by child path, frame and name lists, and a second use that starts from the resource's
// values, not from what the first use turned them into.
#include "ShooterFixture.h"

#include "battle/skills/MultiShotSkillControls.h"
#include "battle/skills/OnceSkillControls.h"
#include "battle/skills/TimedHitSkillControls.h"

namespace {

// These tests register a JSON template with Resource and make it straight through the skill
// manager. Shoot would not do here: it sets fields in code and gives each resource a fresh name,
// so no pooled object would ever be used twice.
class ShooterResourcesTest : public ShooterFixture {
protected:
    // The names of the follow-ups made so far, and the seconds after `start` they came.
    static std::vector<std::pair<std::string, double>> MadeSince(double start) {
        std::vector<std::pair<std::string, double>> out;
        for (const Made& m : MadeList()) out.emplace_back(m.name, m.time - start);
        return out;
    }
};

TEST_F(ShooterResourcesTest, AnchorsAreTheNamedChildrenInListOrder) {
    // Paths are split at semicolons, and a slash steps down into a child. The list order (Right,
    // Deep, Left) differs from the order of the children, so taking the children as they stand
    // would fail.
    Resource("TplMulti", R"({"name": "TplMulti", "components": [
        {"type": "MultiShotSkillControl", "multiShotArr": "Right;Nested/Deep;Left", "linkEffectName": "TestShot"}],
        "children": [
            {"name": "Left", "components": [{"type": "Transform", "position": "-2,0,0"}]},
            {"name": "Right", "components": [{"type": "Transform", "position": "2,0,0"}]},
            {"name": "Nested", "children": [
                {"name": "Deep", "components": [{"type": "Transform", "position": "0,1,3"}]}]}]})");
    auto* shooter = dynamic_cast<MultiShotSkillControl*>(
        SkillManager::instance().makeLinkSkill("TplMulti", {10.f, 0.f, 10.f}, Cmd({700}), eng::Quaternion::identity()));
    ASSERT_NE(shooter, nullptr);
    // Child positions add to the shooter's (10, 0, 10): Right at (2, 0, 0) gives (12, 0, 10), and
    // Deep at (0, 1, 3) under the unmoved Nested gives (10, 1, 13).
    EXPECT_EQ(MadeAt(), (std::vector<eng::Vector3>{{12.f, 0.f, 10.f}, {10.f, 1.f, 13.f}, {8.f, 0.f, 10.f}}));
}

TEST_F(ShooterResourcesTest, APooledTimedShooterStartsEachUseFromItsResourceFrames) {
    // The two lists run in parallel: frame 3 pairs with an empty name and frame 6 with TestShotB.
    Resource("TplNamed", R"({"name": "TplNamed", "components": [
        {"type": "NNumShotSkillMakeControl", "m_damageTime": "3;6", "m_linkEffectNames": ";TestShotB",
         "linkEffectName": "TestShot", "m_nEffRunTime": 0.5}]})");
    std::vector<std::vector<std::pair<std::string, double>>> uses;
    for (int use = 0; use < 2; ++use) {
        // The probe list is shared by both uses, so it is emptied to let MadeSince report this use
        // alone.
        MadeList().clear();
        auto* shooter = dynamic_cast<NNumShotSkillMakeControl*>(
            SkillManager::instance().makeLinkSkill("TplNamed", {}, Cmd({700}), eng::Quaternion::identity()));
        ASSERT_NE(shooter, nullptr) << use;
        const double start = Now();
        for (int frame = 0; frame < 30 && Live(shooter); ++frame) Step();
        EXPECT_FALSE(Live(shooter)) << use;
        uses.push_back(MadeSince(start));
        Step();  // back to its pool
    }
    EXPECT_EQ(SkillManager::instance().madeCount("TplNamed"), 1) << "the second use took the pooled object";
    ASSERT_EQ(uses[0].size(), 2u);
    // The empty first name falls back to linkEffectName.
    EXPECT_EQ(uses[0][0].first, "TestShot");
    EXPECT_EQ(uses[0][1].first, "TestShotB");
    // Frames 3 and 6: the first frame at or after 0.0999 s and 0.1998 s.
    EXPECT_GE(uses[0][0].second, 0.0999 - 1e-5);
    EXPECT_LT(uses[0][0].second, 0.0999 + kStep);
    EXPECT_GE(uses[0][1].second, 0.1998 - 1e-5);
    EXPECT_LT(uses[0][1].second, 0.1998 + kStep);
    ASSERT_EQ(uses[1].size(), 2u);
    // The second use must repeat the first. If seconds left from the first use were taken for
    // frames again, 0.0999 would shrink to about 0.0033 and the shot would come in the first
    // frame.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(uses[1][i].first, uses[0][i].first) << i;
        EXPECT_NEAR(uses[1][i].second, uses[0][i].second, 1e-6) << i;
    }
}

TEST_F(ShooterResourcesTest, ListsAndCountsComeFromTheTemplate) {
    // Four entries, of which "x" is no number, so three hit times remain.
    Resource("TplHits", R"({"name": "TplHits", "components": [
        {"type": "NNumDmgSkillControl", "m_damageTime": "3;x;9;15", "m_nEffRunTime": 1}]})");
    Resource("TplRobin", R"({"name": "TplRobin", "components": [
        {"type": "MultiTargetShotSkillControl", "MaxShotCount": 4}]})");
    Resource("TplBombard", R"({"name": "TplBombard", "components": [
        {"type": "FixRandomAreaShotBombControl", "m_RandTr": "A;B;C", "m_nSelectNum": 2}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    auto* hits = dynamic_cast<NNumDmgSkillControl*>(
        SkillManager::instance().makeLinkSkill("TplHits", {}, Cmd({700}), eng::Quaternion::identity()));
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->m_damageTime.size(), 3u) << "an unreadable entry is skipped";
    auto* robin = dynamic_cast<MultiTargetShotSkillControl*>(
        SkillManager::instance().makeLinkSkill("TplRobin", {}, Cmd({700}), eng::Quaternion::identity()));
    ASSERT_NE(robin, nullptr);
    EXPECT_EQ(robin->MaxShotCount, 4);
    auto* bombard = dynamic_cast<FixRandomAreaShotBombControl*>(
        SkillManager::instance().makeLinkSkill("TplBombard", {}, Cmd({700}), eng::Quaternion::identity()));
    ASSERT_NE(bombard, nullptr);
    ASSERT_EQ(bombard->m_RandTr.size(), 3u);
    // The middle entry shows that the paths were resolved to child transforms in list order.
    EXPECT_EQ(bombard->m_RandTr[1]->object()->name(), "B");
    // Two of the three anchors are picked during the making, before any step.
    EXPECT_EQ(bombard->m_SelectList.size(), 2u);
}

}  // namespace
