// The screen manager's factories: the shared icons, the got-item and login-reward notices and the
// item and alchemy tooltips. Everything made here lives under the manager's object, on the
// interface's plane.
#include <utility>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "ui/LoginRewardNotice.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

namespace {

// In the notices a smaller depth lies nearer the viewer, so this puts the login-reward notice
// behind the got-item notices, which start at -3900.
constexpr float kLoginMissionDepth = -2600.f;
constexpr float kGetItemDepth = -3900.f;
constexpr float kGetItemDepthStep = 5.f;
// With 20 slots and a step of 5 the notices use the depths from -3900 to -3995, after which the
// next one begins again at -3900.
constexpr int32_t kGetItemDepthSlots = 20;
constexpr float kGetItemStackSeconds = 2.f;


using ui::Show;

}  // namespace

// ---- icons ----

Item_IconObj* UIManager::MakeItemIconObj(eng::Object* _parent, eng::Vector3 localPos) {
    return WidgetLayouts::Make<Item_IconObj>(WidgetLayouts::ItemIcon, _parent, localPos);
}

Unit_IconObj* UIManager::MakeUnitIconObj(eng::Object* _parent, eng::Vector3 localPos) {
    Unit_IconObj* icon = WidgetLayouts::Make<Unit_IconObj>(WidgetLayouts::UnitIcon, _parent, localPos);
    // The scale is set to one here whatever the layout gave; the other two icon factories leave
    // the layout's scale alone.
    if (icon) icon->transform().setLocalScale(eng::Vector3::one());
    return icon;
}

User_IconObj* UIManager::MakeUserIconObj(eng::Object* _parent, eng::Vector3 localPos) {
    return WidgetLayouts::Make<User_IconObj>(WidgetLayouts::UserIcon, _parent, localPos);
}

// ---- notices ----

void UIManager::make_GetItemPopup(const std::vector<GetItemData>& _dataList) {
    GetItemInfoObj* notice = WidgetLayouts::Make<GetItemInfoObj>(WidgetLayouts::GetItemInfo, object(), {0.f, 0.f, 0.f});
    if (!notice) return;
    // Notices opened in a burst step nearer one after the other so that they never fight over
    // their depth; after a quiet spell the stack starts again.
    if (m_fGetItemPopRunTime <= 0.f) m_nGetItemPopZCount = 0;
    // The slot is read before the counter moves on, so the first notice after a reset takes slot 0
    // and depth -3900, the second slot 1 and -3905. Slot 19 is the last; the counter then wraps to
    // 0. Each notice also restarts the two seconds, so a steady stream keeps stepping. A notice
    // that could not be made has returned earlier and uses up no slot.
    const int32_t n = m_nGetItemPopZCount;
    m_nGetItemPopZCount = n + 1 >= kGetItemDepthSlots ? 0 : n + 1;
    m_fGetItemPopRunTime = kGetItemStackSeconds;
    notice->set_InfoObj(_dataList, kGetItemDepth - kGetItemDepthStep * float(n));
}

// Goes through the list version, so single notices and lists share one depth stack.
void UIManager::make_GetItemPopup(const GetItemData& _data) { make_GetItemPopup(std::vector<GetItemData>{_data}); }

// Shows today's and tomorrow's reward at a fixed depth, outside the got-item stack. When the
// layout or its component is missing, _del is dropped without being called.
void UIManager::make_GetItemPopup(const GetItemData& _data, const GetItemData& _tomorrowData, Delegate_Void _del) {
    eng::Object* o = tk::Layouts::Instantiate(LoginRewardNotice::kLayout);
    if (!o) return;
    o->SetParent(object(), false);
    LoginRewardNotice* notice = o->GetComponent<LoginRewardNotice>();
    if (!notice) {
        // Without the component nothing could fill the notice, so the instance just parented to
        // the manager is removed again.
        eng::Object::Destroy(o);
        return;
    }
    notice->SetInfo(_data, _tomorrowData, kLoginMissionDepth, std::move(_del));
}

// ---- tooltips ----

void UIManager::make_ItemInfo(const GetItemData& _data, eng::Object* _tr) {
    const MoneyType type = _data.itemIconType();
    // A stone named by its packed id (not one in the bag, whose count is 1) has its own tooltip.
    if (type == MoneyType::Alchemy && _data.itemID() != 0 && (_data.itemCount() > 65534 || _data.itemCount() < 1)) {
        // Made at the first need and kept for later calls; if making it fails the pointer stays
        // null and the next call tries again.
        if (!alchemyPopupInfo)
            alchemyPopupInfo = WidgetLayouts::Make<AlchemyPopupInfo>(WidgetLayouts::AlchemyPopup, object(), {0.f, 0.f, 0.f});
        if (AlchemyPopupInfo* info = alchemyPopupInfo.get()) {
            Show(info, true);
            info->SetInfo(_data, _tr);
        }
        // A packed stone ends here even when its tooltip could not be made; it does not fall back
        // to the general one.
        return;
    }
    // Stones that reach this line, such as one with count 1, skip the trait test. For another type
    // with the trait off, a tooltip already showing stays as it is.
    if (type != MoneyType::Alchemy && !MoneyTypeTraitsOf(type).shownInTooltip) return;
    if (!m_ItemInfoObj) m_ItemInfoObj = WidgetLayouts::Make<InfoObj>(WidgetLayouts::ItemInfo, object(), {0.f, 0.f, 0.f});
    if (InfoObj* info = m_ItemInfoObj.get()) {
        Show(info, true);
        info->set_InfoObj(_data, _tr);
    }
}

// Hides both tooltips make_ItemInfo can open, so the caller need not know which one it got. The
// alchemy option tooltip has its own release.
void UIManager::release_ItemInfo() {
    if (InfoObj* info = m_ItemInfoObj.get()) {
        info->Release();
        Show(info, false);
    }
    Show(alchemyPopupInfo.get(), false);
}

void UIManager::MakeAlchemyOptionInfo(AlchemyOption _option, eng::Object* _tr) {
    if (!alchemyOptionPopupInfo)
        alchemyOptionPopupInfo =
            WidgetLayouts::Make<AlchemyOptionPopupInfo>(WidgetLayouts::AlchemyOptionPopup, object(), {0.f, 0.f, 0.f});
    if (AlchemyOptionPopupInfo* info = alchemyOptionPopupInfo.get()) {
        Show(info, true);
        info->SetInfo(_option, _tr);
    }
}

void UIManager::ReleaseAlchemyOptionInfo() { Show(alchemyOptionPopupInfo.get(), false); }

InfoObj* UIManager::itemInfoObj() const { return m_ItemInfoObj.get(); }
// Replaces the tooltip make_ItemInfo fills; setting null makes its next use create a fresh one.
// The previous object is not destroyed here.
void UIManager::itemInfoObj(InfoObj* info) { m_ItemInfoObj = info; }
AlchemyPopupInfo* UIManager::alchemyTooltip() const { return alchemyPopupInfo.get(); }
AlchemyOptionPopupInfo* UIManager::alchemyOptionTooltip() const { return alchemyOptionPopupInfo.get(); }
