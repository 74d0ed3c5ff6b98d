#pragma once
// The result screens of the boss fights and of the guild battle: the guild boss raid (47,
// "UI_RH/ResultUI/Result_BossRaid") and the server world boss (105,
// "UI_RH/ResultUI/Result_ServerWorldBoss") report the fight's damage themselves (1030, 1705) and
// show it with the fight time and the boss's health; the guild battle (48,
// "UI_RH/ResultUI/GuildBattleResult") shows the kills, the coins and the fallen enemy team. OK
// releases the battle and returns to the saved screens.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class Unit_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// What the two boss screens share: the fight's damage and time, the boss portrait and panels.
class BossResultBase : public UIBase {
public:
    void backPopUp() override;
    bool Check_BackKeyEvent() override;
    void OnDestroy() override;

    void TouchOkBtn();
    void TouchDamageInfo();
    void imageLoadComDel(const std::string& name);

    // The fight time as "mm:ss" of the whole seconds gone from the round limit.
    static std::string PlayTimeText(int32_t limitSeconds, float secondsLeft);
    // The boss's full health less its health now (none left when it fell).
    static int64_t FightDamage();

    eng::Ref<tk::TextMesh> totalDmgText, playTimeText, getRewardNum, m_bossNameTxt, m_bossProcessText, clearMsgText;
    eng::Ref<tk::TouchItem> m_btnOk, m_BtnDamageInfo;
    eng::Ref<eng::Object> m_bossIconTrans;
    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<tk::ProgressBar> m_bossProcessBar;
    std::string m_sImgName;
    int32_t iconSpriteID = 0;
    eng::Vector3 clearIconPos{96.f, 63.f, 0.f};
    int64_t m_nFightDamage = 0;

protected:
    // The first bring-in's common steps for the boss of `bossUnitId` and the round limit; the boss's
    // health lies in the panel `healthPanel`.
    void initCommon(int32_t bossUnitId, int32_t limitSeconds, const std::string& healthPanel);
};

class Result_BossRaid : public BossResultBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Result_BossRaid;
    static constexpr const char* kLayout = "UI_RH/ResultUI/Result_BossRaid";

    void BringIn() override;
    void reciveRaidResultDel(const JsonValue& reply);

    eng::Ref<eng::Object> m_clearInfoObj, m_failInfoObj;
    bool m_bCleared = false;
};

class Result_ServerWorldBoss : public BossResultBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Result_ServerWorldBoss;
    static constexpr const char* kLayout = "UI_RH/ResultUI/Result_ServerWorldBoss";

    void BringIn() override;
    void reciveRaidResultDel(const JsonValue& reply);
    // [unit table id, damage] of every hero the player owns on the field, in list order.
    static std::vector<std::vector<int32_t>> DamageList();

    eng::Ref<eng::Object> m_bossHpObj;
    // The server's health left after this fight (0 past full).
    int64_t m_nBossHpLeft = 0;
    std::vector<std::vector<int32_t>> m_sentDamage;
};

class Result_GuildBattle : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Result_GuildBattle;
    static constexpr const char* kLayout = "UI_RH/ResultUI/GuildBattleResult";
    static constexpr size_t kTitles = 2;

    void BringIn() override;
    bool Check_BackKeyEvent() override { return false; }
    void set_Data();
    eng::Vector3 get_IconPos(int index) const {
        return {unitIconGap * float(index % 5), -unitIconGap * float(index / 5), 0.f};
    }
    void OkBtnUI();

    eng::Ref<tk::TouchItem> m_OkBtn;
    eng::Ref<eng::Object> m_EnemyTeamUnitIconTr;
    eng::Ref<tk::TextMesh> m_KillCountTextImg, m_GetDefaultBlackCoinText, m_GetLootBlackCoinText;
    std::array<eng::Ref<tk::TextMesh>, kTitles> m_TitleText, m_InfoText;
    std::vector<eng::Ref<Unit_IconObj>> m_EnemyUnitIconList;
    float unitIconGap = 122.f;
};

void RegisterBossResultLayouts();
