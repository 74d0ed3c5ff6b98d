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
class PartyCombieTableData;
class TextLabel;
class UnitTableData;
class Unit_IconObj;

// The party set screens' combination book (popup 34). Its list is not built yet: it only counts
// the refreshes the rows ask of it after a party change.
class UnitPartyCombieBookPopup : public PopupControl {
public:
    void RefreshPartyList() { ++refreshPartyListCalls; }
    int refreshPartyListCalls = 0;
};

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

void RegisterCombieBookLayouts();
