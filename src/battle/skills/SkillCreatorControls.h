#pragma once
// Deliveries that make further deliveries: at random points of a rectangle, on an interval at
// their own place (or around it, or on a random enemy), at spots chosen by the command's seed, and
// at fixed spots on a timetable. What they make are independent deliveries with the same command.
#include <vector>

#include "battle/skills/BaseSkillControl.h"

// Random spawn points of a rectangle around the start position, kept apart by a spacing that
// shrinks when the rectangle is crowded.
struct RandomPointValues {
    float xWidth = 40.f, zWidth = 40.f;
    float m_nDelayTime = 0.f;
    float checkLength = 0.f;
    float m_nLoopTime = 0.f;
    std::vector<eng::Vector3> createPosList;
    eng::Vector3 curPos, m_TargetPos, m_centerPos;
};

class RandomPointCreator : public DeliveryValues<RandomPointCreator, BaseSkillControl, RandomPointValues> {
public:
    // From this many draws on, each rejected draw shrinks the spacing by a quarter.
    static constexpr int kDrawsBeforeShrink = 100;
    static constexpr float kShrink = 0.75f;
    static constexpr float kHeight = 0.1f;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void applyLayout(const eng::TemplateComponent& c) override;

protected:
    // A new offset at least the current spacing from every used one, added to the used list.
    eng::Vector3 nextOffset();
    // One coordinate within [-width/2, width/2] from the shared generator.
    virtual float drawCoordinate(float width) = 0;
};

// Follow-up deliveries at random points, one per interval inside the window.
struct WideSkillCreatorValues {};

class WideSkillCreator : public DeliveryValues<WideSkillCreator, RandomPointCreator, WideSkillCreatorValues> {
public:
    void OnUpdate() override;

protected:
    float drawCoordinate(float width) override;
};

// One line-rule delivery at the window start; visual effects at random points every interval
// until the window ends.
struct WorldOnceSkillCreatorValues {
    bool m_bSendSkillData = false;
};

class WorldOnceSkillCreatorControl : public DeliveryValues<WorldOnceSkillCreatorControl,
                                                           RandomPointCreator, WorldOnceSkillCreatorValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;

protected:
    float drawCoordinate(float width) override;
};

// Follow-up deliveries one per interval from the window start, up to a number worked out from
// window and interval. Steps itself every frame, whatever the update switch says.
struct SkillCreatorValues {
    float m_nDelayTime = 0.1f;
    float m_nLoopTime = 0.f;
    int nCreateCount = 0;
    int MaxCreateCount = 0;
    bool isStartCreate = false;
    float RandomSphere = 0.f;
    bool m_MakeSkillEnemyRandPos = false;
};

class SkillCreatorControl : public DeliveryValues<SkillCreatorControl, BaseSkillControl, SkillCreatorValues> {
public:
    static constexpr int kMaxCreates = 30;

    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void Update() override;
    void applyLayout(const eng::TemplateComponent& c) override;

private:
    eng::Vector3 spawnPosition() const;
};

// Spots chosen at set-up by a draw seeded with the command's seed (the generator stays seeded);
// one follow-up delivery at each chosen spot when the window opens, then it is released.
struct FixRandomAreaValues {
    std::vector<eng::Transform*> m_RandTr;
    int m_nSelectNum = 0;
    std::vector<int> m_RandList, m_SelectList;
};

class FixRandomAreaControl : public DeliveryValues<FixRandomAreaControl, BaseSkillControl, FixRandomAreaValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void OnUpdate() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};

// One follow-up delivery per timetable entry at its spot once its time has come; an entry without
// a spot makes nothing. Steps itself every frame, whatever the update switch says.
struct BossAreaValues {
    std::vector<float> m_nMakeTime;
    std::vector<eng::Transform*> m_nMakePos;
    std::vector<bool> m_bMake;
};

class BossAreaSkillControl : public DeliveryValues<BossAreaSkillControl, BaseSkillControl, BossAreaValues> {
public:
    void InitSkill(std::shared_ptr<UnitSkillCmdData> cmd) override;
    void Update() override;
    void applyLayout(const eng::TemplateComponent& c) override;
};
