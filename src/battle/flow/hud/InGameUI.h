#pragma once
// The battle HUD screen. One class serves every mode; what it shows is decided at set-up by the
// screen identity it was opened with and by the battle state. Battle code reaches it only through
// GameUIControl, with which it registers itself when it is made. The guild battle, real-time raid
// and world boss screens add their parts in subclasses; the fifteen-unit rank battle adds the
// enemy team's hero bar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class Sprite;
class TextMesh;
class Toggle;
class TouchItem;
}  // namespace tk
class ComponentController;
class HeroInfoObjUI;
class InGameBackupUnitIconObj;
class InGameUnitIcon;
class PvPPlayerInfo;
class WaveMonData;
enum class PopResult : int32_t;

class InGameUI : public UIBase {
public:
    // ---- references bound from the layout by name (optional ones may be missing) ----
    eng::Ref<tk::TouchItem> m_SkipBtn;
    eng::Ref<eng::Object> m_TopUIObj;
    eng::Ref<tk::TouchItem> m_PauseBtn;
    eng::Ref<tk::Sprite> m_PauseBtnSp;
    eng::Ref<tk::TouchItem> m_CameraBtn;
    eng::Ref<tk::TouchItem> m_SkillEffectOnBtn;
    eng::Ref<tk::Sprite> m_SkillEffectOnBtnSp;
    eng::Ref<tk::TouchItem> m_ChatBtn;
    eng::Ref<tk::TextMesh> m_CameraNumTextMesh;
    eng::Ref<tk::TextMesh> m_GoldNumTextMesh, m_ItemNumTextMesh;
    eng::Ref<tk::TextMesh> m_RoundTextMesh;
    eng::Ref<tk::TextMesh> m_LeftTimeTextMesh;
    eng::Transform* m_LeftTimeTextTrans = nullptr;
    eng::Ref<tk::Sprite> m_GoldIconSp, m_BoxIconSp;
    eng::Ref<eng::Object> m_TimeInfoObj;
    eng::Ref<tk::Toggle> m_AutoBtn;
    eng::Ref<tk::TouchItem> m_SpeedBtn;
    eng::Ref<tk::Sprite> m_SpeedBtnImg;
    eng::Ref<tk::TextMesh> m_SpeedNumText;
    eng::Ref<HeroInfoObjUI> m_HeroInfoObjUI;
    eng::Ref<tk::TouchItem> m_NextBtn;
    std::array<eng::Ref<PvPPlayerInfo>, 2> pvpPlayerInfo;
    eng::Ref<eng::Object> m_GuildBuffMyTr, m_GuildBuffEnemyTr;
    eng::Ref<eng::Object> m_EnterMonTr;

    // ---- state ----
    std::vector<eng::Ref<InGameBackupUnitIconObj>> m_EnterMonIconList;
    eng::Vector3 m_EnterIconPos;
    float m_fResetIconPosTime = 0.2f;
    std::string SkillCameraOnImgName = "Ingame_47_on";
    std::string SkillCameraOffImgName = "Ingame_47_off";
    std::string speedBtnOnName = "Ingame_X1.5_on";
    std::string speedBtnOffName = "Ingame_X1.5_off";
    bool m_bDailyDungeon = false;
    int32_t m_nPrePerNum = 0, m_nAniPerNum = 0, m_nPerNum = 0;
    bool m_bPerAni = false;
    float m_fPerAniTime = 0.f;
    static constexpr float m_fCountingAniTime = 0.5f;
    bool m_bTopHide = false;
    eng::Vector3 m_GuildBuffIconPos;
    bool m_bMakeGuildBuff = false;
    bool m_bShowEffect = false;
    int32_t m_nUIRoundPlayTime = -1;

    // Layout paths of the pieces the screen makes.
    static constexpr const char* kEnterMonIconPath = "UI_RH/InGameUI/InGameMonUnitIconObj";
    static constexpr const char* kGuildBuffIconPath = "UI_RH/InGameUI/InGameGuildBuffIcon";

    // ---- screen ----
    void Awake() override;
    void Update() override;
    void BringIn() override;
    void backPopUp() override;

    // ---- virtual operations, in the game's order ----
    virtual void reset_RankBattle15();
    virtual void init_InGameUI();
    virtual void set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero);
    virtual void set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker);
    virtual void set_HeroUnitIcon(const std::vector<ComponentController*>& units);
    virtual void set_MonUnitIcon(const std::vector<ComponentController*>& units);
    virtual void update_Hp(float hp, ComponentController* unit);
    virtual void set_SkillCondiFailActive(bool on, ComponentController* unit);
    virtual void set_GuildBattleAtkUp(int32_t per);

    // ---- other operations ----
    void addTouchEvent();
    void setPauseBtnToSurrenderBtn();
    void addIngameUnit(ComponentController* unit);
    void make_GuildBuffIcon(eng::Object* row, const OrderedMap<StageEventType, float>* buffs, bool mySide, bool levelBuff);
    eng::Vector3 get_GuildIconPos(int32_t n, bool mySide, bool levelBuff) const;
    void reset_CtBossGameUI();
    void set_selectHero(bool selected, ComponentController* unit);
    void set_SpeedBtnActive(bool active);
    void set_SpeedBtn(int32_t level);
    void change_Speed();
    void set_WavePerText(int32_t per);
    void update_WavePerAni();
    void _set_WavePerText(int32_t per);
    void set_CameraNumText();
    void set_SkillCameraEffectOnSp();
    void set_TimeTowerDebuff();
    void set_RoundStart();
    void remove_RoundMon(int32_t round);
    void set_RoundResult(int32_t round, bool playerWon);
    void skillCoolTimeEvent(ComponentController* unit);
    eng::Vector3 get_UnitIconPos(ComponentController* unit) const;
    eng::Vector3 get_ItemIconPos(MoneyType type) const;
    void set_ItemText(MoneyType type, int64_t num);
    void set_IconAni(MoneyType type);
    void set_ActiveNextBtn(bool on);
    void set_EnterMonIcon(const WaveMonData& wave);
    eng::Vector3 get_EnterMonIconPos(int32_t k) const;
    void remove_EnterMonIcon(const WaveMonData& wave);
    void refresh_EnterIconPos();
    void init_EnterMonIcon();
    void set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer);

    // ---- button handlers ----
    void TouchAutoBtn();
    void TouchSpeedBtn();
    void TouchCameraBtn();
    void TouchSkillEffectOnBtn();
    void TouchCahtBtn();
    void PauseBtnUI();
    void TouchSurrenderBtn();
    void SurrenderPopResult(PopResult result);
    void SkipBtnUI();
    void NextBtnUI();

protected:
    void Bind();
    void updateTimer();
    bool m_bBound = false;
};

// The fifteen-unit rank battle: a second hero bar for the enemy team.
class InGameRankBattle15UI : public InGameUI {
public:
    eng::Ref<HeroInfoObjUI> m_EnemyInfoObjUI;

    void Awake() override;
    void backPopUp() override;
    void reset_RankBattle15() override;
    void init_InGameUI() override;
    void update_Hp(float hp, ComponentController* unit) override;
    void set_SkillCondiFailActive(bool on, ComponentController* unit) override;
};

// The time-based attack bonus the guild battle and world boss HUDs show: an icon with its
// percentage that stays, and a banner that grows in and shrinks away after a second.
struct AtkUpBanner {
    eng::Ref<eng::Object> m_TimeBuffIconObj;
    eng::Ref<tk::TextMesh> m_TimeBuffPerText;
    eng::Ref<eng::Object> m_TimeBuffInfoBack;
    eng::Ref<tk::TextMesh> m_TimeBuffInfoText;
    void bind(eng::Object* root);
    void show(int32_t per);
};

// The guild battle HUD: five portraits with the reserve queue behind them, the enemy icons, a
// fallen hero's portrait taken over by its replacement, one kill notice at a time, the round time
// and the attack bonus. Its frame work, the base's included, runs on half-second ticks.
class InGameGuildBattleUI : public InGameUI {
public:
    static constexpr const char* kBackupIconPath = "UI_RH/InGameUI/InGameBackupUnitIconObj";
    static constexpr const char* kMonIconPath = "UI_RH/InGameUI/InGameMonUnitIconObj";
    static constexpr int kPortraits = 5;
    static constexpr float kTick = 0.5f;

    void Awake() override;
    void Update() override;
    void set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero) override;
    void set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker) override;
    void set_HeroUnitIcon(const std::vector<ComponentController*>& units) override;
    void set_MonUnitIcon(const std::vector<ComponentController*>& units) override;
    void set_GuildBattleAtkUp(int32_t per) override;

    static eng::Vector3 get_BackUpIconLocalPos(int32_t index) { return {45.f * float(index), 0.f, -5.f * float(index)}; }
    static eng::Vector3 get_MonIconLocalPos(int32_t index) { return {-40.f * float(index), 0.f, -5.f * float(index)}; }
    float unitGap() const { return m_fUnitGap; }
    float monUnitGap() const { return m_fMonUnitGap; }
    const std::vector<ComponentController*>& backupHeroConList() const { return m_BackupHeroConList; }
    const std::vector<eng::Ref<InGameBackupUnitIconObj>>& backupHeroIconObjList() const { return m_BackupHeroIconObjList; }
    const std::vector<ComponentController*>& monConList() const { return m_MonConList; }
    const std::vector<eng::Ref<InGameBackupUnitIconObj>>& monIconObjList() const { return m_MonIconObjList; }
    bool killInfoShowing() const { return m_bKillInfoAni; }
    size_t killInfoWaiting() const { return m_WaitKillMonList.size(); }

    eng::Ref<tk::TextMesh> m_LeftTimeText;
    eng::Ref<eng::Object> m_BackUpUnitTr, m_MonUnitTr, m_AttackHeroTr, m_DeathMonTr;
    eng::Ref<tk::TextMesh> m_KillCount;
    eng::Ref<eng::Object> m_KillInfoObj;
    AtkUpBanner m_AtkUp;

private:
    void glide(std::vector<eng::Ref<InGameBackupUnitIconObj>>& icons, bool queue);
    void next_KillInfo();
    void end_KillInfo();
    void removeMonIcon(eng::Object* shrunk, int32_t tableId);

    bool m_bKillInfoAni = false;
    std::vector<ComponentController*> m_WaitKillMonList, m_WaitAttackMonList;
    eng::Ref<InGameUnitIcon> m_AttackHeroIcon, m_DeathMonIcon;
    float m_fUnitGap = 45.f;
    std::vector<ComponentController*> m_BackupHeroConList;
    std::vector<eng::Ref<InGameBackupUnitIconObj>> m_BackupHeroIconObjList;
    float m_fMonUnitGap = 40.f;
    std::vector<ComponentController*> m_MonConList;
    std::vector<eng::Ref<InGameBackupUnitIconObj>> m_MonIconObjList;
    float m_nUpdate = 0.f;
};

class InGameRealRaidUI : public InGameUI {
public:
    void init_InGameUI() override;
    int raidInits = 0;
};

class InGameServerWorldBossUI : public InGameUI {
public:
    void Awake() override;
    void set_GuildBattleAtkUp(int32_t per) override;
    AtkUpBanner m_AtkUp;
};
