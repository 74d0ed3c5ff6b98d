/*
 * Builds the lobby's layout in code and runs the screen on it: side buttons, building plates, the
 * players' heroes and the choice of the first popup. BringIn makes sure the lobby's map is loaded
 * and sets badges and buttons from the managers; checkLoadingEnd waits for the map, then places
 * the plates and asks for the heroes. After that Update drives things frame by frame: it syncs
 * hero models with LobbyManager's records, then reads building, ground and hero touches. A
 * building touch goes through an entry request, a camera flight under the touch lock and openUI.
 * Models load asynchronously, so unitAssetNames, UnitobjDic and DeleteFlag tie late replies to the
 * screen's state.
 */
#include "screens/lobby/LobbyUI3.h"
#include "screens/lobby/LobbyChatTicker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/CastleManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/map/MapInfo.h"
#include "battle/units/UnitAttackData.h"
#include "data/text/CsFormat.h"
#include "player/records/WorldUIData.h"
#include "toolkit/TextMesh.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Bundles.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/tap/TapManager.h"
#include "screens/lobby/UICounterAttackIntro.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "battle/flow/EffectManager.h"
#include "net/PlatformManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/SignIn.h"
#include "shop/store/LevelPackageManager.h"
#include "social/friends/BroManager.h"
#include "social/guild/GuildManager.h"
#include "app/TimeManager.h"
#include "engine/Render.h"
#include "engine/Animation.h"
#include "data/rows/HeroTables.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/UtilMain.h"
#include "net/ChattingData.h"
#include "net/LobbyManager.h"
#include "net/NetKind.h"
#include "net/NativeBinding.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/URLData.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "platform/Log.h"
#include "screens/common/BuildingEntry.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUnit.h"
#include "screens/lobby/UILobbyToDoList.h"
#include "screens/stages/RewardedAdsBtn.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/PopupBridge.h"
#include "ui/TopUIControl.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

// Static, so one listener serves every instance; while it is empty, Trace does nothing.
std::function<void(std::string_view line)> LobbyUI3::onTrace;

namespace {

using M = DungeonMapType;

// The unlock level, keep-out text and screen of each building, by DungeonMapType; the market's
// level comes from the shop tables, the draw building has no gate.
constexpr std::array<buildingentry::Gate, LobbyUI3::kButtonCount> kGates{{
    {17, 10, UI_InfoType::TimeTowerUI},
    {0, 6, UI_InfoType::LobbyShopUI},
    {15, 2, UI_InfoType::EquipDungeon},
    {25, 3, UI_InfoType::ElbaUI},
    {13, 1, UI_InfoType::DailyDungeon},
    {12, 0, UI_InfoType::RankBattle_Select},
    {30, 7, UI_InfoType::TownUI},
    {9, 9, UI_InfoType::Max},
    {28, 11, UI_InfoType::NetDungeonMainUI},
    {35, 12, UI_InfoType::ServerWorldBossUITitle},
    {0, -1, UI_InfoType::GachaUI},
    {20, 13, UI_InfoType::GuildMain},
}};

// The side buttons of the layout, with where they stand (art and places are this client's own).
struct SideButton {
    // Both the object's name, by which Part finds it later, and the source of its caption: Build
    // skips the first two characters, so m_StoryBtn reads StoryBtn.
    const char* name;
    eng::Vector3 pos;
};
// A name changed here must also change in Awake, BringIn, bindButtons and kHiddenAtStart, which
// look the buttons up by the same text.
constexpr SideButton kSideButtons[] = {
    {"m_SubBtnRanking", {-470.f, 150.f, -1.f}},  {"m_SubBtnTap", {-470.f, 80.f, -1.f}},
    {"m_BroBtn", {-470.f, 10.f, -1.f}},          {"m_DailyEventBtn", {-470.f, -60.f, -1.f}},
    {"m_SpecialEventBtn", {-395.f, 150.f, -1.f}}, {"m_Challenge7Btn", {-395.f, 80.f, -1.f}},
    {"m_NewsBtn", {-395.f, 10.f, -1.f}},         {"GamecenterBtn", {-395.f, -60.f, -1.f}},
    {"EventUIOpenBtn", {-470.f, -130.f, -1.f}},  {"m_StoryBtn", {460.f, -170.f, -1.f}},
    {"m_CounterAttackBtn", {385.f, -170.f, -1.f}}, {"m_StgRequestBtn", {310.f, -170.f, -1.f}},
    {"m_MoreGamesBtn", {-320.f, 150.f, -1.f}},   {"m_SocialShareBtn", {-320.f, 80.f, -1.f}},
    {"BtnXMasGacha", {-320.f, 10.f, -1.f}},      {"ArchiveBtn", {-320.f, -60.f, -1.f}},
    {"m_DungeonBtn", {235.f, -170.f, -1.f}},
};
// Shown only when their arrival check or their toggle says so.
constexpr const char* kHiddenAtStart[] = {"BtnXMasGacha", "ArchiveBtn"};
// The right-hand column, in the order visible ones take their slots.
constexpr const char* kRightColumn[] = {"m_UpEvtBtn", "m_OverlapPackage", "m_GrowBtn", "m_ComBackUserBtn"};

// A missing part counts as hidden, so callers can pass the result of Part straight in.
bool Shown(const eng::Object* o) { return o && o->activeSelf(); }

// The LobbyUI3 component is added last, so the parts already stand under the root when its Awake
// looks them up and binds them.
eng::Object* Build() {
    eng::Object* root = eng::Object::Create("LobbyUI");
    for (const SideButton& b : kSideButtons) tk::Layouts::Button(root, b.name, b.pos, 64.f, 56.f, b.name + 2);
    // Find's result is used without a check, so each name in kHiddenAtStart must also be in
    // kSideButtons.
    for (const char* name : kHiddenAtStart) root->Find(name)->SetActive(false);
    // The column's buttons get no place of their own here: they start hidden, BringIn decides
    // which show, and layoutRightColumn hands out the slots.
    eng::Object* right = tk::Layouts::Node(root, "RightColumn", {590.f, 60.f, -1.f});
    for (const char* name : kRightColumn) tk::Layouts::Button(right, name, {}, 64.f, 56.f, name + 2)->SetActive(false);
    // This place holds until OnEnable moves the panel to kPanelClosedX; y and z are the same in
    // both.
    eng::Object* panel = tk::Layouts::Node(root, "EventUIOpenObj", {-132.f, -200.f, -1.f});
    tk::Layouts::Button(panel, "m_PackageEvent1Btn", {0.f, 80.f, 0.f}, 70.f, 70.f, "PackageEvent1Btn")->SetActive(false);
    eng::Object* month = tk::Layouts::Button(panel, "m_PackageEvent2Btn", {-70.f, 80.f, 0.f}, 70.f, 70.f);
    tk::Layouts::SpriteNode(month, "m_PackageEvent2BtnImg", "PackageIcon_0", {0.f, 0.f, -0.1f}, 64, 64);
    month->SetActive(false);
    tk::Layouts::Node(root, "EventUIArrowTrans", {-600.f, -160.f, -1.f});
    for (const char* badge : {"m_DailyEventAlarm", "m_SpecialEventAlarm", "m_ChallengeAlarm", "m_TapAlarm", "m_BroAlarm",
                              "m_GrowEventAlarm", "m_eventMenuAlarm"})
        tk::Layouts::SpriteNode(root, badge, "Common_Alarm", {}, 24, 24)->SetActive(false);
    // The event alarm sits on its button's upper-right corner, clear of the screen's middle where
    // the popups' masks take their taps.
    for (const auto& [badge, button] : {std::pair{"m_SpecialEventAlarm", "m_SpecialEventBtn"}, std::pair{"m_TapAlarm", "m_SubBtnTap"}})
        root->Find(badge)->transform().setLocalPosition(root->Find(button)->transform().localPosition() +
                                                        eng::Vector3{26.f, 22.f, -1.f});
    tk::Layouts::Label(root, "TxtCntAtkLevel", {385.f, -215.f, -1.f});
    tk::Layouts::SpriteNode(root, "CntAtkLockObj", "Common_Lock", {385.f, -170.f, -2.f}, 32, 32);
    tk::Layouts::Node(root, "BtnParent");
    RewardedAdsBtn::Build(root, {420.f, -56.f, -1.f});
    // The blocker covers the whole screen in front of the lobby's own controls while touches are locked.
    tk::Layouts::Button(root, "m_TouchLockObj", {0.f, 0.f, -50.f}, 1280.f, 800.f)->SetActive(false);
    UILobbyToDoList::Build(root);
    if (LobbyChatTicker::build) LobbyChatTicker::build(root);
    root->AddComponent<LobbyUI3>();
    return root;
}

}  // namespace

// Defined here rather than in the header, so that the header needs no knowledge of EventManager's
// badge map.
struct LobbyUI3::EventIcons {
    EventManager::EventBadgeMap badges;
};

// Constructor and destructor stay in this file because the unique_ptr to EventIcons needs the
// complete type to create and delete it.
LobbyUI3::LobbyUI3() : dic_evtIconObj(std::make_unique<EventIcons>()) {}
LobbyUI3::~LobbyUI3() = default;

// Must run before the lobby is instantiated by its layout name; the counter-attack intro is
// registered along with it because CounterAttackBtnUI instantiates that one.
void LobbyUI3::RegisterLayout() {
    tk::Layouts::Register(kLayout, &Build);
    UICounterAttackIntro::RegisterDefaultLayout();
}

void LobbyUI3::Trace(std::string_view line) {
    if (onTrace) onTrace(line);
}

namespace {
// Depth first: the panel and the right column hold buttons of their own.
eng::Object* FindPart(eng::Object* under, std::string_view name) {
    // A child's name is tested before its own children, and the first match ends the search, so
    // with duplicate names the earlier branch wins. The starting object itself is never tested.
    for (eng::Object* child : under->children()) {
        if (child->name() == name) return child;
        if (eng::Object* deeper = FindPart(child, name)) return deeper;
    }
    return nullptr;
}

// The buildings the plates belong to, in the plates' order: what the camera's touch test picks from.
std::vector<eng::Object*> Buildings(const std::vector<eng::Ref<Dungeon_UIBtn>>& plates) {
    // Plates that are gone are left out, so a position in this list need not be the plate's index.
    // TouchUIObj therefore looks the plate up by its building, not by a position from here.
    std::vector<eng::Object*> out;
    out.reserve(plates.size());
    for (const eng::Ref<Dungeon_UIBtn>& ref : plates)
        if (const Dungeon_UIBtn* plate = ref.get()) out.push_back(plate->UIObj.get());
    return out;
}
}  // namespace

// Walks the tree anew on each call and keeps nothing, so a part that was destroyed is simply not
// found. Callers must test for null.
eng::Object* LobbyUI3::Part(const char* name) const { return object() ? FindPart(object(), name) : nullptr; }

UILobbyToDoList* LobbyUI3::toDoList() const {
    eng::Object* panel = Part(UILobbyToDoList::kObjectName);
    return panel ? panel->GetComponent<UILobbyToDoList>() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void LobbyUI3::Awake() {
    // The hero models' own scripts are built with them, as in a battle.
    RegisterUnitModelTemplates();
    // The parts come from Build, so a button that the layout lacks is skipped by bindButtons
    // rather than failing here.
    bindButtons();
    if (eng::Object* share = Part("m_SocialShareBtn")) share->SetActive(false);
    // Kept as a reference because set_TouchLock needs the blocker each time the lock changes.
    if (eng::Object* lock = Part("m_TouchLockObj")) m_TouchLockObj = lock;
    RefreshCntAtkLock();
    TutoManager& tuto = TutoManager::instance();
    // These ids let a tutorial step name a side button as its target; the buildings get theirs
    // from makeBtn, counted from kTutoBuildingBase.
    tuto.BtnAdd(kTutoStory, Part("m_StoryBtn"));
    tuto.BtnAdd(kTutoTap, Part("m_SubBtnTap"));
    tuto.BtnAdd(kTutoBro, Part("m_BroBtn"));
    tuto.BtnAdd(kTutoEventPanel, Part("EventUIOpenBtn"));
    if (UILobbyToDoList* todo = toDoList()) todo->Init(this);
}

void LobbyUI3::OnEnable() {
    StartLoadWait();
    m_bEventUIOpen = false;
    // A slide still running would go on moving the panel after it has been put back below, so it
    // is stopped first. Stopping skips the routine's own last line, which is why the flag is
    // cleared by hand.
    if (m_panelSlideRunning) StopRoutine(m_panelSlide);
    m_panelSlideRunning = false;
    if (eng::Object* panel = Part("EventUIOpenObj")) panel->transform().setLocalPosition({kPanelClosedX, -200.f, -1.f});
    if (eng::Object* arrow = Part("EventUIArrowTrans")) arrow->transform().setLocalScale({1.f, 1.f, 1.f});
}

void LobbyUI3::OnDestroy() {
    stopTouchMove();
    // The chat listener holds a plain pointer to this object and must not outlive it. A key of 0
    // means not registered, so after backPopUp has removed the listener nothing is removed twice.
    if (m_chatKey)
        if (NetSockets* sockets = NetSockets::find()) sockets->delServerMessage.Remove(m_chatKey);
    m_chatKey = 0;
}

void LobbyUI3::StartLoadWait() {
    // One wait at a time: the enable and the arrival may both ask for it in one frame.
    if (m_loadWaitRunning) StopRoutine(m_loadWait);
    // Raised before the start because checkLoadingEnd lowers it; set afterwards, it could stay up
    // for a routine that had already run through.
    m_loadWaitRunning = true;
    m_loadWait = StartRoutine(checkLoadingEnd());
}

// Runs on each arrival, not just the first: m_bInit marks whether an earlier one has completed.
// Visibility comes before placement throughout, since the event menu's alarm, the package buttons
// and the right column are worked out from what is shown.
void LobbyUI3::BringIn() {
    UIBase::BringIn();
    CastleManager& castle = CastleManager::instance();
    UIManager& ui = UIManager::instance();
    // A battle or another map leaves its own map (or none, -1) loaded: the lobby's comes back behind
    // the overlay.
    if (castle.nowMapID() != kLobbyMapId) {
        // The overlay goes up before the old map is released and comes down in checkLoadingEnd,
        // once the new map is there. The camera leaves its battle state before the map goes.
        ui.showLoading(true);
        if (CameraManager* cam = CameraManager::instance()) cam->endBattle();
        castle.releaseMap();
        castle.LoadMap(kLobbyMapId);
        // On the first arrival the wait is left to OnEnable. On a later one the map has just been
        // replaced, so the wait has to be started from here.
        if (m_bInit) StartLoadWait();
    } else if (CameraManager* cam = CameraManager::instance()) {
        // The lobby's map is still loaded, so the camera just returns to the stand numbered by
        // MapCameraTransNo.
        cam->setMainCameraTrans(castle.MapCameraTrans(GameData::MapCameraTransNo));
    }
    // RunUIOpenAni locks touches for the flight and neither flyIn nor openUI releases them; coming
    // back to the lobby does.
    set_TouchLock(false);
    ui.SetTopUserKind(TopUIType::Default);
    ui.hide_BotBtn(false);
    if (LobbyBotUIControl* bot = ui.BotUiCont()) {
        bot->update_ListButton();
        bot->check_UnitAlarm();
    }
    MissionManager& missions = MissionManager::instance();
    // Without login-day data the badge keeps its state; otherwise it shows while the mission is
    // cleared, the same test check_FirstPopup uses for the daily popup.
    if (const MissionData* loginDay = missions.getLoginDayMissionData())
        if (eng::Object* badge = Part("m_DailyEventAlarm")) badge->SetActive(loginDay->sta() == MissionSta::Clear);
    if (eng::Object* badge = Part("m_SpecialEventAlarm")) badge->SetActive(EventManager::instance().check_NewEvent());
    if (eng::Object* badge = Part("m_TapAlarm")) badge->SetActive(TapManager::instance().isTapAlram());
    if (eng::Object* badge = Part("m_BroAlarm")) badge->SetActive(BroManager::instance().check_BroReward());
    SoundManager::instance().PlayBGM(SoundIndex::BGM_Main);
    const bool challenge = !missions.m_Challenge7MissionList.empty();
    // With no challenge missions the game centre button takes over the hidden button's place, so
    // the column shows no gap there.
    if (eng::Object* btn = Part("m_Challenge7Btn")) {
        btn->SetActive(challenge);
        if (!challenge)
            if (eng::Object* center = Part("GamecenterBtn")) center->transform().setPosition(btn->transform().position());
    }
    if (eng::Object* badge = Part("m_ChallengeAlarm")) badge->SetActive(challenge && missions.onChallengeAlram());
    if (eng::Object* back = Part("m_ComBackUserBtn")) back->SetActive(!missions.m_ComeBackUserMsnMissionList.empty());
    if (eng::Object* draw = Part("BtnXMasGacha")) draw->SetActive(EventManager::instance().IsPossibleXMasGacha());
    refreshEvents();
    refreshValue();
    if (eng::Object* grow = Part("m_GrowEventAlarm")) grow->SetActive(EventManager::instance().check_LevelEventAlarm());
    // Sums up the friend and daily badges, so it has to come after both have been set above.
    if (eng::Object* menu = Part("m_eventMenuAlarm"))
        menu->SetActive(Shown(Part("m_BroAlarm")) || Shown(Part("m_DailyEventAlarm")));
    update_PackageBtn();
    if (eng::Object* up = Part("m_UpEvtBtn")) up->SetActive(!UserMain::instance().m_upEvtRewardList.empty());
    if (eng::Object* overlap = Part("m_OverlapPackage"))
        overlap->SetActive(!TableDataManager::instance().List_overlap_packages.empty());
    // Needs the final visibility of the column's buttons, so it comes after the last SetActive on
    // one of them.
    layoutRightColumn();
    // False until the first load wait has finished: on the first arrival checkLoadingEnd asks for
    // the popup itself, and asking here as well would come before the map is ready.
    if (m_bLoadCom) check_FirstPopup();
    if (UILobbyToDoList* todo = toDoList()) todo->RefreshMissionInfo();
    // Registered on the first arrival alone; a second registration would overwrite m_chatKey and
    // leave the earlier listener with no key to remove it by.
    if (!m_bInit)
        if (NetSockets* sockets = NetSockets::find())
            m_chatKey = sockets->delServerMessage.Add([this](const ChattingData& line) { Recv_Chat(line); });
    m_bInit = true;
    GuildManager::instance().check_CaptureRankReset();
    // The to-do list refresh comes with the to-do list.
    EventManager& events = EventManager::instance();
    using E = Con_Nomal_Idx;
    const eng::Vector3 iconAt{0.f, 49.f, -10.f}, iconScale{0.8f, 0.8f, 0.8f};
    // The icons for the story button and for the counter-attack button go into the same badge map,
    // which lives as long as this screen.
    if (eng::Object* story = Part("m_StoryBtn"))
        events.set_SysOpEventDicImgIcon({E::GENERAL_DGN_REWARD, E::ELITE_DGN_REWARD, E::GUILDOCPT_DGN_REWARD, E::ELITE_RDCHO,
                                         E::STORY_DGN_EVT_ICON},
                                        dic_evtIconObj->badges, story, iconAt, tk::TextAnchor::MiddleCenter, iconScale);
    if (eng::Object* counter = Part("m_CounterAttackBtn"))
        events.set_SysOpEventDicImgIcon({E::ACM_DRAWITEM_SALE, E::ACM_DRAWITEM_PER}, dic_evtIconObj->badges, counter, iconAt,
                                        tk::TextAnchor::MiddleCenter, iconScale);
    ColosseumOfBloodManager::instance().CheckResetChallengerList();
}

void LobbyUI3::refreshEvents() {
    // The event lists are asked for again once an hour, the missions once a day (game clock).
    const eng::DateTime now = TimeManager::GameNow();
    EventManager& events = EventManager::instance();
    // Compares clock hours, not elapsed minutes: data fetched at 14:59 is asked for again at
    // 15:00, data fetched at 15:01 not before 16:00.
    if (events.refreshTime().hour() != now.hour()) events.update_EventData();
    MissionManager& missions = MissionManager::instance();
    // Works the same way with the day of the month, so the missions are asked for at the first
    // arrival after midnight of the game clock.
    if (missions.AllMissionReciveDay != now.day()) missions.get_AllEventData(nullptr);
}

void LobbyUI3::update_PackageBtn() {
    eng::Object* event = Part("m_PackageEvent1Btn");
    // Set before the month button, whose x below depends on whether this one is shown.
    if (event) event->SetActive(!EventManager::instance().packageEventList().empty());
    eng::Object* month = Part("m_PackageEvent2Btn");
    if (!month) return;
    LevelPackageManager& packages = LevelPackageManager::instance();
    // A number below 1 means there is no month package; the button is then hidden and its icon and
    // place are left alone.
    const int32_t n = packages.getLastMonthPackageNum();
    if (n < 1) {
        month->SetActive(false);
        return;
    }
    month->SetActive(!packages.BuyOneTimePackege());
    // The icon's name is made from the table row's icon number; without a row the sprite stays as
    // it was.
    if (const LevelPackageTableData* row = TableDataManager::instance().get_LevelPackage(n))
        if (eng::Object* img = Part("m_PackageEvent2BtnImg"))
            if (auto* sprite = img->GetComponent<tk::Sprite>())
                sprite->setSpriteName(StringFormat(TextDataShared::PackageIconFormat, row->iconNum()));
    if (!month->activeSelf()) return;
    eng::Vector3 at = month->transform().localPosition();
    at.x = Shown(event) ? 5.f : -70.f;
    month->transform().setLocalPosition(at);
}

// Hidden buttons take no slot. If just m_GrowBtn and m_ComBackUserBtn are shown, they get k = 0
// and 1 and stand at x = -130 and -210, relative to the column's node.
void LobbyUI3::layoutRightColumn() {
    int k = 0;
    for (const char* name : kRightColumn) {
        eng::Object* b = Part(name);
        if (!Shown(b)) continue;
        b->transform().setLocalPosition({-130.f - 80.f * float(k), 72.f, 0.f});
        ++k;
    }
}

// Closes the screen for good, unlike Save_UI, which leaves the map and heroes in place.
void LobbyUI3::backPopUp() {
    UIBase::backPopUp();
    if (CameraManager* cam = CameraManager::instance()) cam->endBattle();
    CastleManager::instance().releaseMap();
    AllDeleteUnit();
    AssetManager::instance().releaseAllFxSound();
    // From here on a model that finishes loading and a chat line still on its way are ignored by
    // unitLoadCompleteDel and Recv_Chat.
    DeleteFlag = true;
    if (m_chatKey)
        if (NetSockets* sockets = NetSockets::find()) sockets->delServerMessage.Remove(m_chatKey);
    m_chatKey = 0;
}

void LobbyUI3::Save_UI() {
    if (CameraManager* cam = CameraManager::instance()) cam->endBattle();
    // One lobby entry in the queue is enough: if one is already there it is kept as it is, and
    // m_SaveFormData is not rebuilt.
    if (GameData::UISaveQueue.contains(UI_InfoType::Lobby_Menu)) return;
    m_SaveFormData = UISaveForm(UI_InfoType::Lobby_Menu, -1, 6, {}, {}, {}, {});
    GameData::UISaveQueue.set(UI_InfoType::Lobby_Menu, m_SaveFormData);
}

void LobbyUI3::Load_UI() { UIManager::instance().showLoading(false); }

// Everything after the poll depends on the loaded map: the heroes are created under it, the plates
// are placed by its position data and the camera plays its animation.
eng::Routine LobbyUI3::checkLoadingEnd() {
    CastleManager& castle = CastleManager::instance();
    while (!castle.isMapInfo()) co_await eng::WaitSeconds(kLoadPollSeconds);
    // There is no further wait below, so the routine can no longer be interrupted and
    // StartLoadWait need not stop it.
    m_loadWaitRunning = false;
    // No hero is known yet, so a move without positions is sent, as UserUnitMove does when the own
    // hero is missing.
    if (UnitobjDic.empty())
        if (NetSockets* sockets = NetSockets::find()) sockets->Send_LOBBY_MOVE();
    // Drops entries whose hero object no longer exists, so that SetUnit makes them anew. The
    // iterator moves on before the release because ReleaseUnit erases the entry it stood on.
    for (auto it = UnitobjDic.begin(); it != UnitobjDic.end();) {
        const int64_t id = it->first;
        ++it;
        if (!UnitobjDic[id]) ReleaseUnit(id);
    }
    // Makes the next UpdateUnitCheck go through the records even if none has changed since, which
    // brings back the heroes dropped above.
    LobbyManager::instance().ChangeFlag = true;
    UIManager& ui = UIManager::instance();
    ui.loadingCancle();
    ui.showLoading(false);
    // The first load plays the Round1 camera move, later ones the Battle1 move.
    if (!m_bAniPlay) castle.playGameCameraAni(BattleRound::Round1);
    else castle.playGameCameraAni(CastleManager::CameraAni::Battle1);
    m_bAniPlay = true;
    TutoManager::instance().LevelLvUpTutoPlayCheck();
    check_FirstPopup();
    // Set after the popup check, so BringIn takes over that check from the next arrival on.
    m_bLoadCom = true;
    // The plates must exist before BtnList_Refresh, which just walks the list makeBtn fills.
    makeBtn();
    BtnList_Refresh();
}

// ---------------------------------------------------------------- side buttons

void LobbyUI3::bindButtons() {
    // A name that is not in the layout, or a part without a TouchItem, is passed over silently, so
    // a button that does nothing may simply be misspelt here.
    auto bind = [this](const char* name, std::function<void()> fn) {
        if (eng::Object* o = Part(name))
            if (auto* t = o->GetComponent<tk::TouchItem>()) t->AddClick(std::move(fn));
    };
    // A reference to the manager itself, not a local copy, so the handlers that capture it by
    // reference stay valid after this method returns.
    UIManager& ui = UIManager::instance();
    bind("m_StoryBtn", [&ui] {
        // The open type is stored before the world screen is added, so it is in place by the time
        // that screen exists.
        GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Normal);
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::NormalWorld);
    });
    bind("m_CounterAttackBtn", [this] { CounterAttackBtnUI(); });
    bind("m_SubBtnRanking", [this] { setUIOpen(UI_InfoType::Ranking_Main); });
    bind("m_SubBtnTap", [this] { setUIOpen(UI_InfoType::TapMainUI); });
    bind("m_BroBtn", [this] { setUIOpen(UI_InfoType::BroUI); });
    bind("m_DailyEventBtn", [] { PopUpManager::instance().addPopDialog(PopUpUI::DailyEvent, std::nullopt); });
    bind("m_SpecialEventBtn", [this] { SpecialEventUI(); });
    bind("m_Challenge7Btn", [this] { Challenge7BtnUI(); });
    bind("m_ComBackUserBtn", [this] { ComeBackUserRewardUI(); });
    bind("m_PackageEvent2Btn", [this] { OnClick_MonthPackage(); });
    bind("m_MoreGamesBtn", [] { NativeListener::instance().MoreGamePop(); });
    bind("GamecenterBtn", [this] { Touch_GameCenterBtn(); });
    bind("ArchiveBtn", [this] { Touch_ArchiveBtn(); });
    bind("BtnXMasGacha", [this] { OnClick_XMasGacha(); });
    bind("m_SocialShareBtn", [this] { Touch_SocialShareBnt(); });
    bind("m_GrowBtn", [&ui] { ui.addUIMenu(UI_InfoType::GrowEventUI); });
    bind("m_UpEvtBtn", [] { PopUpManager::instance().addPopDialog(PopUpUI::UpEventPopUp, std::nullopt); });
    bind("m_OverlapPackage", [&ui] {
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::OverlapPackageUI);
    });
    bind("m_PackageEvent1Btn", [&ui] {
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::UI_EventPackage);
    });
    bind("EventUIOpenBtn", [this] { OpenEventUI(); });
    bind("m_NewsBtn", [this] { OpenNewsUI(); });
    bind("m_DungeonBtn", [&ui] {
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::DungeonMainUI);
    });
    bind("m_StgRequestBtn", [&ui] {
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::StgRequestUI);
    });
}

// Three outcomes: below the level the shared check gives its refusal (text 14) and its answer is
// not needed; a user who has seen the intro goes straight to the screen; anyone else gets the
// intro first.
void LobbyUI3::CounterAttackBtnUI() {
    UserMain& user = UserMain::instance();
    if (user.playerLv() < kCounterAttackLevel) {
        checkMenuEnter(kCounterAttackLevel, 14);
        return;
    }
    UIManager& ui = UIManager::instance();
    if (UICounterAttackIntro::SeenBy(user.UserID())) {
        ui.Dismiss_UI();
        ui.addBotUIMenu(UI_InfoType::CounterAttack);
        return;
    }
    eng::Object* intro = tk::Layouts::Instantiate(UICounterAttackIntro::kLayout);
    if (auto* c = intro ? intro->GetComponent<UICounterAttackIntro>() : nullptr) c->SetInit();
}

// Runs once in Awake and again from HeroTouch_Update when UIManager's refresh flag is up, so the
// lock can go while the lobby stays open.
void LobbyUI3::RefreshCntAtkLock() {
    if (eng::Object* text = Part("TxtCntAtkLevel"))
        if (auto* mesh = text->GetComponent<tk::TextMesh>())
            mesh->setText(StringFormat(TextData::StatInfoText[16], kCounterAttackLevel));
    if (eng::Object* mark = Part("CntAtkLockObj")) mark->SetActive(UserMain::instance().playerLv() < kCounterAttackLevel);
}

void LobbyUI3::SpecialEventUI() {
    // With no event to show, a short timed message replaces the screen and the lobby stays as it
    // is.
    if (!EventManager::instance().check_EventCount()) {
        PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(95));
        return;
    }
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::EventUI);
}

void LobbyUI3::Challenge7BtnUI() {
    // Challenge7 and the returning user's rewards open the same screen; the type pushed here is
    // what tells them apart, so it must be in the list before the screen is added.
    MissionManager::instance().EventPopupType.push_back(MissionType::Challenge7);
    UIManager::instance().addUIMenu(UI_InfoType::Challenge7);
}

void LobbyUI3::ComeBackUserRewardUI() {
    MissionManager::instance().EventPopupType.push_back(MissionType::ComeBackUserReward);
    UIManager::instance().addUIMenu(UI_InfoType::Challenge7);
}

void LobbyUI3::OnClick_MonthPackage() {
    // Asked for again at the tap rather than remembered from update_PackageBtn, because the number
    // is passed on to the screen and may have changed since.
    const int32_t n = LevelPackageManager::instance().getLastMonthPackageNum();
    if (n < 1) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::MonthLevelPackage, n);
}

// Does not open anything itself: each tap shows or hides the archive button, which does.
void LobbyUI3::Touch_GameCenterBtn() {
    m_bArchiveIcon = !m_bArchiveIcon;
    if (eng::Object* archive = Part("ArchiveBtn")) archive->SetActive(m_bArchiveIcon);
}

void LobbyUI3::Touch_ArchiveBtn() {
    PlatformManager& platform = PlatformManager::instance();
    // A signed-in player sees the achievements at once. Otherwise the sign-in comes first and
    // opens them on success; its callback holds nothing of the lobby, so it may arrive after the
    // screen has closed.
    if (platform.IsPlatformValid() && platform.SocialLoginOn) {
        platform::GameServices::Current().ShowAchievementsUI();
        return;
    }
    platform.SocialLogin([](bool success, const std::string&) {
        if (success) platform::GameServices::Current().ShowAchievementsUI();
    });
}

void LobbyUI3::Touch_SocialShareBnt() {
    ThirdPartyManager::instance().SocialShare(TextData::SocialText.get(0), TextData::SocialText.get(1));
}

void LobbyUI3::OnClick_XMasGacha() {
    // A second tap while the draw is on its way is dropped, so one draw is not asked for twice.
    if (NetManager::instance().IsPending(NetRequest::GetAtdEvRwd)) return;
    NetManager::instance().SendGetAtdEvRwd(EventManager::instance().AtdEvListIdx(), ui::Reply(this, &LobbyUI3::XMasGachaRewardReceive));
}

void LobbyUI3::XMasGachaRewardReceive(const JsonValue& reply) {
    SoundManager::instance().playFxSound(SoundIndex::Star_result);
    UserMain& user = UserMain::instance();
    if (reply.is_object()) {
        // ItTp is taken as the money type and ItNum as the 64-bit amount handed to
        // updateSeverPoint; unless both are there as integers, this step is skipped.
        const auto kind = reply.find("ItTp"), total = reply.find("ItNum");
        if (kind != reply.end() && kind->is_number_integer() && total != reply.end() && total->is_number_integer())
            user.updateSeverPoint(MoneyType(kind->get<int32_t>()), total->get<int64_t>());
    }
    std::vector<GetItemData> rewards;
    user.Receive_CommonGetItem(reply, &rewards);
    // Empties the list and rewinds the index together, so the popup chain starts at this draw's
    // first hero and not where an earlier one stopped.
    GetUnitList.clear();
    GetUnitListIDX = 0;
    // The object test comes before the lookup, so a reply of another kind gives null here and the
    // loop is skipped.
    if (const JsonValue* heroes = reply.is_object() && reply.contains("MonLst") ? &reply["MonLst"] : nullptr;
        heroes && heroes->is_array()) {
        for (const JsonValue& entry : *heroes) {
            // [hero id, count]; anything else is skipped.
            if (!entry.is_array() || entry.size() < 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer()) {
                platform::Log::Warning("Seasonal draw: a hero entry that is no [id, count] pair was skipped");
                continue;
            }
            const int32_t id = entry[0].get<int32_t>();
            user.set_NewUnit(id, entry[1].get<int32_t>());
            // The popup's entry is a copy with a third value of 0 added: [101, 2] is stored as
            // [101, 2, 0], while the reply itself stays unchanged.
            JsonValue shown = entry;
            shown.push_back(0);
            GetUnitList.push_back(std::move(shown));
            // A hero is noted once as new, even if the reply or an earlier draw names it again.
            std::vector<int32_t>& fresh = GameData::GetGatchaNewUnit;
            if (std::find(fresh.begin(), fresh.end(), id) == fresh.end()) fresh.push_back(id);
        }
    }
    // These entries follow the heroes in the same popup chain and are added as they came, without
    // the pair check.
    if (const JsonValue* stones = reply.is_object() && reply.contains("SoStnLog") ? &reply["SoStnLog"] : nullptr;
        stones && stones->is_array())
        for (const JsonValue& entry : *stones) GetUnitList.push_back(entry);
    UIManager::instance().make_GetItemPopup(rewards);
    GetUnitPopup();
    // HeroTouch_Update looks at the draw button just while this index is above 0, so -1 ends that
    // check.
    EventManager::instance().AtdEvListIdx(-1);
    if (eng::Object* draw = Part("BtnXMasGacha")) draw->SetActive(false);
}

// Shows the list one popup at a time: each popup's answer calls this method again. With two
// entries the first call shows entry 0, its answer entry 1, and the next answer finds the index at
// 2 and stops.
void LobbyUI3::GetUnitPopup() {
    if (GetUnitListIDX >= GetUnitList.size()) return;
    PopupData data("", ui::Reply(this, [](LobbyUI3& lobby, PopResult, const PopupParam&) { lobby.GetUnitPopup(); }));
    data.set_Object(GetUnitList[GetUnitListIDX]);
    // Advanced before the popup is added, so its answer always meets the next entry.
    ++GetUnitListIDX;
    PopUpManager::instance().addPopDialog(PopUpUI::GetUnitPopUp, std::move(data));
}

void LobbyUI3::setUIOpen(UI_InfoType type) {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.hide_TopUI(true);
    ui.addUIMenu(type);
}

void LobbyUI3::OpenEventUI() {
    m_bEventUIOpen = !m_bEventUIOpen;
    // A scale of -1 in x mirrors the arrow, so it points the other way while the panel is open.
    if (eng::Object* arrow = Part("EventUIArrowTrans")) arrow->transform().setLocalScale({m_bEventUIOpen ? -1.f : 1.f, 1.f, 1.f});
    if (eng::Object* panel = Part("EventUIOpenObj")) {
        // A tap during a slide stops it and starts the new one from where the panel stands, so it
        // turns back without a jump.
        if (m_panelSlideRunning) StopRoutine(m_panelSlide);
        const eng::Vector3 from = panel->transform().localPosition();
        const eng::Vector3 to{m_bEventUIOpen ? kPanelOpenX : kPanelClosedX, from.y, from.z};
        m_panelSlideRunning = true;
        m_panelSlide = StartRoutine(slidePanel(panel, from, to));
    }
    // The event panel and the to-do list are never open together.
    if (m_bEventUIOpen && UIManager::instance().IsToDoListOpen()) {
        // The list is known to be open here, so its own open button closes it; without a list just
        // the manager's flag is put right.
        if (UILobbyToDoList* todo = toDoList()) todo->OnClick_Open();
        else UIManager::instance().setIsToDoListOpen(false);
    }
    if (!m_bEventUIOpen) return;
    update_PackageBtn();
}

eng::Routine LobbyUI3::slidePanel(eng::Object* panel, eng::Vector3 from, eng::Vector3 to) {
    // The panel can be destroyed between two frames. The reference notices this and ends the slide
    // instead of moving a dead object.
    eng::Ref<eng::Object> held(panel);
    float elapsed = 0.f;
    while (elapsed < kPanelSlideSeconds) {
        co_await eng::NextFrame();
        if (!held) break;
        elapsed += eng::Engine::instance().deltaTime();
        // The share is capped at 1, so a long last frame still lands exactly on the target and
        // never beyond it.
        held->transform().setLocalPosition(eng::Vector3::Lerp(from, to, std::min(1.f, elapsed / kPanelSlideSeconds)));
    }
    // Reached when the slide ends by itself; whoever stops the routine early has to set the flag.
    m_panelSlideRunning = false;
}

void LobbyUI3::OpenNewsUI() {
    // Stays up from the moment the page opens until its close event, so repeated taps do not open
    // a second view.
    if (m_bOpenNew) return;
    const std::string& web = URLData::WebServerURL;
    // The page opens in the platform's web view: only a web address may reach it.
    if (web.rfind("http://", 0) != 0 && web.rfind("https://", 0) != 0) {
        platform::Log::Warning("News: the web server address is no http or https address");
        return;
    }
    // Set before the view starts, so a close event that comes at once still finds its handler.
    NativeListener::instance().webCloseEventDel = [this](const std::string&) { NewCloseDel(); };
    const std::string url = StringFormat("{0}/Info/GetNews?UserID={1}&LggCd={2}", web, UserMain::instance().UserID(),
                                         static_cast<int>(Main::instance().supportLanguage()));
    const eng::Vector2 screen = eng::Input::instance().screenSize();
    NativeBinding::StartWebView(url, int(screen.x), int(screen.y), false, "");
    m_bOpenNew = true;
}

void LobbyUI3::NewCloseDel() {
    m_bOpenNew = false;
    NativeListener::instance().webCloseEventDel = nullptr;
}

bool LobbyUI3::checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex) {
    return PopUpManager::instance().checkMenuEnter(nLimitLv, nKeepOutIndex);
}

// Sets the three signs of the lock together: the flag TouchUIObj and BtnTouch_Update test, the
// blocker that covers the screen's own controls, and the animation state. Change the lock through
// here alone, or they drift apart.
void LobbyUI3::set_TouchLock(bool bLock) {
    m_bTouchLock = bLock;
    if (m_TouchLockObj) m_TouchLockObj->SetActive(bLock);
    m_UIAniState = bLock ? UIAniState::Run : UIAniState::Init;
}

// The lock an entry request took ends with the request however it ends: a reply flies in (and
// keeps it), a refused result releases it at once, and a refusal with an error code, which calls
// back nobody, releases it here once the request is no longer pending.
void LobbyUI3::releaseEntryLock() {
    if (buildingentry::EntryEnded(m_entryAsked)) set_TouchLock(false);
}

// ---------------------------------------------------------------- buildings

int32_t LobbyUI3::getEnterLv(int32_t type) const { return buildingentry::EnterLv(kGates, type); }

void LobbyUI3::makeBtn() {
    // The plates are kept if the count is right and each one still has its building; a single loss
    // rebuilds the whole set.
    const bool whole = m_DungeBtns.size() == size_t(kButtonCount) &&
                       std::all_of(m_DungeBtns.begin(), m_DungeBtns.end(), [](const eng::Ref<Dungeon_UIBtn>& ref) {
                           const Dungeon_UIBtn* b = ref.get();
                           return b && b->UIObj;
                       });
    CastleManager& castle = CastleManager::instance();
    eng::Object* map = castle.get_mapObj();
    DungeonMapPosData* pos = map ? map->GetComponent<DungeonMapPosData>() : nullptr;
    if (!whole) {
        // The old plates are destroyed before both lists are emptied, otherwise they would stay
        // visible beside the new ones.
        for (eng::Ref<eng::Object>& o : m_btnObjs)
            if (o) eng::Object::Destroy(o.get());
        m_btnObjs.clear();
        m_DungeBtns.clear();
        eng::Object* parent = Part("BtnParent");
        // The order matters: a plate's index is its DungeonMapType. TouchUIObj stores that index
        // in m_selectType, and openUI uses it as the row in kGates.
        for (int i = 0; i < kButtonCount; ++i) {
            eng::Object* b = Dungeon_UIBtn::Build(parent);
            m_btnObjs.emplace_back(b);
            m_DungeBtns.push_back(b->GetComponent<Dungeon_UIBtn>());
        }
    }
    // Runs for kept plates too, since the map they are placed on may be a new one; the position
    // data is null if no map or no such component is there.
    buildingentry::PlaceButtons(m_DungeBtns, pos, kButtonCount, kTutoBuildingBase);
    // The ad button locks touches when an ad starts and releases them when it ends, through the
    // two methods below.
    if (eng::Object* ads = Part(RewardedAdsBtn::kObjectName))
        if (RewardedAdsBtn* btn = ads->GetComponent<RewardedAdsBtn>())
            btn->init(ui::Reply(this, &LobbyUI3::ShowAdStartDel), ui::Reply(this, &LobbyUI3::ShowAdEndDel));
}

void LobbyUI3::ShowAdStartDel() { set_TouchLock(true); }

void LobbyUI3::ShowAdEndDel() { set_TouchLock(false); }

void LobbyUI3::BtnList_Refresh() {
    // Relies on makeBtn having filled the list, and skips plates that are gone. The level comes
    // from getEnterLv each time, so the market's follows the shop tables.
    for (const eng::Ref<Dungeon_UIBtn>& ref : m_DungeBtns)
        if (Dungeon_UIBtn* b = ref.get()) b->updateBtn(getEnterLv(b->type));
}

void LobbyUI3::TouchUIObj(eng::Object* building) {
    if (m_bTouchLock || !building) return;
    TutoManager& tuto = TutoManager::instance();
    // While a tutorial runs, just the building its current step points at reacts, and the touch
    // also moves the tutorial on; any other building is ignored.
    if (tuto.IsPlay()) {
        const TutoData* step = tuto.TutoNowData();
        const TutoBtnClass* target = step ? step->touchObj() : nullptr;
        if (!step || step->kind != TutoKind::TOUCH_BTN || !target || target->Obj.get() != building) return;
        tuto.TutoNext();
    }
    auto it = std::find_if(m_DungeBtns.begin(), m_DungeBtns.end(), [building](const eng::Ref<Dungeon_UIBtn>& ref) {
        const Dungeon_UIBtn* b = ref.get();
        return b && b->UIObj.get() == building;
    });
    if (it == m_DungeBtns.end()) return;
    // Remembered beyond this call: when the entry request is answered, RunUIOpenAni and openUI
    // read from it which building was meant.
    m_selectType = int32_t(it - m_DungeBtns.begin());
    const M type = M(m_selectType);
    // Distance along z at which the own hero stops before the building: with the building at z =
    // 50 it walks to 60, or to 70 for Elba and the rank battle.
    const float ahead = (type == M::Elba || type == M::RankBattle) ? 20.f : 10.f;
    // Sent before the level check, so the hero walks to a building that is still closed to the
    // player.
    UserUnitMove(building->transform().position() + eng::Vector3{0.f, 0.f, ahead});
    if (type != M::DrawItem && !buildingentry::MayEnter(kGates, type)) return;
    buildingentry::Enter(type, m_entryAsked, ui::Reply(this, &LobbyUI3::set_TouchLock), ui::Reply(this, &LobbyUI3::RunUIOpenAni));
}

void LobbyUI3::RunUIOpenAni() {
    // Cleared before locking, so that releaseEntryLock does not count the finished request as
    // ended and lift the lock during the flight.
    m_entryAsked.reset();
    set_TouchLock(true);
    // The plates may have been rebuilt while the request was out, so index and building are
    // checked again; without a building the screen opens with no flight.
    const Dungeon_UIBtn* chosen =
        m_selectType >= 0 && m_selectType < int32_t(m_DungeBtns.size()) ? m_DungeBtns[size_t(m_selectType)].get() : nullptr;
    eng::Object* building = chosen ? chosen->UIObj.get() : nullptr;
    if (!building) {
        openUI();
        return;
    }
    eng::Vector3 target = building->transform().position();
    // For the world boss the camera aims 20 units above the building's own position.
    if (M(m_selectType) == M::ServerWorldBoss) target = target + eng::Vector3{0.f, 20.f, 0.f};
    StartRoutine(flyIn(target));
}

// Takes the target as a value, so the flight does not need the building to stay alive.
eng::Routine LobbyUI3::flyIn(eng::Vector3 target) {
    CameraManager* cam = CameraManager::instance();
    eng::Transform* t = cam ? cam->mainCameraTrans() : nullptr;
    if (t) {
        const eng::Vector3 from = t->position();
        const eng::Quaternion fromRot = t->rotation();
        const eng::Quaternion toRot = eng::Quaternion::LookRotation(target - from, eng::Vector3::up());
        // The camera goes kFlyInShare of the way to the target and not right into it, while it
        // turns to face it. The end pose is fixed before the first frame, so frame times do not
        // change it.
        const eng::Vector3 to = eng::Vector3::Lerp(from, target, kFlyInShare);
        float elapsed = 0.f;
        while (elapsed < kFlyInSeconds) {
            co_await eng::NextFrame();
            elapsed += eng::Engine::instance().deltaTime();
            const float k = std::min(1.f, elapsed / kFlyInSeconds);
            t->setPosition(eng::Vector3::Lerp(from, to, k));
            t->setRotation(eng::Quaternion::Slerp(fromRot, toRot, k));
        }
    } else {
        // Without a camera the same time passes, so the screen opens after the same delay either
        // way.
        co_await eng::WaitSeconds(kFlyInSeconds);
    }
    openUI();
}

void LobbyUI3::openUI() {
    UIManager& ui = UIManager::instance();
    const M type = M(m_selectType);
    // Cases that return open their screens in their own way. The world boss just frees the top bar
    // and then, like the default, takes its screen from kGates.
    switch (type) {
        case M::Warden:
            // Set before the start, so the free company code finds it already up.
            GameData::FreeCompanyOut = true;
            FreeCompanyManager_2::instance().startFreeCompany();
            return;
        case M::ServerWorldBoss:
            if (TopUIControl* top = ui.TopUiCont()) top->TouchLock(false);
            break;
        case M::DrawItem: ui.addBotUIMenu(UI_InfoType::GachaUI); return;
        case M::Guild: GuildBtnUI(); return;
        default: break;
    }
    // Guards the table access below, as m_selectType can be out of range when RunUIOpenAni came
    // here without a building.
    if (m_selectType < 0 || m_selectType >= kButtonCount) return;
    ui.Dismiss_UI();
    ui.addUIMenu(kGates[size_t(m_selectType)].opens);
}

void LobbyUI3::GuildBtnUI() {
    // Level 20 and text 13 repeat the last row of kGates and must change together with it.
    if (!checkMenuEnter(20, 13)) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.hide_TopUI(true);
    // A guild index of 0 stands for no guild, which leads to the list of guilds instead of the
    // player's own.
    ui.addBotUIMenu(UserMain::instance().GuildIdx() != 0 ? UI_InfoType::GuildMain : UI_InfoType::GuildList);
}

// ---------------------------------------------------------------- touches

void LobbyUI3::Update() {
    // Runs before the touches are read, so a lock left by a refused entry no longer swallows this
    // frame's tap. The heroes are brought up to date next, before HeroTouch_Update picks one.
    releaseEntryLock();
    UpdateUnitCheck();
    BtnTouch_Update();
    HeroTouch_Update();
}

void LobbyUI3::OnDisable() { stopTouchMove(); }

void LobbyUI3::stopTouchMove() {
    // The guard makes repeated calls harmless: release, disable and destroy all end up here, and
    // the registration is removed once.
    if (!touchMoveOn) return;
    tk::UIInput::RemoveInputUpdate(this);
    touchMoveOn = false;
}

// A building counts as tapped when press and release both hit it; a release elsewhere drops the
// choice. A release off the UI is also tried against the ground to move the own hero.
void LobbyUI3::BtnTouch_Update() {
    const eng::Input& input = eng::Input::instance();
    const bool down = input.GetMouseButtonDown(), up = input.GetMouseButtonUp();
    if (!down && !up) return;
    CameraManager* cam = CameraManager::instance();
    if (!cam) return;
    const eng::Vector2 point = CameraManager::touchPoint();
    const bool onUI = cam->checkUIEvent(point);
    const bool tutorial = TutoManager::instance().IsPlay();
    // Normally the UI shields what lies behind it. During a tutorial it does not, and TouchUIObj
    // narrows the touch to the step's building instead.
    if (down && (!onUI || tutorial)) {
        m_selectObj = cam->check_TouchObj(Buildings(m_DungeBtns));
    }
    if (!up) return;
    if (eng::Object* chosen = m_selectObj.get()) {
        // Cleared before acting, so one press leads to at most one entry.
        m_selectObj = nullptr;
        if ((!onUI || tutorial) && cam->check_TouchObj(Buildings(m_DungeBtns)) == chosen) TouchUIObj(chosen);
    }
    if (onUI || m_bTouchLock) return;
    const eng::Camera* view = cam->mainCamera.get();
    if (!view) return;
    const eng::Ray ray = view->ScreenPointToRay(point);
    eng::Physics::LentResults lent;
    eng::Physics::instance().RaycastAll(ray.origin, ray.direction, kTouchRange, lent.hits());
    // Hits on anything other than the two ground objects are passed over, so a hero or building in
    // front of the ground does not stop the walk.
    for (const eng::RaycastHit& hit : lent.hits()) {
        const std::string& name = hit.collider->object()->name();
        if (name == kGround || name == kGroundWinter) {
            UserUnitMove(hit.point);
            return;
        }
    }
}

void LobbyUI3::HeroTouch_Update() {
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    // With a popup over another top screen the pending tap is dropped, so closing the popup cannot
    // set off a hero's skill.
    if (top != this && popupbridge::PopupCount() > 0) {
        m_selectUnitObj = nullptr;
        return;
    }
    const eng::Input& input = eng::Input::instance();
    CameraManager* cam = CameraManager::instance();
    if (cam && input.GetMouseButtonDown() && !cam->checkUIEvent(CameraManager::touchPoint())) {
        // One pick, kept twice: m_selectUnitObj stands for the tap and is cleared once the touch
        // becomes a drag, m_selectUnitTrans stays until release so the drag can go on turning the
        // hero.
        m_selectUnitObj = cam->check_TouchUnit(cam->mainCamera.get(), kTouchRange, TeamType::Max);
        m_selectUnitTrans = m_selectUnitObj;
        ui.touchMoveTime = 0.f;
        tk::UIInput::AddInputUpdate(this, ui::Reply(this, &LobbyUI3::TouchMoveUpdate));
        touchMoveOn = true;
    }
    if (input.GetMouseButtonUp()) {
        // Still set means TouchMoveUpdate never saw a drag, so the release is a tap.
        if (eng::Object* hero = m_selectUnitObj.get()) playMainSkill(hero);
        m_selectUnitObj = nullptr;
        m_selectUnitTrans = nullptr;
        stopTouchMove();
    }
    if (ui.RefreshCntAtkLevel()) {
        // The flag is lowered right after, so the text and lock are redone once per request and
        // not in every frame.
        RefreshCntAtkLock();
        ui.setRefreshCntAtkLevel(false);
    }
    EventManager& events = EventManager::instance();
    // Just a button that is shown is tested again, so this can hide it when the draw ends but
    // never bring it back; BringIn does that.
    if (events.AtdEvListIdx() > 0)
        if (eng::Object* draw = Part("BtnXMasGacha"); Shown(draw)) draw->SetActive(events.IsPossibleXMasGacha());
}

void LobbyUI3::playMainSkill(eng::Object* hero) {
    LobbyUnit* owner = nullptr;
    // The touched object may be a part inside the model, so the owner is found by asking which
    // hero it hangs under.
    for (const auto& [id, u] : UnitobjDic)
        if (u && hero->transform().IsChildOf(&u->transform())) owner = u.get();
    eng::Animation* a = owner ? owner->ani.get() : nullptr;
    const char* skill = TextDataShared::Unit_AniName[size_t(AniState::MainSkill)];
    // Ignored if the model has no such animation or is still playing it, so quick taps do not
    // restart the skill or its sound.
    if (!a || !a->state(skill) || a->IsPlaying(skill)) return;
    if (const UnitTableData* row = TableDataManager::instance().get_UnitTable(owner->unitdata.MonIdx))
        if (auto sound = row->mainSkillAddSnd(row->aSkill[0]))
            SoundManager::instance().playUnitFxSound(*sound, 1.f, FxSoundHolder::Lobby);
    a->Play(skill);
    // Queued after the skill, so the hero returns to idle by itself.
    a->PlayQueued(TextDataShared::Unit_AniName[size_t(AniState::IDLE)]);
}

void LobbyUI3::TouchMoveUpdate() {
    const eng::Input& input = eng::Input::instance();
    float a = 0.f;
    if (input.touchCount() > 0) {
        const eng::Touch& t = input.GetTouch(0);
        a = -t.deltaPosition.x;
        UIManager& ui = UIManager::instance();
        if (t.phase == eng::TouchPhase::Moved) {
            ui.touchMoveTime += eng::Engine::instance().deltaTime();
            // Time adds up while the finger moves and starts again at 0 when it rests, so a slight
            // tremble remains a tap and a longer drag does not.
            if (ui.touchMoveTime > kTapDragSeconds) m_selectUnitObj = nullptr;
        } else {
            ui.touchMoveTime = 0.f;
        }
    } else {
        a = -input.pointerDelta().x;
        // With the mouse any movement is a drag, not a tap.
        if (a != 0.f) m_selectUnitObj = nullptr;
    }
    eng::Object* hero = m_selectUnitTrans.get();
    if (a == 0.f || !hero) return;
    // Turns about the world's up axis, so a tilted model still spins upright. A drag of 10 to the
    // right gives a = -10 and a turn of -10 * kSpinDegrees.
    hero->transform().Rotate(eng::Vector3::up(), a * kSpinDegrees, eng::Space::World);
}

// ---------------------------------------------------------------- heroes

LobbyUnit* LobbyUI3::unit(int64_t userId) const {
    // Null has two causes: the user is not known, or the entry is still there but its hero object
    // is gone.
    auto it = UnitobjDic.find(userId);
    return it == UnitobjDic.end() ? nullptr : it->second.get();
}

// Reports the walk and does not move the model; heroes walk when SetUnit reads the end position
// from their records.
void LobbyUI3::UserUnitMove(const eng::Vector3& target) {
    NetSockets* sockets = NetSockets::find();
    if (!sockets) return;
    LobbyUnit* own = unit(UserMain::instance().UserID());
    if (!own) {
        sockets->Send_LOBBY_MOVE();
        return;
    }
    sockets->Send_LOBBY_MOVE(LobbyManager::instance().UnitIdx(), own->transform().position(), target);
}

void LobbyUI3::UpdateUnitCheck() {
    LobbyManager& lobby = LobbyManager::instance();
    if (!lobby.ChangeFlag) return;
    // Lowered before the work, so a change raised while it runs is picked up in the next frame.
    lobby.ChangeFlag = false;
    const bool low = Main::instance().isLowModeOption();
    if (low != isMakeUnitLowOption) {
        // Detail and decals are chosen when a hero is made, so a changed option means removing
        // them all; SetUnit below makes them again.
        isMakeUnitLowOption = low;
        AllDeleteUnit();
    }
    for (auto it = UnitobjDic.begin(); it != UnitobjDic.end();) {
        const int64_t id = it->first;
        LobbyUnit* u = it->second.get();
        ++it;
        auto rec = lobby.lobbyUnitLst.find(id);
        // A user who now shows another hero loses the old model here, and SetUnit then makes the
        // new one.
        if (u && rec != lobby.lobbyUnitLst.end() && u->AssetIdx != rec->second.AssetIdx()) ReleaseUnit(id);
    }
    for (const auto& [id, record] : lobby.lobbyUnitLst) SetUnit(record);
    // Comes after the records, so a user found in both lists ends up removed; ids without a hero
    // are ignored by ReleaseUnit.
    for (const auto& [id, record] : lobby.RemoveLst) ReleaseUnit(id);
    lobby.RemoveLst.clear();
}

void LobbyUI3::SetUnit(const LobbyUnitData& record) {
    LobbyUnit* u = unit(record.UserID);
    if (!u) {
        MakeUnit(record);
        return;
    }
    // An existing hero keeps its model and gets the new record before RefreshUnit and Move, which
    // are to work with the new data.
    u->unitdata = record;
    u->RefreshUnit();
    u->Move(record.endPos);
}

void LobbyUI3::MakeUnit(const LobbyUnitData& record) {
    const std::string name = std::to_string(record.AssetIdx());
    auto it = unitAssetNames.find(name);
    // A name has three states: absent is not asked for, false is loading, true is loaded. If three
    // users share hero 12, the first starts the load, the others do nothing, and the reply makes
    // all three.
    if (it == unitAssetNames.end()) {
        // Entered before the load is asked for, so a reply that comes at once finds the name in
        // place and no second request goes out.
        unitAssetNames.emplace(name, false);
        AssetManager::instance().LoadUnit(name, ui::Reply(this, &LobbyUI3::unitLoadCompleteDel));
    } else if (it->second) {
        unitLoadCompleteDel(name);
    }
}

void LobbyUI3::unitLoadCompleteDel(const std::string& name) {
    // The load may end after backPopUp, when map and heroes are already gone.
    if (DeleteFlag) return;
    AssetManager& assets = AssetManager::instance();
    const eng::BundleAsset* asset = assets.getAssetObject(name);
    // A hero without a model stays marked loading: no hero is made for it while the screen lives.
    if (!asset || !asset->prefab) return;
    unitAssetNames[name] = true;
    eng::Object* map = CastleManager::instance().get_mapObj();
    AssetDataPtr data = assets.getAssetData(name);
    for (const auto& [id, record] : LobbyManager::instance().lobbyUnitLst) {
        // Serves every record with this model that has no hero yet, so it can be called again for
        // one newcomer without doubling the others.
        if (std::to_string(record.AssetIdx()) != name || unit(id)) continue;
        // Made under the map object, so heroes belong to the loaded lobby map and not to this
        // screen's own tree.
        eng::Object* model = eng::InstantiateTemplate(*asset->prefab, map, data ? data->assetData() : nullptr);
        if (!model) continue;
        model->setTag(TextDataShared::HERO);
        model->transform().setPosition(record.startPos);
        model->transform().setLocalRotation(eng::Quaternion::identity());
        // Half of the template's own scale, not a fixed size, so heroes keep their proportions to
        // each other.
        model->transform().setLocalScale(model->transform().localScale() * 0.5f);
        auto* walker = model->AddComponent<LobbyUnit>();
        UnitobjDic[id] = walker;
        walker->Init(record);
        // Equal start and end positions mean the hero is standing; otherwise it is sent from the
        // start towards its end at once.
        if (record.startPos == record.endPos) walker->Stop();
        else walker->Move(record.endPos);
        decorateUnit(id, record, model);
        Trace("lobby: +" + std::to_string(id) + " " + record.NickName);
    }
}

void LobbyUI3::decorateUnit(int64_t userId, const LobbyUnitData& record, eng::Object* model) {
    EffectManager& effects = EffectManager::instance();
    // One slot per user: a new decal destroys the one before it. That is why a challenger's mark,
    // placed last, replaces an evolution decal.
    auto decal = [&](const char* name) {
        eng::Object* fx = effects.addUIOneShotEffect(name, model, eng::Vector3::zero());
        if (fx) fx->transform().setLocalScale({kDecalScale, kDecalScale, kDecalScale});
        eng::Ref<eng::Object>& slot = unitBotEffectDic[userId];
        if (slot && slot.get() != fx) eng::Object::Destroy(slot.get());
        slot = fx;
    };
    // Uses the option the heroes were made under, as kept by UpdateUnitCheck. Low mode leaves out
    // the finer skinning, evolution decals and wings, but not the challenger's mark.
    if (!isMakeUnitLowOption) {
        for (eng::SkinnedMeshRenderer* mesh : model->GetComponentsInChildren<eng::SkinnedMeshRenderer>())
            mesh->quality = eng::SkinQuality::Bone4;
        // Level 6 gets its own decal, 7 and above share the other, and 5 or less gets none.
        if (record.EvIdx == 6) decal(kDecalEvolution6);
        else if (record.EvIdx >= 7) decal(kDecalEvolution7);
        if (record.rebirthCnt != 0) UtilMain::set_Wing(model, false);
    }
    if (ColosseumOfBloodManager::instance().IsChallenger(userId)) decal(kDecalChallenger);
}

eng::Object* LobbyUI3::unitDecal(int64_t userId) const {
    auto it = unitBotEffectDic.find(userId);
    return it == unitBotEffectDic.end() ? nullptr : it->second.get();
}

// Removes hero, shadow and decal, and gives the model's asset back when nobody else uses it. It
// erases from UnitobjDic, so a loop over that map must advance its iterator before calling; the id
// is a copy and outlives the erased entry.
void LobbyUI3::ReleaseUnit(int64_t userId) {
    auto it = UnitobjDic.find(userId);
    if (it == UnitobjDic.end()) return;
    if (auto fx = unitBotEffectDic.find(userId); fx != unitBotEffectDic.end() && fx->second) {
        eng::Object::Destroy(fx->second.get());
        fx->second = nullptr;
    }
    // Stays -1 when the hero object is already gone; its asset is then unknown and nothing is
    // given back.
    int32_t assetIdx = -1;
    if (LobbyUnit* u = it->second.get()) {
        // Read before the object is destroyed, since the asset check below still needs it.
        assetIdx = u->AssetIdx;
        UtilMain::release_Shadow(u->object());
        eng::Object::Destroy(u->object());
    }
    // Erased before the search below, so this hero does not count as another user of its own
    // asset.
    UnitobjDic.erase(it);
    Trace("lobby: -" + std::to_string(userId));
    if (assetIdx < 0) return;
    const std::string name = std::to_string(assetIdx);
    auto known = unitAssetNames.find(name);
    // A model still loading is left alone, because its reply may yet make heroes for other
    // records.
    if (known == unitAssetNames.end() || !known->second) return;
    for (const auto& [id, other] : UnitobjDic)
        if (other && other->AssetIdx == assetIdx) return;
    // The name is forgotten together with the asset, so the next hero of this kind loads it again
    // instead of using one that was given back.
    AssetManager::instance().ReleaseAsset(name);
    unitAssetNames.erase(known);
}

void LobbyUI3::AllDeleteUnit() {
    while (!UnitobjDic.empty()) ReleaseUnit(UnitobjDic.begin()->first);
}

void LobbyUI3::Recv_Chat(const ChattingData& line) {
    if (DeleteFlag) return;
    if (line.NetKind != NETKIND::CHANEL_MESSAGE && line.NetKind != NETKIND::LOBBY_CHANEL_MESSAGE) return;
    // Lines that begin with a colour tag get no bubble; a tag further along in the text does not
    // matter.
    if (line.Message.rfind("<color=#", 0) == 0) return;
    LobbyUnit* u = unit(line.UserID);
    // A line from someone without a hero or without a name plate is dropped here, not kept for
    // later.
    if (!u || !u->unitUi) return;
    u->unitUi->SetChatText(line.Message);
    Trace("bubble: " + line.NickName + ": " + line.Message);
}

// ---------------------------------------------------------------- first popup

void LobbyUI3::check_FirstPopup() {
    // Opens at most one thing per call, in a fixed order: challenge, daily reward, growth package,
    // then the shop offers. Flags in GameData, raised here and never lowered, stop the first three
    // from opening again on the next arrival.
    TutoManager& tuto = TutoManager::instance();
    if (tuto.IsPlay() || UserMain::instance().normalStageIndex() == 0) return;
    if (tuto.Get_TutoFlagCheck(TutoManager::TUTO_CHOICE_MONLST)) return;
    UIManager& ui = UIManager::instance();
    const UIBase* top = ui.NowUiBase();
    // Another screen already on top keeps its place; no top screen at all counts as the lobby.
    if (top && top->uiInfoType() != UI_InfoType::Lobby_Menu) return;
    MissionManager& missions = MissionManager::instance();
    // Types left from an earlier opening would otherwise still be in the list when the challenge
    // screen opens.
    missions.EventPopupType.clear();
    if (!GameData::OpenChallengeEvent && !missions.m_Challenge7MissionList.empty() && missions.onChallengeAlram()) {
        missions.EventPopupType.push_back(MissionType::Challenge7);
        ui.addUIMenu(UI_InfoType::Challenge7);
        GameData::OpenChallengeEvent = true;
        return;
    }
    const MissionData* loginDay = missions.getLoginDayMissionData();
    if (!GameData::OpenDailyEvent && loginDay && loginDay->sta() == MissionSta::Clear) {
        GameData::OpenDailyEvent = true;
        PopUpManager::instance().addPopDialog(PopUpUI::DailyEvent, std::nullopt);
        return;
    }
    // Below level 5 the player sees the challenge and the daily reward but none of the offers that
    // follow.
    if (UserMain::instance().playerLv() < 5) return;
    if (!GameData::OpenGrowPackage && UserMain::instance().check_GrowPackagePop()) {
        GameData::OpenGrowPackage = true;
        ui.addUIMenu(UI_InfoType::GrowEventUI);
        return;
    }
    // Each of these opens its own screen and answers whether it did; their once-a-day rules are
    // their owners'.
    LevelPackageManager& packages = LevelPackageManager::instance();
    EventManager& events = EventManager::instance();
    // The checks run from left to right and stop at the first that opened something; the month
    // package gets its turn when none did.
    if (packages.check_OpenLevelPackage() || events.check_PackageEventPop() || events.check_FirstBuyPackage()) return;
    packages.checkMonthPackage();
}
