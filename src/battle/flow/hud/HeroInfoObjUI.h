#pragma once
// The hero bar of the battle HUD: per hero a skill button at the bottom (portrait, main-skill
// picture with its cool-down, ready / blocked / dead marks, kill counter, buff icons) and a
// portrait at the left (HP bar, dead, select and tribe-debuff marks) that heals on a tap and
// hands the hero to the touch control on a drag.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/rows/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class BuffIconUICon;
class ComponentController;
class ParticleSize;
class TextLabel;

// The skill-blocked mark: hidden until the main skill is refused under a blocking condition.
class SkillCondiFailUI : public eng::Component {
public:
    void Awake() override;
    void active_SkillCondi(bool on);

    eng::Ref<tk::Sprite> m_SkillCondiFailSp;
    eng::Ref<eng::Object> m_failObj;
};

// A job picture: "HeroJob_" / "MonJob_" + attack type by team, or "JobType_{0}".
class JobIcon : public eng::Component {
public:
    static constexpr const char* m_sHeroSpName = "HeroJob_";
    static constexpr const char* m_sMonSpName = "MonJob_";
    void Awake() override;
    void set_JobIcon(int32_t team, AttackType type);
    void set_JobIcon(AttackType type);

    eng::Ref<tk::Sprite> m_JobIconSp;
};

// Shows or hides the skill description of a hero (on, hero).
using InGameSkillIcon_EvtDel = std::function<void(bool, ComponentController*)>;

// Portrait loading shared by the bar's widgets: the collection of the hero's asset, the sprite
// named by asset id / 10, shown once loaded.
struct PortraitLoad {
    std::string m_sImgName;
    int32_t iconSpriteID = 0;
    void Load(eng::Object* owner, tk::Sprite* sprite, int32_t assetID, const eng::Vector3& scale, bool scaled);
    void Release();
};

// A portrait with an optional grade frame, by unit table id; also used by screens outside the
// battle.
class InGameUnitIcon : public eng::Component {
public:
    // The portrait on its own, for panels outside the hero bar.
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/InGameUnitIcon";
    void Awake() override;
    void OnDestroy() override { Release(); }
    void set_UnitIcon(int32_t tableID, int32_t upgrade);
    void Release();
    // The loaded portrait collection (empty when none) and the sprite number in it.
    const std::string& imgName() const { return m_portrait.m_sImgName; }
    int32_t iconSpriteID() const { return m_portrait.iconSpriteID; }

    eng::Ref<tk::Sprite> m_UnitIcon;
    eng::Ref<tk::Sprite> m_UpgradeImg;

private:
    PortraitLoad m_portrait;
};

// A portrait with a job icon: the monsters still to enter a round and the guild battle reserves.
class InGameBackupUnitIconObj : public eng::Component {
public:
    void Awake() override;
    void set_InGameBackupUnitIcon(ComponentController* unit);
    void set_EnterMonUnitIcon(int32_t tableID, int32_t upgrade);
    void Release();
    ComponentController* con() const { return m_pComponentCon; }
    int32_t tableID() const { return m_nTableID; }
    void tableID(int32_t v) { m_nTableID = v; }
    bool bMoveChange() const { return m_bMoveChange; }
    void bMoveChange(bool v) { m_bMoveChange = v; }

    eng::Ref<InGameUnitIcon> m_UnitIcon;
    eng::Ref<JobIcon> m_JobIcon;
    ComponentController* m_pComponentCon = nullptr;
    int32_t m_nTableID = 0;
    bool m_bMoveChange = false;
};

class InGameBotUnitIconObj : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/InGameBotUnitIconObj";
    static constexpr float kCoolCheck = 0.1f;
    static constexpr float kHoldTime = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void set_InGameUnitIcon(ComponentController* hero, InGameSkillIcon_EvtDel del, bool input);
    void set_Die(bool dead);
    void set_ReadySkill(bool ready);
    void skillCoolTimeEvent();
    void active_Condifail(bool on);
    void set_KillCount(int32_t count);
    void set_selectHero(ComponentController* unit);
    void Release();
    ComponentController* con() const { return m_pComponentCon; }

    void skillBtnUI();
    void skillBtnDown();
    void skillBtnRelease();
    void Touch_Update();
    // One pass of the cool-down routine.
    void updateCoolTime();

    eng::Ref<tk::Sprite> m_UnitIcon;
    eng::Ref<tk::Sprite> m_SkillIcon;
    eng::Ref<tk::Sprite> m_DieImg;
    eng::Ref<tk::TouchItem> m_SkillBtn;
    eng::Ref<SkillCondiFailUI> m_CondiFailUI;
    eng::Ref<eng::Object> m_ReadyImgObj;
    eng::Ref<BuffIconUICon> m_BuffIconUICon;
    eng::Ref<tk::TextMesh> m_coolTiemText;
    eng::Ref<tk::TextMesh> m_KillCount;
    eng::Ref<eng::Object> m_KillInfoObj;
    eng::Ref<eng::Object> m_gaugeBack;
    eng::Ref<tk::Sprite> m_gauge;
    eng::Ref<eng::Object> m_selectMoveTrans;
    eng::Ref<ParticleSize> m_particelSize;
    ComponentController* m_pComponentCon = nullptr;
    bool m_bReadySkill = true;
    bool m_bDie = false;
    bool m_bSelect = false;
    float m_nSkillCoolGauge = -1.f;
    // The cool-down fill's amount (0..1), as the fill image shows it.
    float m_fGaugeFill = 0.f;
    PortraitLoad m_portrait;
    std::string m_sSkImgName;
    eng::Vector3 m_backPos;
    InGameSkillIcon_EvtDel m_skInfoDel;
    float m_nSkBtnDownTime = 0.f;
    eng::Vector3 magnitude{0.3f, 0.3f, 0.3f};

private:
    float m_fCoolWait = kCoolCheck;
    bool m_bRoutine = false;
};

class InGameLeftUnitIconObj : public eng::Component {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/InGameLeftUnitIconObj";
    static constexpr float kDragAfter = 0.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_InGameUnitIcon(ComponentController* hero, bool input);
    // The hero's HP; true when it shows dead.
    bool update_Hp(float hp);
    void set_Die(bool dead);
    void showTribeDebuff(bool show);
    virtual void set_selectHero(ComponentController* unit);
    void setScale(const eng::Vector3& scale);
    void Release();
    ComponentController* con() const { return m_pComponentCon; }

    void TouchDown();
    void TouchRelease();
    void TouchTapHeal();
    void TouchMoveUpdate();

    eng::Ref<tk::Sprite> m_UnitIcon;
    eng::Ref<tk::ProgressBar> m_HpGauge;
    eng::Ref<tk::TouchItem> m_btn;
    eng::Ref<eng::Object> m_DieObj;
    eng::Ref<eng::Object> m_SelectIcon;
    eng::Ref<eng::Object> m_TribeDebuffObj;
    ComponentController* m_pComponentCon = nullptr;
    bool m_bDie = false;
    float m_fCurrentHp = 0.f;
    float m_fMaxHp = 0.f;
    bool m_bSelect = false;
    bool m_bMove = false;
    PortraitLoad m_portrait;
};

// The real-time raid's portrait: a left portrait that also shows the raid rank and damage share.
// Its own look comes with the raid bars; for now it keeps what it is told.
class InGameRealRaidRightUnitIcon : public InGameLeftUnitIconObj {
public:
    static constexpr const char* kLayoutPath = "UI_RH/InGameUI/InGameRealRaidRightUnitIconObj";
    void set_Init(const std::string& nick, int32_t rank) {
        m_nick = nick;
        m_rank = rank;
    }
    void set_DamageRank(int32_t rank, float damagePer) {
        m_rank = rank;
        m_damagePer = damagePer;
    }
    std::string m_nick;
    int32_t m_rank = 0;
    float m_damagePer = 0.f;
};

class HeroInfoObjUI : public eng::Component {
public:
    static constexpr float m_InfoWid = 400.f;
    static constexpr float kLeftEdge = -2492.f;

    void Awake() override;

    void set_HeroIcon(const std::vector<ComponentController*>& units, bool input);
    void add_HeroIcon(ComponentController* unit, bool input);
    void remove_HeroIcon();
    void reset_RankBattle15();
    void update_Hp(float hp, ComponentController* unit);
    void ColosseumBattleUpdateHp(ComponentController* unit);
    void skillCoolTimeEvent(ComponentController* unit);
    eng::Vector3 get_UnitIconPos(ComponentController* unit) const;
    void set_SkillCondiFailActive(bool on, ComponentController* unit);
    void set_selectHero(ComponentController* unit);
    void init_SelectHero() { set_selectHero(nullptr); }
    void set_DamageRank(int32_t raidIndex, int32_t rank, float damagePer);
    void showSkillInfo(bool on, ComponentController* unit);
    eng::Vector3 get_IconLocalPos(int32_t index) const;
    eng::Vector3 get_LeftIconLocalPos(int32_t index);
    // Kill counter and dead mark of the unit's skill button (the HUD's guild and rank modes).
    void set_KillCount(ComponentController* unit, int32_t count);
    void set_UnitDie(ComponentController* unit);
    bool hasButton(const ComponentController* unit) const;
    // The bar follows another unit in the fallen one's place (the guild battle's replacement).
    void replace_HeroCon(const ComponentController* fallen, ComponentController* newcomer);
    InGameBotUnitIconObj* button(const ComponentController* unit) const;
    InGameLeftUnitIconObj* portrait(const ComponentController* unit) const;

    const std::vector<ComponentController*>& heroConList() const { return m_HeroConList; }
    const std::vector<eng::Ref<InGameBotUnitIconObj>>& heroIconObjList() const { return m_HeroIconObjList; }
    const std::vector<eng::Ref<InGameLeftUnitIconObj>>& leftHeroIconObjList() const { return m_LeftHeroIconObjList; }

    eng::Ref<eng::Object> m_HeroIconObjTr[3];
    eng::Ref<eng::Object> m_lefrHeroIconTr;
    eng::Ref<tk::SlicedSprite> m_SkillInfoBack;
    eng::Ref<tk::TextMesh> m_SkillInfoName;
    eng::Ref<TextLabel> m_SkillInfoSub;
    eng::Vector3 unitIconPos{0.f, 0.f, 0.f};
    eng::Vector3 leftUnitIconPos{0.f, 0.f, 0.f};
    eng::Vector3 testPos{40.f, 160.f, -150.f};
    eng::Vector3 tempInfoPos;

private:
    InGameBotUnitIconObj* MakeButton(ComponentController* hero, int32_t index, bool input, bool named);
    InGameLeftUnitIconObj* MakePortrait(ComponentController* hero, int32_t index, bool input, bool named, bool raid);

    std::vector<ComponentController*> m_HeroConList;
    std::vector<eng::Ref<InGameBotUnitIconObj>> m_HeroIconObjList;
    std::vector<eng::Ref<InGameLeftUnitIconObj>> m_LeftHeroIconObjList;
};

// The layouts of the bar's widgets (skill button, left portrait, raid portrait).
void RegisterHeroBarLayouts();
