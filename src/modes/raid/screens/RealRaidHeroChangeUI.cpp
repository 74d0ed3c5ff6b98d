/*
 * Lets the player choose the one owned hero taken into the raid room. The first BringIn binds the
 * parts, builds one icon per eligible hero and starts from the pick held in RaidManager; a tab
 * change afterwards only lays the same icons out again. Taps alter just this screen's own table
 * id, and nothing outside learns of it until TouchChange stores the id and notifies the server.
 * The builder at the end creates the nodes whose names Bind looks up, so the two must change
 * together.
 */
#include "modes/raid/screens/RealRaidHeroChangeUI.h"

#include <algorithm>
#include <string>

#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSockets.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {
// Icons are created here, well left of the first column at -240, and stay until SortList lays them
// out; the same point is handed to the layout call.
const eng::Vector3 kParked{-500.f, 0.f, 0.f};
}  // namespace

void RealRaidHeroChangeUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    m_ChangeBtn = ui::Part<tk::TouchItem>(r, "m_ChangeBtn");
    // Tab i is found by name, so tab 2 takes "Tabs/TypeBtn2" and its Back and Text children;
    // BuildHeroChange makes these names with the same kTabs loop.
    for (int32_t i = 0; i < kTabs; ++i) {
        const std::string name = "Tabs/TypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, name);
        m_aTypeBtnSp[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Back");
        m_aTypeTextSp[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Text");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_List = ui::Part(r, "m_Scroll/m_List");
    m_SelectUnitIconTr = ui::Part(r, "m_SelectUnitIconTr");
}

void RealRaidHeroChangeUI::BringIn() {
    UIBase::BringIn();
    Bind();
    // A later BringIn stops here, so the icons, the open tab and an unconfirmed choice survive and
    // the buttons aren't bound twice.
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_OutBtn, this, [](RealRaidHeroChangeUI&) { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_ChangeBtn, this, &RealRaidHeroChangeUI::TouchChange);
    for (int32_t i = 0; i < kTabs; ++i)
        ui::Bind(m_aTypeBtn[size_t(i)], this, [i](RealRaidHeroChangeUI& s) { s.click_TypeBtn(i); });
    // The order matters: SetTabs ends by sorting the icons MakeList has built, and RefreshChoice
    // puts the check mark on those same icons.
    m_CurrentType = kAllTab;
    MakeList();
    SetTabs();
    m_nSelectUnitTableID = RaidManager::instance().RaidUnitTableID;
    RefreshChoice();
}

void RealRaidHeroChangeUI::MakeList() {
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // A hero whose upgradeNum is 0 gets no icon, so it can't be picked by a tap.
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_List.get(), kParked);
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->transform().setLocalScale(eng::Vector3::one());
        // The tap reads the table id from the icon itself rather than from a list position, so the
        // order of m_aUnitList has no bearing on which hero is chosen.
        icon->set_UnitData(hero, ui::Reply(this, [](RealRaidHeroChangeUI& me, Unit_IconObj* tapped) {
            if (tapped) me.SelectUnit(tapped->tableID());
        }));
        m_aUnitList.emplace_back(icon);
    }
}

void RealRaidHeroChangeUI::SortList() {
    const int32_t shown =
        partylist::LayOutByPower(m_aUnitList, m_CurrentType, kAllTab, {kColumns, START_X, START_Y, TERM}, kParked);
    // The height follows the last row in use. With 11 icons shown, (11 - 1) / 5 is row 2, so three
    // rows give 119 * 0.8 * 3 + 15 = 300.6. An empty tab still keeps the height of one row, 110.2.
    const int32_t lastRow = shown == 0 ? 0 : (shown - 1) / kColumns;
    m_fContentLength = TERM * 0.8f * float(lastRow + 1) + 15.f;
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = m_fContentLength;
}

// Redraws all the tab buttons from m_CurrentType and then sorts, so a caller has to set the type
// first.
void RealRaidHeroChangeUI::SetTabs() {
    for (int32_t i = 0; i < kTabs; ++i) {
        ui::SetSprite(m_aTypeBtnSp[size_t(i)], i == m_CurrentType ? "CommonButton_nOn" : "CommonButton_nOff");
        ui::SetSprite(m_aTypeTextSp[size_t(i)], StringFormat(TextData::ButtonText_JobTypeOn, i));
    }
    SortList();
}

void RealRaidHeroChangeUI::click_TypeBtn(int32_t tab) {
    // An index outside 0 to 3 falls back to the all-heroes tab; a tap on the open tab then returns
    // without sorting again.
    const int32_t next = tab >= 0 && tab < kTabs ? tab : kAllTab;
    if (next == m_CurrentType) return;
    m_CurrentType = next;
    SetTabs();
}

void RealRaidHeroChangeUI::SelectUnit(int32_t tableId) {
    m_nSelectUnitTableID = tableId;
    RefreshChoice();
}

// Makes the large icon and the check marks agree with m_nSelectUnitTableID. An owned hero refills
// the existing icon after a Release, or creates it the first time. Id 0, or an id without an owned
// hero, removes the icon and clears the reference so that the next pick builds a new one.
void RealRaidHeroChangeUI::RefreshChoice() {
    const UnitData* hero = m_nSelectUnitTableID != 0 ? UserMain::instance().get_UnitData(m_nSelectUnitTableID) : nullptr;
    if (hero) {
        if (Unit_IconObj* icon = m_SelectUnitIcon.get()) icon->Release();
        else m_SelectUnitIcon = UIManager::instance().MakeUnitIconObj(m_SelectUnitIconTr.get(), eng::Vector3::zero());
        if (Unit_IconObj* icon = m_SelectUnitIcon.get()) {
            icon->transform().setLocalScale(eng::Vector3::one());
            icon->set_UnitData(*hero);
        }
    } else if (Unit_IconObj* icon = m_SelectUnitIcon.get()) {
        icon->Release();
        eng::Object::DestroyImmediate(icon->object());
        m_SelectUnitIcon = {};
    }
    // The test against 0 keeps every icon unmarked while nothing is chosen.
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) icon->set_CheckSelect(icon->tableID() == m_nSelectUnitTableID && m_nSelectUnitTableID != 0);
}

void RealRaidHeroChangeUI::TouchChange() {
    UserMain& user = UserMain::instance();
    // A choice of a hero no longer owned is none.
    const int32_t choice = user.get_UnitData(m_nSelectUnitTableID) ? m_nSelectUnitTableID : 0;
    // SendHeroChange is given no id, so the pick is put in RaidManager before the call. A choice
    // of 0 is stored and sent in the same way, replacing the earlier pick on the device too.
    RaidManager::instance().RaidUnitTableID = choice;
    platform::Settings::instance().SetInt(user.SaveRealRaidName(), choice);
    NetSockets::instance().SendHeroChange();
    UIManager::instance().TouchBackUIBtn();
}

void RealRaidHeroChangeUI::backPopUp() {
    // The icons are released while the screen still holds them, before the base class carries on
    // with closing.
    if (Unit_IconObj* icon = m_SelectUnitIcon.get()) icon->Release();
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    UIBase::backPopUp();
}

// ================================================================ layout

namespace {

using tk::Layouts;

eng::Object* BuildHeroChange() {
    eng::Object* root = eng::Object::Create("RealRaidHeroChangeUI");
    // The room stays below; this screen covers it whole.
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 6.f}, 1040, 600);
    Layouts::SpriteNode(root, "ListBack", "Common_PopupBack", {-120.f, -40.f, 2.f}, 660, 470);
    eng::Object* tabs = Layouts::Node(root, "Tabs", {0.f, 215.f, 0.f});
    for (int32_t i = 0; i < RealRaidHeroChangeUI::kTabs; ++i) {
        // Each tab sits 130 further right, at x -390, -260, -130 and 0; at 120 wide they leave
        // gaps of 10.
        eng::Object* b = Layouts::Button(tabs, "TypeBtn" + std::to_string(i), {-390.f + 130.f * float(i), 3.f, -1.f}, 120.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 120, 50);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType0_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-120.f, -40.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 640.f;
    area->height = 440.f;
    eng::Object* list = Layouts::Node(view, "m_List", {0.f, 0.f, 0.f});
    area->setContent(list);
    Layouts::SpriteNode(root, "ChoiceBack", "Common_PopupBack", {340.f, -40.f, 2.f}, 220, 470);
    Layouts::Node(root, "m_SelectUnitIconTr", {340.f, 60.f, -1.f});
    Layouts::Button(root, "m_ChangeBtn", {340.f, -150.f, -1.f}, 180.f, 52.f, "ButtonText_RaidHeroChange");
    Layouts::Button(root, "m_OutBtn", {340.f, -220.f, -1.f}, 180.f, 52.f, "ButtonText_RaidOut");
    root->AddComponent<RealRaidHeroChangeUI>();
    return root;
}

}  // namespace

void RegisterRealRaidHeroChangeLayouts() { Layouts::Register(RealRaidHeroChangeUI::kLayout, &BuildHeroChange); }

namespace {
const bool kLayoutsAdded = AddScreenLayouts("raid/RealRaidHeroChangeUI", &RegisterRealRaidHeroChangeLayouts);
}  // namespace
