/*
 * Runs the relay tower screen: it asks the server for the tower's state, builds one room per floor
 * record, and keeps camera, marker, gauge and floor panel on the current floor. ElbaManager holds
 * the floors and the reset count, and the screen reads them again at each refresh. BringIn or
 * reset_Elba sends the request, Receive_ElbaUI stores the reply, and make_Elba then rebuilds the
 * rooms. Update handles auto retry and the reset countdown, while LateUpdate switches rooms on and
 * off as the camera moves. The layout builders at the end create the nodes that the Awake methods
 * look up by name, so names must agree on both sides.
 */
#include "modes/relay/screens/ElbaUI.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/relay/screens/ElbaCamera.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "player/records/UISaveForm.h"
#include "platform/Log.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

ElbaManager& Elba() { return ElbaManager::instance(); }

constexpr int32_t kSortTypeMax = 6;
constexpr const char* kFreePassEffect = "FreePassEffect";

}  // namespace

// Completes the type that ElbaUI only declares, which keeps the event manager's map type out of
// the class definition.
struct ElbaUI::Badges {
    EventManager::EventBadgeMap map;
};

// ================================================================ floor gauge

void ElbaUIFloorGage::Awake() {
    eng::Object* root = object();
    Gage = ui::Part<tk::SlicedSprite>(root, "Gage");
    FlagObj = ui::Part(root, "FlagObj");
    // The search ends at the first missing number, so the points must be numbered from 0 without a
    // gap. BuildScreen makes 0 to 3.
    for (int i = 0;; ++i) {
        eng::Object* point = root->Find("FloorRedPoint" + std::to_string(i));
        if (!point) break;
        FloorRedPointLst.emplace_back(point);
    }
}

// Sizes the gauge, lights the points and moves the flag from the manager's current floor. It keeps
// nothing between calls, so it must be called again whenever the floor changes; Set_ElbaInfoWindow
// does that.
void ElbaUIFloorGage::SetFloorGage() {
    const int32_t floor = Elba().currentFloor();
    // The casts matter: with whole numbers the division would give 0 for every floor below the top
    // one.
    const float length = float(floor) / float(ElbaManager::kMaxFloor) * kLength;
    if (tk::SlicedSprite* g = Gage.get()) {
        g->SetDimensions(7, int(length));
        // The gauge grows up from the gauge's foot.
        g->transform().setLocalPosition({0.f, length * 0.5f, -1.f});
    }
    // Point i lights from floor 10 * i on: floor 9 lights only point 0, floor 20 lights points 0,
    // 1 and 2.
    for (size_t i = 0; i < FloorRedPointLst.size(); ++i) ui::Show(FloorRedPointLst[i].get(), floor >= 10 * int32_t(i));
    // The flag rises 15 units a floor and stops at the top floor's height. Ten floors make 150,
    // the spacing of the red points in BuildScreen, so on floor 20 the flag stands level with
    // point 2 at 300.
    if (eng::Object* flag = FlagObj.get())
        flag->transform().setLocalPosition({0.f, float(std::min(floor, ElbaManager::kMaxFloor)) * 15.f, -2.f});
}

// ================================================================ text popup (14)

void ElbaTextPopControl::initPopUp(std::optional<PopupData> popupData) {
    // The argument is moved into the base class here, so everything below reads m_pPopupData and
    // not popupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    btn_OK = ui::Part<tk::TouchItem>(root, "btn_OK");
    btn_Yes = ui::Part<tk::TouchItem>(root, "btn_Yes");
    btn_No = ui::Part<tk::TouchItem>(root, "btn_No");
    mainText = ui::Part<tk::TextMesh>(root, "mainText");
    titleObj = ui::Part(root, "titleObj");
    titleText = ui::Part<tk::TextMesh>(root, "titleObj/titleText");
    ui::Bind(btn_OK, this, [](ElbaTextPopControl& p) { p.TouchOkButton(); });
    ui::Bind(btn_Yes, this, [](ElbaTextPopControl& p) { p.TouchYesButton(); });
    ui::Bind(btn_No, this, [](ElbaTextPopControl& p) { p.TouchNoButton(); });
    // The popup type is read as bit flags: Notice shows the OK button, Choise shows Yes and No.
    // Without popup data the flags are 0 and all three buttons stay hidden.
    const int flags = m_pPopupData ? int(m_pPopupData->oriType()) : 0;
    ui::Show(btn_OK, (flags & int(PopupType::Notice)) != 0);
    const bool choice = (flags & int(PopupType::Choise)) != 0;
    ui::Show(btn_Yes, choice);
    ui::Show(btn_No, choice);
    if (m_pPopupData) {
        const std::pair<tk::TouchItem*, const std::string*> names[] = {{btn_OK.get(), &m_pPopupData->OkImgName()},
                                                                        {btn_Yes.get(), &m_pPopupData->YesImgName()},
                                                                        {btn_No.get(), &m_pPopupData->NoImgName()}};
        for (const auto& [button, sprite] : names) {
            // An empty sprite name keeps the lettering the layout gave the button. The lettering
            // is looked for under the button's first child, so a button without children is passed
            // over.
            if (!button || sprite->empty() || button->object()->childCount() == 0) continue;
            if (auto* s = button->object()->GetChild(0)->GetComponentInChildren<tk::Sprite>(true)) {
                s->setSpriteName(*sprite);
                // Ends up holding the last lettering that was replaced, in the order OK, Yes, No.
                BtnTextSprite = s;
            }
        }
        ui::Show(titleObj, !m_pPopupData->title().empty());
        if (!m_pPopupData->title().empty()) ui::SetText(titleText, m_pPopupData->title());
        ui::SetLabel(mainText, m_pPopupData->subtext());
        if (tk::TextMesh* m = mainText.get())
            if (TextLabel* label = m->object()->GetComponent<TextLabel>()) label->maxWidth = 560;
    }
    // Comes last, so that buttons and texts are already set when the popup is brought in.
    BringIn();
}

// ================================================================ screen (12)

ElbaUI::ElbaUI() : dic_evtIconObj(std::make_unique<Badges>()) {}
// Defaulted here and not in the class, because destroying the owned Badges needs its full type,
// which is known only in this file.
ElbaUI::~ElbaUI() = default;

// Collects the parts by their paths in BuildScreen, binds the buttons and hides the input block.
// The room list stays empty until the server has replied.
void ElbaUI::Awake() {
    UIBase::Awake();
    eng::Object* r = object();
    m_SelectElbaImg = ui::Part<SelectElbaImg>(r, "m_Tower/m_SelectElbaImg");
    m_ElbaCamera = ui::Part<ElbaCamera>(r, "m_ElbaCamera");
    m_InfoBtn = ui::Part<tk::TouchItem>(r, "m_InfoBtn");
    m_StoreBtn = ui::Part<tk::TouchItem>(r, "m_StoreBtn");
    m_ResetBtn = ui::Part<tk::TouchItem>(r, "m_ResetBtn");
    m_LeftResetText = ui::Part<tk::TextMesh>(r, "m_LeftResetText");
    m_Tower = ui::Part(r, "m_Tower");
    m_RoomTr = ui::Part(r, "m_Tower/m_RoomTr");
    m_LeftWall = ui::Part<tk::SlicedSprite>(r, "m_Tower/m_LeftWall");
    m_RightWall = ui::Part<tk::SlicedSprite>(r, "m_Tower/m_RightWall");
    m_RoofImg = ui::Part<tk::Sprite>(r, "m_Tower/m_RoofImg");
    m_BlockUI = ui::Part(r, "m_BlockUI");
    m_BlockCamera = ui::Part(r, "m_BlockCamera");
    m_ElbaRoomUI = ui::Part<ElbaRoomInfo>(r, "m_ElbaRoomUI");
    FloorGage = ui::Part<ElbaUIFloorGage>(r, "FloorGage");
    floortext[0] = ui::Part<tk::TextMesh>(r, "floortext0");
    floortext[1] = ui::Part<tk::TextMesh>(r, "floortext1");
    // The camera gets the tower node here, ahead of the init and set_Floor calls that make_Elba
    // makes on it.
    if (ElbaCamera* cam = m_ElbaCamera.get()) cam->set_View(m_Tower.get());

    ui::Bind(m_InfoBtn, this, [](ElbaUI&) { UIManager::instance().addUIMenu(UI_InfoType::ElbaRuleUI); });
    ui::Bind(m_StoreBtn, this, [](ElbaUI&) {
        UIManager& ui = UIManager::instance();
        ui.Dismiss_UI();
        ui.Open<UI_LobbyShop>({ShopType::ElbaShop});
    });
    ui::Bind(m_ResetBtn, this, &ElbaUI::ResetBtnUI);
    ui::SetText(floortext[0], StringFormat(TextData::ElbaText.get(0), 1));
    ui::SetText(floortext[1], StringFormat(TextData::ElbaText.get(0), ElbaManager::kMaxFloor));
    ui::Show(m_BlockUI, false);
    ui::Show(m_BlockCamera, false);
}

// The first opening asks the server and leaves the building to the reply. Later openings keep the
// rooms, restart their animations and refresh the panel.
void ElbaUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.set_AllUI(TopUIType::GoBell_Gold_RedCo);
    ui.hide_BotBtn(true);
    if (!m_bInit) {
        ui.showLoading(true);
        NetManager::instance().Send_ElbaEnter(false, ui::Reply(this, &ElbaUI::Receive_ElbaUI));
        // Set when the request goes out, not when the reply comes, so reopening the screen
        // meanwhile sends no second request. make_Elba clears it again if the reply finds the
        // screen inactive.
        m_bInit = true;
    } else {
        for (const auto& room : m_ElbaRoomList)
            if (ElbaRoomObj* r = room.get()) r->reset_Ani();
        Set_ElbaInfoWindow();
    }
    EventManager::instance().set_SysOpEventDicIcon(Con_Nomal_Idx::ELBA_RSTCNT, dic_evtIconObj->map, object(),
                                                   {228.f, -217.f, -550.f}, {1.f, 1.f, 1.f});
}

// Takes the reply both to entering and to a reset. The manager must read it first, since the reset
// time, the count and the floors used below all come from there.
void ElbaUI::Receive_ElbaUI(const JsonValue& reply) {
    ElbaManager& elba = Elba();
    elba.Receive_Elba(reply);
    m_ResetCountTime = elba.elbaResetTime();
    ShowResetsLeft();
    make_Elba();
    // The countdown runs only with no resets left. Update then writes the remaining time into the
    // label that ShowResetsLeft has just filled with the count.
    m_bUpdateTime = elba.elbaLeftResetCount < 1;
}

void ElbaUI::ShowResetsLeft() {
    ui::SetText(m_LeftResetText, StringFormat(TextData::StageUIText.get(60), Elba().elbaLeftResetCount));
}

// Releases the present rooms and also ends the loading display, so a caller that wants that
// display must turn it on after this call.
void ElbaUI::remove_Elba() {
    ui::ReleaseRows(m_ElbaRoomList);
    UIManager& ui = UIManager::instance();
    ui.loadingCancle();
    ui.showLoading(false);
}

// Rebuilds the tower from the manager's floor records: rooms first, then walls, camera and marker,
// which depend on the number of floors, and the panel last.
void ElbaUI::make_Elba() {
    remove_Elba();
    if (!object()->activeInHierarchy()) {
        // Asked again at the next opening.
        m_bInit = false;
        return;
    }
    ElbaManager& elba = Elba();
    eng::Object* parent = m_RoomTr.get() ? m_RoomTr.get() : object();
    bool top = false;
    const auto& floors = elba.elbaDataList();
    for (size_t i = 0; i < floors.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(ElbaRoomObj::kLayout);
        if (!o) continue;
        o->SetParent(parent, false);
        // A room's origin is its foot, so each room starts one room height above the one before.
        // With a height of 317, the room at index 2 stands 634 above the first.
        o->transform().setLocalPosition({0.f, float(i) * m_fRoomHei + m_fBottomHei, 0.f});
        ElbaRoomObj* room = o->GetComponent<ElbaRoomObj>();
        const auto& floor = floors[i];
        // The rooms get no click handler from this screen.
        room->set_ElbaRoom(floor->elbaType(), floor, nullptr);
        if (floor->elbaType() == ElbaType::Monster) room->load_ElbaUnit(floor->floorNum() == elba.currentFloor());
        m_ElbaRoomList.emplace_back(room);
        // One floor with a stage index above 12 is enough to set the flag handed to the camera's
        // init.
        if (floor->elbaStageIndex() > 12) top = true;
    }
    const int32_t n = int32_t(floors.size());
    set_Wall(n);
    if (ElbaCamera* cam = m_ElbaCamera.get()) cam->init(float(n) * m_fRoomHei + m_fBottomHei, m_fScale, top);
    set_Floor(elba.currentFloor(), false);
    // Must follow set_Floor, which switches the marker on. When the current floor is the last one
    // and already cleared, there is no floor left to mark.
    if (!floors.empty() && floors.back()->floorNum() == elba.currentFloor() && floors.back()->bCom())
        if (SelectElbaImg* marker = m_SelectElbaImg.get()) marker->set_Active(false);
    Set_ElbaInfoWindow();
}

// Fits walls and roof to the tower. The walls are centred sprites, so they sit at half their
// height; the roof is 214 high, so 107 above the wall top puts its lower edge exactly there.
void ElbaUI::set_Wall(int32_t floors) {
    const float height = float(floors) * m_fRoomHei + m_fBottomHei;
    for (tk::SlicedSprite* wall : {m_LeftWall.get(), m_RightWall.get()}) {
        if (!wall) continue;
        wall->SetDimensions(44, int(height));
        eng::Vector3 p = wall->transform().localPosition();
        p.y = height * 0.5f;
        wall->transform().setLocalPosition(p);
    }
    if (tk::Sprite* roof = m_RoofImg.get()) roof->transform().setLocalPosition({2.f, height + 107.f, -101.f});
}

// Takes a floor number counted from 1, hence the floor - 1: floor 1 gets the height of the room at
// index 0. Only the camera is told to glide; the marker is placed at once and switched on.
void ElbaUI::set_Floor(int32_t floor, bool glide) {
    if (ElbaCamera* cam = m_ElbaCamera.get()) cam->set_Floor(floor, glide);
    if (SelectElbaImg* marker = m_SelectElbaImg.get()) {
        marker->transform().setLocalPosition({0.f, float(floor - 1) * m_fRoomHei + m_fBottomHei, -599.f});
        marker->set_Active(true);
    }
}

// Refreshes the gauge, then gives the panel the record whose number is the current floor. If no
// record matches, panel and auto retry count stay as they were.
void ElbaUI::Set_ElbaInfoWindow() {
    if (ElbaUIFloorGage* gauge = FloorGage.get()) gauge->SetFloorGage();
    ElbaManager& elba = Elba();
    for (const auto& floor : elba.elbaDataList()) {
        if (floor->floorNum() != elba.currentFloor()) continue;
        if (ElbaRoomInfo* panel = m_ElbaRoomUI.get()) panel->Set_ElbaInfo(this, floor);
        UIManager::instance().set_AutoRetryCount(elba.currentFloor());
        return;
    }
}

// Covers the screen and locks the camera while the free pass effect plays. Update also takes a
// visible m_BlockUI as the sign to hold auto retry back.
void ElbaUI::set_Block(bool on) {
    ui::Show(m_BlockUI, on);
    ui::Show(m_BlockCamera, on);
    if (ElbaCamera* cam = m_ElbaCamera.get()) cam->set_Lock(on);
}

// Matches by the address of the floor record, not by its number, so the caller must pass a record
// from the manager's present list. Gives null when no living room shows it.
ElbaRoomObj* ElbaUI::GetElbaRoomObj(const ElbaData* floor) const {
    for (const auto& room : m_ElbaRoomList)
        if (ElbaRoomObj* r = room.get(); r && r->elbaData().get() == floor) return r;
    return nullptr;
}

void ElbaUI::ResetBtnUI() {
    PopUpManager& popups = PopUpManager::instance();
    if (Elba().elbaLeftResetCount < 1) {
        popups.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, TextData::ElbaText.get(9)));
        return;
    }
    // Only Yes starts the reset; other results leave the tower as it is.
    popups.addPopDialog(PopUpUI::ElbaTextPopUp, PopupData(PopupType::Choise, "", TextData::ElbaText.get(8),
                                                          ui::Reply(this, [](ElbaUI& s, PopResult r, const PopupParam&) {
                                                              if (r != PopResult::Yes) return;
                                                              SoundManager::instance().PlaySound(SoundIndex::skillGaugeEffectSound);
                                                              s.reset_Elba();
                                                          })));
}

void ElbaUI::reset_Elba() {
    // Comes before showLoading, because remove_Elba switches the loading display off.
    remove_Elba();
    UIManager::instance().showLoading(true);
    NetManager::instance().Send_ElbaEnter(true, ui::Reply(this, &ElbaUI::Receive_ElbaUI));
}

void ElbaUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// Lets each room give up what it holds but leaves the room list itself alone, unlike remove_Elba.
void ElbaUI::Release() {
    for (const auto& room : m_ElbaRoomList)
        if (ElbaRoomObj* r = room.get()) r->Release();
}

void ElbaUI::Save_UI() {
    GameData::UISaveQueue.set(uiInfoType(), UISaveForm(uiInfoType(), 0, kSortTypeMax, {}, {}, eng::Vector3{}, {}));
}

void ElbaUI::Update() {
    // The tower lies nearer than any screen can be placed over it: a screen opened over the tower
    // hides it until the tower is on top again.
    if (eng::Object* tower = m_Tower.get()) {
        const bool onTop = UIManager::instance().NowUiBase() == this;
        if (tower->activeSelf() != onTop) tower->SetActive(onTop);
    }
    if (GameData::bAutoRetry) {
        // While a request is running nothing is pressed, and the countdown below is skipped for
        // this frame too.
        if (NetManager::instance().bConnecting) return;
        PopUpManager& popups = PopUpManager::instance();
        if (PopupControl* top = popups.getLastPopUp()) {
            const PopUpUI kind = top->popupID();
            const eng::Vector3 s = top->transform().localScale();
            // Confirms only reward and tower text popups, and only at a scale of exactly 1, so one
            // that is still being scaled is left until a later frame.
            if ((kind == PopUpUI::RewardPopUp || kind == PopUpUI::ElbaTextPopUp) && s.x == 1.f && s.y == 1.f && s.z == 1.f)
                top->TouchOkButton();
        }
        // The free pass effect is still playing. A click on the panel now would act on a floor
        // that is about to be marked cleared.
        if (ui::Shown(m_BlockUI)) return;
        if (UIManager::instance().NowUiBase() == this) {
            if (ElbaRoomInfo* panel = m_ElbaRoomUI.get()) panel->ElbaRoomClickDel();
            // Tested after the panel's click, so the top floor gets its click as well before auto
            // retry ends.
            if (Elba().currentFloor() == ElbaManager::kMaxFloor) UIManager::instance().stop_AutoRetry();
        }
    }
    if (!m_bUpdateTime) return;
    const eng::DateTime now = TimeManager::GameNow();
    // Once the reset time has passed, the count is refilled here from the player's VIP row, or set
    // to 0 without a row, and no request is sent. Clearing m_bUpdateTime first makes this happen
    // once.
    if (m_ResetCountTime < now) {
        m_bUpdateTime = false;
        const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(UserMain::instance().VIPLv());
        Elba().elbaLeftResetCount = vip ? vip->resetElba() : 0;
        ShowResetsLeft();
        return;
    }
    timeSpan = m_ResetCountTime - now;
    // Whole hours: the refill is up to a day and ten seconds away.
    const int hours = timeSpan.days() * 24 + timeSpan.hours();
    // Days are folded into the hours: a span of 1 day and 10 seconds shows as 24:00:10.
    ui::SetText(m_LeftResetText, StringFormat("{0:D2}:{1:D2}:{2:D2}", hours, timeSpan.minutes(), timeSpan.seconds()));
}

void ElbaUI::LateUpdate() {
    const ElbaCamera* cam = m_ElbaCamera.get();
    if (!cam) return;
    // The index stands in for the floor's position in the tower, so m_ElbaRoomList must keep the
    // floor order in which make_Elba fills it.
    for (size_t i = 0; i < m_ElbaRoomList.size(); ++i) {
        ElbaRoomObj* room = m_ElbaRoomList[i].get();
        if (!room) continue;
        // Drawn while its middle is below the top bar and its top inside the view.
        const float foot = float(i) * m_fRoomHei + m_fBottomHei;
        const float middle = cam->GuiY(foot + m_fRoomHei * 0.5f), top = cam->GuiY(foot + m_fRoomHei);
        const bool seen = middle >= ElbaCamera::kViewBottom && middle <= ElbaCamera::kTopBarY && top <= ElbaCamera::kViewTop;
        // The state is switched only when it differs, so a room that stays in or out of view is
        // not touched again each frame.
        if (room->object()->activeSelf() != seen) room->object()->SetActive(seen);
    }
}

// Plays the clearing of the current floor as a timed routine: effect, enemies' death, cleared
// mark, move to the new floor. Input stays blocked for 0.5 + 2.6 + 1.5 + 0.5 = 5.1 seconds.
void ElbaUI::ElbaFreePassEffect() {
    eng::Ref<ElbaUI> self(this);
    // The screen comes in as a parameter, not a capture: parameters are copied into the
    // coroutine's frame, while captures would die with the lambda object. It is a Ref because the
    // screen may be gone after any wait, so it is fetched again each time.
    StartRoutine([](eng::Ref<ElbaUI> me) -> eng::Routine {
        if (ElbaUI* s = me.get()) s->set_Block(true);
        co_await eng::WaitSeconds(0.5f);
        ElbaUI* s = me.get();
        if (!s) co_return;
        ElbaManager& elba = Elba();
        ElbaRoomObj* room = nullptr;
        for (const auto& floor : elba.elbaDataList())
            if (floor->floorNum() == elba.currentFloor()) {
                room = s->GetElbaRoomObj(floor.get());
                break;
            }
        // Keeps the room of the floor being cleared across the waits. Without a room the timing
        // still runs, but no floor is marked cleared.
        eng::Ref<ElbaRoomObj> roomRef(room);
        if (room) EffectManager::instance().addUIOneShotEffect(kFreePassEffect, room->object(), {580.f, 0.f, -250.f});
        co_await eng::WaitSeconds(2.6f);
        if (ElbaRoomObj* r = roomRef.get()) r->set_DieAll();
        co_await eng::WaitSeconds(1.5f);
        if (ElbaRoomObj* r = roomRef.get()) {
            r->set_Com(true);
            // Tells the manager before the screen is checked again, so the floor counts as cleared
            // even if only the room is still there.
            elba.set_ComFloor(r->elbaData().get());
        }
        s = me.get();
        if (!s) co_return;
        // Reads the current floor anew after set_ComFloor, so camera and marker go to whichever
        // floor the manager names now.
        s->set_Floor(elba.currentFloor(), true);
        co_await eng::WaitSeconds(0.5f);
        if (ElbaUI* t = me.get()) {
            t->set_Block(false);
            t->Set_ElbaInfoWindow();
        }
    }(self));
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Tower units (the camera's view): a room is 620 wide and one floor (317) high; its origin is
// the floor's foot.
eng::Object* BuildRoom() {
    eng::Object* root = eng::Object::Create("ElbaRoom");
    // The picture is 310 high around 158, so it covers 3 to 313 of the floor's 317 and leaves a
    // narrow gap between rooms.
    Layouts::SpriteNode(root, "m_RoomBackImg", "Elba_04", {0.f, 158.f, 2.f}, 620, 310);
    Layouts::Node(root, "m_CenterTr", {0.f, 60.f, -1.f});
    eng::Object* floorText = Layouts::Label(root, "m_FloorText", {-290.f, 300.f, -3.f});
    if (auto* m = floorText->GetComponent<tk::TextMesh>()) m->setFontSize(30);
    eng::Object* info = Layouts::Node(root, "m_UserInfoObj", {0.f, 0.f, -3.f});
    eng::Object* nick = Layouts::Label(info, "m_NickNameText", {-60.f, 300.f, 0.f});
    if (auto* m = nick->GetComponent<tk::TextMesh>()) m->setFontSize(30);
    eng::Object* power = Layouts::Label(info, "m_BattlePointText", {-60.f, 262.f, 0.f});
    if (auto* m = power->GetComponent<tk::TextMesh>()) m->setFontSize(28);
    eng::Object* mark = Layouts::SpriteNode(root, "m_ClearImgObj", "Elba_Clear", {0.f, 150.f, -4.f}, 240, 120);
    mark->SetActive(false);
    Layouts::Button(root, "m_ElbaBtn", {0.f, 158.f, -5.f}, 620.f, 310.f);
    root->AddComponent<ElbaRoomUnitCon>();
    root->AddComponent<ElbaRoomObj>();
    return root;
}

// The floor panel: the title over either both teams (the enemy's above the player's) with the
// fight button, or the chest or holy object with its text and open button.
void BuildRoomPanel(eng::Object* panel) {
    Layouts::SpriteNode(panel, "BackImg", "Elba_04", {0.f, 0.f, 1.f}, 440, 400);
    Layouts::Caption(panel, "TitleText", {0.f, 175.f, -1.f});
    // MonsterObj and RewardAndBufObj share the same place, and their buttons the same spot at
    // -150, so only one of the two groups can be shown at a time.
    eng::Object* teams = Layouts::Node(panel, "MonsterObj", {0.f, 0.f, -1.f});
    Layouts::Label(teams, "EnemyNickName", {-200.f, 140.f, 0.f});
    Layouts::Label(teams, "PowerTitle0", {70.f, 140.f, 0.f});
    Layouts::Label(teams, "EnemyPower", {145.f, 140.f, 0.f});
    Layouts::Node(teams, "EnemyMonParent", {0.f, 85.f, 0.f});
    Layouts::Label(teams, "MyNickName", {-200.f, 20.f, 0.f});
    Layouts::Label(teams, "PowerTitle1", {70.f, 20.f, 0.f});
    Layouts::Label(teams, "MyPower", {145.f, 20.f, 0.f});
    Layouts::Node(teams, "MyMonParent", {0.f, -35.f, 0.f});
    Layouts::Button(teams, "StartBtn", {0.f, -150.f, -2.f}, 180.f, 60.f, "ButtonText_Start");
    eng::Object* reward = Layouts::Node(panel, "RewardAndBufObj", {0.f, 0.f, -1.f});
    Layouts::Node(reward, "RewardParent", {0.f, 20.f, 0.f});
    eng::Object* info = Layouts::Caption(reward, "InfoText", {0.f, -85.f, 0.f});
    info->AddComponent<TextLabel>()->maxWidth = 400;
    eng::Object* open = Layouts::Button(reward, "OpentBtn", {0.f, -150.f, -2.f}, 180.f, 60.f);
    Layouts::SpriteNode(open, "m_OpenBtnText", "ButtonText_185", {0.f, 0.f, -1.f}, 150, 40);
    panel->AddComponent<ElbaRoomInfo>();
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("ElbaUI");
    // The tower, behind the interface; the camera places and scales it.
    eng::Object* tower = Layouts::Node(root, "m_Tower", {0.f, 0.f, 20.f});
    Layouts::SpriteNode(tower, "m_TowerBack", "Elba_Back", {0.f, 0.f, 40.f}, 2, 2)->SetActive(false);
    Layouts::Node(tower, "m_RoomTr", {0.f, 0.f, 0.f});
    // The walls are 44 wide around 332, so their inner edges lie at 310, exactly half the 620
    // width of a room.
    for (const auto& [name, x] : {std::pair{"m_LeftWall", -332.f}, std::pair{"m_RightWall", 332.f}}) {
        eng::Object* wall = Layouts::Node(tower, name, {x, 0.f, -1.f});
        auto* s = wall->AddComponent<tk::SlicedSprite>();
        s->setSpriteName("Elba_Wall");
        s->SetDimensions(44, 105);
    }
    // Start height for a tower without floors: the wall's 105 plus half the roof's 214 gives 212.
    // set_Wall moves it once the floors are known.
    Layouts::SpriteNode(tower, "m_RoofImg", "Elba_Roof", {2.f, 212.f, -101.f}, 720, 214);
    // The marker stands at the floor's foot; its picture hangs at the room's upper right corner.
    eng::Object* marker = Layouts::Node(tower, "m_SelectElbaImg", {0.f, 105.f, -599.f});
    eng::Object* markerImg = Layouts::Node(marker, "m_SelectImg", {262.f, 268.f, 0.f});
    auto* markerSprite = markerImg->AddComponent<tk::SlicedSprite>();
    markerSprite->setSpriteName("Elba_08");
    markerSprite->SetDimensions(70, 70);
    marker->AddComponent<SelectElbaImg>();
    Layouts::Node(root, "m_ElbaCamera")->AddComponent<ElbaCamera>();

    // The right half: the floor panel, the gauge, the resets and the buttons.
    BuildRoomPanel(Layouts::Node(root, "m_ElbaRoomUI", {270.f, 70.f, -5.f}));
    eng::Object* gauge = Layouts::Node(root, "FloorGage", {20.f, -250.f, -5.f});
    Layouts::SpriteNode(gauge, "GageBack", "Elba_GageBack", {0.f, ElbaUIFloorGage::kLength * 0.5f, 0.f}, 11,
                        int(ElbaUIFloorGage::kLength));
    eng::Object* fill = Layouts::Node(gauge, "Gage", {0.f, 0.f, -1.f});
    // Gets no size here; SetFloorGage sets length and position from the current floor.
    fill->AddComponent<tk::SlicedSprite>()->setSpriteName("Elba_Gage");
    for (int i = 0; i < 4; ++i)
        Layouts::SpriteNode(gauge, "FloorRedPoint" + std::to_string(i), "Elba_RedPoint", {0.f, float(i) * 150.f, -2.f}, 14, 14);
    Layouts::SpriteNode(gauge, "FlagObj", "Elba_Flag", {0.f, 0.f, -3.f}, 30, 30);
    gauge->AddComponent<ElbaUIFloorGage>();
    Layouts::Caption(root, "floortext0", {20.f, -275.f, -5.f});
    // Stands 25 above the gauge's upper end, as floortext0 stands 25 below its foot at -250.
    Layouts::Caption(root, "floortext1", {20.f, -250.f + ElbaUIFloorGage::kLength + 25.f, -5.f});
    Layouts::Caption(root, "m_LeftResetText", {270.f, -185.f, -5.f});
    Layouts::Button(root, "m_InfoBtn", {130.f, -250.f, -5.f}, 120.f, 60.f, "ButtonText_Info");
    Layouts::Button(root, "m_StoreBtn", {270.f, -250.f, -5.f}, 120.f, 60.f, "ButtonText_Shop");
    Layouts::Button(root, "m_ResetBtn", {410.f, -250.f, -5.f}, 120.f, 60.f, "ButtonText_Reset");
    // Fills the 1024 by 640 area at -50, in front of the panel and buttons at -5, so that it takes
    // their touches while shown.
    eng::Object* block = Layouts::Button(root, "m_BlockUI", {0.f, 0.f, -50.f}, 1024.f, 640.f);
    block->SetActive(false);
    Layouts::Node(root, "m_BlockCamera")->SetActive(false);
    // Added after all the nodes and components that its Awake looks up.
    root->AddComponent<ElbaUI>();
    return root;
}

eng::Object* BuildTextPopup() {
    eng::Object* root = Layouts::Node(nullptr, "ElbaTextPopUp");
    auto* back = Layouts::Node(root, "Back", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(600, 340);
    eng::Object* title = Layouts::Node(root, "titleObj", {0.f, 130.f, -1.f});
    Layouts::Caption(title, "titleText");
    title->SetActive(false);
    eng::Object* text = Layouts::Caption(root, "mainText", {0.f, 40.f, -1.f});
    text->AddComponent<TextLabel>()->maxWidth = 560;
    // OK reaches from -90 to 90 and so overlaps Yes (-200 to -20) and No (20 to 200). A popup
    // should therefore carry either the Notice or the Choise flag, not both.
    Layouts::Button(root, "btn_OK", {0.f, -110.f, -1.f}, 180.f, 64.f, "ButtonText_OK");
    Layouts::Button(root, "btn_Yes", {-110.f, -110.f, -1.f}, 180.f, 64.f, "ButtonText_Yes");
    Layouts::Button(root, "btn_No", {110.f, -110.f, -1.f}, 180.f, 64.f, "ButtonText_No");
    root->AddComponent<ElbaTextPopControl>();
    return root;
}

}  // namespace

// Ties each layout path to its builder. make_Elba gets its rooms through ElbaRoomObj::kLayout, so
// without that entry the tower would have none.
void RegisterElbaLayouts() {
    Layouts::Register(ElbaUI::kLayout, &BuildScreen);
    Layouts::Register(ElbaRoomObj::kLayout, &BuildRoom);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::ElbaTextPopUp), &BuildTextPopup);
    RegisterElbaRoomResources();
}

namespace {
// The value is not read here; the constant exists so that its initialiser hands the registration
// function over at program start.
const bool kLayoutsAdded = AddScreenLayouts("relay/ElbaUI", &RegisterElbaLayouts);
}  // namespace
