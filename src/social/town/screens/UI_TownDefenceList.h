/*
 * Keeps a pool of row components that grows to the longest list shown and is refilled from the
 * front whenever the filter changes. initPopUp has to run first, since it finds the parts that
 * make_List fills. Each row holds a pointer into the manager's entries, so a row's data is valid
 * only while those entries stay in place.
 */
#pragma once
// The plunder log (popup 38): the town battles the player fought, as attacker or defender, newest
// first, filtered to all, the attacks or the defences; one row per entry, reused by position
// across the filters.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "social/town/TownRecords.h"
#include "ui/PopUpManager.h"

class User_IconObj;
namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class TownDefenceListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/TownDefenceListItem";

    void Awake() override;
    void set_TownDefenceItem(const TownDefenceData& entry);
    void Release();

    const TownDefenceData* townDefenceData() const { return m_TownDefenceData; }

    eng::Ref<tk::TextMesh> m_UserNameText, m_UserLevelText, m_AttackTimeText, MonFpText;
    eng::Ref<tk::Sprite> AtkDefIconImg, PerWinLoseImg;
    eng::Ref<eng::Object> m_UserIconTr, GetReceiveLstParent;
    eng::Ref<User_IconObj> m_UserIcon;
    std::array<eng::Ref<eng::Object>, 3> m_TownLostItemTr;
    std::array<eng::Ref<tk::Sprite>, 3> m_TownItemIconSpArr;
    std::array<eng::Ref<tk::TextMesh>, 3> m_ItemLostCountTextArr;

private:
    // Null until the first set_TownDefenceItem, then the address of the entry last drawn.
    const TownDefenceData* m_TownDefenceData = nullptr;
};

class UI_TownDefenceList : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::TownLopListPopup;
    // Together they give the distance of 130 from row to row, used both to place a row and to size
    // the scroll content.
    static constexpr float m_fItemHei = 120.f, m_fHeiGap = 10.f;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void Touch_TotalAtkDefBtn(int button);
    void make_List(KindAtkDef kind);

    KindAtkDef kind() const { return m_Kind; }
    const std::vector<eng::Ref<TownDefenceListItem>>& logObjList() const { return LogObjList; }
    // Rows shown now.
    size_t shownRows() const { return m_nShown; }

    eng::Ref<tk::ScrollArea> m_DefenceListScrollArea;
    eng::Ref<eng::Object> m_ContainTr;
    eng::Ref<tk::TouchItem> m_BackBtn;
    std::array<eng::Ref<tk::TouchItem>, 3> BtnLst;
    std::array<eng::Ref<tk::Sprite>, 3> BtnImgLst;

private:
    void make_ListItem(size_t position, const TownDefenceData& entry);

    bool m_bInit = false;
    KindAtkDef m_Kind = KindAtkDef::Total;
    // Can be below LogObjList.size(), because surplus rows are hidden and kept for a longer list.
    size_t m_nShown = 0;
    std::vector<eng::Ref<TownDefenceListItem>> LogObjList;
};
