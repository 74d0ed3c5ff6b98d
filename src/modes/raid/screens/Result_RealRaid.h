#pragma once
// The real-time raid's result screens: Result_RealRaidWin (138) and Result_RealRaidFail (139). Both
// rank the room's players by the damage the socket server's raid result gave each, report the
// outcome with CbrEnd on their first showing only, and end the battle on OK or the back key; the
// win screen also shows the rewards of the reply. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/rows/ItemIconData.h"
#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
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
class RaidUserData;
class Unit_IconObj;

// One player of the result: rank picture, hero, nickname, damage, the room master's mark.
class RealRaidWinUserIcon : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RealRaidWinUserIcon";

    void set_ListItem(const std::shared_ptr<RaidUserData>& user, int32_t rank, bool roomMaster, bool me);
    void set_Rank(int32_t rank);
    void Release();

    const std::shared_ptr<RaidUserData>& raidUserData() const { return m_RaidUserData; }
    int32_t rankNum() const { return m_nRankNum; }
    Unit_IconObj* unitIcon() const { return m_UnitIconObj.get(); }

    eng::Ref<eng::Object> m_UnitIconTr, m_RoomMasterIcon;
    eng::Ref<tk::Sprite> m_RankSp;
    eng::Ref<tk::TextMesh> m_NickNameText, m_TotalDmgText;

private:
    void Bind();
    bool m_bBound = false;
    std::shared_ptr<RaidUserData> m_RaidUserData;
    eng::Ref<Unit_IconObj> m_UnitIconObj;
    int32_t m_nRankNum = 0;
};

// More damage first; equal damages compare equal (a stable sort keeps them in slot order).
struct RealRaidWinUserIconCompare {
    static int Compare(const RealRaidWinUserIcon& x, const RealRaidWinUserIcon& y);
};

// What the two screens share: the rows, the report, OK and the guide.
class RealRaidResultUI : public UIBase {
public:
    void BringIn() override;
    void backPopUp() override;
    // The device back key does what OK does and is consumed.
    bool Check_BackKeyEvent() override;

    void OkBtnUI();
    void GameGuideUI();
    void guidePopResult(PopResult result, const PopupParam& param);

    const std::vector<eng::Ref<RealRaidWinUserIcon>>& userIcons() const { return m_RealRaidWinUserIcon; }

    eng::Ref<tk::TextMesh> m_GetTeamExpText;
    eng::Ref<eng::Object> m_UnitListTr;
    eng::Ref<tk::TouchItem> m_BtnOk, m_GameGuideBtn;
    float m_fListGap = 130.f;

protected:
    // 1 on the win screen, 0 on the fail screen.
    virtual bool won() const = 0;
    virtual void Bind();
    virtual void Release();
    virtual void Receive_CbrEnd(const JsonValue& d) = 0;
    // The reply's first step on both screens: the stamina fields, the level and the experience shown.
    void ApplyAccount(const JsonValue& d);

    std::vector<eng::Ref<RealRaidWinUserIcon>> m_RealRaidWinUserIcon;

private:
    void set_PartyUnitList();
    bool m_bBound = false;
};

class Result_RealRaidWin : public RealRaidResultUI {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealRaidWinUI;
    static constexpr const char* kLayout = "UI_RH/ResultUI/Result_RealRaidWin";

    Result_RealRaidWin() { m_fListGap = 130.f; }

    const std::vector<ItemIconData>& rewards() const { return m_GetItemDataList; }
    const std::vector<eng::Ref<Item_IconObj>>& rewardIcons() const { return m_GetItemList; }
    eng::Object* eventBadge() const { return evtIconObj.get(); }

    eng::Ref<eng::Object> m_GetItemTr;
    float m_fItemListGap = 95.f;

protected:
    bool won() const override { return true; }
    void Bind() override;
    void Release() override;
    void Receive_CbrEnd(const JsonValue& d) override;

private:
    void set_DropItem();
    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
    std::vector<ItemIconData> m_GetItemDataList;
    eng::Ref<eng::Object> evtIconObj;
};

class Result_RealRaidFail : public RealRaidResultUI {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealRaidLoseUI;
    static constexpr const char* kLayout = "UI_RH/ResultUI/Result_RealRaidFail";

    Result_RealRaidFail() { m_fListGap = 120.f; }

protected:
    bool won() const override { return false; }
    void Receive_CbrEnd(const JsonValue& d) override;
};
