#pragma once
// Result_RealPvp (141): the end of a three-tower fight. It sends nothing: the socket server's game
// result, kept by ThreeBattleManager, is shown (win, loss or draw, the party, the experience gained,
// the rewards) and applied to the account on the first showing only.
#include <cstdint>
#include <vector>

#include "data/rows/ItemIconData.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class Unit_IconObj;

class Result_RealPvp : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealPvPResult;
    static constexpr const char* kLayout = "UI_RH/ResultUI/RealPvPResult";

    void BringIn() override;
    void backPopUp() override;
    // The device back key does what OK does.
    bool Check_BackKeyEvent() override;

    void OkBtnUI();
    void TouchDamageInfo();
    // The result's account changes: free entries, level and experience, totals set (never
    // added), and the reward icons.
    void Receive_PvpEnd(const JsonValue& d);

    const std::vector<eng::Ref<Unit_IconObj>>& partyIcons() const { return m_pPartyUnitIcon; }
    const std::vector<ItemIconData>& rewards() const { return m_GetItemDataList; }

    eng::Ref<tk::TextMesh> m_GetTeamExpText;
    eng::Ref<eng::Object> m_GetItemTr, m_UnitListTr, m_pWinObj, m_pFailObj;
    eng::Ref<tk::TouchItem> m_BtnOk, m_BtnDamageInfo;
    eng::Ref<tk::Sprite> m_failSprite;
    float m_fListGap = 150.f;
    float m_fItemListGap = 95.f;

private:
    void Bind();
    void set_PartyUnitList();
    void set_DropItem();
    void Release();

    std::vector<eng::Ref<Unit_IconObj>> m_pPartyUnitIcon;
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
    std::vector<ItemIconData> m_GetItemDataList;
    eng::Ref<eng::Object> evtIconObj;
    bool m_bBound = false;
};
