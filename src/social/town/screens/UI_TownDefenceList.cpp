/*
 * Fills a scrolling popup with one row for each logged battle that matches the chosen filter. The
 * popup's initPopUp finds the parts, binds the buttons and calls make_List, which walks the
 * manager's log in its own order and hands each matching entry to make_ListItem with a running
 * position. That method reuses the row at the position or instantiates one, and the row then draws
 * itself in set_TownDefenceItem. The layout builders at the end create the node names that the
 * lookups rely on, so a name has to change in both places.
 */
#include "social/town/screens/UI_TownDefenceList.h"

#include <cstdint>
#include <string>

#include "app/TimeManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "social/town/TownManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

namespace {

// How long ago, in the largest whole unit: days from a day on, hours from an hour on, else minutes.
std::string Ago(const TownDefenceData& entry) {
    // The casts cut the fraction off, so ages round down: 26.5 hours are 1.1 days and read as 1
    // through text 6, 90 minutes read as 1 hour through text 5, and 59.9 minutes read as 59
    // through text 4.
    const eng::TimeSpan elapsed = TimeManager::GameNow() - entry.attackTime();
    std::string amount;
    if (elapsed.totalHours() >= 1.0) {
        amount = elapsed.totalDays() >= 1.0 ? StringFormat(TextData::TownText.get(6), int64_t(elapsed.totalDays()))
                                            : StringFormat(TextData::TownText.get(5), int64_t(elapsed.totalHours()));
    } else {
        amount = StringFormat(TextData::TownText.get(4), int64_t(elapsed.totalMinutes()));
    }
    return StringFormat(TextData::TownText.get(entry.AtkFlag() == KindAtkDef::Atk ? 26 : 7), amount);
}

}  // namespace

// ================================================================ row

void TownDefenceListItem::Awake() {
    eng::Object* r = object();
    m_UserNameText = ui::Part<tk::TextMesh>(r, "m_UserNameText");
    m_UserLevelText = ui::Part<tk::TextMesh>(r, "m_UserLevelText");
    m_AttackTimeText = ui::Part<tk::TextMesh>(r, "m_AttackTimeText");
    MonFpText = ui::Part<tk::TextMesh>(r, "MonFpText");
    AtkDefIconImg = ui::Part<tk::Sprite>(r, "AtkDefIconImg");
    m_UserIconTr = ui::Part(r, "m_UserIconTr");
    GetReceiveLstParent = ui::Part(r, "GetReceiveLstParent");
    PerWinLoseImg = ui::Part<tk::Sprite>(r, "PerWinLoseImg");
    for (size_t i = 0; i < 3; ++i) {
        const std::string slot = "GetReceiveLstParent/Slot" + std::to_string(i);
        m_TownLostItemTr[i] = ui::Part(r, slot);
        m_TownItemIconSpArr[i] = ui::Part<tk::Sprite>(r, slot + "/Icon");
        m_ItemLostCountTextArr[i] = ui::Part<tk::TextMesh>(r, slot + "/Count");
    }
}

void TownDefenceListItem::set_TownDefenceItem(const TownDefenceData& entry) {
    // Only the address is kept, so the entry must stay where it is in the manager's list for as
    // long as townDefenceData is read.
    m_TownDefenceData = &entry;
    const bool attack = entry.AtkFlag() == KindAtkDef::Atk;
    ui::SetText(MonFpText, std::to_string(entry.PdMonFP()));
    ui::SetSprite(AtkDefIconImg, StringFormat("ImageText_{0}", attack ? 108 : 109));
    // The user icon is made once per row and kept for later entries; without its anchor node it
    // hangs from the row itself.
    if (!m_UserIcon.get()) m_UserIcon = UIManager::instance().MakeUserIconObj(m_UserIconTr.get() ? m_UserIconTr.get() : object(),
                                                                              eng::Vector3::zero());
    if (User_IconObj* icon = m_UserIcon.get()) {
        // The picture of the previous entry is let go before the next one is set, because the same
        // icon object serves entry after entry.
        icon->Release_Asset();
        icon->set_UserIcon(entry.userRepMonIndex(), entry.userOutLineNum(), 1.f, true, nullptr);
        icon->transform().setLocalScale({0.8f, 0.8f, 1.f});
    }
    ui::SetText(m_UserNameText, entry.userNickName());
    ui::SetText(m_UserLevelText, std::to_string(entry.teamLevel()));
    ui::SetText(m_AttackTimeText, Ago(entry));
    const eng::Color colour = entry.bAllWin() ? eng::Color::green() : eng::Color::red();
    int64_t sum = 0;
    for (size_t i = 0; i < 3; ++i) {
        const int32_t type = int32_t(entry.townTypeArr()[i]);
        tk::Sprite* icon = m_TownItemIconSpArr[i].get();
        ui::Show(m_TownLostItemTr[i], type != 0);
        // Type 0 is an empty slot and hidden above. Types 1, 2 and 3 put 12, 83 and 87 into the
        // icon name; the first is drawn at scale 0.7 and the other two at 0.8.
        if (icon && type >= 1 && type <= 3) {
            icon->setSpriteName(StringFormat(TextData::CommonIcon, type == 1 ? 12 : (type == 2 ? 83 : 87)));
            const float s = type == 1 ? 0.7f : 0.8f;
            icon->transform().setLocalScale({s, s, 1.f});
        }
        if (tk::TextMesh* count = m_ItemLostCountTextArr[i].get()) {
            count->setColor(colour);
            ui::SetText(count, std::to_string(entry.lostValueArr()[i]));
        }
        sum += entry.lostValueArr()[i];
    }
    // The slots and the picture exclude each other: values 30, 0 and 5 sum to 35 and show the
    // slots, while three zeros show the picture, ImageText_275 for an attack and ImageText_113
    // otherwise.
    ui::Show(GetReceiveLstParent, sum != 0);
    ui::Show(PerWinLoseImg, sum == 0);
    if (sum == 0) ui::SetSprite(PerWinLoseImg, attack ? "ImageText_275" : "ImageText_113");
}

void TownDefenceListItem::Release() {
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ================================================================ popup

void UI_TownDefenceList::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // The base class gets the popup data on each call, while the parts are looked up and the
    // buttons bound just once; a later call leaves the list as it was last built.
    if (m_bInit) return;
    eng::Object* root = object();
    m_DefenceListScrollArea = ui::Part<tk::ScrollArea>(root, "m_DefenceListScrollArea");
    m_ContainTr = ui::Part(root, "m_DefenceListScrollArea/Content/m_ContainTr");
    m_BackBtn = ui::Part<tk::TouchItem>(root, "m_BackBtn");
    ui::Bind(m_BackBtn, this, [](UI_TownDefenceList& p) { p.Release(); });
    for (int i = 0; i < 3; ++i) {
        const std::string name = "BtnLst/Btn" + std::to_string(i);
        BtnLst[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        BtnImgLst[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
        ui::Bind(BtnLst[size_t(i)], this, [i](UI_TownDefenceList& p) { p.Touch_TotalAtkDefBtn(i); });
    }
    make_List(KindAtkDef::Total);
    m_bInit = true;
}

void UI_TownDefenceList::Touch_TotalAtkDefBtn(int button) {
    make_List(button == 1 ? KindAtkDef::Atk : (button == 2 ? KindAtkDef::Def : KindAtkDef::Total));
}

void UI_TownDefenceList::make_List(KindAtkDef kind) {
    m_Kind = kind;
    size_t filled = 0;
    // The position goes up only for matching entries, so the shown rows have no gaps: with entries
    // attack, defence, attack, the attack filter fills positions 0 and 1, and rows from 2 on are
    // hidden below.
    for (const TownDefenceData& entry : TownManager::instance().townDefenceDataList())
        if (kind == KindAtkDef::Total || entry.AtkFlag() == kind) make_ListItem(filled++, entry);
    for (size_t p = filled; p < LogObjList.size(); ++p) ui::Show(LogObjList[p].get(), false);
    m_nShown = filled;
    if (tk::ScrollArea* area = m_DefenceListScrollArea.get()) {
        // One gap on top plus 130 for each row, so three rows give 400 and an empty list 10. The
        // scroll goes back to 0 because the old offset may lie beyond a shorter list.
        area->contentHeight = m_fHeiGap + (m_fItemHei + m_fHeiGap) * float(filled);
        area->SetScroll(0.f);
    }
    // This order has to agree with the button numbers in Touch_TotalAtkDefBtn, or the wrong button
    // lights up.
    const KindAtkDef byButton[] = {KindAtkDef::Total, KindAtkDef::Atk, KindAtkDef::Def};
    for (size_t i = 0; i < 3; ++i)
        ui::SetSprite(BtnImgLst[i], byButton[i] == kind ? TextData::CommonButton_nOn : TextData::CommonButton_nOff);
}

void UI_TownDefenceList::make_ListItem(size_t position, const TownDefenceData& entry) {
    TownDefenceListItem* row = position < LogObjList.size() ? LogObjList[position].get() : nullptr;
    if (row) {
        ui::Show(row, true);
    } else {
        eng::Object* o = tk::Layouts::Instantiate(TownDefenceListItem::kLayout);
        if (!o) return;
        o->SetParent(m_ContainTr.get() ? m_ContainTr.get() : object(), false);
        // Position 0 lies at -135 and position 1 at -265. The place is set at creation alone,
        // since a reused row keeps its position.
        o->transform().setLocalPosition({0.f, -70.f - ((m_fItemHei + m_fHeiGap) * float(position) + 65.f), 0.f});
        row = o->GetComponent<TownDefenceListItem>();
        // A ref whose row object is gone is replaced in its own slot; otherwise the row is
        // appended, which keeps index and position equal as make_List counts up from 0.
        if (position < LogObjList.size()) LogObjList[position] = row;
        else LogObjList.emplace_back(row);
    }
    if (row) row->set_TownDefenceItem(entry);
}

void UI_TownDefenceList::Release() {
    PopupControl::Release();
    // The rows stay in LogObjList; just the assets of their user icons are released.
    for (const auto& ref : LogObjList)
        if (TownDefenceListItem* row = ref.get()) row->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// One row, 600 x 120 view units.
eng::Object* BuildRow() {
    eng::Object* root = eng::Object::Create("TownDefenceListItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 600, 120);
    Layouts::Node(root, "m_UserIconTr", {-245.f, 0.f, -1.f});
    Layouts::SpriteNode(root, "AtkDefIconImg", "ImageText_109", {-245.f, 44.f, -2.f}, 80, 26);
    Layouts::Label(root, "m_UserLevelText", {-185.f, 34.f, -1.f});
    Layouts::Label(root, "m_UserNameText", {-140.f, 34.f, -1.f});
    Layouts::Label(root, "m_AttackTimeText", {-185.f, 2.f, -1.f});
    Layouts::Label(root, "MonFpText", {-185.f, -30.f, -1.f});
    eng::Object* slots = Layouts::Node(root, "GetReceiveLstParent", {170.f, 0.f, -1.f});
    for (int i = 0; i < 3; ++i) {
        eng::Object* slot = Layouts::Node(slots, "Slot" + std::to_string(i), {float(i - 1) * 80.f, 0.f, 0.f});
        Layouts::SpriteNode(slot, "Icon", "CommonIcon_130", {0.f, 12.f, 0.f}, 48, 48);
        Layouts::Caption(slot, "Count", {0.f, -32.f, -0.5f});
    }
    Layouts::SpriteNode(root, "PerWinLoseImg", "ImageText_113", {170.f, 0.f, -1.f}, 200, 44)->SetActive(false);
    // Added after the child nodes, which Awake looks up by name.
    root->AddComponent<TownDefenceListItem>();
    return root;
}

eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("TownLopListPopup");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 1.f}, 700, 560);
    eng::Object* buttons = Layouts::Node(root, "BtnLst", {0.f, 230.f, -1.f});
    for (int i = 0; i < 3; ++i) {
        eng::Object* b = Layouts::Button(buttons, "Btn" + std::to_string(i), {-200.f + 130.f * float(i), 0.f, 0.f}, 120.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 120, 50);
        Layouts::SpriteNode(b, "Text", "ButtonText_TownLog" + std::to_string(i), {0.f, 0.f, -0.5f}, 100, 30);
    }
    Layouts::Button(root, "m_BackBtn", {310.f, 240.f, -1.f}, 56.f, 56.f, "Common_Close");
    // The rows hang from the area's top edge down: the row parent sits above the middle.
    eng::Object* area = Layouts::Scroll(root, "m_DefenceListScrollArea", "Content", {0.f, -30.f, -1.f}, 620.f, 440.f);
    Layouts::Node(area->Find("Content"), "m_ContainTr", {0.f, 290.f, 0.f});
    root->AddComponent<UI_TownDefenceList>();
    return root;
}

}  // namespace

void RegisterTownDefenceListLayouts() {
    Layouts::Register(TownDefenceListItem::kLayout, &BuildRow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::TownLopListPopup), &BuildPopup);
}

namespace {
// The initialiser runs during static initialisation; the call is what matters, and the bool is not
// read here.
const bool kLayoutsAdded = AddScreenLayouts("town/UI_TownDefenceList", &RegisterTownDefenceListLayouts);
}  // namespace
