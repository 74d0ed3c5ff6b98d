#pragma once
// The screen manager: the single owner of the live screens. It keeps the stack of screen kinds that
// decides what the back action returns to, re-uses a screen that is still alive, shows or hides
// the shared top and bottom bars, the news ticker and the dim image behind menu screens, and
// carries the stack across a battle (save_UI / load_UI).
//
// It is created on first use from the layout "2_UIMain" at world (-2000, 0, 0), beside the
// application object; every screen is parented under it (shown at world x -2000, hidden at -4000).
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/AlchemyOption.h"
#include "data/text/UI_InfoType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/TopUIControl.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class AutoRetryUI;
class GameUIControl;
// ---- used by the screen factories and overlays ----
namespace tk {
class Sprite;
}
class AlchemyOptionPopupInfo;
class AlchemyPopupInfo;
class GetItemData;
class InfoObj;
class Item_IconObj;
class Unit_IconObj;
class User_IconObj;
using Delegate_Void = std::function<void()>;

// Aspect-ratio class of the screen; a few screens pick their layout widths by it.
enum class ResolutionType : int32_t {
    Resolution16_10 = 0,
    Resolution16_9 = 1,
    Resolution3_2 = 2,
    Resolution4_3 = 3,
};

class UIManager : public eng::Component {
public:
    static constexpr int kScreenCount = 188;

    // The manager, created on first use.
    static UIManager& instance();
    // A live manager exists (no creation).
    static bool exists();
    // Application-end clean-up: hides and destroys the manager's object and forgets the instance, so the
    // next instance() builds it anew.
    static void releaseInstance();

    // The layout path of a kind ("" at or past Max).
    static const std::string& LayoutPath(UI_InfoType kind);
    // Height / width → class: < 0.6 16:9; (0.66, 0.7] 3:2; > 0.7 4:3; otherwise 16:10.
    static ResolutionType ResolutionFor(float heightOverWidth);
    // The menu screens that show no dim image behind them.
    static bool isNoDimKind(UI_InfoType kind);

    void OnDestroy() override;
    void Update() override;

    // ---- opening ----
    void newUIMenu(UI_Type type, UI_InfoType infoType);
    void addUIMenu(UI_InfoType infoType, std::any obj = {});
    void addUIMenuByManager(UI_InfoType infoType, std::any obj = {});
    void addBotUIMenu(UI_InfoType infoType);
    // Opens the screen `T` (its kind `T::kInfoType`) with what it shows: the arguments are the
    // screen's (openArgs<typename T::Args>()) before its BringIn, a screen shown again included.
    template <class T>
    void Open(typename T::Args args) {
        addUIMenu(T::kInfoType, std::any(std::move(args)));
    }
    void make_UI(eng::Object* parent, UI_Type type, UI_InfoType infoType, std::any obj);
    // How far in front of the shown screen below a screen opened over it lies (the world map's
    // controls stand 10 in front of it), and the nearest a screen comes: the bars stand at -50.
    static constexpr float kScreenLayerStep = 12.f;
    static constexpr float kNearestScreenZ = -40.f;
    eng::Object* create_UIObject(UI_InfoType infoType);

    // ---- closing and showing ----
    void release_UI();
    void release_AllUI();
    void Dismiss_UI();
    void Dismiss_AllUI();
    void BringIn_UI();
    void BringIn_PreUI();
    void TouchBackUIBtn();
    void TouchDeviceBackBtn();
    void refreshMenuControl();
    // The player's change windows: the nickname one only outside its cooldown (which shows its
    // own waiting notice), the icon and frame ones at once.
    void pop_ChangeNickName();
    void pop_ChangeCharacter();
    void pop_ChangeFrame();

    // ---- queries ----
    UIBase* FindUIBase(UI_InfoType type) const;
    UIBase* NowUiBase() const;
    int GetBaseLitCount() const;
    bool BringIn_Check() const { return GetBaseLitCount() > 0; }
    // The stack, bottom first (the last element is the top).
    const std::vector<UI_InfoType>& stack() const { return m_pUIStack; }
    const std::vector<UI_InfoType>& saveStack() const { return m_pUISaveStack; }
    // The live screens in creation order.
    std::vector<UIBase*> liveScreens() const;

    // ---- battle hand-off and restart ----
    void save_UI();
    void load_UI();
    void restartGame();

    // ---- bars and dim image ----
    void hide_MenuUI(bool bHide);
    void hide_TopUI(bool bHide);
    void hide_BotBtn(bool bHide);
    void hide_NoticeUI(bool bHide);
    void hide_TopUI_InGame(bool bHide);
    void set_ActiveBackImg(bool bActive);
    void checkMenuBack(UI_Type type, UI_InfoType infoType);
    void SetTopUserKind(TopUIType kind);
    void set_AllUI();
    void set_AllUI(TopUIType topType);
    void updatePlayerInfo(TopUIControl::UpdateUserInfo type);
    bool backImgActive() const;

    TopUIControl* TopUiCont() const { return m_topUICont.get(); }
    LobbyBotUIControl* BotUiCont() const { return m_botUICont.get(); }
    NoticeUIControl* NoticeUiCont() const { return m_noticeUICont.get(); }
    GameUIControl* GameUiCont() const { return m_pGameUI.get(); }
    AutoRetryUI* autoRetryUI() const { return m_AutoRetryUI.get(); }
    eng::Object* backImg() const { return m_uiBackImg.get(); }

    bool RefreshCntAtkLevel() const { return refreshCntAtkLevel; }
    void setRefreshCntAtkLevel(bool on) { refreshCntAtkLevel = on; }
    bool IsToDoListOpen() const { return isToDoListOpen; }
    void setIsToDoListOpen(bool on) { isToDoListOpen = on; }

    // ---- overlays (built in the screen factories block below) ----
    // The loading overlay holds its lock for its first 3 s: the back key does nothing meanwhile.
    bool loadingLock = false;
    void stopAutoRetry() { stop_AutoRetry(); }
    int autoRetryStops() const { return m_autoRetryStops; }

    // ---- network-wait overlay (kept by the web request client) ----
    // Sets the active flag of the overlay shown while a web request, a purchase or a rewarded video
    // waits. The overlay object "NetConnecting" is found under the manager, or made there on first use.
    void showNetConnecting(bool bShow);
    bool netConnectingShown() const;
    eng::Ref<eng::Object> m_NetConnecting;
    // ---- end of the network-wait overlay ----

    // ======== screen factories and overlays (UIManagerFactories.cpp, UIManagerOverlays.cpp) ========
    // Registers the layouts of the shared popups, the rule screen and the overlays.
    void Awake() override;

    // Icons under `_parent` at `localPos`; the caller owns them and releases them through their own
    // Release. The hero icon also gets unit scale.
    Item_IconObj* MakeItemIconObj(eng::Object* _parent, eng::Vector3 localPos);
    Unit_IconObj* MakeUnitIconObj(eng::Object* _parent, eng::Vector3 localPos);
    User_IconObj* MakeUserIconObj(eng::Object* _parent, eng::Vector3 localPos);

    // The floating got-item notice. Notices opened less than 2 s apart step 5 units nearer
    // (-3900, -3905 ... -3995, then -3900 again); after 2 quiet seconds they start at -3900.
    void make_GetItemPopup(const std::vector<GetItemData>& _dataList);
    void make_GetItemPopup(const GetItemData& _data);
    // The login-reward notice (today's and tomorrow's reward), which owns itself once made.
    void make_GetItemPopup(const GetItemData& _data, const GetItemData& _tomorrowData, Delegate_Void _del);

    // The item tooltip (or, for an alchemy stone not in the bag, the alchemy tooltip) next to
    // `_tr`; kinds without a tooltip show nothing.
    void make_ItemInfo(const GetItemData& _data, eng::Object* _tr);
    // Hides the item and alchemy tooltips.
    void release_ItemInfo();
    void MakeAlchemyOptionInfo(AlchemyOption _option, eng::Object* _tr);
    void ReleaseAlchemyOptionInfo();
    InfoObj* itemInfoObj() const;
    void itemInfoObj(InfoObj* info);
    AlchemyPopupInfo* alchemyTooltip() const;
    AlchemyOptionPopupInfo* alchemyOptionTooltip() const;

    // Points a sprite at the icon of a currency or item kind.
    static void set_UserPointIconType(tk::Sprite* itemIconSprite, MoneyType m_IconType, int32_t m_nTableID);

    // The loading overlay at depth -1250, kept up at least 3 s: a close asked earlier waits for
    // the end of that time.
    void showLoading(bool _bShow);
    void loadingCancle() { loadingLock = false; }
    bool GetLoadingUIActive() const;
    // The overlay's layout built anew from loadingviewPath (null when it cannot be built).
    eng::Object* getLoadingUIObj();
    eng::Object* loadingUI() const { return m_pLoadingUI.get(); }

    // The automatic stage retry.
    void start_AutoRetry(DungeonType _dungeonType, int _nowCnt);
    void stop_AutoRetry();
    void set_AutoRetryCount(int _cnt);
    // ======== end of the screen factories and overlays ========

    // Puts the manager back as just created (tests, restart): no screens, empty stacks and saved
    // forms, bars shown, resolution from the screen size.
    void reset();

    ResolutionType resolutionType = ResolutionType::Resolution16_10;
    float touchMoveTime = 0.f;
    bool bAllHide = false;
    bool m_bUiBackShow = false;
    std::string loadingviewPath = "UI_RH/LoadingView/Menu";

private:
    void Bind();
    void ApplyDim(UI_Type type, UI_InfoType kind);
    bool StackHolds(UI_InfoType kind) const;
    void CompactForNaviWindow();
    void DestroyScreen(UIBase* screen);
    float StackedZ(const UIBase* screen, UI_InfoType infoType) const;
    static void PlaceAtZ(UIBase* screen, float z);

    std::vector<eng::Ref<UIBase>> m_pUIBaseList;
    std::vector<UI_InfoType> m_pUIStack;
    std::vector<UI_InfoType> m_pUISaveStack;
    eng::Ref<TopUIControl> m_topUICont;
    eng::Ref<LobbyBotUIControl> m_botUICont;
    eng::Ref<NoticeUIControl> m_noticeUICont;
    eng::Ref<GameUIControl> m_pGameUI;
    eng::Ref<AutoRetryUI> m_AutoRetryUI;
    eng::Ref<eng::Object> m_uiBackImg;
    bool refreshCntAtkLevel = false;
    bool isToDoListOpen = true;
    int m_autoRetryStops = 0;
    int32_t m_nGetItemPopZCount = 0;
    float m_fGetItemPopRunTime = 0.f;

    // ---- screen factories and overlays ----
    eng::Routine LoadingMinimumTime(uint64_t serial);
    eng::Ref<InfoObj> m_ItemInfoObj;
    eng::Ref<AlchemyPopupInfo> alchemyPopupInfo;
    eng::Ref<AlchemyOptionPopupInfo> alchemyOptionPopupInfo;
    eng::Ref<eng::Object> m_pLoadingUI;
    bool loadingviewClose = false;
    // Each show starts a minimum-time routine; only the latest one may lift the lock or close.
    uint64_t m_loadingSerial = 0;
};
