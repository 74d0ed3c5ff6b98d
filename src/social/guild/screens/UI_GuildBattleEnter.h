#pragma once
// The guild battle party screen (35, "UI_RH/GuildUI/UI_GuildBattleEnter"): a first team of five and
// a backup of up to ten from the player's heroes, the special tap skill, and the start (1024) whose
// reply fills both sides' battle slots in GuildManager before the battle loads. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "social/guild/GuildRecords.h"
#include "ui/UIBase.h"

namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class TapSpSkillIconUI;
class TapSpSkillTableData;
class Unit_IconObj;

class UI_GuildBattleEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildBattleEnter;
    static constexpr const char* kLayout = "UI_RH/GuildUI/UI_GuildBattleEnter";
    static constexpr int kFirstSize = 5;
    static constexpr int kBackupSize = 10;
    static constexpr int kAllTypes = 3;
    // Outside input bounds: a fight row holds 36 cells; a guild fields at most 15 defenders, and a
    // defender wears at most 64 stones.
    static constexpr size_t kFightRowCells = 36;
    static constexpr size_t kMaxDefenders = 15;
    static constexpr size_t kMaxStonesPerOwner = 64;
    static constexpr float StartX = -230.f, StartY = 170.f, Term = 115.f;
    // Which first-team slot the hero at each place after sorting takes, by the team's size.
    static constexpr int UnitPartyPositionIndex[5][5] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 3, 0, 4}};

    void Awake() override;
    void BringIn() override;
    void OnDestroy() override;

    void set_TypeBtn();
    void click_TypeBtn(int index);
    void sort_UnitList();
    void load_PartyData();
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void set_PartyData();
    void TouchAutoSetBtnUI();
    void set_TapSpSkillData();
    void TapChangeDel(const TapSpSkillTableData* row);
    void TouchStartBtnUI();
    void receive_BldAlcFightStart(const JsonValue& data);

    // One pool hero as the auto set weighs it.
    struct AutoSetHero {
        int32_t tableId = 0;
        int32_t power = 0;
        int attackType = 0;
    };
    struct AutoSetPick {
        std::vector<int32_t> first, backup;
    };
    // The auto set's choice from the pool in its order: the strongest of each attack type but the
    // middle dealers first, then the rest by power (equal powers in pool order).
    static AutoSetPick AutoSet(const std::vector<AutoSetHero>& pool);
    // The own slots in the order the battle reads them, and the enemy's in vanguard order, as the
    // fight-start reply leaves them (pure: no screen state).
    static std::vector<GuildUnitData> OrderEnemySlots(const std::vector<int32_t>& orderValues,
                                                      std::vector<GuildUnitData> rows);

    const std::vector<int32_t>& firstIds() const { return m_FirstPartyUnitTableIDList; }
    const std::vector<int32_t>& backupIds() const { return m_BackupPartyUnitTableIDList; }
    const std::vector<eng::Ref<Unit_IconObj>>& pool() const { return m_aUnitList; }
    const std::vector<eng::Ref<Unit_IconObj>>& firstIcons() const { return m_FirstPartyList; }
    const std::vector<eng::Ref<Unit_IconObj>>& backupIcons() const { return m_BackupPartyList; }
    const std::vector<eng::Ref<TapSpSkillIconUI>>& tapSkills() const { return m_tapSpSkillList; }

    std::vector<eng::Ref<Unit_IconObj>> m_aUnitList;
    std::vector<eng::Ref<Unit_IconObj>> m_FirstPartyList;
    std::vector<eng::Ref<Unit_IconObj>> m_BackupPartyList;
    std::vector<int32_t> m_FirstPartyUnitTableIDList;
    std::vector<int32_t> m_BackupPartyUnitTableIDList;
    int m_CurrentType = kAllTypes;
    eng::Vector3 iconScale{0.8f, 0.8f, 1.f};
    std::vector<eng::Ref<TapSpSkillIconUI>> m_tapSpSkillList;

    eng::Ref<tk::TextMesh> m_FirstPartyBPTitle, m_BackupPartyBPTitle, m_FirstPartyBattlePointText, m_BackupPartyBattlePointText;
    std::array<eng::Ref<eng::Object>, kFirstSize> m_aFristPartyTr;
    std::array<eng::Ref<eng::Object>, kBackupSize> m_aBackupPartyTr;
    std::array<eng::Ref<tk::TouchItem>, 4> m_aTypeBtn;
    std::array<eng::Ref<tk::Sprite>, 4> m_aSp_TypeBtn, m_aSP_TypeText;
    eng::Ref<eng::Object> m_List;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_StartBtn, m_AutoSetBtn;
    eng::Ref<tk::ScrollArea> m_tapSkillList;
    eng::Ref<eng::Object> m_tapSkillTrans;

private:
    void bindParts();
    Unit_IconObj* makePartyIcon(const UnitData& hero, bool first);
    void clear_Parties();
    void select_PoolIcons();
    void trace(const std::string& line) const;
    bool m_bBound = false;
};

void RegisterGuildBattleEnterLayouts();
