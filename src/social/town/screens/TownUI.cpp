/*
 * Runs the town screen: it hands each room's data to its panel, opens the dialogs for rules,
 * plunder log and attack targets, and builds the node tree they all live in. The first BringIn
 * binds the buttons and gives the panels their rooms; later ones resume the hero models and have
 * the panels derive their state again. A panel reports chosen hours back through
 * TownMakeBtnClickDel, which opens the next menu. The layout part below creates the nodes under
 * the names that the Awake methods look up.
 */
#include "social/town/screens/TownUI.h"

#include <nlohmann/json.hpp>

#include <string>

#include "data/MoneyType.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "social/town/TownManager.h"
#include "social/town/screens/TownRoomObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

struct TownUI::Badges {
    EventManager::EventBadgeMap map;
};

TownUI::TownUI() : dic_evtIconObj(std::make_unique<Badges>()) {}
// Defined here, where Badges is a complete type, because the unique_ptr needs that to delete it.
TownUI::~TownUI() = default;

void TownUI::Awake() {
    eng::Object* r = object();
    m_InfoBtn = ui::Part<tk::TouchItem>(r, "m_InfoBtn");
    m_DefenceInfoBtn = ui::Part<tk::TouchItem>(r, "m_DefenceInfoBtn");
    m_AttackBtn = ui::Part<tk::TouchItem>(r, "m_AttackBtn");
    m_LeftAttackText = ui::Part<tk::TextMesh>(r, "m_LeftAttackText");
    // The array is indexed by the room number itself, as townRoomObj expects. A room without a
    // node leaves its slot null, which the loops below pass over.
    for (int32_t i = TownManager::kFirstRoom; i <= TownManager::kLastRoom; ++i)
        if (eng::Object* room = r->Find("Rooms/Room" + std::to_string(i))) m_TownRoomObjArr[size_t(i)] = room->GetComponent<TownRoomObj>();
}

void TownUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.set_AllUI(TopUIType::GoBell_Gold_PdCnt);
    ui.hide_BotBtn(true);
    ShowUserPoint();
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_InfoBtn, this, &TownUI::InfoBtnUI);
        ui::Bind(m_DefenceInfoBtn, this, &TownUI::DefenceInfoBtnUI);
        ui::Bind(m_AttackBtn, this, &TownUI::AttackBtnUI);
        for (const auto& room : TownManager::instance().townDataList())
            if (TownRoomObj* panel = townRoomObj(room->townIndex()))
                panel->set_TownRoom(room, ui::Reply(this, &TownUI::TownMakeBtnClickDel));
    } else {
        // After backPopUp the unit lists are empty, so Load_LobbyUnit only marks them complete and
        // refreshValue has the parties loaded again. If nothing was released, the models are still
        // there and only unread entries are loaded.
        for (const auto& panel : m_TownRoomObjArr)
            if (TownRoomObj* p = panel.get())
                if (LobbyRoomUnitCon* units = p->unitCon()) {
                    units->Load_LobbyUnit();
                    units->reset_Ani();
                }
        refreshValue();
    }
    EventManager::instance().set_SysOpEventDicIcon({Con_Nomal_Idx::PLUNDER_REWARD, Con_Nomal_Idx::ALBA_REWARD_GOLD,
                                                    Con_Nomal_Idx::ALBA_REWARD_EXP, Con_Nomal_Idx::ALBA_REWARD_REF},
                                                   dic_evtIconObj->map, object(), {19.f, 189.f, -900.f}, tk::TextAnchor::LowerLeft,
                                                   {1.f, 1.f, 1.f});
}

void TownUI::refreshValue() {
    UIBase::refreshValue();
    // Passing a panel its own data makes it derive its state again. Panels that never received a
    // room are skipped.
    for (const auto& panel : m_TownRoomObjArr)
        if (TownRoomObj* p = panel.get(); p && p->townData()) p->reset_TownData(p->townData());
}

// Leaving the screen frees the hero models, but the panels keep their TownData, from which the
// next BringIn restores them.
void TownUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void TownUI::Release() {
    for (const auto& panel : m_TownRoomObjArr)
        if (TownRoomObj* p = panel.get()) p->Release();
}

void TownUI::Update() {
    m_fCheckTime += eng::Engine::instance().deltaTime();
    // The points are polled at this interval rather than each frame, and the text is rebuilt only
    // when the value differs from the one last shown.
    if (m_fCheckTime <= m_fUpdateCnt) return;
    m_fCheckTime = 0.f;
    if (UserMain::instance().playerPoint(MoneyType::PdCnt) != m_nUserPoint) ShowUserPoint();
}

void TownUI::ShowUserPoint() {
    m_nUserPoint = int32_t(UserMain::instance().playerPoint(MoneyType::PdCnt));
    ui::SetText(m_LeftAttackText, StringFormat(TextData::StageUIText.get(60), m_nUserPoint));
}

TownRoomObj* TownUI::townRoomObj(int32_t townIndex) const {
    // Slot 0 is never handed out: with four slots, numbers 1 to 3 pass and 0 or 4 gives null. A
    // valid number can still give null if its panel was not found.
    if (townIndex < 1 || townIndex >= int32_t(m_TownRoomObjArr.size())) return nullptr;
    return m_TownRoomObjArr[size_t(townIndex)].get();
}

void TownUI::TownMakeBtnClickDel(TownRoomObj& room, int32_t hours) {
    if (!room.townData()) return;
    // The room is selected and its hours are stored before the menu is added, so both are in place
    // when the menu opens.
    TownManager::instance().selectTownData(room.townData());
    room.townData()->set_MakeTime(hours);
    UIManager::instance().addUIMenu(UI_InfoType::TownMakeUI);
}

void TownUI::InfoBtnUI() { UIManager::instance().addUIMenu(UI_InfoType::TownRuleUI); }

void TownUI::DefenceInfoBtnUI() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::PlunderLog)) return;
    // The reply handler captures nothing of this screen, so it does not depend on the screen still
    // being open. The log is stored before the popup that follows it is added.
    net.Send_PlunderLog([](const JsonValue& reply) {
        TownManager::instance().Receive_PlunderLog(reply);
        PopUpManager::instance().addPopDialog(PopUpUI::TownLopListPopup, std::nullopt);
    });
}

// Sends the request only if none is open, at least one PdCnt point is held and some room is at
// work.
void TownUI::AttackBtnUI() {
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::PlunderLst)) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::PdCnt, 1)) return;
    // Relies on m_bMake as the panels last derived it. A room whose time is up but which is not
    // yet collected still counts, because the end of the countdown does not lower that flag. Empty
    // and Mercenary rooms do not count.
    bool working = false;
    for (const auto& panel : m_TownRoomObjArr)
        if (const TownRoomObj* p = panel.get(); p && p->bMake() && p->townData() && p->townData()->townType() != TownType::Empty &&
                                                p->townData()->townType() != TownType::Mercenary)
            working = true;
    if (!working) {
        PopUpManager::instance().addTimePopDialog(TextData::TownText.get(2));
        return;
    }
    net.Send_PlunderLst([](const JsonValue& reply) {
        TownManager::instance().Receive_PlunderLst(reply);
        PopUpManager::instance().addPopDialog(PopUpUI::TownAtkLstPopup, std::nullopt);
    });
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// A button of the size with a plate and a centred text on it.
eng::Object* TextButton(eng::Object* parent, const std::string& name, eng::Vector3 pos, int w, int h, const std::string& text,
                        const std::string& textName = "Text") {
    // The plate gets a larger z than the text, as the backs do throughout these layouts.
    eng::Object* b = Layouts::Button(parent, name, pos, float(w), float(h));
    Layouts::SpriteNode(b, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, w, h);
    Layouts::Caption(b, textName, {0.f, 0.f, -0.5f}, text);
    return b;
}

// One room panel, 320 x 420 view units (the view is 1024 x 640); its origin is the panel's middle.
eng::Object* BuildRoom(eng::Object* parent, const std::string& name, eng::Vector3 pos) {
    // Node names and nesting are a contract with TownRoomObj::Awake, which finds parts by paths
    // such as m_ComObj/m_ComItemObj/m_ComImg; a renamed node is no longer found. Parts that belong
    // to one state start inactive, and reset_TownData shows those it needs.
    eng::Object* root = Layouts::Node(parent, name, pos);
    Layouts::SpriteNode(root, "m_RoomBackImg", "Lab_Bg_01", {0.f, 0.f, 2.f}, 320, 420);
    Layouts::SpriteNode(root, "TitleBack", "Common_LabelBack", {0.f, 185.f, 1.f}, 240, 44);
    Layouts::SpriteNode(root, "m_TitleTextImg", "CommonIcon_130", {-95.f, 185.f, 0.f}, 34, 34);
    Layouts::Caption(root, "m_TitleText", {10.f, 185.f, 0.f});
    Layouts::Button(root, "m_BackBtn", {135.f, 185.f, -1.f}, 44.f, 40.f, "Common_Back")->SetActive(false);
    Layouts::Node(root, "m_CenterTr", {0.f, 0.f, -2.f});

    eng::Object* guard = Layouts::Node(root, "m_GuardObj", {0.f, 138.f, -3.f});
    Layouts::SpriteNode(guard, "Back", "Common_LabelBack", {0.f, 0.f, 0.5f}, 200, 40);
    Layouts::SpriteNode(guard, "Icon", "Lab_Guard", {-78.f, 0.f, 0.f}, 30, 30);
    Layouts::Caption(guard, "m_GuardTimeText", {15.f, 0.f, 0.f}, "00:00:00");
    guard->SetActive(false);

    Layouts::SpriteNode(root, "ChoiceInfoImg", "ImageText_257", {0.f, -70.f, -3.f}, 260, 44)->SetActive(false);
    eng::Object* types = Layouts::Node(root, "m_TownTypeObj", {0.f, -140.f, -3.f});
    // The order is that of the button index, not of the text numbers: button i chooses the work
    // type with value i + 1, so the texts must follow the order of TownType.
    const int typeTexts[] = {19, 21, 20};  // gold, exp, enchant material
    // The buttons stand at x -102, 0 and 102; at a width of 94 that leaves a gap of 8 between
    // them.
    for (int i = 0; i < 3; ++i)
        TextButton(types, "m_TownTypeBtn" + std::to_string(i), {float(i - 1) * 102.f, 0.f, 0.f}, 94, 60,
                   TextData::TownText.get(typeTexts[i]));
    types->SetActive(false);

    eng::Object* hours = Layouts::Node(root, "m_MakeObj", {0.f, -140.f, -3.f});
    for (int i = 0; i < 3; ++i) {
        eng::Object* b = Layouts::Button(hours, "m_MakeBtn" + std::to_string(i), {float(i - 1) * 102.f, 0.f, 0.f}, 94.f, 84.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 94, 84);
        Layouts::SpriteNode(b, "m_MakeObjImg", "CommonIcon_130", {0.f, 16.f, 0.f}, 36, 36);
        // Created without text, because TownRoomObj::Awake fills in the hours.
        Layouts::Caption(b, "m_HourText", {0.f, -24.f, -0.5f});
    }
    hours->SetActive(false);

    Layouts::Caption(root, "m_EndTimeText", {0.f, -188.f, -3.f})->SetActive(false);
    eng::Object* done = Layouts::Node(root, "m_ComObj", {0.f, -115.f, -4.f});
    eng::Object* collect = Layouts::Button(done, "m_MakeComBtn", {0.f, 0.f, 0.f}, 240.f, 80.f);
    Layouts::SpriteNode(collect, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 240, 80);
    // Starts at kYieldAlone, matching the defence mark that starts hidden; ShowDone sets the x
    // again for the actual case.
    eng::Object* yield = Layouts::Node(done, "m_ComItemObj", {50.f, 0.f, -1.f});
    Layouts::SpriteNode(yield, "m_ComImg", "CommonIcon_130", {0.f, 0.f, 0.f}, 56, 56);
    Layouts::SpriteNode(done, "m_ComDiaObj", "Lab_Defence", {-70.f, 0.f, -1.f}, 44, 44)->SetActive(false);
    done->SetActive(false);

    eng::Object* lock = Layouts::Node(root, "m_LockObj", {0.f, 0.f, -3.f});
    Layouts::SpriteNode(lock, "Icon", "Common_Lock", {0.f, 40.f, 0.f}, 64, 76);
    Layouts::SpriteNode(lock, "Back", "Common_LabelBack", {0.f, -40.f, 0.5f}, 140, 44);
    Layouts::Caption(lock, "m_LockLevelText", {0.f, -40.f, 0.f});
    lock->SetActive(false);

    // Added after the nodes and before TownRoomObj, whose Awake looks up both the parts and this
    // component on the same object.
    root->AddComponent<LobbyRoomUnitCon>();
    root->AddComponent<TownRoomObj>();
    return root;
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("TownUI_RH");
    Layouts::SpriteNode(root, "Back", "Lab_Back", {0.f, 0.f, 10.f}, 1024, 640);
    eng::Object* rooms = Layouts::Node(root, "Rooms", {0.f, 0.f, 0.f});
    // Room 2 lands at x 0, with rooms 1 and 3 at -336 and 336; panels 320 wide leave 16 between
    // them. TownUI::Awake finds them by these names under Rooms.
    for (int32_t i = TownManager::kFirstRoom; i <= TownManager::kLastRoom; ++i)
        BuildRoom(rooms, "Room" + std::to_string(i), {float(i - 2) * 336.f, 0.f, 0.f});
    Layouts::Button(root, "m_InfoBtn", {-430.f, -265.f, -5.f}, 110.f, 54.f, "ButtonText_Info");
    Layouts::Button(root, "m_DefenceInfoBtn", {-305.f, -265.f, -5.f}, 110.f, 54.f, "ButtonText_Log");
    Layouts::Button(root, "m_AttackBtn", {215.f, -265.f, -5.f}, 130.f, 54.f, "ButtonText_Plunder");
    Layouts::SpriteNode(root, "LeftAttackBack", "Common_LabelBack", {395.f, -265.f, -4.f}, 210, 44);
    Layouts::Caption(root, "m_LeftAttackText", {395.f, -265.f, -5.f});
    // Comes last, since TownUI::Awake searches the finished tree for the buttons and the room
    // panels.
    root->AddComponent<TownUI>();
    return root;
}

}  // namespace

void RegisterTownLayouts() { Layouts::Register(TownUI::kLayout, &BuildScreen); }

namespace {
// Exists for the call in its initialiser, which hands over RegisterTownLayouts during static
// initialisation, so nothing else here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("town/TownUI", &RegisterTownLayouts);
}  // namespace
