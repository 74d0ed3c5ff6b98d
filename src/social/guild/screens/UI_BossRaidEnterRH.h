#pragma once
// The guild raid's party screen (37, "UI_RH/GuildUI/UI_BossRaidEnter"), opened by the raid lobby's
// start on the open raid stage: the boss and the entries left, up to five owned heroes picked from
// the filtered list and laid out by attack range, the party's combinations and power, the special
// tap skill, and the start (1029), whose reply sets the entries left, keeps the lobby's form for
// after the battle, loads the boss wave and hands over to the raid loading state. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class GuildRaidData;
class PartyCombieInfo;
class StageTableData;
class TapEquipWindow_RH;
class UnitData;
class Unit_IconObj;

class UI_BossRaidEnterRH : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::UI_BossRaidEnter;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_BossRaidEnter";
    static constexpr int kMaxParty = 5;
    static constexpr int kCombieIcons = 4;
    static constexpr int kAllJobs = 3;
    static constexpr float START_X = -240.f, START_Y = 130.f, TERM = 119.f;
    // Cell (n - 1, i): the slot of the i-th hero of a sorted party of n.
    static constexpr int UnitPartyPositionIndex[5][5] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 3, 0, 4}};

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Update() override;
    void PartyAdd(const PartyCombieTableData* data) override;
    void PartyRemove(const PartyCombieTableData* data) override;

    void click_TypeBtn(int button);
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void StageStartUI();

    int32_t stageIndex() const { return m_nStageIndex; }
    int32_t leftCount() const { return m_nLeftCount; }
    int32_t currentType() const { return m_CurrentType; }
    const std::vector<int32_t>& partyUnitTableList() const { return m_PartyUnitTableList; }
    const std::vector<eng::Ref<Unit_IconObj>>& heroIcons() const { return m_aUnitList; }
    const std::vector<eng::Ref<Unit_IconObj>>& partyIcons() const { return m_aPartyList; }
    float listContentLength() const;
    int64_t partyPower() const { return m_nPartyPower; }

    eng::Ref<tk::TextMesh> m_StageTitle, m_EnterCountText, m_PartyPowerTitle, m_PartyPower;
    eng::Ref<tk::Sprite> m_bossIcon;
    eng::Ref<eng::Object> m_tapEquipWinTrans, m_List, m_combieInfoTrans;
    eng::Ref<tk::ScrollArea> m_Scroll;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSP_TypeText;
    std::array<eng::Ref<eng::Object>, kMaxParty> m_aPartyTr;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> m_aCombieIcon;
    eng::Ref<tk::TouchItem> m_StageStart, m_BtnOut, m_unitCombieBtn, m_combieInfoBtn;
    eng::Ref<TapEquipWindow_RH> m_TapEquipWindow_RH;
    eng::Ref<PartyCombieInfo> m_combieInfoObj;

private:
    void bindParts();
    void set_StageData();
    void set_LimitEnterText();
    void set_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void load_PartyData();
    void make_PartyIcon(const UnitData& hero, eng::Object* slot);
    void set_PartyData();
    void reset_CombieBtn();
    void StageStart();
    void receive_StageStart(const JsonValue& data);
    void BossIconLoaded();

    bool m_bBound = false;
    int32_t m_nStageIndex = 0;
    const StageTableData* m_StageData = nullptr;
    std::shared_ptr<GuildRaidData> m_pRaidData;
    int32_t m_nLeftCount = 0;
    std::string m_sBossAsset;
    int32_t m_nBossSpriteID = 0;
    int32_t m_nStartSelectTapSkillIDX = 0;
    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Unit_IconObj>> m_aPartyList;
    std::vector<int32_t> m_PartyUnitTableList;
    int32_t m_CurrentType = kAllJobs;
    int64_t m_nPartyPower = 0;
    std::array<float, kCombieIcons> m_punchTime{};
};

void RegisterBossRaidEnterLayouts();
