/*
 * Fills the login reward notice with today's and tomorrow's item, and runs the caller's callback
 * once when it is closed. SetInfo looks up the parts, makes the two icons and binds the button;
 * OnClick_Close then calls back, releases the icons and destroys the object. Two layouts are
 * offered, a full one and a bare one without parts, and SetInfo works with both because it looks
 * up each part as optional.
 */
#include "events/missions/screens/LoginMissionGetItemInfo.h"

#include <utility>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

Item_IconObj* RewardIcon(eng::Object* parent, const GetItemData& item) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(parent, {0.f, 0.f, 0.f});
    if (!icon) return nullptr;
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_IconData(item.itemIconType(), item.itemID());
    icon->set_HaveNum(item.itemCount());
    return icon;
}

}  // namespace

void LoginMissionGetItemInfo::SetInfo(const GetItemData& today, const GetItemData& tomorrow, float z, Delegate_Void del) {
    eng::Object* r = object();
    TodayItemIconTr = ui::Optional(r, "TodayItemIconTr");
    TomorrowItemIconTr = ui::Optional(r, "TomorrowItemIconTr");
    CloseBtnObj = ui::Optional(r, "CloseBtnObj");
    TxtTodayInfo = ui::Optional<tk::TextMesh>(r, "TxtTodayInfo");
    TxtTomorrowInfo = ui::Optional<tk::TextMesh>(r, "TxtTomorrowInfo");
    m_TodayData = today;
    m_TomorrowData = tomorrow;
    m_Del = std::move(del);
    ui::SetText(TxtTodayInfo, TextData::ElbaText.get(4));
    ui::SetText(TxtTomorrowInfo, TextData::ElbaText.get(14));
    // Without this, a second SetInfo would overwrite the references to the old icons without
    // releasing them.
    ReleaseIcons();
    if (TodayItemIconTr) m_TodayIcon = RewardIcon(TodayItemIconTr.get(), today);
    if (TomorrowItemIconTr) m_TomorrowIcon = RewardIcon(TomorrowItemIconTr.get(), tomorrow);
    if (auto* close = CloseBtnObj ? CloseBtnObj->GetComponent<tk::TouchItem>() : nullptr)
        ui::Bind(close, this, &LoginMissionGetItemInfo::OnClick_Close);
    // Sets only the world depth to the caller's value; x and y stay.
    eng::Vector3 p = transform().position();
    p.z = z;
    transform().setPosition(p);
}

void LoginMissionGetItemInfo::OnClick_Close() {
    // One close: a second tap while the notice goes asks for nothing more.
    if (m_bClosed) return;
    // Set before the callback, so a close coming from inside it stops at the check above.
    m_bClosed = true;
    // Runs a copy while the notice still exists, so the function object lasts through the call
    // even if m_Del changes.
    if (Delegate_Void del = m_Del) del();
    ReleaseIcons();
    eng::Object::Destroy(object());
}

void LoginMissionGetItemInfo::ReleaseIcons() {
    for (eng::Ref<Item_IconObj>* icon : {&m_TodayIcon, &m_TomorrowIcon}) {
        if (Item_IconObj* live = icon->get()) live->Release();
        icon->reset();
    }
}

// Covers a notice destroyed without its button; after a normal close the references are already
// empty and nothing is released again.
void LoginMissionGetItemInfo::OnDestroy() { ReleaseIcons(); }

void RegisterLoginMissionNoticeLayouts() {
    using tk::Layouts;
    Layouts::Register(LoginMissionGetItemInfo::kLayout, [] {
        eng::Object* root = eng::Object::Create("LoginMissionGetItemInfo");
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 1.f}, 420, 260);
        // What lies under the notice takes no touch through it.
        Layouts::Button(root, "Block", {0.f, 0.f, 0.5f}, 420.f, 260.f);
        Layouts::Caption(root, "TxtTodayInfo", {-100.f, 80.f, -1.f});
        Layouts::Caption(root, "TxtTomorrowInfo", {100.f, 80.f, -1.f});
        Layouts::Node(root, "TodayItemIconTr", {-100.f, 0.f, -1.f});
        Layouts::Node(root, "TomorrowItemIconTr", {100.f, 0.f, -1.f});
        Layouts::Button(root, "CloseBtnObj", {0.f, -95.f, -2.f}, 160.f, 50.f, "CommonButton_02_off");
        root->AddComponent<LoginMissionGetItemInfo>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("events/LoginMissionGetItemInfo", &RegisterLoginMissionNoticeLayouts);

// No texts, icon nodes or button: SetInfo then only stores its data and sets the depth, and no tap
// is bound to OnClick_Close.
eng::Object* BuildBareNotice() {
    eng::Object* root = eng::Object::Create("LoginMissionGetItemInfo");
    root->AddComponent<LoginMissionGetItemInfo>();
    return root;
}

// The comma operator stores the builder in bareLayout and then yields true, which gives the
// constant its value.
const bool kBareNotice = (LoginRewardNotice::bareLayout = &BuildBareNotice, true);
}  // namespace
