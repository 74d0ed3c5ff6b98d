#pragma once
// The world boss screen (101, "UI_RH/WorldBossUI/UI_WorldBoss"): the boss with its icon and how
// much of its hit points all players took, the time to its next appearance, its reward buff, the
// player's record with the top percentage, and the daily damage reward with its claim (1703). It
// opens the rules (102), the rank rewards (157), the ranking board (66) and the party set-up (103),
// and asks for the boss afresh (1700) when it comes back after a battle.
#include <cstdint>
#include <memory>
#include <string>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}

class UI_WorldBoss : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ServerWorldBossUITitle;
    static constexpr const char* kLayout = "UI_RH/WorldBossUI/UI_WorldBoss";

    UI_WorldBoss();
    ~UI_WorldBoss() override;

    void BringIn() override;
    void Save_UI() override;
    void Load_UI() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Every part from the manager, in the screen's order: boss, time, buff, record, daily reward.
    void SetInfo();
    void SetBossInfo();
    void SetRemainTime();
    void SetRewardBuff();
    void SetMyRecord();
    void SetTodayReward();
    void SetTodayRewardBtn();
    // ⌈rank ÷ count × 1000⌉ ÷ 10 in single precision; 0 without ranked players.
    static float TopPercent(int32_t rank, int32_t count);
    // `value` ÷ `max` held at 1; an empty bar (with a log line naming `what`) when `max` is 0.
    static float Share(double value, double max, const char* what);

    void TouchHelpBtn();
    void TouchRewardInfoBtn();
    void TouchTopTenBtn();
    void TouchPlayBtn();
    void TouchTodayRewardBtn();
    void ReceiveTodayReward(const JsonValue& reply);
    void ReceiveEnter(const JsonValue& reply);

    eng::Ref<tk::TouchItem> HelpBtn, RewardInfoBtn, TopTenBtn, PlayBtn, TodayRewardBtn;
    eng::Ref<tk::TextMesh> TxtBossName, TxtBossHp, TxtRemainTime, TxtReward, TxtMyRecordTitle, TxtTotalDeal,
        TxtcurrentRank, TxtTodayRewardTitle, TxtTodayDeal, TxtContent;
    eng::Ref<tk::ProgressBar> BossHpProgress, TodayRewardProgress;
    eng::Ref<tk::Sprite> IconBoss;
    eng::Ref<eng::Object> TodayRewardBtnOn, TodayRewardBtnReward;
    int32_t bossIconSpriteID = 0;
    std::string bossImgName;
    // How many boss icon collections were asked for (a changed sprite id asks again).
    int bossIconLoads = 0;

private:
    void Bind();
    void BossIconLoaded(const std::string& name);
    struct EventBadges;
    std::unique_ptr<EventBadges> dic_evtIconObj;
};

void RegisterWorldBossLayout();
