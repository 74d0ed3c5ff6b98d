/*
 * Builds the lobby's to-do panel, picks the one mission it shows and acts on its button. A refresh
 * runs in a fixed order: GetMissionInfo copies the chosen mission, MakeItemIcon readies the reward
 * icon, and MakeMissionInfo fills the panel from that copy. Claiming a reward leaves a refresh
 * callback with MissionManager, while a refused claim reloads the mission lists and then
 * refreshes. The open state lives in UIManager, where both SetOpen and OnClick_Open write it.
 */
#include "screens/lobby/UILobbyToDoList.h"
#include "ui/ScreenParts.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string_view>

#include "data/MoneyType.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "data/rows/MissionTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "events/missions/MissionData.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr const char* kOpenObj = "OpenObj";

// The panel's parts by name, wherever they stand below it (names are unique in the layout).
eng::Object* FindBelow(eng::Object* o, std::string_view name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the starting
    // object itself is not tested.
    for (eng::Object* c : o->children()) {
        if (c->name() == name) return c;
        if (eng::Object* found = FindBelow(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

eng::Object* UILobbyToDoList::Build(eng::Object* parent) {
    // Closed, the sliding part leaves only its toggle on the screen's left edge.
    eng::Object* root = tk::Layouts::Node(parent, kObjectName, {-380.f, -202.f, -2.f});
    eng::Object* open = tk::Layouts::Node(root, kOpenObj, {-62.f, 0.f, 0.f});
    tk::Layouts::SpriteNode(open, "Back", "Lobby_TodoBack", {55.f, 0.f, 1.f}, 250, 90);
    eng::Object* exist = tk::Layouts::Node(open, "ExistMissionInfoObj");
    tk::Layouts::Node(exist, "ItemIconTr", {-35.f, 5.f, 0.f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    auto small = [](eng::Object* label) {
        label->GetComponent<tk::TextMesh>()->setFontSize(14);
        return label;
    };
    small(tk::Layouts::Label(exist, "TxtMissionName", {10.f, 30.f, 0.f}));
    small(tk::Layouts::Label(exist, "TxtMissionProcess", {10.f, 12.f, 0.f}));
    small(tk::Layouts::Label(exist, "TxtRewardName", {10.f, -6.f, 0.f}));
    eng::Object* exp = tk::Layouts::Node(exist, "RewardExpObj", {10.f, -26.f, 0.f});
    small(tk::Layouts::Label(exp, "TxtRewardExpTitle", {0.f, 0.f, 0.f}, "EXP"));
    small(tk::Layouts::Label(exp, "TxtRewardExp", {36.f, 0.f, 0.f}));
    tk::Layouts::Button(exist, "BtnGo", {140.f, -26.f, -1.f}, 64.f, 28.f, kSpriteGo);
    eng::Object* empty = tk::Layouts::Node(open, "EmptyMissionObj");
    small(tk::Layouts::Label(empty, "TxtEmptyMission", {-50.f, 0.f, 0.f}));
    tk::Layouts::Button(open, "BtnOpenClose", {196.f, 0.f, -1.f}, 36.f, 90.f);
    // Both arrows stand on the toggle at the same spot, and ShowArrows leaves one of them visible.
    // As children of the sliding part they travel with it: in the coordinates of the panel's
    // parent their x is -380 - 62 + 196 = -246 when open and -380 - 314 + 196 = -498 when closed.
    tk::Layouts::SpriteNode(open, "OpenArrowObj", "Lobby_TodoOpen", {196.f, 0.f, -2.f}, 24, 40);
    tk::Layouts::SpriteNode(open, "CloseArrowObj", "Lobby_TodoClose", {196.f, 0.f, -2.f}, 24, 40);
    root->AddComponent<UILobbyToDoList>();
    return root;
}

eng::Object* UILobbyToDoList::Part(const char* name) const { return object() ? FindBelow(object(), name) : nullptr; }

void UILobbyToDoList::SetText(const char* name, const std::string& text) const {
    if (eng::Object* o = Part(name))
        if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setText(text);
}

void UILobbyToDoList::Show(const char* name, bool on) const {
    if (eng::Object* o = Part(name)) o->SetActive(on);
}

void UILobbyToDoList::ShowArrows(bool open) const {
    // The arrow tells what a tap would do, so a closed panel shows the opening one. The lobby's
    // own event opener is hidden for as long as this panel is open.
    Show("OpenArrowObj", !open);
    Show("CloseArrowObj", open);
    if (lobbyUI3)
        if (eng::Object* opener = lobbyUI3->object()->Find("EventUIOpenObj")) opener->SetActive(!open);
}

void UILobbyToDoList::Init(LobbyUI3* lobby) {
    lobbyUI3 = lobby;
    auto bind = [this](const char* name, void (UILobbyToDoList::*fn)()) {
        if (eng::Object* o = Part(name))
            if (auto* touch = o->GetComponent<tk::TouchItem>()) touch->SetClick([this, fn] { (this->*fn)(); });
    };
    bind("BtnOpenClose", &UILobbyToDoList::OnClick_Open);
    bind("BtnGo", &UILobbyToDoList::OnClick_Go);
    TutoManager::instance().BtnAdd(kTutoGo, Part("BtnGo"));
    SetInit();
    RefreshMissionInfo();
}

void UILobbyToDoList::SetInit() {
    // The remembered state counts only when normalStageIndex is not 0. At 0 the panel starts
    // closed, and SetOpen writes that back to UIManager, replacing an earlier open state.
    SetOpen(UserMain::instance().normalStageIndex() != 0 && UIManager::instance().IsToDoListOpen());
}

void UILobbyToDoList::SetOpen(bool open) {
    UIManager::instance().setIsToDoListOpen(open);
    if (eng::Object* slide = Part(kOpenObj)) {
        // A slide still running would go on moving the part after this jump, so it is removed
        // before the position is set.
        TransAni::DeleteTrans(slide);
        slide->transform().setLocalPosition(open ? openPos : closePos);
    }
    ShowArrows(open);
}

void UILobbyToDoList::OnClick_Open() {
    UIManager& ui = UIManager::instance();
    const bool open = !ui.IsToDoListOpen();
    ui.setIsToDoListOpen(open);
    ShowArrows(open);
    // The flag and the arrows have already changed and only the position takes 0.2 s, so a second
    // tap during the slide sees the new state and reverses it.
    if (eng::Object* slide = Part(kOpenObj)) TransAni::position(slide)->set(open ? openPos : closePos, kSlideSeconds, TransType::linear);
    // The to-do panel and the event panel share the left edge: never both open.
    if (open && lobbyUI3 && lobbyUI3->EventUIOpen()) lobbyUI3->OpenEventUI();
}

void UILobbyToDoList::RefreshMissionInfo() {
    GetMissionInfo();
    MakeItemIcon();
    MakeMissionInfo();
    MissionManager& missions = MissionManager::instance();
    // OnClick_Go sets these two for a claim. They are dropped here so that they do not outlive the
    // refresh they were meant for.
    missions.ToDoListRefresh = nullptr;
    missions.SelectMissionData.reset();
}

void UILobbyToDoList::GetMissionInfo() {
    MissionManager& missions = MissionManager::instance();
    const MissionData* chosen = nullptr;
    for (const MissionData& m : missions.get_MissionList(MissionType::Daily)) {
        // The lowest index among open and cleared missions wins, with no preference for cleared
        // ones: with 12 cleared, 5 open and 3 in some other state, 5 is shown. Indexes from 99999
        // up are passed over.
        if (m.idx() >= kMaxDailyIdx) continue;
        if (m.sta() != MissionSta::Open && m.sta() != MissionSta::Clear) continue;
        if (!chosen || m.idx() < chosen->idx()) chosen = &m;
    }
    // Asked only when no daily mission qualifies. A null answer here leaves the panel without a
    // mission.
    if (!chosen) chosen = missions.SpecialMission();
    m_missionData.reset();
    if (chosen) m_missionData = std::make_shared<const MissionData>(*chosen);
}

void UILobbyToDoList::MakeItemIcon() {
    // The icon object is made once and then reused; MakeMissionInfo gives it its new content.
    if (Item_IconObj* icon = itemIconObj.get()) {
        icon->Release();
    } else if (eng::Object* anchor = Part("ItemIconTr")) {
        itemIconObj = UIManager::instance().MakeItemIconObj(anchor, {});
    }
}

std::string UILobbyToDoList::RewardItemName(const MissionTableData& table) {
    const TableDataManager& tables = TableDataManager::instance();
    const int32_t id = table.rewardIdx();
    std::string name;
    // Four reward types have their names in tables of their own, found by the reward's index. For
    // the rest the money type's number is itself the index into UserPointText, except SoStn, which
    // uses text 73.
    switch (table.moneyType()) {
        case MoneyType::SoStn: name = TextData::UserPointText.get(73); break;
        case MoneyType::PmtMtr:
            if (const auto* row = tables.get_UpgradeUnitMatTableData(id)) name = row->name;
            break;
        case MoneyType::UpMtr:
            if (const auto* row = tables.get_EquipmentMatTableData(id)) name = row->name;
            break;
        case MoneyType::EtcIt:
            if (const auto* row = tables.get_EtcItemTableData(id)) name = row->name;
            break;
        case MoneyType::Equip:
            if (const auto* row = tables.get_EquipmentTableData(id)) name = row->name;
            break;
        default: name = TextData::UserPointText.get(int(table.moneyType())); break;
    }
    return name + " x" + std::to_string(table.rewardNum());
}

void UILobbyToDoList::MakeMissionInfo() {
    const MissionTableData* table = m_missionData ? m_missionData->table() : nullptr;
    // A mission without its table row has nothing to show: the panel reads as empty.
    const bool exist = table != nullptr;
    Show("ExistMissionInfoObj", exist);
    Show("EmptyMissionObj", !exist);
    if (!exist) {
        SetText("TxtEmptyMission", TextData::GlovalText.get(54));
        return;
    }
    if (Item_IconObj* icon = itemIconObj.get()) {
        icon->set_IconData(table->moneyType(), table->rewardIdx());
        icon->hide_HaveNum(true);
    }
    SetText("TxtRewardName", RewardItemName(*table));
    // While the lobby is hidden the mission name keeps its former text; the other parts are
    // updated all the same.
    if (lobbyUI3 && lobbyUI3->object()->activeInHierarchy()) {
        const std::string* text = table->missionText();
        SetText("TxtMissionName", text ? *text : std::string());
    }
    Show("TxtMissionProcess", table->uiShow());
    // The count is capped at the goal, so 7 done where 5 are asked is shown with 5 and 5.
    if (table->uiShow())
        SetText("TxtMissionProcess", StringFormat(TextData::StatInfoText[11], std::min(m_missionData->Count(), table->GlCount()),
                                                  table->GlCount()));
    Show("RewardExpObj", table->getExp > 0);
    if (table->getExp > 0) SetText("TxtRewardExp", StringFormat(TextData::StatInfoText[6], table->getExp));

    // A cleared mission gets the button whatever its code, an open one only if its code has a
    // shortcut: 18 and 324 show it, 19 does not. In other states the button is hidden, so its
    // sprite can stay as it was.
    const MissionSta sta = m_missionData->sta();
    bool go = false;
    if (sta == MissionSta::Clear) go = true;
    else if (sta == MissionSta::Open) go = HasShortcut(table->code());
    Show("BtnGo", go);
    const char* sprite = sta == MissionSta::Open ? kSpriteGo : sta == MissionSta::Clear ? kSpriteCollect : nullptr;
    if (sprite)
        if (eng::Object* label = Part("BtnGo") ? Part("BtnGo")->Find("Label") : nullptr)
            if (auto* s = label->GetComponent<tk::Sprite>()) s->setSpriteName(sprite);
}

void UILobbyToDoList::OnClick_Go() {
    if (!m_missionData) return;
    MissionManager& missions = MissionManager::instance();
    switch (m_missionData->sta()) {
        case MissionSta::Clear:
            // A panel gone by the reply's time is not refreshed.
            missions.ToDoListRefresh = ui::Reply(this, &UILobbyToDoList::RefreshMissionInfo);
            // The callback and this copy are set before the request goes out, so both are in place
            // however soon the reply comes.
            missions.SelectMissionData = *m_missionData;
            NetManager::instance().GetMissionReward(
                m_missionData->idx(), [](const JsonValue& data) { MissionManager::instance().reciveMissionReward(data); },
                ui::Reply(this, &UILobbyToDoList::netReceiveDataDel));
            return;
        case MissionSta::Open:
            if (const MissionTableData* table = m_missionData->table()) missions.moveTermMissionUI(table->code());
            return;
        default: return;
    }
}

void UILobbyToDoList::netReceiveDataDel(const JsonValue& reply) {
    int32_t code = 0;
    if (reply.is_object())
        if (auto it = reply.find("ResultCode"); it != reply.end()) JsonDecode::TryToInt(*it, code);
    if (code == 0) return;
    // The panel may be gone by the time the lists are back.
    MissionManager::instance().get_AllEventData(ui::Reply(this, &UILobbyToDoList::RefreshMissionInfo));
}
