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

// The guild battle, real-time raid and world boss screens: their own parts come later; so far the
// calls the battle makes of those parts are kept.
class InGameGuildBattleUI : public InGameUI {
public:
    void set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero) override;
    void set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker) override;
    void set_HeroUnitIcon(const std::vector<ComponentController*>& units) override;
    void set_MonUnitIcon(const std::vector<ComponentController*>& units) override;
    void set_GuildBattleAtkUp(int32_t per) override;
    std::vector<std::string> guildCalls;
};

class InGameRealRaidUI : public InGameUI {
public:
    void init_InGameUI() override;
    int raidInits = 0;
};

class InGameServerWorldBossUI : public InGameUI {
public:
    void set_GuildBattleAtkUp(int32_t per) override;
    std::vector<int32_t> atkUps;
};
