#pragma once
// The plunder targets: the popup the town screen opens (37) and a full-screen form of the same
// list, one row per target of the last 1203 reply. A row's attack needs a room of the target that
// can be plundered against a working room of the player's at the same list position, and one
// plunder; its 1204 reply hands over to the plunder replay (17).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "social/town/TownRecords.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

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

using TownAttackListDel = std::function<void(const TownAttackData& target)>;

class TownAttackListItem : public eng::Component {
public:
    void Awake() override;
    void set_TownAttackItem(const TownAttackData& target, TownAttackListDel del);
    void AttackBtnUI();
    void Release();

    const std::optional<TownAttackData>& townAttackData() const { return m_TownAttackData; }

    eng::Ref<eng::Object> m_UserIconTr;
    eng::Ref<tk::TouchItem> m_AttackBtn;
    eng::Ref<tk::TextMesh> m_UserLevelText, m_UserNameText, m_AverageBattlePointText;
    std::array<eng::Ref<eng::Object>, 3> m_TownGetItemTr;
    std::array<eng::Ref<tk::Sprite>, 3> m_TownGetItemIconSp;
    std::array<eng::Ref<tk::TextMesh>, 3> m_TownGetItemCountText;
    eng::Ref<User_IconObj> m_UserIcon;

private:
    // A copy: a refresh rebuilds the manager's list while a tap's callback may still run.
    std::optional<TownAttackData> m_TownAttackData;
    TownAttackListDel m_Del;
};

// What the popup and the screen form share: the rows, the refresh with its cooldown and the
// attack. The owner is the component the callbacks are bound to.
class TownAttackListCore {
public:
    static constexpr float kRefreshWait = 3.f;

    const std::vector<eng::Ref<TownAttackListItem>>& townAttackItemList() const { return m_TownAttackItemList; }
    float itemHei() const { return m_fItemHei; }
    float heiGap() const { return m_fHeiGap; }
    bool btnLock() const { return m_bBtnLock; }
    eng::Vector3 get_ListPos(size_t index) const;

    eng::Ref<tk::TextMesh> m_MyTeamAverageNumText;
    eng::Ref<tk::ScrollArea> m_AttackListScrollArea;
    eng::Ref<eng::Object> m_ContainTr;
    eng::Ref<tk::TouchItem> m_RefreshBtn;

protected:
    TownAttackListCore(const char* rowTemplate, float itemHei) : m_RowTemplate(rowTemplate), m_fItemHei(itemHei) {}
    ~TownAttackListCore() = default;

    void FindParts(eng::Object* root);
    void make_List();
    void remove_List();
    void make_ListItem(size_t index, const TownAttackData& target);
    void ReleaseRows();
    // Starts the refresh's request and its cooldown (waitForRefresh: the button back after
    // kRefreshWait seconds, timed on `owner`); the reply goes to `onReply`.
    void StartRefresh(eng::Component& owner, std::function<void(const JsonValue&)> onReply);
    // The checks and the request of an attack; the reply goes to `onReply`.
    void Attack(const TownAttackData& target, std::function<void(const JsonValue&)> onReply);
    void ShowAverage();

    std::function<void(const TownAttackData&)> m_OnRowAttack;
    std::vector<eng::Ref<TownAttackListItem>> m_TownAttackItemList;
    const char* m_RowTemplate;
    float m_fItemHei;
    float m_fHeiGap = 10.f;
    bool m_bBtnLock = false;
    bool m_bListMade = false;
};

class TownAtkLstPopup : public PopupControl, public TownAttackListCore {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::TownAtkLstPopup;
    static constexpr const char* kRowLayout = "UI_RH/ListItem/TownAttackListItem";

    TownAtkLstPopup() : TownAttackListCore(kRowLayout, 121.f) {}

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void RefreshBtnUI();
    void Receive_PlunderLst(const JsonValue& reply);
    void TouchOutBtn() { Release(); }
    void TownAttackListDel(const TownAttackData& target);
    void Receive_PlunderStart(const JsonValue& reply);

    eng::Ref<tk::TouchItem> m_OutBtn;
};

// The same list as a screen of its own; no screen identity leads to it.
class UI_TownAttackList : public UIBase, public TownAttackListCore {
public:
    static constexpr const char* kLayout = "UI/TownUI/UI_TownAttackList";
    static constexpr const char* kRowLayout = "UI/ListItem/TownAttackListItem";

    UI_TownAttackList() : TownAttackListCore(kRowLayout, 140.f) {}

    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override;
    void Release();

    void RefreshBtnUI();
    void Receive_PlunderLst(const JsonValue& reply);
    void TownAttackListDel(const TownAttackData& target);
    void Receive_PlunderStart(const JsonValue& reply);

    eng::Ref<tk::TextMesh> m_MyTeamAverageTitleText;
};

void RegisterTownAttackListLayouts();
