#pragma once
// The challenge tower's entry screen (119): one portal's floor (name, tip, mode, its units on the
// tower's 13-column grid, the power asked for, the ticket cost), the three start places the
// player fills with heroes, the special tap skill for the fight, and the start, which pays the
// tickets and hands the saved party over to the battle.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Grid;
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class ChallengeTowerConceptData;
class ChallengeTowerWaveData;
class Item_IconObj;
class PartyCombieInfo;
class UnitData;
class Unit_IconObj;

class UIChallengeTowerEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChallengeTowerEnter;
    static constexpr const char* kLayout = "UI_RH/ChallengeTowerUI/ChallengeTowerEnter";
    static constexpr const char* MODE_STR = "Challenge_{0}";
    static constexpr float START_X = -237.f, START_Y = 181.f, TERM = 119.f;
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kPartyPlaces = 3;
    static constexpr int32_t kSortButtons = 4;
    static constexpr int32_t kSpSkills = 3;
    static constexpr int32_t kCombieIcons = 6;
    static constexpr int32_t kGridColumns = 13;
    static constexpr float kGridCell = 92.f, kGridHalf = 26.5f, kGridZ = -2.2f;

    // A tower grid position (1-based) as a point under the grid.
    static eng::Vector3 GridPoint(int32_t position);

    void BringIn() override;
    void Update() override;
    void backPopUp() override;
    void DeviceBackBtn() override;

    // The player's controls.
    void OnClickHero(Unit_IconObj* icon);
    void OnClickPartyPos(int32_t place);
    void OnClickSort(int32_t button);
    void OnClickSpSkill(int32_t index);
    void OnClickOk();
    void OnClickTapSet();
    void OnClick_Start();
    void OnPressCombieInfo();
    void OnReleaseCombieInfo();

    // What the screen shows.
    int32_t selectPartyPosIndex() const { return m_selectPartyPosIndex; }
    int32_t selectSpSkillIndex() const { return m_selectSpSkillIndex; }
    int32_t currentType() const { return m_currentType; }
    // The hero on a start place; 0 for an empty place.
    int32_t PartyHero(int32_t place) const;
    const std::vector<eng::Ref<Unit_IconObj>>& unitList() const { return m_unitList; }
    const std::vector<eng::Ref<Item_IconObj>>& waveIcons() const { return m_waveIcons; }
    int32_t partyPower() const { return m_partyPower; }

    eng::Ref<tk::TextMesh> TxtWaveTitle, TxtNeedPartyPowerTitle, TxtNeedPartyPowerNum, TxtPartyPowerTitle, TxtPartyPower,
        TxtCombieBuff, TxtSpSkill, TxtTipDesc, TxtBtnStart, TxtNeedTicket, TxtBtnOk;
    eng::Ref<tk::Sprite> IconMode;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> CombieIconList;
    eng::Ref<tk::TouchItem> BtnCombieInfo, BtnTapSet, BtnStart, BtnOk;
    eng::Ref<tk::Grid> CombiIconListGrid;
    eng::Ref<eng::Object> CombieInfoTr, UnitPosTr, PartyCursor, WaveInfoObj, UnitListObj, UnitListTr, ImgSelectSkillCursor;
    eng::Ref<PartyCombieInfo> combieInfoObj;
    std::array<eng::Ref<tk::Sprite>, kSpSkills> SpSkillIconList;
    std::array<eng::Ref<tk::TouchItem>, kSpSkills> BtnSpSkill;
    eng::Ref<tk::ScrollArea> TipScroll, UnitScroll;
    std::array<eng::Ref<tk::TouchItem>, kPartyPlaces> PartyPosList;
    std::array<eng::Ref<tk::TouchItem>, kSortButtons> BtnSort;
    std::array<eng::Ref<tk::Sprite>, kSortButtons> BtnSortBg;
    std::array<eng::Ref<tk::TextMesh>, kSortButtons> BtnSortTxt;

private:
    void Bind();
    void SetSpSkill();
    void SetWaveUnits();
    void LoadPartyInfo();
    void SetPartyData();
    void SetPartyPos();
    void SetUnitList();
    void SortUnitList();
    void SetSortButtons();
    void SelectPartyPos(int32_t place);
    void MakePartyIcon(const UnitData& hero, int32_t place);
    void RemovePartyHero(int32_t heroId);
    void ShowUnitList(bool on);
    void ReleaseAll();

    bool m_bBound = false;
    const ChallengeTowerConceptData* conceptData = nullptr;
    const std::vector<ChallengeTowerWaveData>* waveDataList = nullptr;
    int32_t m_selectSpSkillIndex = 0;
    int32_t m_selectPartyPosIndex = 0;
    int32_t m_currentType = 3;  // all job types
    int32_t m_partyPower = 0;
    std::map<int32_t, eng::Ref<Unit_IconObj>> partyList;  // start place -> party icon
    std::vector<eng::Ref<Unit_IconObj>> m_unitList;
    std::vector<eng::Ref<Item_IconObj>> m_waveIcons;
    std::array<float, kCombieIcons> m_punchTime{};
};

void RegisterChallengeTowerEnterLayouts();
