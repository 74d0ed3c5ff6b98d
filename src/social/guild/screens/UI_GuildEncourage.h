#pragma once
// The guild cheer: the cheer tab (screen 80, "UI_RH/GuildUI/UI_GuildEncourage") lists the members
// with a dispatched hero, each with its cheer button (`EncourageListItem`), the cheers left today,
// the cheer-all button and the points to collect; a single cheer picks gold or bells in the cheer
// window (`EncourageWindow`); the history (screen 81, `UI_GuildEncourageHis`) lists who cheered
// the player. Cheers go out as request 1012, collecting as 1013, the history as 1014; the totals
// shown afterwards are the server's. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/text/UI_InfoType.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"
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
class GuildTopMenu;
class Unit_IconObj;
class User_IconObj;
struct GuildData;
struct GuildUserData;

// The white bells a cheer shows, raised by the own guild level's cheer bonus.
int32_t get_EncourageWtBell(int32_t amount);

class EncourageListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/EncourageListItem";
    // A press that moves this far vertically has become a scroll of the list.
    static constexpr float kDragCancel = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_Data(std::shared_ptr<GuildUserData> member, std::function<void()> del);
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void Encourage();
    void possible_Encourage(bool possible);
    const std::shared_ptr<GuildUserData>& userData() const { return m_UserData; }
    bool buttonShown() const;
    void Release();

    std::shared_ptr<GuildUserData> m_UserData;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<tk::TextMesh> m_UserName, m_PowerNum, m_userLv;
    eng::Ref<tk::TouchItem> m_EncourageBtn;
    std::function<void()> m_Del;
    bool bTouch = false;
    eng::Vector3 touchStartPos;

private:
    void bindParts();
    bool m_bBound = false;
    bool m_bMoveRegistered = false;
};

class EncourageWindow : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GuildUI/EncourageWindow";
    using EncourageButtonDel = std::function<void(bool)>;

    void Awake() override;
    void Start() override;

    void Initialize(int64_t userId, EncourageButtonDel del);
    void EncourageBtn(tk::TouchItem* button);
    void EncourageReceive(const JsonValue& data);
    void OutBtn();

    int64_t m_UserID = 0;
    eng::Ref<eng::Object> m_GoldEncourageText, m_GoBellEncourageText;
    eng::Ref<tk::TextMesh> m_GoldEncouragePrice, m_GoBellEncouragePrice;
    eng::Ref<tk::TouchItem> m_GoldEncourageBtn, m_GoBellEncourageBtn, m_OutBtn;
    EncourageButtonDel m_Del;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildEncourage : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildEncourage;
    static constexpr float START_Y = 137.f;
    static constexpr float TERM = 120.f;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    void CheckCurrentEncourageCnt();
    void set_EncourageList();
    void make_EncourageListItem(const std::shared_ptr<GuildUserData>& member, int i);
    static eng::Vector3 get_Position(int i) { return {0.f, START_Y - TERM * static_cast<float>(i), 0.f}; }
    void EncourageCountDel();
    void RefreshBtnEncourageAll();
    void SetEncourageAll();
    int32_t GetEncouragePossibleCount() const;
    void OnClick_EncourageAll();
    void Result_AskBuyPopup(PopResult result, const PopupParam& param);
    void EncourageReceive(const JsonValue& data);
    void get_EncourageReward();
    void GetEncouragePointReceive(const JsonValue& data);
    void EncourageRewardHisUI();
    void Auto_Mission() {}

    const std::vector<eng::Ref<EncourageListItem>>& rows() const { return m_EncourageList; }

    eng::Ref<GuildTopMenu> m_GuildTopMenu;
    eng::Ref<tk::TextMesh> m_EncourageCntText, m_RewardCntText, TxtEncourage;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_RewardBtn, m_RewardHisBtn, BtnEncourageAll;
    eng::Ref<tk::Sprite> ImgBtnEncourageAll;
    std::shared_ptr<GuildData> m_GuildData;
    int32_t maxEncourageCnt = 0;
    int32_t currentEncourageCnt = 0;
    std::vector<eng::Ref<EncourageListItem>> m_EncourageList;

private:
    void bindParts();
    void showCount();
    bool m_bBound = false;
    bool m_bBuilt = false;
};

class EncourageHisListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/EncourageHisListItem";

    void Awake() override;
    void OnDestroy() override;
    void set_ListItem(const JsonValue& entry);
    void Release();

    eng::Ref<eng::Object> m_InfoText, m_UserIconTr;
    eng::Ref<tk::TextMesh> m_TimeText;
    eng::Ref<tk::Sprite> m_MoneyTypeIcon;
    eng::Ref<User_IconObj> m_UserIcon;

private:
    void bindParts();
    bool m_bBound = false;
};

class UI_GuildEncourageHis : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::GuildEncourageHis;
    static constexpr int START_Y = 118;
    static constexpr int GAP_Y = 126;
    static constexpr size_t kMaxEntries = 100;

    void Awake() override;
    void Start() override;
    void BringIn() override;
    void backPopUp() override;
    void Load_UI() override {}

    void Receive_BldAlcEncgHis(const JsonValue& data);
    void Release();

    const std::vector<eng::Ref<EncourageHisListItem>>& rows() const { return m_HisList; }

    eng::Ref<tk::TouchItem> m_BackBtn;
    eng::Ref<eng::Object> m_ScrollTr;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TextMesh> m_EmptyText;
    eng::Vector3 listPos;
    std::vector<eng::Ref<EncourageHisListItem>> m_HisList;

private:
    void bindParts();
    bool m_bBound = false;
    bool m_bAsked = false;
};

// The entries of a 1014 reply that carry every key a row shows, at most a hundred; the others
// are logged and left out.
std::vector<const JsonValue*> EncourageHistoryEntries(const JsonValue& data);

void RegisterGuildEncourageLayouts();
