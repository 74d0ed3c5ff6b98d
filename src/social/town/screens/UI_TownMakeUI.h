#pragma once
// The set-up of a work room (68, "UI_RH/TownUI/UI_TownMakeUI"): the room's type and hours were
// chosen on the town screen; here the player picks a party of up to five heroes (by hand, by the
// automatic pick of the strongest free ones, or through the party-combination book) and starts the
// work (1201). Heroes working in any room are locked.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class PartyCombieInfo;
class TownData;
class UnitData;
class Unit_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class UI_TownMakeUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::TownMakeUI;
    static constexpr const char* kLayout = "UI_RH/TownUI/UI_TownMakeUI";
    static constexpr int kMaxParty = 5;
    static constexpr int kJobAll = 3;
    static constexpr int kCombieIcons = 4;
    static constexpr float START_X = -240.f, START_Y = 130.f, TERM = 119.f;
    // The party slot of each member by party size (row) and position after sorting (column).
    static constexpr int UnitPartyPositionIndex[5][5] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 3, 0, 4}};

    void Awake() override;
    void BringIn() override;
    void backPopUp() override;
    void PartyAdd(const PartyCombieTableData* data) override;
    void PartyRemove(const PartyCombieTableData* data) override;

    void click_TypeBtn(int button);
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void TouchAutoSetBtn();
    void StageStartUI();
    void StageStart();
    void Receive_AlbaStart(const JsonValue& reply);
    // The start reply's entry of that room applied to it; false (the room untouched) when the
    // reply has none.
    static bool ApplyStartedRoom(const JsonValue& reply, TownData& room);
    void TouchBtnOutUI();
    void TouchUnitCombie();
    void TouchDownCombieInfo();
    void TouchUpCombieInfo();

    const std::shared_ptr<TownData>& townData() const { return m_TownData; }
    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    const std::vector<int32_t>& battlePointSortUnitList() const { return m_BattlePointSortUnitList; }
    const std::vector<eng::Ref<Unit_IconObj>>& unitList() const { return m_aUnitList; }
    const std::vector<eng::Ref<Unit_IconObj>>& partyList() const { return m_aPartyList; }
    int currentType() const { return m_CurrentType; }
    int64_t partyPower() const { return m_nPartyPower; }

    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSP_TypeText;
    eng::Ref<eng::Object> m_List;
    eng::Ref<tk::ScrollArea> m_Scroll;
    std::array<eng::Ref<eng::Object>, kMaxParty> m_aPartyTr;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aCombieIcon;
    eng::Ref<tk::TextMesh> m_PartyPowerTitle, m_PartyPower, HourText, m_StageTitle, m_ResearchTitleText;
    std::array<eng::Ref<tk::TextMesh>, 2> UiText;
    eng::Ref<tk::Sprite> ProductionIconImg;
    eng::Ref<tk::TouchItem> m_StageStart, m_AutoSet, m_BtnOut, m_unitCombieBtn, m_combieInfoBtn;
    eng::Ref<eng::Object> m_combieInfoTrans;
    eng::Ref<PartyCombieInfo> m_combieInfoObj;

private:
    void set_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void sort_UnitListBattlePoint();
    void load_PartyData();
    void set_PartyData();
    void make_PartyIcon(const UnitData& hero);
    void check_AlbaTime();
    Unit_IconObj* ListIcon(int32_t heroTableId) const;

    std::shared_ptr<TownData> m_TownData;
    int m_CurrentType = kJobAll;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Unit_IconObj>> m_aPartyList;
    std::vector<int32_t> m_PartyUnitTableList;
    std::vector<int32_t> m_BattlePointSortUnitList;
    int64_t m_nPartyPower = 0;
};

void RegisterTownMakeLayouts();
