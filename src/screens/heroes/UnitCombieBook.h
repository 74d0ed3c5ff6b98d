#pragma once
// Party combinations: the row widget that shows one combination (its bonus, its heroes with the
// ones the account lacks locked, their names) in three modes, and the book popup that lists every
// combination on a two-hero and a three-hero tab.
// - book mode (setCombieBookData): every hero in table order;
// - one hero's view (setUnitMainData): that hero first, always shown as owned;
// - party mode (setParyInfoData): the row says whether the combination is active in the party
//   being edited and offers to put its heroes in or take them out; the top screen does the change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "screens/heroes/UI_UnitMainBase.h"
#include "ui/PopUpManager.h"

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
class CustomGrid;
class PartyCombieTableData;
class TextLabel;
class UnitData;
class UnitTableData;
class Unit_IconObj;

class UnitPartyCombieBookPopup;

class UnitCombieListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/UnitCombieListItem";
    static constexpr float listWid = 120.f;
    static constexpr int kOwnedGrade = 1;
    static constexpr int kLockedGrade = 13;
    static constexpr float kPartyBackWidth = 590.44f;

    void Awake() override;

    void setCombieBookData(const PartyCombieTableData* row);
    void setUnitMainData(const PartyCombieTableData* row, int32_t ownerTableID);
    // `partyUnitList` is not read: whether the heroes are in the party is the caller's `isOn`.
    void setParyInfoData(const PartyCombieTableData* row, bool isOn, const std::vector<int32_t>& partyUnitList,
                         UnitPartyCombieBookPopup* popup);
    void Release();

    void setBaseInfo(const PartyCombieTableData* row, bool isOn);
    Unit_IconObj* make_UnitListItem();
    void addUnitIcon(size_t index, const UnitTableData* unitTable, bool bHave);
    void SetPartyBg();
    void SetPartyBtn(bool isUse);
    void OnClick_PartyAdd();
    void OnClick_PartyRemove();
    void PartyAddRemove(bool isAdd);

    int32_t combieIDX() const { return m_nCombieIDX; }
    const std::vector<eng::Ref<Unit_IconObj>>& icons() const { return m_unitIconList; }
    const std::string& unitNames() const { return m_unitNames; }

    eng::Ref<tk::TextMesh> m_title;
    eng::Ref<eng::Object> m_unitIconTrans;
    eng::Ref<tk::Sprite> m_combieIcon;
    eng::Ref<tk::TextMesh> m_infoText;
    eng::Ref<TextLabel> m_unitText;
    eng::Ref<eng::Object> m_pCombieOnObjs;
    eng::Ref<eng::Object> m_enableSprite;
    std::vector<eng::Ref<Unit_IconObj>> m_unitIconList;
    eng::Vector3 listPos;
    int32_t m_nCombieIDX = 0;
    // The hero a one-hero view was drawn for (0 in the other modes): the same combination drawn
    // for another hero puts that hero first, so it is drawn again.
    int32_t m_nOwnerTableID = 0;
    bool isEnableState = false;

    eng::Ref<tk::TouchItem> BtnPartyAdd, BtnPartyRemove;
    eng::Ref<tk::TextMesh> TxtBtnPartyAdd, TxtBtnPartyRemove;
    eng::Ref<tk::SlicedSprite> ImgPartyBtnGrayBack, ImgPartyBtnBackOn, ImgPartyBtnBack;
    eng::Ref<UnitPartyCombieBookPopup> combieBookPopup;
    const PartyCombieTableData* partyCombieTableData = nullptr;

private:
    void Bind();
    // Hides every icon and starts the names again; the id becomes the bound one.
    void Rebind(const PartyCombieTableData* row, bool isOn);
    void FinishNames();
    bool m_bBound = false;
    std::string m_unitNames;
};

// The combination book (popup 33): each tab's rows built the first time it is shown and kept,
// with its scroll position, until the book closes.
class UnitCombieBookPopup : public PopupControl {
public:
    static constexpr float START_Y = 160.f;
    static constexpr int ListHei = 155;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void TouchPartyBtn(tk::TouchItem* button);
    void setToggleList();
    void makePartyList();
    void makeListItem(int number, const PartyCombieTableData* row);

    eng::Ref<tk::ScrollArea> m_scrollList;
    eng::Ref<eng::Object> m_2PartyTr, m_3PartyTr;
    eng::Ref<tk::Sprite> m_PartyBack[2];
    eng::Ref<tk::TouchItem> m_OutBtn, m_2PartyBtn, m_3PartyBtn;
    bool m_b3PartyMode = false;
    std::vector<eng::Ref<UnitCombieListItem>> m_2PartyList, m_3PartyList;
    std::vector<eng::Ref<UnitCombieListItem>>* m_selectList = nullptr;
    float m_2PartyListValue = 0.f, m_3PartyListValue = 0.f;
    eng::Vector3 listPos;
    eng::Vector3 listScale{0.9f, 0.9f, 1.f};
};

// The combinations of the selected hero, three rows packed at the top in the order of the hero's
// combination slots (shared by the combination panel and the relation popup).
void ShowUnitCombies(const std::vector<eng::Ref<UnitCombieListItem>>& rows, const UnitData* unit);

// The hero main screen's combination panel, shown with the stats tab and driven by its calls.
class UI_UnitCombieData : public UI_UnitMainBase {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UI_UnitCombieData";
    static constexpr int kRows = 3;

    void Initialize(Delegate_Void refresh) override;
    void Refresh() override;
    void Release() override;

    eng::Ref<eng::Object> m_ListTrans;
    eng::Vector3 listPos{0.f, 0.f, -1.f};
    float listHei = 126.f;
    std::vector<eng::Ref<UnitCombieListItem>> m_aCombieList;
    const UnitData* m_pUnitData = nullptr;

private:
    // Every row object made, kept by the panel across Release so that Initialize reuses them.
    std::vector<eng::Ref<UnitCombieListItem>> m_made;
};

// The relation popup of the hero main screen: the hero's combinations in a grid, made under the
// screen by its relation button and removed by the screen.
class UnitPartyCombiePopup : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/UnitPartyCombiePopup";

    void Awake() override;
    void SetData();
    void Refresh();
    void OnClick_Exit();

    eng::Ref<CustomGrid> listGrid;
    eng::Ref<tk::TouchItem> BtnOut;
    std::vector<eng::Ref<UnitCombieListItem>> combieList;
    const UnitData* unitData = nullptr;
};

// The party set screens' combination book (popup 34): the combinations that concern the party
// being edited, and those of every hero the player holds, each tab with its own id list.
class UnitPartyCombieBookPopup : public PopupControl {
public:
    static constexpr float kUsingTabX = 34.f, kAllTabX = 224.f;
    static constexpr float kListTail = 45.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void SetTabPosition();
    void OnClick_TabUsing();
    void OnClick_TabAll();
    void MakeUsingPartyList();
    void MakeAllPartyList();
    void makeListItem(int index, bool isOn, const PartyCombieTableData* row, bool isUsingList);
    static bool isEnableCombie(const PartyCombieTableData& row);
    void RefreshPartyList();
    void ListClear();

    eng::Ref<tk::ScrollArea> UsingScrollList, AllScrollList;
    eng::Ref<CustomGrid> UsingListGridObj, AllListGridObj;
    eng::Ref<tk::TextMesh> TxtEmptyUsing, TxtBtnTabUsing, TxtBtnTabAll;
    eng::Ref<eng::Object> ImgTabSelectTr;
    eng::Ref<tk::TouchItem> BtnTabUsing, BtnTabAll, m_OutBtn;
    std::vector<eng::Ref<UnitCombieListItem>> UsingPartyList, AllPartyList;
    std::vector<int32_t> usingCombieIDList, allCombieIDList;
    int usingPartyListActiveCount = 0, allPartyListActiveCount = 0;
    bool isTabUsing = false;

private:
    // The three passes of one tab over the given heroes.
    void MakePartyList(bool isUsingList, const std::vector<int32_t>& heroes);
    bool m_bInit = false;
};

void RegisterCombieBookLayouts();
