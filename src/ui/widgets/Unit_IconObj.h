#pragma once
// Hero and monster portraits and their small companions:
// - Unit_IconObj: portrait from the hero sprite collections, a frame by upgrade grade, a level
//   label (red for transcended heroes) with a "+n" badge, evolution effects, masks for selected and
//   unavailable heroes, optional badges and a tap that hands the hero to the screen. A press that
//   drifts 20 units vertically is a scroll and calls nothing.
// - Unit_SkillIconObj: one skill slot of a hero row (texture icon, press/release callback, info
//   button that opens the skill window).
// - FreeCompanyMonIcon: a boss icon with a grade background, a boss mark and an inner hero icon.
// - GuildTeamTypeIcon: the team (guild battle) or round (15-unit arena) badge on a picked hero.
//
// Each fill that reaches the portrait (or skill texture) takes one collection reference that only
// Release gives back: the owner releases before re-filling and before destroying.
#include <cstdint>
#include <functional>
#include <string>

#include "data/rows/StageEnums.h"
#include "data/rows/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class TextLabel;
class UnitData;
class UnitTableData;
class SkillTableData;
class Unit_IconObj;
class Unit_SkillIconObj;

using UnitIcon_ClickDel = std::function<void(Unit_IconObj*)>;
using PartyIcon_ClickDel = std::function<void()>;
using SkillIconObj_ClickDel = std::function<void(bool pressed, Unit_SkillIconObj* icon)>;

class GuildTeamTypeIcon : public eng::Component {
public:
    static constexpr const char* kObj = "Badge";
    static constexpr const char* kCheck = "Badge/CheckIcon";
    static constexpr const char* kBack = "Badge/BackImg";
    static constexpr const char* kText = "Badge/TypeTextImg";

    void Awake() override;
    void set_CheckGuildBattleSelect(bool picked, bool first);
    void set_CheckBattle15Select(bool picked, int32_t round);

    eng::Ref<eng::Object> m_Obj;
    eng::Ref<tk::Sprite> m_CheckIcon;
    eng::Ref<tk::SlicedSprite> m_BackImg;
    eng::Ref<tk::Sprite> m_TypeTextImg;
    std::string imgTextName = "ButtonText_R{0}";

private:
    void Bind();
    bool m_bBound = false;
};

class Unit_IconObj : public eng::Component {
public:
    static constexpr const char* kUnitIcon = "UnitIcon";
    static constexpr const char* kBorder = "Border";
    static constexpr const char* kLevel = "Level";
    static constexpr const char* kMask = "Mask";
    static constexpr const char* kMask2 = "Mask2";
    static constexpr const char* kUnitName = "UnitName";
    static constexpr const char* kCollider = "Collider";
    static constexpr const char* kGuildTeamType = "GuildTeamTypeIcon";
    static constexpr const char* kKill = "KillIcon";
    static constexpr const char* kRebirthCom = "RebirthComIcon";
    static constexpr const char* kUpDown = "UpDownArrow";
    static constexpr const char* kAtkType = "AtkTypeIcon";
    static constexpr const char* kTribe = "TribeIcon";
    static constexpr const char* kTranscend = "TranscendCnt";
    static constexpr const char* kTranscendText = "TranscendCnt/Text";
    static constexpr float kScrollDrift = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- fills ----
    void set_UnitData(const UnitData& data);
    void set_UnitData(const UnitData& data, UnitIcon_ClickDel del);
    void set_UnitData(const UnitData& data, PartyIcon_ClickDel del);
    void set_UnitData(const UnitTableData& row);
    void set_UnitData(const UnitTableData& row, int32_t grade);
    void set_UnitData(int32_t heroTableId, int32_t grade);
    void set_UnitData(int32_t index);
    void set_GetPopUpUnit(const UnitData& data);
    void set_GuildBattleUnitData(const UnitData& data, bool dead);

    void set_ClickDel(UnitIcon_ClickDel del) { m_UnitDel = std::move(del); }
    void set_Level(int32_t level);
    void hide_Level(bool hide);
    void set_CheckSelect(bool on);
    void set_CheckGuildBattleSelect(bool picked, bool firstTeam);
    void set_CheckBattle15Select(bool picked, int32_t round);
    void SetServerWorldBossUse(bool used);
    void set_Lock(bool locked);
    void set_TribeIcon(bool show, TribeType tribe);
    void setAtkType(bool show, TimeDungeonType type);
    void setUpDownArrow(bool show, bool up);
    void set_MonthOutLine();
    void set_Effect();
    void Refresh(const UnitData& data);
    void hide_Effect();
    void PartyAddRemove();
    void Release();

    int32_t tableID() const { return m_TableID; }
    // The icon's touch area (its "Collider" child): what a tutorial points at and touches.
    eng::Object* touchObject() const;
    void tableID(int32_t id) { m_TableID = id; }
    int32_t levelNum() const { return m_nLevel; }
    const std::string& assetTexName() const { return m_sAssetTexName; }

    // ---- fields, in the game's order (screens read several directly) ----
    // The hero shown; the owner of the record keeps it alive while the icon shows it.
    const UnitData* m_Data = nullptr;
    int32_t m_TableID = 0;
    int32_t m_AssetID = 0;
    bool m_bIsSelect = false;
    eng::Ref<tk::Sprite> m_UnitIcon;
    eng::Ref<tk::SlicedSprite> m_Border;
    eng::Ref<tk::TextMesh> m_Level;
    eng::Ref<eng::Object> m_Mask, m_Mask2;
    eng::Ref<eng::Object> m_StarEffect, m_GlowEffect, m_EvolEffect;
    eng::Ref<TextLabel> m_UnitName;
    int32_t m_GradeCompare = 0;
    eng::Ref<tk::TouchItem> m_UnitIconObj;
    UnitIcon_ClickDel m_UnitDel;
    PartyIcon_ClickDel m_PartyDel;
    eng::Ref<GuildTeamTypeIcon> m_GuildTeamTypeIcon;
    eng::Ref<tk::Sprite> m_KillIcon;
    eng::Ref<eng::Object> m_RebirthComIcon;
    std::string m_sAssetTexName;
    eng::Ref<tk::Sprite> m_upDownArrow, m_atkTypeIcon, m_TribeIcon;
    int32_t m_nLevel = 0;
    eng::Ref<eng::Object> TranscendCntObj;
    eng::Ref<tk::TextMesh> TxtTranscendCnt;
    bool bTouch = false;
    eng::Vector3 touchStartPos;

private:
    void Bind();
    void SetFrame(int32_t grade);
    void Deselect();
    void RefreshTranscend(bool visible);
    void LoadPortrait();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();

    bool m_bBound = false;
    bool m_bTouchBound = false;
    int m_moveListener = 0;
};

class Unit_SkillIconObj : public eng::Component {
public:
    static constexpr const char* kSkillIcon = "SkillIcon";
    static constexpr const char* kBtnTitle = "Btn_SkillTitle";
    static constexpr const char* kBtnInfo = "Btn_SkillInfo";

    void Awake() override;
    void Start() override;

    void SetSkill(const UnitTableData& row, int32_t slot, SkillIconObj_ClickDel del);
    void SkillInfo();
    void Release();
    const SkillTableData* SkillData() const { return m_Data; }
    const std::string& iconAssetName() const { return m_sIconAssetName; }

    eng::Ref<tk::Sprite> m_SkillIcon;
    const SkillTableData* m_Data = nullptr;
    std::string m_sIconAssetName;
    SkillIconObj_ClickDel m_IconDel;
    eng::Ref<tk::TouchItem> m_Btn_SkillTitle, m_Btn_SkillInfo;
    int32_t m_nSkillSlotIndex = 0;
    const UnitTableData* m_UnitTableData = nullptr;

private:
    void Bind();
    void SkillIconDown();
    void SkillIconRelease();
    void TextureLoaded(const std::string& name);
    bool m_bBound = false;
    bool m_bTouchBound = false;
};

class FreeCompanyMonIcon : public eng::Component {
public:
    static constexpr const char* kGradeBack = "GradeBackImg";
    static constexpr const char* kUnitIconTr = "UnitIconTr";
    static constexpr const char* kBossMark = "BossMark";

    void Awake() override;
    void set_UnitData(int32_t bossIndex, int32_t grade);
    void set_ActiveBossMark(bool on);
    void Release();
    Unit_IconObj* UnitIcon() const { return m_UnitIcon.get(); }

    eng::Ref<tk::Sprite> m_GradeBackImg;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<eng::Object> m_BossMark;
    eng::Ref<Unit_IconObj> m_UnitIcon;

private:
    void Bind();
    bool m_bBound = false;
};
