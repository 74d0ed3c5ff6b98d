/*
 * Shows the two sides of a fifteen-unit arena match, before a fight and on the rival's info
 * screen. Both screens use the same panel: a screen finds it by name and passes it a shared user
 * record through set_Data, which draws the profile and three rounds of heroes. Icons made for the
 * rounds are kept in m_RoundUnit and must go through Release before a refill or when the screen
 * closes. The builders at the end create the node names that Awake and BringIn look up, so both
 * sides have to agree.
 */
#include "modes/arena15/screens/RankBattle15Enter.h"

#include <string>

#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {
RankBattle15Manager& Arena15() { return RankBattle15Manager::instance(); }
// Used by the builder to name the round nodes and by Awake to find them, which keeps the two in
// step.
const char* const kRoundTr[3] = {"m_Round1Tr", "m_Round2Tr", "m_Round3Tr"};
}  // namespace

// ================================================================ user panel

void RankBattle15UIObj::Awake() {
    // Titles, powers and alchemy buttons are numbered from 0, while the round nodes are numbered
    // from 1: round 0 has m_PartyPowerText0 and m_Round1Tr/Slot0. The level and the icon place are
    // optional, so later code tests them before use.
    eng::Object* root = object();
    m_NickName = ui::Part<tk::TextMesh>(root, "m_NickName");
    m_UserLevel = ui::Optional<tk::TextMesh>(root, "m_UserLevel");
    m_Rank = ui::Part<tk::TextMesh>(root, "m_Rank");
    m_Point = ui::Part<tk::TextMesh>(root, "m_Point");
    m_UserIconTr = ui::Optional<eng::Object>(root, "m_UserIconTr");
    for (int r = 0; r < kRounds; ++r) {
        m_PartyPowerTitle[size_t(r)] = ui::Part<tk::TextMesh>(root, "m_PartyPowerTitle" + std::to_string(r));
        m_PartyPowerText[size_t(r)] = ui::Part<tk::TextMesh>(root, "m_PartyPowerText" + std::to_string(r));
        BtnsAlchemyInfo[size_t(r)] = ui::Part<tk::TouchItem>(root, "BtnAlchemyInfo" + std::to_string(r));
        for (int s = 0; s < kSlots; ++s)
            m_RoundTr[size_t(r)][size_t(s)] = ui::Part(root, std::string(kRoundTr[r]) + "/Slot" + std::to_string(s));
    }
}

void RankBattle15UIObj::set_Data(std::shared_ptr<RankBattle15_UserData> user) {
    // Removes the icons of the previous fill first; without this a second call would stack new
    // heroes on the old ones.
    Release();
    m_UserData = std::move(user);
    RankBattle15_UserData* u = m_UserData.get();
    if (!u) return;
    // Texts and button bindings are set on the first call with a user. Later calls redo the
    // profile icon, powers and heroes only, so new points or a new rank do not reach the labels
    // this way. A null user returns earlier and leaves this step for the next call.
    if (!m_bInit) {
        m_bInit = true;
        ui::SetText(m_NickName, platform::TerminalSafe(u->nickName()));
        if (m_UserLevel.get()) ui::SetText(m_UserLevel, StringFormat(TextDataShared::StatInfoText[16], u->userLv()));
        ui::SetText(m_Rank, StringFormat("{0} : {1}", TextData::RankBattleUIText.get(3), u->rkNum()));
        ui::SetText(m_Point, StringFormat(TextData::RankBattleUIText.get(16), u->point()));
        for (const auto& title : m_PartyPowerTitle) ui::SetText(title, TextData::StageUIText.get(3));
        if (eng::Object* tr = m_UserIconTr.get())
            m_UserIcon = eng::Ref<User_IconObj>(UIManager::instance().MakeUserIconObj(tr, eng::Vector3::zero()));
        for (int r = 0; r < kRounds; ++r)
            ui::Bind(BtnsAlchemyInfo[size_t(r)], this, [r](RankBattle15UIObj& s) { s.OnClick_AlchemyInfo(r); });
    }
    if (User_IconObj* icon = m_UserIcon.get()) icon->set_UserIcon(u->repMonIdx(), u->frmIdx());
    // Stands before the loop because the powers are read there.
    if (!m_bHideRound) u->reset_BattlePoint();
    UIManager& ui = UIManager::instance();
    for (int r = 0; r < kRounds; ++r) {
        // A missing party is allowed: its power shows as 0, its slots stay empty and its alchemy
        // button is hidden.
        const Battle15PartyData* party = u->party(r);
        ui::SetText(m_PartyPowerText[size_t(r)], std::to_string(party ? party->power() : 0));
        // The first round is open in either mode; with m_bHideRound set, the later two get a cover
        // icon in each slot, whether or not a hero stands there.
        const bool hidden = m_bHideRound && r > 0;
        size_t slot = 0;
        if (hidden) {
            for (const auto& tr : m_RoundTr[size_t(r)]) make_HideIcon(tr.get());
        } else if (party) {
            for (const UnitData* hero : party->unitLIst()) {
                // Empty places do not advance slot, so heroes close up to the left: table ids 101,
                // 0, 103 fill Slot0 and Slot1. The bound is tested before slot is used as an index
                // below.
                if (!hero || hero->unitTableID() == 0 || slot >= size_t(kSlots)) continue;
                Unit_IconObj* icon = ui.MakeUnitIconObj(m_RoundTr[size_t(r)][slot++].get(), DefineClass::gUIZFrontPos);
                if (!icon) continue;
                icon->set_UnitData(*hero);
                // Kept so that Release can destroy it later.
                m_RoundUnit.emplace_back(icon->object());
            }
        }
        ui::Show(BtnsAlchemyInfo[size_t(r)], party && !party->unitLIst().empty());
    }
}

void RankBattle15UIObj::make_HideIcon(eng::Object* slot) {
    if (!slot) return;
    eng::Object* icon = tk::Layouts::Instantiate(kHideIconLayout);
    if (!icon) return;
    // Attached without keeping its world position; the local position and scale are then set
    // outright, so the cover sits centred in the slot whatever its layout had.
    icon->SetParent(slot, false);
    icon->transform().setLocalPosition(eng::Vector3::zero());
    icon->transform().setLocalScale(eng::Vector3::one());
    // Covers share the list with hero icons, so one Release clears both.
    m_RoundUnit.emplace_back(icon);
}

void RankBattle15UIObj::OnClick_AlchemyInfo(int round) {
    const RankBattle15_UserData* u = m_UserData.get();
    const Battle15PartyData* party = u ? u->party(round) : nullptr;
    if (!party) return;
    // The viewer takes its own vector, so the pointers are copied and the party's list stays
    // intact. The heroes themselves are not copied.
    std::vector<UnitData*> heroes(party->unitLIst().begin(), party->unitLIst().end());
    // Opened beside the panel rather than inside it; a panel without a parent serves as the opener
    // itself.
    eng::Object* parent = object()->parent() ? object()->parent() : object();
    UI_RankAlchemyInfo::Open(parent, std::move(heroes), u->GetEquipAlchemyDic(round));
}

void RankBattle15UIObj::Release() {
    // An entry may already be gone, so it is tested before it is destroyed. A second Release finds
    // the list empty and destroys nothing.
    for (auto it = m_RoundUnit.rbegin(); it != m_RoundUnit.rend(); ++it)
        if (eng::Object* o = it->get()) eng::Object::Destroy(o);
    m_RoundUnit.clear();
    // The profile icon gives up its asset but the object stays, because set_Data makes it once and
    // later only calls set_UserIcon on it again.
    if (User_IconObj* icon = m_UserIcon.get()) icon->Release_Asset();
}

// ================================================================ match screen (60)

void UI_RankBattle15Enter::BringIn() {
    UIBase::BringIn();
    RankBattle15Manager& arena = Arena15();
    // Parts are looked up and buttons bound once; the screen can be brought in again without
    // binding them twice.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        m_MyInfo = ui::Part<RankBattle15UIObj>(root, "m_MyInfo");
        m_EnemyInfo = ui::Part<RankBattle15UIObj>(root, "m_EnemyInfo");
        m_BackBtn = ui::Part<tk::TouchItem>(root, "m_BackBtn");
        m_StartBtn = ui::Part<tk::TouchItem>(root, "m_StartBtn");
        m_PartySetBtn = ui::Part<tk::TouchItem>(root, "m_PartySetBtn");
        ui::Bind(m_BackBtn, this, &UI_RankBattle15Enter::OutBtnUI);
        ui::Bind(m_StartBtn, this, &UI_RankBattle15Enter::StartBtnUI);
        ui::Bind(m_PartySetBtn, this, &UI_RankBattle15Enter::PartySetBtnUI);
        if (RankBattle15UIObj* me = m_MyInfo.get()) me->set_Data(arena.myRankRecord());
        if (RankBattle15UIObj* rival = m_EnemyInfo.get()) rival->set_Data(arena.battleEnemyRecord());
    }
    // refreshValue only raises the flag, and the refill waits until the next BringIn. Just the
    // player's side is redone; the rival's panel keeps its first fill.
    if (bChange) {
        if (RankBattle15UIObj* me = m_MyInfo.get()) me->set_Data(arena.myRankRecord());
        bChange = false;
    }
}

void UI_RankBattle15Enter::refreshValue() {
    UIBase::refreshValue();
    bChange = true;
}

bool UI_RankBattle15Enter::bCheckPossibleBattle() const {
    const RankBattle15_UserData* me = Arena15().myRankData();
    // The size test covers a record whose parties have not all been loaded. Beyond that each party
    // needs at least one entry; a full five is not required.
    if (!me || me->partyDataList().size() < 3) return false;
    for (const Battle15PartyData& party : me->partyDataList())
        if (party.unitLIst().empty()) return false;
    return true;
}

void UI_RankBattle15Enter::StartBtnUI() {
    // A second tap while the fight request is still out is ignored, so one fight is not asked for
    // twice.
    if (NetManager::instance().IsPending(NetRequest::Rk15Fight)) return;
    if (bCheckPossibleBattle()) Arena15().RankBattle15Start();
    else PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(15));
}

void UI_RankBattle15Enter::PartySetBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::RankBattle15_PartySet);
}

void UI_RankBattle15Enter::OutBtnUI() {
    UIManager& ui = UIManager::instance();
    // This screen goes first, so that BringIn_UI acts on what is left on top.
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_RankBattle15Enter::backPopUp() {
    UIBase::backPopUp();
    if (RankBattle15UIObj* p = m_MyInfo.get()) p->Release();
    if (RankBattle15UIObj* p = m_EnemyInfo.get()) p->Release();
}

// ================================================================ rival info screen (61)

void UI_RankBattle15EnemyInfo::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_EnemyInfoObj = ui::Optional<RankBattle15UIObj>(root, "m_EnemyInfoObj");
    m_CloseBtn = ui::Part<tk::TouchItem>(root, "m_CloseBtn");
    ui::Bind(m_CloseBtn, this, &UI_RankBattle15EnemyInfo::closeUI);
    // The screen shares ownership of the record, so it stays valid even if the manager's rival is
    // replaced while the screen is open.
    m_UserData = Arena15().battleEnemyRecord();
    if (RankBattle15UIObj* panel = m_EnemyInfoObj.get()) panel->set_Data(m_UserData);
}

void UI_RankBattle15EnemyInfo::closeUI() { UIManager::instance().release_UI(); }

void UI_RankBattle15EnemyInfo::backPopUp() {
    UIBase::backPopUp();
    if (RankBattle15UIObj* p = m_EnemyInfoObj.get()) p->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// One user panel, 500 by 500: the profile on top, the three rounds below with five slots each.
// The view is 1024 by 640; the top bar, where it shows, takes its upper 80.
eng::Object* BuildPanel(eng::Object* parent, const char* name, const eng::Vector3& at, bool hideRound) {
    eng::Object* root = Layouts::Node(parent, name, at);
    Layouts::SpriteNode(root, "Back", "RankBattle_InfoBack", {0.f, 0.f, 1.f}, 500, 500);
    Layouts::Node(root, "m_UserIconTr", {-190.f, 190.f, -1.f});
    Layouts::Label(root, "m_NickName", {-130.f, 215.f, -1.f});
    Layouts::Label(root, "m_UserLevel", {-130.f, 185.f, -1.f});
    Layouts::Label(root, "m_Rank", {40.f, 215.f, -1.f});
    Layouts::Label(root, "m_Point", {40.f, 185.f, -1.f});
    for (int r = 0; r < 3; ++r) {
        const float y = 60.f - 125.f * float(r);
        Layouts::Label(root, "m_PartyPowerTitle" + std::to_string(r), {-230.f, y + 76.f, -1.f});
        Layouts::Label(root, "m_PartyPowerText" + std::to_string(r), {-100.f, y + 76.f, -1.f});
        eng::Object* tr = Layouts::Node(root, kRoundTr[r], {-190.f, y, -1.f});
        // Slot positions are relative to the round node at -190, so in the panel they run from
        // -190 to 122 and leave room for the alchemy button at 200.
        for (int s = 0; s < 5; ++s) Layouts::Node(tr, "Slot" + std::to_string(s), {78.f * float(s), 0.f, 0.f});
        Layouts::Button(root, "BtnAlchemyInfo" + std::to_string(r), {200.f, y, -1.f}, 60.f, 60.f, "ButtonText_Alchemy");
    }
    auto* panel = root->AddComponent<RankBattle15UIObj>();
    // Set after the component exists and read in set_Data, so it has to be in place before the
    // first fill.
    panel->m_bHideRound = hideRound;
    return root;
}

eng::Object* BuildEnter() {
    eng::Object* root = eng::Object::Create("UI_RankBattle15Enter");
    // Two panels of 500 centred at -255 and 255 cover -505 to -5 and 5 to 505, which just fits the
    // view's -512 to 512.
    BuildPanel(root, "m_MyInfo", {-255.f, 10.f, -1.f}, false);
    // Before the fight the rival shows its first round only.
    BuildPanel(root, "m_EnemyInfo", {255.f, 10.f, -1.f}, true);
    Layouts::Button(root, "m_BackBtn", {-470.f, 285.f, -2.f}, 70.f, 50.f, "ButtonText_Back");
    Layouts::Button(root, "m_PartySetBtn", {-160.f, -280.f, -2.f}, 200.f, 60.f, "ButtonText_PartySet");
    Layouts::Button(root, "m_StartBtn", {160.f, -280.f, -2.f}, 200.f, 60.f, "ButtonText_Start");
    root->AddComponent<UI_RankBattle15Enter>();
    return root;
}

eng::Object* BuildEnemyInfo() {
    eng::Object* root = eng::Object::Create("UI_RankBattle15EnemyInfo");
    Layouts::SpriteNode(root, "Dim", "Common_Dim", {0.f, 0.f, 2.f}, 1024, 640);
    // Below the top bar, which stays from the main screen.
    BuildPanel(root, "m_EnemyInfoObj", {0.f, -65.f, -1.f}, false);
    // The panel's top edge is at 185 (-65 + 250) and the bar's lower edge at 240 (320 - 80); the
    // button, 180 to 230, fits between them.
    Layouts::Button(root, "m_CloseBtn", {280.f, 205.f, -2.f}, 60.f, 50.f, "ButtonText_Close");
    root->AddComponent<UI_RankBattle15EnemyInfo>();
    return root;
}

eng::Object* BuildHideIcon() {
    eng::Object* root = eng::Object::Create("HideUnitIconObj");
    // At 76 wide, covers in slots 78 apart leave a gap of 2.
    Layouts::SpriteNode(root, "Img", "CommonIcon_HideUnit", {0.f, 0.f, 0.f}, 76, 76);
    return root;
}

}  // namespace

void RegisterRankBattle15EnterLayouts() {
    Layouts::Register(UI_RankBattle15Enter::kLayout, &BuildEnter);
    Layouts::Register(UI_RankBattle15EnemyInfo::kLayout, &BuildEnemyInfo);
    // The cover is no screen, but make_HideIcon instantiates it by this name, so it has to be
    // registered as well.
    Layouts::Register(RankBattle15UIObj::kHideIconLayout, &BuildHideIcon);
}

namespace {
// The constant exists for its initialiser, which adds the layouts when the program's statics are
// set up.
const bool kLayoutsAdded = AddScreenLayouts("arena15/RankBattle15Enter", &RegisterRankBattle15EnterLayouts);
}  // namespace
