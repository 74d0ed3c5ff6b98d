#pragma once
// The world boss's party set-up (103, "UI_RH/WorldBossUI/UI_WorldBoss_GameEnter"), opened from the
// world boss screen: up to ten heroes not used today, picked by hand or automatically by battle
// power, standing on ten places by a pattern of the party's size, the active combinations and the
// party's power, and the start (1704 through the manager). The party lives in this screen only.
// The combination panel ("UI_RH/WorldBossUI/UI_ServerWorldBossPartyCombieInfo") is shown while its
// button is held.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

class InGameUnitIcon;
class PartyCombieTableData;
class Unit_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class UI_ServerWorldBossPartyCombieInfo : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/WorldBossUI/UI_ServerWorldBossPartyCombieInfo";
    static constexpr int kLines = 11;
    static constexpr int kPerLine = 3;
    static constexpr int kSlots = 34;
    static constexpr float ListWid = 120.f;
    static constexpr int kBackWidth = 446;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Lays the panel out from the account's active combinations; hidden when there is none.
    void Layout();

    eng::Ref<tk::SlicedSprite> m_back;
    std::array<eng::Ref<tk::TextMesh>, kLines> m_info;
    std::array<eng::Ref<eng::Object>, kLines> m_iconTrans;
    std::array<eng::Ref<InGameUnitIcon>, kSlots> m_pUnitIconObj;
    const PartyCombieTableData* pTable = nullptr;
    int nArrayIdx = 0;
    int nMax = 0;
    eng::Vector3 listPos;
    float startX = 0.f;
};

class UI_WorldBoss_GameEnter : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ServerWorldBossEnter;
    static constexpr const char* kLayout = "UI_RH/WorldBossUI/UI_WorldBoss_GameEnter";
    static constexpr int kParty = 10;
    static constexpr int kJobAll = 3;
    static constexpr float START_X = -230.f;
    static constexpr float START_Y = 170.f;
    static constexpr float TERM = 115.f;
    static constexpr int kCombieIcons = 10;
    // For a party of n heroes (row n − 1), the place of the hero at sorted position i.
    static constexpr int UnitPartyPositionIndex[kParty][kParty] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 3, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 3, 0, 4, 0, 0, 0, 0, 0}, {2, 3, 1, 4, 0, 5, 0, 0, 0, 0},
        {3, 4, 2, 5, 1, 6, 0, 0, 0, 0}, {3, 4, 2, 5, 1, 6, 0, 7, 0, 0}, {4, 5, 3, 6, 2, 7, 1, 8, 0, 0},
        {4, 5, 3, 6, 2, 7, 1, 8, 0, 9},
    };

    void BringIn() override;
    void backPopUp() override;

    void set_UnitList();
    void sort_UnitList();
    void set_TypeBtn();
    void click_TypeBtn(int button);
    void set_InOutPartyUnit(Unit_IconObj* icon);
    void set_OutPartyUnit();
    void set_PartyData();
    void AutoSetBtnUI();
    void PlayBtnUI();
    void CombieBuffPress(bool pressed);

    const std::vector<int32_t>& PartyUnitTableList() const { return partyUnitTableList; }
    int64_t partyPower() const { return m_partyPower; }

    int currentJobType = kJobAll;
    std::array<eng::Ref<tk::TouchItem>, 4> TypeBtns;
    std::array<eng::Ref<tk::Sprite>, 4> BgImgTypeBtns, TextImgTypeBtns;
    eng::Ref<eng::Object> UnitListTr;
    eng::Ref<tk::ScrollArea> UnitListScrollable;
    std::vector<eng::Ref<Unit_IconObj>> unitIconList;
    eng::Ref<tk::TextMesh> TxtPartyPowerTitle, TxtPartyPower, TxtContent;
    std::array<eng::Ref<eng::Object>, kParty> PartyTr;
    std::vector<eng::Ref<Unit_IconObj>> PartyList;
    std::vector<int32_t> partyUnitTableList;
    std::array<eng::Ref<tk::Sprite>, kCombieIcons> IconCombiList;
    eng::Ref<tk::TouchItem> CombieBuffBtn, PlayBtn, AutoSetBtn;
    eng::Ref<eng::Object> partyCombieInfoTr;
    eng::Ref<UI_ServerWorldBossPartyCombieInfo> partyCombieInfoObj;

private:
    void makePartyIcon(const Unit_IconObj& listIcon);
    int64_t m_partyPower = 0;
};

void RegisterWorldBossGameEnterLayouts();
