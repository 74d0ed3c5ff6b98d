/*
 * Builds and runs the party choice screen that stands between a chosen stage and its battle. On
 * first entry BringIn reads the stage from GameData::SelectStage, fills the hero grid, and then
 * restores the saved party into five slots. Taps on the grid or the slots change the icon lists,
 * and set_PartyData turns those lists into the id list, the combie icons and the power total. The
 * start button, the auto-retry timer and the auto-retry button share the route through TouchCmdBtn
 * to StageStart, whose reply either opens the loading state or leaves the player here. The
 * auto-retry state lives in GameData and UIManager, so it is not tied to one instance of the
 * screen.
 */
#include "screens/stages/UI_NormalStgEnterSetParty.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/StageManager.h"
#include <nlohmann/json.hpp>
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ShopType.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/CaptureReset.h"
#include "ui/ScreenParts.h"
#include "social/requests/RequestData.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Toggle.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "modes/common/PartyCombieInfo.h"
#include "modes/tap/TapEquipWindow_RH.h"

using ui::SetText;
using ui::Show;

namespace {

// The id under which BindButtons hands the start button to TutoManager.
constexpr int kTutoStartButton = 3;
constexpr int kStarCount = 3;
// Upper bound for one multiple sweep on stage types without a tighter limit of their own; elite
// stages use the next constant and capture dungeons use DefineClass::MAX_CAPTURECNT.
constexpr int kMaxSweep = 10;
constexpr int kEliteMaxSweep = 3;
// Compared with the frame times that Update adds up, so this is the least wait between two looks
// at whether auto retry can go on.
constexpr float kRetryWait = 1.f;

// Bind finds the parts by the names and paths given here, for example "ListScroll/List" or
// "StageStart/itTypeIcon". A part that is renamed or moved under another parent has to change in
// Bind as well.
eng::Object* BuildPartySet(const std::string& rootName) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(rootName);
    Layouts::SpriteNode(root, "Back", "StageParty_Back", {0.f, 0.f, 1.f}, 1200, 700);
    // The top strip lies under the top bar and the tribe row fills the band below it: the way
    // out sits in the free corner under the hero grid.
    Layouts::Button(root, UI_NormalStgEnterSetParty::kBtnOut, {-462.f, -285.f, -1.f}, 80.f, 60.f, "Common_Back");
    Layouts::Caption(root, "StageTitle", {0.f, 300.f, -1.f});
    // The special tap skill picker above the party, below the top bar.
    Layouts::Node(root, "TapEquipWinTrans", {265.f, 162.f, -20.f})->transform().setLocalScale({0.55f, 0.55f, 1.f});
    // The hero grid: five columns of TERM from (START_X, START_Y) inside a scrolling area.
    eng::Object* scroll = Layouts::Node(root, "ListScroll", {-222.f, -40.f, -1.f});
    // The area clips and scrolls its content node, not itself: icons are made children of List,
    // and sort_UnitList later sets the content height from the number of rows it filled.
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 600.f;
    area->height = 420.f;
    eng::Object* list = Layouts::Node(scroll, "List");
    area->setContent(list);
    // The number k in the name is also the value that click_TypeBtn turns into an EnterUISortType,
    // so the order of the tabs carries meaning. Their centres run from x = -470 for k = 0 to x =
    // -90 for k = 4, 95 apart and 88 wide.
    for (int k = 0; k < 5; ++k) {
        eng::Object* b = Layouts::Button(root, "TypeBtn" + std::to_string(k), {-470.f + 95.f * float(k), 200.f, -1.f}, 88.f, 40.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 1.f}, 88, 40);
        Layouts::SpriteNode(b, "Caption", "ButtonText_JobType" + std::to_string(k) + "_on", {0.f, 0.f, -1.f}, 70, 24);
    }
    Layouts::Button(root, "AutoSet", {15.f, 200.f, -1.f}, 88.f, 40.f, "ButtonText_AutoSet");
    eng::Object* tribe = Layouts::Node(root, "TribeInfoBtn", {100.f, 200.f, -1.f});
    auto* toggle = tribe->AddComponent<tk::Toggle>();
    toggle->width = 60.f;
    toggle->height = 40.f;
    toggle->setCheckmark(Layouts::SpriteNode(tribe, "Check", "Common_Check", {0.f, 0.f, -1.f}, 30, 30));
    // Five slots that fit the view's right half beside the list.
    eng::Object* party = Layouts::Node(root, "PartyTr", {290.f, 40.f, -1.f});
    party->transform().setLocalScale({0.78f, 0.78f, 1.f});
    // Slot centres lie at -240, -120, 0, 120 and 240 inside the party node. With its scale of 0.78
    // and its x of 290, they land between about 103 and 477 on the screen root.
    for (int i = 0; i < UI_NormalStgEnterSetParty::kMaxParty; ++i)
        Layouts::Node(party, "Slot" + std::to_string(i), {-240.f + 120.f * float(i), 0.f, 0.f});
    Layouts::Label(root, "PartyPowerTitle", {150.f, -80.f, -1.f});
    Layouts::Label(root, "PartyPower", {330.f, -80.f, -1.f});
    Layouts::Label(root, "RecommendBattlePointTitleText", {150.f, -120.f, -1.f});
    Layouts::Label(root, "RecommendBattlePointText", {330.f, -120.f, -1.f});
    Layouts::SpriteNode(root, "RecommendPointSp", "Storymode_20", {420.f, -100.f, -1.f}, 40, 40);
    // The icons start inactive; partylist::ShowCombies is handed them whenever set_PartyData runs.
    // They are numbered from 0 because Bind looks them up by that number.
    for (int i = 0; i < UI_NormalStgEnterSetParty::kCombieIcons; ++i)
        Layouts::SpriteNode(root, "CombieIcon" + std::to_string(i), "PC_0", {200.f + 50.f * float(i), -170.f, -1.f}, 40, 40)
            ->SetActive(false);
    Layouts::Button(root, UI_NormalStgEnterSetParty::kUnitCombieBtn, {100.f, -170.f, -1.f}, 80.f, 50.f, "Common_Book");
    Layouts::Button(root, UI_NormalStgEnterSetParty::kCombieInfoBtn, {450.f, -170.f, -1.f}, 60.f, 50.f, "Common_Info");
    Layouts::Node(root, "CombieInfoTrans", {450.f, -60.f, -2.f});
    eng::Object* start = Layouts::Button(root, UI_NormalStgEnterSetParty::kStageStart, {450.f, -270.f, -1.f}, 200.f, 70.f);
    Layouts::SpriteNode(start, "btnCmdText", "ButtonText_5", {0.f, 0.f, -1.f}, 120, 40);
    // The cost sits just above the button, inside the panel.
    Layouts::SpriteNode(start, "itTypeIcon", "CommonIcon_27", {-40.f, 48.f, -1.f}, 30, 30);
    Layouts::Label(start, "NeedWtBell", {-20.f, 58.f, -1.f});
    Layouts::Node(start, "ResetPriceObj", {40.f, 48.f, -1.f});
    Layouts::Button(root, UI_NormalStgEnterSetParty::kAutoRetry, {220.f, -270.f, -1.f}, 160.f, 70.f, "ButtonText_AutoRetry");
    // The component goes on last, when the children that its Bind looks up by name are already in
    // place.
    root->AddComponent<UI_NormalStgEnterSetParty>();
    return root;
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

const std::string& Text(TextTable& table, int index) { return table.get(index); }

}  // namespace

// Both screen kinds share one tree and one class and differ here just in the root's name. At run
// time the class tells them apart with uiInfoType().
void RegisterPartySetLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::NormalStageSetPartyEnter),
                                 [] { return BuildPartySet("UI_NormalStgEnterSetParty"); });
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::EliteStageSetPartyEnter),
                                 [] { return BuildPartySet("UI_EliteStgEnterSetParty"); });
}

// ---- binding ----

void UI_NormalStgEnterSetParty::Awake() { Bind(); }

// Called from Awake and again from BringIn, so the parts are bound whichever comes first; the flag
// makes the second call do nothing.
void UI_NormalStgEnterSetParty::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_StageTitle = ui::Find<tk::TextMesh>(root, "StageTitle");
    m_NeedWtBell = ui::Find<tk::TextMesh>(root, "StageStart/NeedWtBell");
    m_tapEquipWinTrans = ui::Node(root, "TapEquipWinTrans");
    m_List = ui::Node(root, "ListScroll/List");
    m_Scroll = ui::Find<tk::ScrollArea>(root, "ListScroll");
    for (size_t k = 0; k < m_aTypeBtn.size(); ++k) {
        const std::string n = "TypeBtn" + std::to_string(k);
        m_aTypeBtn[k] = ui::Find<tk::TouchItem>(root, n);
        m_aSp_TypeBtn[k] = ui::Find<tk::Sprite>(root, n + "/Back");
        m_aSP_TypeText[k] = ui::Find<tk::Sprite>(root, n + "/Caption");
    }
    m_TribeInfoBtn = ui::Find<tk::Toggle>(root, "TribeInfoBtn");
    for (int i = 0; i < kMaxParty; ++i) m_aPartyTr[size_t(i)] = ui::Node(root, "PartyTr/Slot" + std::to_string(i));
    m_PartyPowerTitle = ui::Find<tk::TextMesh>(root, "PartyPowerTitle");
    m_PartyPower = ui::Find<tk::TextMesh>(root, "PartyPower");
    // Missing icons are left out, so the vector can be shorter than kCombieIcons. m_punchTime is
    // sized from the result, because index k must mean the same icon in both when set_PartyData
    // starts a punch and Update steps it.
    m_aCombieIcon.clear();
    for (int i = 0; i < kCombieIcons; ++i)
        if (auto* s = ui::Find<tk::Sprite>(root, "CombieIcon" + std::to_string(i))) m_aCombieIcon.emplace_back(s);
    m_punchTime.assign(m_aCombieIcon.size(), 0.f);
    m_StageStart = ui::Find<tk::TouchItem>(root, kStageStart);
    m_AutoRetry = ui::Find<tk::TouchItem>(root, kAutoRetry);
    m_AutoSet = ui::Find<tk::TouchItem>(root, "AutoSet");
    m_BtnOut = ui::Find<tk::TouchItem>(root, kBtnOut);
    m_itTypeIcon = ui::Find<tk::Sprite>(root, "StageStart/itTypeIcon");
    m_btnCmdText = ui::Find<tk::Sprite>(root, "StageStart/btnCmdText");
    m_ResetPriceObj = ui::Node(root, "StageStart/ResetPriceObj");
    m_unitCombieBtn = ui::Find<tk::TouchItem>(root, kUnitCombieBtn);
    m_combieInfoBtn = ui::Find<tk::TouchItem>(root, kCombieInfoBtn);
    m_combieInfoTrans = ui::Node(root, "CombieInfoTrans");
    m_RecommendBattlePointTitleText = ui::Find<tk::TextMesh>(root, "RecommendBattlePointTitleText");
    m_RecommendBattlePointText = ui::Find<tk::TextMesh>(root, "RecommendBattlePointText");
    m_RecommendPointSp = ui::Find<tk::Sprite>(root, "RecommendPointSp");
}

// BringIn runs on each entry, and the flag keeps the handlers from being added to the same buttons
// again, which could make one tap act twice.
void UI_NormalStgEnterSetParty::BindButtons() {
    if (m_bButtonsBound) return;
    m_bButtonsBound = true;
    ui::Bind(m_StageStart, this, &UI_NormalStgEnterSetParty::TouchCmdBtn);
    ui::Bind(m_AutoRetry, this, &UI_NormalStgEnterSetParty::AutoRetryBtn);
    ui::Bind(m_unitCombieBtn, this, &UI_NormalStgEnterSetParty::TouchUnitCombie);
    ui::Bind(m_BtnOut, this, &UI_NormalStgEnterSetParty::TouchBtnOutUI);
    ui::Bind(m_AutoSet, this, &UI_NormalStgEnterSetParty::AutoSetBtn);
    for (size_t k = 0; k < m_aTypeBtn.size(); ++k)
        if (tk::TouchItem* b = m_aTypeBtn[k].get()) {
            // k is captured by value, since the handler runs long after the loop has ended.
            b->AddClick(ui::Reply(this, [k](UI_NormalStgEnterSetParty& s) { s.click_TypeBtn(int(k)); }));
        }
    if (tk::Toggle* t = m_TribeInfoBtn.get()) {
        t->onChange = ui::Reply(this, [](UI_NormalStgEnterSetParty& s, bool on) { s.TouchTribeBtnUI(on); });
    }
    if (tk::TouchItem* info = m_combieInfoBtn.get()) {
        // This button works by holding: press shows the combie information and release hides it,
        // so the two handlers belong together.
        info->AddPress(ui::Reply(this, [](UI_NormalStgEnterSetParty& s) { s.TouchDownCombieInfo(); }));
        info->AddRelease(ui::Reply(this, [](UI_NormalStgEnterSetParty& s) { s.TouchUpCombieInfo(); }));
    }
    if (tk::TouchItem* start = m_StageStart.get()) TutoManager::instance().BtnAdd(kTutoStartButton, start->object());
}

// Without a stage row the type is worked out from the stage index alone, so callers get an answer
// even after set_StageData failed to find the row.
DungeonType UI_NormalStgEnterSetParty::Type() const {
    return m_StageData ? m_StageData->dungeonType() : StageData(m_nStageIndex).dungeonType();
}

// A stage without a row costs 0, which lets the point checks be called without a test for the row
// first.
int32_t UI_NormalStgEnterSetParty::NeedPoint() const { return m_StageData ? m_StageData->needPoint() : 0; }

// ---- lifecycle ----

void UI_NormalStgEnterSetParty::BringIn() {
    // The first entry builds the screen; later entries keep the icons and the party and refresh
    // just the tap skill list, the entries left and the sweep count.
    UIBase::BringIn();
    Bind();
    BindButtons();
    UIManager& ui = UIManager::instance();
    if (GameData::SelectStage && GameData::SelectStage->dungeonType() == DungeonType::CaptureDungeon)
        ui.SetTopUserKind(TopUIType::GoBell_Gold_BlkCo);
    else
        ui.hide_TopUI(false);

    if (m_bInit) {
        if (TapEquipWindow_RH* tap = m_TapEquipWindow_RH.get()) tap->updateSlotListItem();
    } else {
        m_bInit = true;
        // The picker is made from its own layout and hung under TapEquipWinTrans, or under the
        // root if the layout has no such node.
        if (!m_TapEquipWindow_RH.get())
            if (eng::Object* picker = tk::Layouts::Instantiate(TapEquipWindow_RH::kLayout)) {
                picker->SetParent(m_tapEquipWinTrans.get() ? m_tapEquipWinTrans.get() : object(), false);
                picker->transform().setLocalPosition(eng::Vector3::zero());
                m_TapEquipWindow_RH = eng::Ref<TapEquipWindow_RH>(picker->GetComponent<TapEquipWindow_RH>());
            }
        if (TapEquipWindow_RH* tap = m_TapEquipWindow_RH.get()) {
            // The special tap skill chosen: its table index, saved at the start when it changed.
            tap->set_TapEquipWindow(uiInfoType() == UI_InfoType::EliteStageSetPartyEnter, GameData::battleTapSkillIDX,
                                    [](int32_t tapIdx) { GameData::battleTapSkillIDX = tapIdx; });
            tap->updateSlotListItem();
        }
        // Taken after the picker has been set up and filled, so StageStart compares against the
        // index as it stood when the player got the screen, and writes the setting just when it
        // differs.
        m_nStartSelectTapSkillIDX = GameData::battleTapSkillIDX;
        // The order of the next calls matters. The stage row and world row must be known before
        // set_UnitList, because each hero icon reads them for its arrow. The grid must exist
        // before load_PartyData, which ticks the party's heroes in it, and minPoint and maxPoint
        // must be set before set_PartyData picks the mark.
        set_StageData();
        m_CurrentSortType = EnterUISortType::All;
        set_UnitList();
        sort_UnitListBattlePoint();
        set_TypeBtn();
        SetText(m_RecommendBattlePointTitleText, Text(TextData::StageUIText, 58));
        const int32_t recommend = m_StageData ? m_StageData->recommendBattlePoint() : 0;
        SetText(m_RecommendBattlePointText, std::to_string(recommend));
        const float bp = float(recommend);
        // The band in which a party counts as matching the stage is 5 percent to either side, cut
        // to whole numbers. A recommendation of 1000 gives 950 and 1050; a stage without a row
        // gives 0 and 0.
        minPoint = int32_t(bp - bp * 0.05f);
        maxPoint = int32_t(bp * 0.05f + bp);
        load_PartyData();
        set_PartyData();
        set_TribeSetting(GameData::bTribeInfo);
    }
    // The entries left come first, because set_BotBtn caps the sweep count with m_nLeftCount.
    set_LimitEnterText();
    set_BotBtn();
    // Stays at the end because set_StageData has just shown the retry button and written the
    // stage's own cost. A request stage has neither: TouchCmdBtn sends it straight to StageStart,
    // past the stamina check.
    if (GameData::isRequestStage()) {
        Show(m_AutoRetry, false);
        SetText(m_NeedWtBell, TextData::ZeroText);
    }
}

void UI_NormalStgEnterSetParty::refreshValue() {
    UIBase::refreshValue();
    // Tickets and entries may have changed while the screen was up, so both are read again, in the
    // same order as in BringIn.
    set_LimitEnterText();
    set_BotBtn();
}

void UI_NormalStgEnterSetParty::backPopUp() {
    UIBase::backPopUp();
    PartyCombieInfo::Leave(m_combieInfoObj);
    // A hero in the party has two icons, one in the grid and one in a slot, so both lists have to
    // be walked.
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    for (const auto& ref : m_aPartyList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
}

void UI_NormalStgEnterSetParty::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    // Runs ahead of the auto-retry test below, so the icon animation goes on whether or not auto
    // retry is active.
    partylist::StepPunch(m_punchTime, m_aCombieIcon, dt);

    // The wait counts up just while auto retry is on and this screen has not sent its attempt yet;
    // m_bSendAutoRetry limits it to one attempt until the flag is cleared.
    if (!GameData::bAutoRetry || m_bSendAutoRetry) return;
    m_fWaitRetryCount += dt;
    UIManager& ui = UIManager::instance();
    // The time is kept while loading is locked, so a wait that is already over leads to an attempt
    // on the first frame after the lock goes. With frames of 0.25 the test passes on the fourth,
    // when the sum is exactly 1.
    if (m_fWaitRetryCount < kRetryWait || ui.loadingLock) return;
    // Reset before the pop-up test: if a pop-up is open now, the next look comes after another
    // full wait rather than on the next frame.
    m_fWaitRetryCount = 0.f;
    if (TutoManager::instance().IsPlay()) {
        set_AutoRetryCancel();
    } else if (PopUpManager::instance().get_PopNum() < 1) {
        // Set before the call, because TouchCmdBtn can end in set_AutoRetryCancel, which clears
        // the flag; setting it afterwards would undo that.
        m_bSendAutoRetry = true;
        TouchCmdBtn();
    }
}

// ---- stage header, entries, sweep count ----

void UI_NormalStgEnterSetParty::set_StageData() {
    if (!GameData::SelectStage) {
        platform::Log::Error("UI_NormalStgEnterSetParty: no stage is selected");
        return;
    }
    m_nStageIndex = GameData::SelectStage->stageIndex();
    const TableDataManager& tables = TableDataManager::instance();
    m_StageData = tables.get_StageTableData(m_nStageIndex);
    // The index is already stored at this point, so Type() still works from it. Title, cost and
    // world row are left as they were, and auto retry is hidden because its conditions cannot be
    // tested.
    if (!m_StageData) {
        platform::Log::Error("UI_NormalStgEnterSetParty: stage " + std::to_string(m_nStageIndex) + " has no stage row");
        Show(m_AutoRetry, false);
        return;
    }
    m_WorldData = tables.get_WorldTableData(m_StageData->stageData().worldIndex());
    SetText(m_StageTitle, m_StageData->stageName());
    SetText(m_NeedWtBell, std::to_string(m_StageData->needPoint()));
    const int32_t stars = UserMain::instance().get_StageStarNum(m_nStageIndex);
    // Zero stars is taken as a stage not yet won, and that is when its story tutorial is looked
    // up; stage 12 asks for the key "12_ss".
    if (stars == 0) TutoManager::instance().TutoStoryStartCheck(std::to_string(m_nStageIndex) + "_ss");
    const DungeonType type = m_StageData->dungeonType();
    const bool retryKind = type == DungeonType::CtAtk || type == DungeonType::CaptureDungeon || type == DungeonType::TribeDungeon ||
                           type == DungeonType::Elite || type == DungeonType::Normal;
    // Auto retry needs both a type from the list above and all three stars; two stars on a normal
    // stage keep the button hidden.
    Show(m_AutoRetry, retryKind && stars > 2);
}

void UI_NormalStgEnterSetParty::set_LimitEnterText() {
    // On the normal screen kind m_nLeftCount is not touched, and neither is it for types the
    // switch does not name. Code that reads it must therefore test the dungeon type first, as
    // TouchCmdBtn and StageStartUI do.
    if (uiInfoType() != UI_InfoType::EliteStageSetPartyEnter) return;
    const UserMain& user = UserMain::instance();
    switch (Type()) {
        case DungeonType::Elite: m_nLeftCount = DefineClass::MAX_ELITENUM - user.get_EliteTribeStageEnterCount(m_nStageIndex); break;
        case DungeonType::TribeDungeon:
            m_nLeftCount = DefineClass::MAX_TRIBEENTERNUM - user.get_EliteTribeStageEnterCount(m_nStageIndex);
            break;
        // This value is already the number of entries left, unlike the two cases above, which
        // subtract the entries used from a maximum.
        case DungeonType::CaptureDungeon: m_nLeftCount = GuildManager::instance().dayCaptureCtn; break;
        default: break;
    }
}

void UI_NormalStgEnterSetParty::set_BotBtn() {
    const int32_t tickets = int32_t(UserMain::instance().playerPoint(MoneyType::ClrTk));
    switch (Type()) {
        // The smallest of three limits wins: entries left, tickets owned and the cap per sweep.
        // With 2 entries and 5 tickets the inner minimum is 3 and the result is 2.
        case DungeonType::Elite: m_EnterSweepCount = Min(m_nLeftCount, Min(tickets, kEliteMaxSweep)); break;
        case DungeonType::CaptureDungeon:
            m_EnterSweepCount = Min(m_nLeftCount, Min(tickets, DefineClass::MAX_CAPTURECNT));
            Show(m_ResetPriceObj, false);
            if (tk::Sprite* label = m_btnCmdText.get()) label->transform().setLocalPosition(DefineClass::gUIZFrontPos);
            break;
        // Here the entries left play no part, and tribe stages take this branch too: 25 tickets
        // give 10, and 4 tickets give 4.
        default: m_EnterSweepCount = Min(tickets, kMaxSweep); break;
    }
}

// ---- the party ----

void UI_NormalStgEnterSetParty::load_PartyData() {
    UserMain& user = UserMain::instance();
    // Without a stage row there is no saved party to ask for, and the screen opens with empty
    // slots.
    m_PartyUnitTableList = m_StageData ? user.get_PartyInfo(m_StageData->dungeonType(), m_nStageIndex) : std::vector<int32_t>();
    // Heroes the player no longer has are dropped. The loop runs from the back so that an erase
    // moves just entries that were already checked.
    for (int i = int(m_PartyUnitTableList.size()) - 1; i >= 0; --i)
        if (!user.get_UnitData(m_PartyUnitTableList[size_t(i)])) m_PartyUnitTableList.erase(m_PartyUnitTableList.begin() + i);
    // In the tutorial beyond stage 66 an empty party is filled with the first five heroes of the
    // grid. That relies on set_UnitList having sorted the grid before this method runs.
    if (TutoManager::instance().IsPlay() && m_nStageIndex > 66 && m_PartyUnitTableList.empty())
        for (size_t i = 0; i < m_aUnitList.size() && i < size_t(kMaxParty); ++i)
            if (Unit_IconObj* icon = m_aUnitList[i].get()) m_PartyUnitTableList.push_back(icon->tableID());
    for (size_t i = 0; i < m_PartyUnitTableList.size() && i < size_t(kMaxParty); ++i)
        if (const UnitData* hero = user.get_UnitData(m_PartyUnitTableList[i])) make_PartyIcon(*hero, m_aPartyTr[i].get());
    // The tick in the grid has to agree with the party, since set_InOutPartyUnit decides between
    // adding and removing by the icon's m_bIsSelect alone.
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get())
            if (std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), icon->tableID()) != m_PartyUnitTableList.end())
                icon->set_CheckSelect(true);
}

void UI_NormalStgEnterSetParty::make_PartyIcon(const UnitData& hero, eng::Object* slot) {
    // Creates the icon and appends it to m_aPartyList, nothing more. The caller must run
    // set_PartyData afterwards, or the id list, the power and the combies still describe the old
    // party.
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(slot ? slot : object(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(eng::Vector3::one());
    // The handler gets no argument, so set_OutPartyUnit does not know which icon was tapped and
    // leaves finding it to partylist::TakeOutPicked.
    icon->set_UnitData(hero, PartyIcon_ClickDel(ui::Reply(this, &UI_NormalStgEnterSetParty::set_OutPartyUnit)));
    m_aPartyList.emplace_back(icon);
    // A hero added later gets the tribe display as it is switched now, so it matches the icons
    // set_TribeSetting has already gone through.
    if (const UnitTableData* row = hero.unitTableData()) icon->set_TribeIcon(GameData::bTribeInfo, row->tribeType);
}

void UI_NormalStgEnterSetParty::set_PartyData() {
    // Place returns two lists with different uses: sortedIds feeds the combies and the power sum,
    // while slotIds becomes m_PartyUnitTableList, the list that is saved and sent at the start.
    partylist::Placed placed =
        partylist::Place(m_aPartyList, m_aPartyTr, UnitPartyPositionIndex, SortType::Index, DefineClass::gUIZFrontPos);
    Show(m_combieInfoBtn, !placed.sortedIds.empty());
    UserMain& user = UserMain::instance();
    // The combies are stored before the lines below show them and before the sum reads
    // get_UnitCombieBattlePoint, so both work with the new party.
    user.setPartyCombieData(placed.sortedIds);
    partylist::ShowCombies(m_aCombieIcon, [this](size_t k) { m_punchTime[k] = partylist::kPunchTime; });
    m_PartyUnitTableList = std::move(placed.slotIds);

    m_nTotalBattlePoint = 0;
    for (int32_t id : placed.sortedIds)
        if (const UnitData* hero = user.get_UnitData(id))
            m_nTotalBattlePoint = cs::ClampToInt32(int64_t(m_nTotalBattlePoint) + hero->power() +
                                                   hero->get_UnitCombieBattlePoint());
    SetText(m_PartyPowerTitle, Text(TextData::StageUIText, 3));
    SetText(m_PartyPower, std::to_string(m_nTotalBattlePoint));
    // With a band of 950 to 1050, a power of 949 gives 19, anything from 950 to 1050 gives 20, and
    // 1051 gives 21. Both edges belong to the middle mark.
    const int mark = m_nTotalBattlePoint < minPoint ? 19 : (m_nTotalBattlePoint > maxPoint ? 21 : 20);
    ui::SetSprite(m_RecommendPointSp, StringFormat("Storymode_{0}", mark));
}

void UI_NormalStgEnterSetParty::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    // One tap handler serves both directions. A ticked hero leaves the party, and a hero that is
    // not ticked joins it unless the five slots are taken, in which case just a message appears.
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
    } else if (int(m_aPartyList.size()) >= kMaxParty) {
        PopUpManager::instance().addTimePopDialog(Text(TextData::StageUIText, 4));
    } else if (const UnitData* hero = icon->m_Data) {
        icon->set_CheckSelect(true);
        // The party size before the append is the index of the next slot, so with two heroes
        // placed the new one goes to Slot2. The size test above keeps the index inside the array;
        // set_PartyData then puts the icons in their final order.
        make_PartyIcon(*hero, m_aPartyTr[m_aPartyList.size()].get());
        m_bPartyChange = true;
    }
    set_PartyData();
}

void UI_NormalStgEnterSetParty::set_OutPartyUnit() {
    // The flag is raised just when a hero really left, since StageStart saves the party on the
    // strength of it.
    if (partylist::TakeOutPicked(m_aPartyList, m_aUnitList)) m_bPartyChange = true;
    set_PartyData();
}

void UI_NormalStgEnterSetParty::PartyAdd(const PartyCombieTableData* data) {
    if (!data) return;
    for (int32_t id : data->aCombieUnit) {
        // A zero stands for an unused place in the combie's unit list.
        if (id == 0) continue;
        // PartyRemove uses the same PartyAddRemove call to take heroes out, so a hero already in
        // the party must not get it here.
        if (std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), id) != m_PartyUnitTableList.end()) continue;
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) {
                icon->PartyAddRemove();
                break;
            }
    }
}

void UI_NormalStgEnterSetParty::PartyRemove(const PartyCombieTableData* data) {
    if (!data) return;
    for (int32_t id : data->aCombieUnit) {
        if (id == 0) continue;
        // The icons are collected first and called afterwards, because PartyAddRemove can take an
        // icon out of m_aPartyList, and changing the vector inside the loop over it would break
        // its iterators.
        std::vector<Unit_IconObj*> matching;
        for (const auto& ref : m_aPartyList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) matching.push_back(icon);
        for (Unit_IconObj* icon : matching) icon->PartyAddRemove();
    }
}

// ---- the hero list ----

eng::Vector3 UI_NormalStgEnterSetParty::get_Position(int column, int line) {
    // Columns grow to the right and lines grow downwards, which is why the line is subtracted.
    return {START_X + TERM * float(column), START_Y - TERM * float(line), -10.f};
}

void UI_NormalStgEnterSetParty::set_UnitList() {
    // Heroes with an upgrade number of 0 get no icon. sort_UnitListBattlePoint applies the same
    // test, so the grid and the automatic choice cover the same heroes.
    for (auto& [id, unit] : UserMain::instance().get_UnitDataDic())
        if (unit.upgradeNum() != 0) make_UnitIcon(unit);
    TutoManager& tuto = TutoManager::instance();
    if (tuto.DrawItemMonIdx != 0) {
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == tuto.DrawItemMonIdx) {
                tuto.BtnAdd(7000, icon->object());
                break;
            }
        // The request is used up here, whether or not the hero was found, so the next screen does
        // not register it again.
        tuto.DrawItemMonIdx = 0;
    }
    // Must come before the tutorial loop below, whose ids follow the sorted order: the first icon
    // gets 8500 and the third gets 8502.
    sort_UnitList();
    if (tuto.IsPlay())
        for (size_t i = 0; i < m_aUnitList.size(); ++i)
            if (Unit_IconObj* icon = m_aUnitList[i].get()) tuto.BtnAdd(8500 + int(i), icon->touchObject());
}

void UI_NormalStgEnterSetParty::make_UnitIcon(const UnitData& hero) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_List.get() ? m_List.get() : object(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_UnitData(hero, ui::Reply(this, [](UI_NormalStgEnterSetParty& s, Unit_IconObj* i) { s.set_InOutPartyUnit(i); }));
    const int32_t dungeon = int32_t(Type());
    const bool tribeBuff = BattleManager::check_TribeBuffDungeon(dungeon);
    const UnitTableData* row = hero.unitTableData();
    // The arrow appears only where the dungeon has a tribe buff and the world has a tribe. The
    // second argument then tells whether the hero shares that tribe; a hero without a table row
    // counts as not sharing it.
    if (tribeBuff && m_WorldData && m_WorldData->tribeType() != TribeType::None)
        icon->setUpDownArrow(true, row && row->tribeType == m_WorldData->tribeType());
    else
        icon->setUpDownArrow(false, false);
    if (tribeBuff && m_WorldData) icon->setAtkType(true, m_WorldData->timeDungeonType());
    TutoManager& tuto = TutoManager::instance();
    // This id follows the hero and not its place in the grid, so table id 12 is registered as 8012
    // wherever sorting puts it.
    if (tuto.IsPlay()) tuto.BtnAdd(8000 + hero.unitTableID(), icon->touchObject());
    m_aUnitList.emplace_back(icon);
}

void UI_NormalStgEnterSetParty::sort_UnitList() {
    std::vector<Unit_IconObj*> icons;
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) {
            // Each icon is first moved away and hidden, and the loop below brings back those that
            // pass the tab's filter. An icon left out by the filter therefore needs no further
            // handling.
            icon->transform().setLocalPosition({-500.f, 0.f, 0.f});
            icon->object()->SetActive(false);
            icons.push_back(icon);
        }
    // Stages 65 and 66 use the tutorial order whichever tab is chosen; elsewhere the battle point
    // tab has its own order and the remaining tabs share the power order.
    const SortType order = (m_nStageIndex == 65 || m_nStageIndex == 66) ? SortType::Tuto
                           : m_CurrentSortType == EnterUISortType::BattlePoint ? SortType::BattlePoint
                                                                               : SortType::Power;
    std::sort(icons.begin(), icons.end(), UnitIconCompare(order));
    // Hidden icons stay in the list, and references that had become null drop out. Later searches
    // through m_aUnitList thus still find heroes that the current tab does not show.
    m_aUnitList.assign(icons.begin(), icons.end());
    const bool every = m_CurrentSortType == EnterUISortType::All || m_CurrentSortType == EnterUISortType::BattlePoint;
    int c = 0, l = 0;
    for (Unit_IconObj* icon : icons) {
        const UnitTableData* row = icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        // The job tabs have the same numbers as the job types, so the two enums are compared as
        // integers. A hero without a table row shows just on the tabs that list everyone.
        if (!every && !(row && int(row->jobType) == int(m_CurrentSortType))) continue;
        if (c >= 5) {
            c = 0;
            ++l;
        }
        icon->transform().setLocalPosition(get_Position(c, l));
        icon->object()->SetActive(true);
        ++c;
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // l is the index of the last line used, so l + 1 is the number of lines; an empty grid
        // still gets the height of one. The scroll goes back to the top because the old position
        // belonged to another order.
        area->contentHeight = TERM * 0.8f * float(l + 1) + 15.f;
        area->SetScroll(0.f);
    }
}

float UI_NormalStgEnterSetParty::listContentLength() const { return m_Scroll.get() ? m_Scroll.get()->contentHeight : 0.f; }

void UI_NormalStgEnterSetParty::set_TypeBtn() {
    const DungeonType type = Type();
    // The types listed here get the elite look for their tabs; others, such as normal stages, get
    // the normal one.
    const bool eLook = type == DungeonType::TribeDungeon || type == DungeonType::Elite || type == DungeonType::CaptureDungeon ||
                       type == DungeonType::Equip || type == DungeonType::Daily || type == DungeonType::TimeTower;
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, int(m_CurrentSortType),
                            eLook ? partylist::TabLook::Elite : partylist::TabLook::Normal);
    sort_UnitList();
}

void UI_NormalStgEnterSetParty::click_TypeBtn(int button) {
    // A number outside the enum falls back to the tab that shows everyone.
    const int k = (button >= 0 && button < int(EnterUISortType::Max)) ? button : int(EnterUISortType::All);
    // Tapping the current tab does nothing, which also keeps the scroll position that
    // sort_UnitList would reset.
    if (k == int(m_CurrentSortType)) return;
    m_CurrentSortType = EnterUISortType(k);
    set_TypeBtn();
}

void UI_NormalStgEnterSetParty::sort_UnitListBattlePoint() {
    std::vector<std::pair<int32_t, int32_t>> listed;  // (table id, battle power) in dictionary order
    for (const auto& [id, unit] : UserMain::instance().get_UnitDataDic())
        if (unit.upgradeNum() != 0) listed.emplace_back(unit.unitTableID(), unit.power());
    // The stable sort keeps heroes of equal power in dictionary order, so the automatic choice is
    // the same each time. Powers of 500, 900 and 500 for ids 3, 7 and 9 give the order 7, 3, 9.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_BattlePointSortUnitList.clear();
    for (const auto& [id, power] : listed) m_BattlePointSortUnitList.push_back(id);
}

void UI_NormalStgEnterSetParty::AutoSetBtn() {
    if (int(m_aPartyList.size()) >= kMaxParty) return;
    bool changed = false;
    // Goes from the strongest hero down and fills the free slots, leaving the heroes already
    // chosen in place. The search covers the whole m_aUnitList, so the current job tab does not
    // narrow the choice.
    for (int32_t id : m_BattlePointSortUnitList) {
        Unit_IconObj* icon = nullptr;
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* i = ref.get(); i && i->tableID() == id) {
                icon = i;
                break;
            }
        const UnitData* hero = UserMain::instance().get_UnitData(id);
        if (icon && hero && !icon->m_bIsSelect) {
            GameData::PartySelectUnit = hero;
            icon->set_CheckSelect(true);
            make_PartyIcon(*hero, m_aPartyTr[m_aPartyList.size()].get());
            changed = true;
        }
        // Ends the loop before a sixth hero could use an index beyond m_aPartyTr.
        if (int(m_aPartyList.size()) >= kMaxParty) break;
    }
    // The totals and combies are worked out once after the last hero, and not at all if nobody was
    // added.
    if (changed) {
        m_bPartyChange = true;
        set_PartyData();
    }
}

void UI_NormalStgEnterSetParty::set_TribeSetting(bool show) {
    if (tk::Toggle* t = m_TribeInfoBtn.get()) {
        // The callback is taken off while the toggle is set and put back afterwards, so setOn
        // cannot come back here through TouchTribeBtnUI.
        auto change = std::move(t->onChange);
        t->setOn(show);
        t->onChange = std::move(change);
    }
    for (const auto* list : {&m_aUnitList, &m_aPartyList})
        for (const auto& ref : *list)
            if (Unit_IconObj* icon = ref.get(); icon && icon->m_Data && icon->m_Data->unitTableData()) {
                const TribeType tribe = icon->m_Data->unitTableData()->tribeType;
                // A hero without a tribe shows no tribe icon even when the display is switched on.
                icon->set_TribeIcon(show && tribe != TribeType::None, tribe);
            }
}

void UI_NormalStgEnterSetParty::TouchTribeBtnUI(bool on) {
    // Kept in GameData, where BringIn and make_PartyIcon read it, so the choice outlives this
    // screen.
    GameData::bTribeInfo = on;
    set_TribeSetting(on);
}

// ---- start ----

void UI_NormalStgEnterSetParty::StopAutoRetry() {
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
}

void UI_NormalStgEnterSetParty::set_AutoRetryCancel() {
    // Besides stopping the mode, this clears the mark of a sent attempt, so Update is not held
    // back if auto retry is started again.
    m_bSendAutoRetry = false;
    UIManager::instance().stop_AutoRetry();
}

int32_t UI_NormalStgEnterSetParty::CaptureResetPrice() const { return stageui::CaptureResetPrice(); }

void UI_NormalStgEnterSetParty::TouchCmdBtn() {
    PopUpManager& pop = PopUpManager::instance();
    // A request stage needs just a party. The checks for entries, stamina and a small party
    // further on do not apply to it.
    if (GameData::isRequestStage()) {
        if (!m_aPartyList.empty()) {
            StageStart();
        } else {
            pop.addTimePopDialog(Text(TextData::StageUIText, 8));
            set_AutoRetryCancel();
        }
        return;
    }
    const DungeonType type = Type();
    if (type == DungeonType::Elite && m_nLeftCount <= 0) {
        StopAutoRetry();
        pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        return;
    }
    if (type == DungeonType::CaptureDungeon && m_nLeftCount <= 0) {
        // With no capture entries left the tap offers a reset instead of a start. The battle does
        // not follow by itself: after the reset the player has to press start again.
        stageui::OfferCaptureReset(ui::Reply(this, &UI_NormalStgEnterSetParty::resetCapturePopResult));
        return;
    }
    StageStartUI();
}

void UI_NormalStgEnterSetParty::StageStartUI() {
    PopUpManager& pop = PopUpManager::instance();
    UserMain& user = UserMain::instance();
    // The checks run from the party to the stamina to the entries, and the first that fails ends
    // both the start and a running auto retry, which would otherwise keep meeting the same
    // obstacle.
    if (m_aPartyList.empty()) {
        pop.addTimePopDialog(Text(TextData::StageUIText, 8));
        set_AutoRetryCancel();
        return;
    }
    if (!user.checkPlayerPoint(MoneyType::WtBell, NeedPoint())) {
        set_AutoRetryCancel();
        return;
    }
    const DungeonType type = Type();
    if ((type == DungeonType::Elite || type == DungeonType::TribeDungeon || type == DungeonType::CaptureDungeon) && m_nLeftCount <= 0) {
        pop.addTimePopDialog(Text(TextData::StageUIText, 26));
        set_AutoRetryCancel();
        return;
    }
    const int size = int(m_aPartyList.size());
    // Asks for confirmation when a slot is free and the player has heroes to fill it: 3 placed out
    // of 8 owned asks, 3 out of 3 does not. The tutorial and auto retry skip the question, since
    // it would hold them up.
    if (size <= 4 && size < user.get_UnitCount() && !TutoManager::instance().IsPlay() && !GameData::bAutoRetry) {
        pop.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", Text(TextData::StageUIText, 44),
                                                       ui::Reply(this, [](UI_NormalStgEnterSetParty& s, PopResult r, const PopupParam&) {
                                                           // Any answer but Yes leaves the player on this
                                                           // screen with the party unchanged.
                                                           if (r == PopResult::Yes) s.StageStart();
                                                       })));
        return;
    }
    StageStart();
}

void UI_NormalStgEnterSetParty::StageStart() {
    // A second tap while the first request is still out is dropped, so one start sends one
    // message.
    if (NetManager::instance().IsPending(NetRequest::StgStart)) return;
    const DungeonType type = Type();
    BattleManager& battle = BattleManager::instance();
    // Cleared first because the manager is shared between battles; types outside the next test
    // would otherwise keep the value of an earlier stage.
    battle.bStagePowerUp = false;
    if ((type == DungeonType::Normal || type == DungeonType::Elite || type == DungeonType::CaptureDungeon) && m_StageData)
        battle.bStagePowerUp = m_nTotalBattlePoint > m_StageData->recommendBattlePoint();
    const std::vector<int32_t> party = m_PartyUnitTableList;
    UserMain& user = UserMain::instance();
    if (GameData::battleTapSkillIDX != m_nStartSelectTapSkillIDX)
        platform::Settings::instance().SetInt(user.SaveTapSlotName(), GameData::battleTapSkillIDX);
    GameData::battlePartyList = m_PartyUnitTableList;
    bool partyFlag = false;
    // An unchanged party is not saved again. The flag sent along is true just for a changed party
    // on a normal stage; a changed party on an elite stage is saved here but sent with false.
    if (m_bPartyChange) {
        user.set_PartyInfo(type, m_nStageIndex, m_PartyUnitTableList);
        partyFlag = type == DungeonType::Normal;
    }
    auto reply = ui::Reply(this, &UI_NormalStgEnterSetParty::receive_StageStart);
    NetManager& net = NetManager::instance();
    if (GameData::isRequestStage()) {
        // SelRequestData is read directly on the strength of isRequestStage(), so that test has to
        // stay in front of this line.
        const RequestData& request = *GameData::SelRequestData;
        net.Send_ReqStageStart(m_nStageIndex, party, partyFlag, request.requestUserID(), request.requestIdx(), reply);
    } else {
        net.Send_StageStart(m_nStageIndex, party, partyFlag, reply);
        if (m_StageData) ThirdPartyManager::instance().setDungeonBattlestart(m_StageData);
    }
}

void UI_NormalStgEnterSetParty::receive_StageStart(const JsonValue& data) {
    UIManager& ui = UIManager::instance();
    // What the server spent stays spent, whether or not the stage can be played.
    if (JsonDecode::has(data, "CnsmGds"))
        UserMain::instance().updateSeverPoint(static_cast<MoneyType>(JsonDecode::toInt("CnsmGds", data)),
                                              int64_t(JsonDecode::toInt("CnsmGdsptn", data)));
    StageManager& stage = StageManager::instance();
    const JsonValue* waves = JsonDecode::toList("WvLst", data);
    if (waves) {
        if (Type() == DungeonType::Daily) stage.load_WaveStageData(*waves);
        else stage.load_StageData(*waves);
    } else {
        // With no wave list to load, InitData runs instead, and the playability test below then
        // decides the same way as for a list without monsters.
        stage.InitData();
    }
    // Tested before any screen is released or the main state changes, so a refused reply leaves
    // this screen fully usable behind the notice.
    if (!stage.hasPlayableRecord()) {
        // No battle to fight: the player stays on this screen and no stage end is ever sent.
        platform::Log::Error(std::string("StgStart: the reply's wave list ") +
                             (!waves ? "is missing or not a list" : waves->empty() ? "is empty" : "has no monster to fight") +
                             "; the stage is not started");
        if (GameData::bAutoRetry) set_AutoRetryCancel();
        PopUpManager::instance().addPopDialog(
            PopUpUI::NormalPop,
            PopupData(PopupType::Notice, "",
                      TextData::FormatText(TextData::PopUpText.get(1), std::string_view("StgStart"), std::string_view("WvLst"))));
        return;
    }
    // The screens are saved before release_AllUI takes them down; after that call there would be
    // nothing left to save.
    ui.save_UI();
    GameData::StageEventData.set_StageEventData(data);
    // Copied to a local before the screens are released. After release_AllUI the method uses no
    // member of this screen, and code added there should keep to that.
    const bool counterAttackBoss = stage.bCounterAttackBoss();
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(counterAttackBoss ? MainState::LoadCTBoss : MainState::LoadGame);
    // Reached just when a battle really begins, so replies refused above do not count as a retry.
    GameData::nAutoRetryCount += 1;
    ui.set_AutoRetryCount(GameData::nAutoRetryCount);
}

// ---- auto retry and other controls ----

void UI_NormalStgEnterSetParty::AutoRetryBtn() {
    if (GameData::bAutoRetry) return;
    // Set before the first attempt so that Update does not send another beside it. If TouchCmdBtn
    // then fails a check, set_AutoRetryCancel clears the flag again.
    m_bSendAutoRetry = true;
    UIManager::instance().start_AutoRetry(Type(), 0);
    TouchCmdBtn();
}

void UI_NormalStgEnterSetParty::TouchUnitCombie() {
    PopUpManager::instance().addPopDialog(PopUpUI::UnitPartyCombieBookPopup, std::nullopt);
}

void UI_NormalStgEnterSetParty::TouchDownCombieInfo() {
    // The information hangs under its own node, or under the root if the layout lacks one.
    // m_combieInfoObj is shared with TouchUpCombieInfo and backPopUp, so leaving the screen during
    // a hold also ends it.
    PartyCombieInfo::Hold(m_combieInfoObj, m_combieInfoTrans.get() ? m_combieInfoTrans.get() : object());
}

void UI_NormalStgEnterSetParty::TouchUpCombieInfo() { PartyCombieInfo::Unhold(m_combieInfoObj); }

void UI_NormalStgEnterSetParty::TouchBtnOutUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// ---- capture count reset ----

void UI_NormalStgEnterSetParty::resetCapturePopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    stageui::SendCaptureReset(ui::Reply(this, &UI_NormalStgEnterSetParty::receiveCaptureCntResetDel));
}

void UI_NormalStgEnterSetParty::receiveCaptureCntResetDel(const JsonValue& data) {
    // The reply is applied first, then the entries are read again, and the sweep count follows
    // from them; another order would show the count from before the reset.
    stageui::ApplyCaptureCountReset(data);
    set_LimitEnterText();
    set_BotBtn();
}

// ---- sweeps (bound by layouts that carry sweep buttons) ----

void UI_NormalStgEnterSetParty::OpenSweep(int32_t tickets) {
    if (NetManager::instance().IsPending(NetRequest::ClrTk)) return;
    // The result screen takes no argument here, so the number of tickets is put in GameData before
    // it is opened.
    GameData::UseTicketNum = tickets;
    UIManager::instance().addUIMenu(UI_InfoType::ResultSweep);
}

void UI_NormalStgEnterSetParty::SweepUI() {
    UserMain& user = UserMain::instance();
    // Sweeping stays closed until the first normal world is cleared; this is tested before tickets
    // and stamina, so the player sees the real obstacle first.
    if (!user.check_1WorldClear(DungeonType::Normal)) {
        PopUpManager::instance().addTimePopDialog(Text(TextData::PopUpText, 50));
        return;
    }
    const DungeonType type = Type();
    if ((type == DungeonType::Elite || type == DungeonType::CaptureDungeon) && m_nLeftCount < 1) {
        // With no entries left the start button's route is reused, which gives an elite stage its
        // alert and a capture dungeon its reset offer.
        TouchCmdBtn();
        return;
    }
    if (!user.checkPlayerPoint(MoneyType::ClrTk, 1)) return;
    if (!user.checkPlayerPoint(MoneyType::WtBell, NeedPoint())) return;
    OpenSweep(1);
}

void UI_NormalStgEnterSetParty::SweepUI10() {
    UserMain& user = UserMain::instance();
    if (!user.check_1WorldClear(DungeonType::Normal)) {
        PopUpManager::instance().addTimePopDialog(Text(TextData::PopUpText, 50));
        return;
    }
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(user.VIPLv());
    // A VIP level without a table row is treated like one that does not include the multiple
    // sweep, and the guide pop-up is shown.
    if (!vip || !vip->open10Sweep()) {
        PopUpManager::instance().addPopDialog(PopUpUI::VIPGuidePop, PopupData(Text(TextData::PopUpText, 61)));
        return;
    }
    const int32_t tickets = m_EnterSweepCount == 0 ? kMaxSweep : m_EnterSweepCount;
    if (!user.checkPlayerPoint(MoneyType::ClrTk, tickets)) return;
    if (!user.checkPlayerPoint(MoneyType::WtBell, NeedPoint() * m_EnterSweepCount)) return;
    OpenSweep(m_EnterSweepCount);
}

namespace {
// Initialising this constant at program start hands the layout function over, so no other code in
// this file has to call it.
const bool kLayoutsAdded = AddScreenLayouts("stages/UI_NormalStgEnterSetParty", &RegisterPartySetLayouts);
}  // namespace
