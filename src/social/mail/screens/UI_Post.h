#pragma once
// The mailbox `UI_Post` (65): the player's mail, newest first; a mail opens the mail popup
// (`Post_InfoWindow`, 30), which shows its text and items and takes or deletes it, or for a friend
// invitation the invitation popup (`Post_BroInviteWindow`, 31). Receive-all takes the items of
// every mail at once and lists them in `PostGetItemPopControl` (29). Every one of these is request
// 403, whose reply carries the player's new totals (`PostReward`).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/heroes/UnitData.h"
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
class BroData;
class BroInfo;
class Item_IconObj;
class PostData;
class PostListItem_Obj;
class TextLabel;
class Unit_IconObj;

// Applies a 403 reply to the account: the server sends totals, never changes, so an answer applied
// twice grants nothing twice. Heroes gained go to `units` as [table id, evolution, soul stones]
// rows for their popups; in the list form `grants` receives what was gained, in the popup's order.
namespace PostReward {
enum class Form { Single, List };
void Apply(const JsonValue& reply, Form form, std::vector<GetItemData>* grants, std::vector<JsonValue>& units);
}  // namespace PostReward

// The heroes of a reply waiting for their popups, shown one at a time, each after the last closed;
// kept apart from any screen or popup so the queue runs on after the mail popup has closed.
class PostUnitQueue : public std::enable_shared_from_this<PostUnitQueue> {
public:
    explicit PostUnitQueue(bool announce) : m_bAnnounce(announce) {}
    void GetUnitPopup();
    void GetUnitPopEndDel();

    std::vector<JsonValue> GetUnitList;
    size_t GetUnitListIDX = 0;

private:
    // The single take tells the other players of each hero gained.
    bool m_bAnnounce = false;
};

class UI_Post : public UIBase {
public:
    static constexpr const char* kLayout = "UI_RH/PostUI/UI_Post";
    static constexpr float START_Y = 120.f;
    static constexpr float TERM = 140.f;
    static constexpr int kTutoFirstRow = 78;

    void BringIn() override;
    void backPopUp() override;

    void GetPostData();
    void ReceivePostDataDel(const JsonValue& reply);
    void make_PostListItem(const std::shared_ptr<PostData>& mail);
    void set_PostList();
    static eng::Vector3 get_Position(int line) { return {0.f, START_Y - TERM * float(line), -10.f}; }
    void PostReadDel(PostListItem_Obj* row, bool remove);
    void AllPostGetItem();
    void ReceiveGetAddedItem(const JsonValue& reply);
    void GetUnitPopup() { m_Units->GetUnitPopup(); }
    void TouchOutBtn();

    std::vector<eng::Ref<PostListItem_Obj>> m_PostList;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_PostListTr;
    eng::Ref<tk::TextMesh> m_NullText;
    eng::Ref<tk::TouchItem> m_AllPostGetItemBtn, m_BtnClose;
    bool bGetAllPostFlag = false;
    std::shared_ptr<PostUnitQueue> m_Units = std::make_shared<PostUnitQueue>(false);

private:
    void removeRows();
};

class PostListItem_Obj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/PostUI/PostListItem_Obj";
    static constexpr float kCancelDistance = 20.f;
    using PostReadDelegate = std::function<void(PostListItem_Obj*, bool)>;

    void Start() override;
    void OnDestroy() override;

    void set_PostData(std::shared_ptr<PostData> mail, PostReadDelegate del);
    void make_PostIcon();
    int32_t SpriteIndex() const;
    void Refresh();
    void PostReadDel(PopResult result, const PopupParam& param);
    void BroUserSearch(const JsonValue& reply);
    void BroUserSearchResultDel(const JsonValue& reply);
    void Touch_Down();
    void Touch_Release();
    // The row as the tap opens it, after the tap check.
    void Open();

    const std::shared_ptr<PostData>& postData() const { return m_PostData; }

    std::shared_ptr<PostData> m_PostData;
    eng::Ref<Item_IconObj> m_ItemIcon;
    eng::Ref<eng::Object> m_IconTr;
    eng::Ref<tk::TextMesh> m_PostTitle, m_Sender, m_Date;
    eng::Ref<tk::TouchItem> m_Obj;
    PostReadDelegate m_PostReadDel;
    bool bTouch = false;
    eng::Vector3 touchStartPos{};

private:
    void Bind();
    void CheckMove();
    bool m_bBound = false;
    bool m_bSubscribed = false;
};

class Post_InfoWindow : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::Post_InfoWindow;
    static constexpr float TERM = 100.f;

    void Start() override;
    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;

    void set_Post(std::shared_ptr<PostData> mail, PopupResultDelegate del);
    void make_UnitIcon(int32_t tableId, int32_t evolution);
    void make_ItemIcon(MoneyType type, int32_t id, int64_t count);
    void GetAddedItem();
    void DeletePost();
    void OkEvent();
    void OutEvent();

    std::shared_ptr<PostData> m_PostData;
    eng::Ref<eng::Object> m_Window, m_AddedItem, m_ItemTr, m_ScrollListBotMask;
    eng::Ref<tk::TextMesh> m_TitleText, m_BorderText;
    eng::Ref<TextLabel> m_ContentText;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<tk::TouchItem> m_Btn_OK, m_Btn_Back, m_Btn_Delete, m_Mask, m_TopButton, m_BotButton;
    eng::Ref<tk::Sprite> m_Sp_OK;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
    std::vector<eng::Ref<Unit_IconObj>> m_unitIconList;
    // The heroes the icons show (an icon refers to its record).
    std::vector<std::unique_ptr<UnitData>> m_UnitData;
    float START_Y = 0.f;
    PopupResultDelegate m_ReadDel;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bClosed = false;
};

class Post_BroInviteWindow : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::Post_BroInviteWindow;

    void Start() override;
    void initPopUp(std::optional<PopupData> popupData) override;

    void set_Post(std::shared_ptr<PostData> mail, std::shared_ptr<BroData> player, PopupResultDelegate del);
    void InviteEvent(int32_t button);
    void OutEvent();

    std::shared_ptr<PostData> m_PostData;
    std::shared_ptr<BroData> m_BroData;
    eng::Ref<eng::Object> m_Window;
    eng::Ref<BroInfo> m_BroInfo;
    eng::Ref<tk::TextMesh> m_TitleText;
    eng::Ref<TextLabel> m_MainText;
    eng::Ref<tk::TouchItem> m_PermitBtn, m_RejectBtn, m_BackBtn, m_OutRectBtn;
    PopupResultDelegate m_Del;
    int32_t flag = 0;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bClosed = false;
};

class PostGetItemPopControl : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::PostGetItemPop;
    static constexpr float START_X = -220.f;
    static constexpr float START_Y = 75.f;
    static constexpr float TERM = 110.f;
    static constexpr int kColumns = 5;

    void initPopUp(std::optional<PopupData> popupData) override;
    void Release() override;
    void TouchOkButton() override;

    void make_ItemIconObj(const GetItemData& item);
    static eng::Vector3 get_Position(int index) {
        return {START_X + TERM * float(index % kColumns), START_Y - TERM * float(index / kColumns), -10.f};
    }
    // The scroll length of `icons` icons.
    static float ListLength(int icons) { return icons <= 0 ? 10.f : TERM * float((icons - 1) / kColumns + 1) + 10.f; }

    std::vector<eng::Ref<Item_IconObj>> m_GetItemList;
    eng::Ref<tk::TextMesh> m_TitleText;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TouchItem> m_OutBtn;
};
