/*
 * Runs the world map screen, which shows one world page at a time and opens the stages touched on
 * it. The last entry of m_WorldMapUIDataList is the current view: LoadCurrent copies it into the
 * members, and make_World builds the page from them. Tabs and arrows go the other way, changing
 * the members, writing them back to that entry and calling Rebuild. A touched stage passes the
 * checks in SelectStageEvent before GameData::SelectStage is set and the next menu opens. A layout
 * built in code supplies the nodes, which Bind finds by path before anything uses them.
 */
#include "screens/stages/WorldMapUI.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "data/DefineClass.h"
#include "data/rows/MissionTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/ClearStarAchievePopControl.h"
#include "ui/ScreenParts.h"
#include "screens/stages/WorldMapSelectObj.h"
#include "screens/stages/WorldObj.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ObjShake.h"
#include "ui/PopUpManager.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;
using ui::Show;

const std::string& Text(TextTable& table, int index) { return table.get(index); }

std::string CommonIcon(int n) { return "CommonIcon_" + std::to_string(n); }

// Event badges: one on each tab that has events, and the shown type's badge on the screen.
const eng::Vector3 kTabBadgePos{0.f, 23.f, -1.f};
const eng::Vector3 kRowBadgePos{19.f, -133.f, -5.f};

// A tab: a button with its sprite as the child "Label".
void Tab(eng::Object* parent, const char* name, float y, const char* sprite) {
    Layouts::Button(parent, name, {0.f, y, -1.f}, 110.f, 56.f, sprite);
}

// The GUI camera shows x -512 to 512 and y -320 to 320; the top bar takes the strip above 240
// and the bottom bar the left of the strip below -250.
eng::Object* BuildWorldMapUI() {
    // Bind looks these nodes up by path, such as "Tabs/NormalStageBtn/Label", so a node renamed or
    // moved here needs the same change there.
    eng::Object* root = eng::Object::Create("WorldMapUI");
    Layouts::Button(root, WorldMapUI::kBackBtn, {-460.f, 205.f, -10.f}, 70.f, 50.f, "Common_Back");
    Layouts::Label(root, WorldMapUI::kTitle, {0.f, 210.f, -10.f});
    // The type tabs down the left side.
    eng::Object* tabs = Layouts::Node(root, "Tabs", {-450.f, 130.f, -10.f});
    // These are only starting sprites, with Normal selected. set_WorldTypeUI sets all four again
    // for each page that is built.
    Tab(tabs, "NormalStageBtn", 0.f, "CommonButton_nOn");
    Tab(tabs, "EliteStageBtn", -66.f, "CommonButton_nOff");
    Tab(tabs, "CaptureStageBtn", -132.f, "CommonButton_nOff");
    Tab(tabs, "TribeBtn", -198.f, "CommonButton_nOff");
    Layouts::Button(root, WorldMapUI::kLeftArrow, {-340.f, 0.f, -10.f}, 50.f, 90.f, "CommonIcon_31");
    Layouts::Button(root, WorldMapUI::kRightArrow, {470.f, 0.f, -10.f}, 50.f, 90.f, "CommonIcon_31");
    Layouts::Button(root, WorldMapUI::kWorldStoryBtn, {150.f, 210.f, -10.f}, 50.f, 50.f, "Storymode_9");
    eng::Object* star = Layouts::Node(root, "StarAchieve", {450.f, 190.f, -10.f});
    Layouts::Button(star, "StarAchieveBtn", {0.f, 0.f, 0.f}, 70.f, 70.f, "Storymode_10");
    Layouts::Label(star, "StarAchieveCount", {0.f, -50.f, -1.f});
    Layouts::SpriteNode(star, "AchieveEffectObj", "Storymode_11", {0.f, 0.f, -2.f}, 80, 80)->SetActive(false);
    Layouts::Button(root, WorldMapUI::kQuickSweepBtn, {-450.f, -150.f, -10.f}, 110.f, 50.f, "ButtonText_QuickSweep");
    Layouts::Button(root, WorldMapUI::kGameGuideBtn, {-450.f, -205.f, -10.f}, 110.f, 50.f, "ButtonText_Guide");
    // Beside the bottom bar, below the stages.
    eng::Object* gauge = Layouts::Node(root, WorldMapUI::kGaugeGroup, {250.f, -240.f, -10.f});
    eng::Object* bar = Layouts::SpriteNode(gauge, "DungeonGauge", "Common_GaugeBack", {0.f, 0.f, 0.f}, 404, 20);
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    // The width 404 appears three times: here, in the fill sprite, and in updateSpDungeonGauge,
    // which moves the key along the bar. They have to change together or the key drifts away from
    // the end of the fill.
    progress->fullWidth = 404;
    progress->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_Gauge", {0.f, 0.f, -1.f}, 404, 16)->GetComponent<tk::Sprite>());
    Layouts::SpriteNode(gauge, "DungeonGaugeKey", "CommonIcon_33", {-202.f, 0.f, -1.f}, 30, 30);
    Layouts::SpriteNode(gauge, "DungeonGaugeGoal", "CommonIcon_34", {225.f, 0.f, -1.f}, 36, 36);
    Layouts::Label(gauge, "SpGaugeInfoText", {0.f, 28.f, -1.f});
    Layouts::Button(gauge, "DungeonGaugeButton", {0.f, 0.f, -2.f}, 440.f, 40.f);
    gauge->SetActive(false);
    eng::Object* guild = Layouts::Node(root, WorldMapUI::kCaptureGuild, {300.f, 210.f, -10.f});
    Layouts::Label(guild, "CaptureGuildName");
    guild->SetActive(false);
    eng::Object* tip = Layouts::Node(root, WorldMapUI::kWorldTip, {0.f, 0.f, -10.f});
    Layouts::SpriteNode(tip, "Back", "Common_Bubble", {0.f, 0.f, 0.f}, 300, 80);
    Layouts::Label(tip, "TxtWorldTip", {0.f, 0.f, -1.f});
    tip->SetActive(false);
    eng::Object* pointer = Layouts::Node(root, WorldMapUI::kPointer, {0.f, 0.f, -8.f});
    // The child takes its name from the constant that WorldMapSelectObj::Awake searches for, and
    // it is made before the component is added, so the search can find it whenever Awake runs.
    Layouts::SpriteNode(pointer, WorldMapSelectObj::kArrow, "Storymode_12", {0.f, 55.f, 0.f}, 30, 40);
    pointer->AddComponent<WorldMapSelectObj>();
    // Hidden until set_SelectIcon finds a stage on the page to point at.
    pointer->SetActive(false);
    // Added after all the nodes, because Awake calls Bind and m_bBound stops a second lookup. A
    // node created after that first Bind would never be picked up.
    root->AddComponent<WorldMapUI>();
    return root;
}

// Types outside this set, such as Normal and Sp, pass straight through check_PreEnter, and
// check_EnterLevel holds them to the player level but not to a highest open world.
bool Campaign(DungeonType t) {
    return t == DungeonType::Elite || t == DungeonType::CaptureDungeon || t == DungeonType::TribeDungeon;
}

}  // namespace

void RegisterWorldMapLayouts() {
    // The page layouts are registered together with the screen because make_World instantiates one
    // of them by WorldObj::LayoutPath.
    Layouts::RegisterDefault(WorldMapUI::kLayout, &BuildWorldMapUI);
    RegisterClearStarAchieveLayouts();
    WorldObj::RegisterLayouts();
    StageObj::RegisterLayout();
}

// ---- lookup ----

WorldMapUI* WorldMapUI::Top() {
    // exists() is asked first so that instance() is not reached without a manager. The result is
    // also null when no screen is on top or when the top one is of another class.
    if (!UIManager::exists()) return nullptr;
    UIBase* top = UIManager::instance().NowUiBase();
    return top ? dynamic_cast<WorldMapUI*>(top) : nullptr;
}

void WorldMapUI::Chueck_ArrowView() {
    // Repeats the pointer choice for the page already shown, and does nothing when another screen
    // is on top. The outcome can change when a tutorial starts or ends, since set_SelectIcon hides
    // the pointer while one plays.
    if (WorldMapUI* map = Top()) map->set_SelectIcon(map->m_DungeonType, map->m_nWorldNum);
}

// ---- binding ----

void WorldMapUI::Awake() { Bind(); }

void WorldMapUI::Bind() {
    // Both Awake and BringIn call this, and the flag turns the later call into a no-op. The
    // references it fills may be empty, so the rest of the class tests get() before using one
    // directly.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_NormalStageBtn = ui::Optional<tk::TouchItem>(root, kNormalTab);
    m_EliteStageBtn = ui::Optional<tk::TouchItem>(root, kEliteTab);
    m_TribeBtn = ui::Optional<tk::TouchItem>(root, kTribeTab);
    m_CaptureStageBtn = ui::Optional<tk::TouchItem>(root, kCaptureTab);
    m_NormalStageBtnImg = ui::Optional<tk::Sprite>(root, "Tabs/NormalStageBtn/Label");
    m_EliteStageBtnImg = ui::Optional<tk::Sprite>(root, "Tabs/EliteStageBtn/Label");
    m_TribeStageBtnImg = ui::Optional<tk::Sprite>(root, "Tabs/TribeBtn/Label");
    m_CaptureStageBtnImg = ui::Optional<tk::Sprite>(root, "Tabs/CaptureStageBtn/Label");
    m_LeftWorldBtn = ui::Optional<tk::TouchItem>(root, kLeftArrow);
    m_RightWorldBtn = ui::Optional<tk::TouchItem>(root, kRightArrow);
    m_LeftWorldBtnImg = ui::Optional<tk::Sprite>(root, "LeftWorldBtn/Label");
    m_RightWorldBtnImg = ui::Optional<tk::Sprite>(root, "RightWorldBtn/Label");
    m_worldInfoBtn = ui::Optional<tk::TouchItem>(root, kWorldStoryBtn);
    m_TitleNameText = ui::Optional<tk::TextMesh>(root, kTitle);
    m_StarAchieveBtn = ui::Optional<tk::TouchItem>(root, kStarButton);
    m_BoxBtnImg = ui::Optional<tk::Sprite>(root, "StarAchieve/StarAchieveBtn/Label");
    m_StarAchieveCountText = ui::Optional<tk::TextMesh>(root, kStarCount);
    m_AchieveEffectObj = ui::Optional<eng::Object>(root, "StarAchieve/AchieveEffectObj");
    m_GameGuideBtn = ui::Optional<tk::TouchItem>(root, kGameGuideBtn);
    m_QuickSweepBtn = ui::Optional<tk::TouchItem>(root, kQuickSweepBtn);
    m_SpDungeonObjs = ui::Optional<eng::Object>(root, kGaugeGroup);
    m_DungeonGauge = ui::Optional<tk::ProgressBar>(root, "SpDungeon/DungeonGauge");
    m_SpGaugeInfoText = ui::Optional<tk::TextMesh>(root, kGaugeText);
    m_DungeonGaugeKeyTrans = ui::Optional<eng::Object>(root, kGaugeKey);
    m_DungeonGaugeGoal = ui::Optional<tk::Sprite>(root, kGaugeGoal);
    m_DungeonGaugeButton = ui::Optional<tk::TouchItem>(root, kGaugeButton);
    m_CaptureGuildObj = ui::Optional<eng::Object>(root, kCaptureGuild);
    m_CaptureGuildName = ui::Optional<tk::TextMesh>(root, kCaptureGuildName);
    WorldTipObj = ui::Optional<eng::Object>(root, kWorldTip);
    TxtWorldTip = ui::Optional<tk::TextMesh>(root, "WorldTipObj/TxtWorldTip");
    m_BackBtn = ui::Optional<tk::TouchItem>(root, kBackBtn);
    m_WorldMapSelectObj = ui::Optional<WorldMapSelectObj>(root, kPointer);
}

void WorldMapUI::BindButtons() {
    // BringIn calls this only on its first run, under m_bInit, so each handler is attached once
    // however often the screen returns.
    ui::Bind(m_NormalStageBtn, this, &WorldMapUI::NormalStageBtnUI);
    ui::Bind(m_EliteStageBtn, this, &WorldMapUI::EliteStageBtnUI);
    ui::Bind(m_TribeBtn, this, &WorldMapUI::TribeStageBtnUI);
    ui::Bind(m_CaptureStageBtn, this, &WorldMapUI::CaptureStageBtnUI);
    ui::Bind(m_LeftWorldBtn, this, &WorldMapUI::LeftWorldBtnUI);
    ui::Bind(m_RightWorldBtn, this, &WorldMapUI::RightWorldBtnUI);
    ui::Bind(m_StarAchieveBtn, this, &WorldMapUI::StarAchieveBtnUI);
    ui::Bind(m_worldInfoBtn, this, &WorldMapUI::WorldInfoBtnUI);
    ui::Bind(m_QuickSweepBtn, this, &WorldMapUI::QuickSweepBtnUI);
    ui::Bind(m_GameGuideBtn, this, &WorldMapUI::GameGuideBtnUI);
    ui::Bind(m_DungeonGaugeButton, this, &WorldMapUI::GaugeDugeonBtnUI);
    ui::Bind(m_BackBtn, this, &WorldMapUI::BackBtnUI);
}

// ---- view states ----

WorldUIData* WorldMapUI::currentWorldMapUIData() {
    // The pointer leads into the vector, so it must not be kept across a push, a pop or an
    // assignment of the list.
    return m_WorldMapUIDataList.empty() ? nullptr : &m_WorldMapUIDataList.back();
}

namespace {

// What an opener left, or the story button's view state when it left none.
WorldUIData OpenerViewState() {
    // A default made here stays in GameData::WorldUIData, so the next opening without a view state
    // finds this one. The caller gets a separate copy to put on its own list.
    if (!GameData::WorldUIData) {
        platform::Log::Info("WorldMapUI: opened without a view state; showing the story map");
        GameData::WorldUIData = std::make_shared<WorldUIData>(WorldOpenType::Scenario, DungeonType::Normal);
    }
    return WorldUIData(*GameData::WorldUIData);
}

bool SameMark(const std::optional<StageData>& a, const std::optional<StageData>& b) {
    // Past this line both marks are set or both are empty, so testing a alone is enough before
    // reading b. Two empty marks count as equal.
    if (a.has_value() != b.has_value()) return false;
    return !a || a->stageIndex() == b->stageIndex();
}

}  // namespace

void WorldMapUI::LoadCurrent() {
    WorldUIData* top = currentWorldMapUIData();
    if (!top) return;
    m_WorldOpenType = top->worldOpenType();
    m_DungeonType = top->dungeonType();
    // A world number of 0 or below is raised to 1, the first world, so 0 asks for page 1 and 7
    // stays 7.
    m_nWorldNum = std::max(1, top->worldNum());
    m_nLastNormalWorldNum = top->lastNormalWorldNum();
    m_nLastEliteWorldNum = top->lastEliteWorldNum();
    m_nLastTribeWorldNum = top->lastTribeWorldNum();
    m_MarkStage = top->markStage();
    // The last Capture world stays the screen's own.
}

bool WorldMapUI::SameAsCurrent() const {
    // A false answer sends BringIn to reload and rebuild. With an empty list there is nothing to
    // compare, which counts as a difference, and LoadCurrent then leaves the members as they are.
    if (m_WorldMapUIDataList.empty()) return false;
    const WorldUIData& top = m_WorldMapUIDataList.back();
    return top.dungeonType() == m_DungeonType && top.worldNum() == m_nWorldNum &&
           top.worldOpenType() == m_WorldOpenType && SameMark(top.markStage(), m_MarkStage) &&
           top.lastEliteWorldNum() == m_nLastEliteWorldNum && top.lastNormalWorldNum() == m_nLastNormalWorldNum &&
           top.lastCaptureWorldNum() == m_nLastCaptureWorldNum && top.lastTribeWorldNum() == m_nLastTribeWorldNum;
}

int32_t& WorldMapUI::LastWorldOf(DungeonType type) {
    // Returns a reference so that ChangeType can store into one type's slot and read another's
    // through the same function. Types without a slot of their own share the Normal one.
    switch (type) {
        case DungeonType::Elite: return m_nLastEliteWorldNum;
        case DungeonType::CaptureDungeon: return m_nLastCaptureWorldNum;
        case DungeonType::TribeDungeon: return m_nLastTribeWorldNum;
        default: return m_nLastNormalWorldNum;
    }
}

void WorldMapUI::Rebuild() {
    // The old page has to go first. remove_World destroys whatever m_WorldObj refers to, and
    // make_World overwrites that reference, so in the other order the new page would be destroyed
    // and the old one left behind.
    remove_World();
    make_World(m_DungeonType, m_nWorldNum);
}

// ---- screen operations ----

void WorldMapUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::WorldMap);
    ui.hide_BotBtn(false);
    if (LobbyBotUIControl* bot = ui.BotUiCont()) bot->update_ListButton();

    // The first run does the one-time work: handlers, the opener's view state, tutorial buttons,
    // first page and music. Later runs only decide whether the page still matches the current
    // entry.
    if (!m_bInit) {
        BindButtons();
        GameData::EnterWorldMap = true;
        m_bInit = true;
        // The entry is pushed before LoadCurrent, which reads the last one and would return
        // without setting anything if the list were empty.
        m_WorldMapUIDataList.push_back(OpenerViewState());
        LoadCurrent();
        TutoManager& tuto = TutoManager::instance();
        if (tk::TouchItem* b = m_StarAchieveBtn.get()) tuto.BtnAdd(kTutoStarButton, b->object());
        if (tk::TouchItem* b = m_NormalStageBtn.get()) tuto.BtnAdd(kTutoNormalTab, b->object());
        if (tk::TouchItem* b = m_EliteStageBtn.get()) tuto.BtnAdd(kTutoEliteTab, b->object());
        if (tk::TouchItem* b = m_DungeonGaugeButton.get()) tuto.BtnAdd(kTutoGaugeButton, b->object());
        make_World(m_DungeonType, m_nWorldNum);
        SoundManager::instance().PlayBGM(SoundIndex::BGM_Map);
    } else if (SameAsCurrent()) {
        // The view is unchanged, so the page is kept unless someone set ResetWorldMapUI to force a
        // new one. The flag is cleared here so that one request causes one rebuild.
        if (GameData::ResetWorldMapUI) {
            GameData::ResetWorldMapUI = false;
            LoadCurrent();
            Rebuild();
        }
    } else {
        LoadCurrent();
        Rebuild();
    }

    TutoManager& tuto = TutoManager::instance();
    // SelectStageEvent tests the same tutorial flag when stage 67 is touched and opens the same
    // menu, so the two places need to stay in step.
    if (!tuto.IsPlay() && UserMain::instance().normalStageIndex() >= 67 &&
        tuto.Get_TutoFlagCheck(TutoManager::TUTO_CHOICE_MONLST)) {
        // The starting heroes come first; the rest of the bring-in still runs.
        ui.release_UI();
        ui.addUIMenu(UI_InfoType::SetMemberMonUI);
    }
    updateSpDungeonGauge();
    // Must run before the next check, which opens the guide by itself only if this button ended up
    // visible. WorldMapGuideUIOn is cleared in either case, so a request that could not be met
    // does not linger until a later visit.
    GuideButton();
    if (GameData::WorldMapGuideUIOn && m_GameGuideBtn.get() && m_GameGuideBtn.get()->object()->activeSelf())
        ui.addUIMenu(UI_InfoType::GameGuideUI);
    GameData::WorldMapGuideUIOn = false;
    GuildManager::instance().check_CaptureRankReset();
    TabEventBadges();
}

void WorldMapUI::TabEventBadges() {
    using C = Con_Nomal_Idx;
    // The rows hold references to the members, not copies, and last only for this call. The Tribe
    // tab has no row and gets no badge here.
    const struct {
        eng::Ref<tk::TouchItem>& tab;
        std::vector<C> kinds;
    } tabs[] = {
        {m_NormalStageBtn, {C::GENERAL_DGN_REWARD}},
        {m_EliteStageBtn, {C::ELITE_DGN_REWARD, C::ELITE_RDCHO}},
        {m_CaptureStageBtn, {C::GUILDOCPT_DGN_REWARD}},
    };
    EventManager& events = EventManager::instance();
    for (const auto& t : tabs) {
        tk::TouchItem* tab = t.tab.get();
        // A layout may leave out a tab, and its badges are then skipped while the others are still
        // placed.
        if (!tab) continue;
        events.set_SysOpEventDicImgIcon(t.kinds, dic_evtIconObj, tab->object(), kTabBadgePos,
                                        tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    }
}

void WorldMapUI::GuideButton() {
    // The answer depends on m_DungeonType, so ChangeType calls this again after it has switched
    // the type.
    Show(m_GameGuideBtn, UserMain::instance().checkGuideNavigationList(m_DungeonType));
}

void WorldMapUI::Recycle_BringIn() {
    // The same screen object is reused for another view, so a new entry goes on top of the old
    // ones and Recycle_Dismiss takes it off again. A list holding Normal world 3 may become Normal
    // 3, Elite 2, and then Normal 3 once more.
    m_WorldMapUIDataList.push_back(OpenerViewState());
    LoadCurrent();
    Rebuild();
    GuideButton();
    UIManager& ui = UIManager::instance();
    const std::vector<UI_InfoType>& stack = ui.stack();
    // BringIn opens the guide on this flag, but here a guide already on top of the stack is closed
    // instead. The empty test has to precede back().
    if (GameData::WorldMapGuideUIOn && !stack.empty() && stack.back() == UI_InfoType::GameGuideUI) ui.release_UI();
    GameData::WorldMapGuideUIOn = false;
}

void WorldMapUI::Recycle_Dismiss() {
    // Only the entry is removed; the members still describe the dismissed view. At the next
    // BringIn, SameAsCurrent sees any difference and the page is rebuilt from the entry that is
    // now last.
    if (!m_WorldMapUIDataList.empty()) m_WorldMapUIDataList.pop_back();
}

void WorldMapUI::refreshValue() {
    UIBase::refreshValue();
    // Checked again here because a reward may have been taken since the page was built, in which
    // case the button has to stop shaking.
    set_AchieveAni(check_GetAchieve());
    if (WorldObj* page = m_WorldObj.get()) page->Refresh_ExtraReward();
}

void WorldMapUI::backPopUp() {
    UIBase::backPopUp();
    // The page goes but the view states stay in the list, so a later Rebuild can make it again.
    remove_World();
}

void WorldMapUI::Save_UI() {
    // The whole list is saved, not just the current entry, so views stacked by Recycle_BringIn
    // come back as well.
    m_SaveFormData = UISaveForm(uiInfoType(), 0, 6, {}, {}, {}, m_WorldMapUIDataList);
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void WorldMapUI::Load_UI() {
    // The stored type must be exactly std::vector<WorldUIData>. The pointer form of any_cast gives
    // null for any other type, and the list already held is then kept, as it is when the saved one
    // is empty.
    if (const auto* list = std::any_cast<std::vector<WorldUIData>>(&m_SaveFormData.UIObject); list && !list->empty())
        m_WorldMapUIDataList = *list;
    // The step to the next world is made on the entry, before LoadCurrent copies it, so members
    // and page both follow: a saved world 4 reopens as world 5. Clearing the flag keeps a later
    // load from stepping again.
    if (GameData::bNextWorld) {
        GameData::bNextWorld = false;
        if (WorldUIData* top = currentWorldMapUIData()) top->worldNum(top->worldNum() + 1);
    }
    LoadCurrent();
    Rebuild();
}

bool WorldMapUI::Check_BackKeyEvent() { return !GameData::bAutoRetry; }

// ---- the page ----

void WorldMapUI::make_World(DungeonType dungeonType, int32_t worldNum) {
    eng::Object* page = Layouts::Instantiate(WorldObj::LayoutPath(worldNum));
    WorldObj* world = page ? page->GetComponent<WorldObj>() : nullptr;
    // Without a usable layout the function stops before m_WorldObj is set, so title, arrows and
    // pointer keep their earlier state. A page object that lacks a WorldObj is destroyed on the
    // spot, since nothing would refer to it.
    if (!world) {
        platform::Log::Warning("WorldMapUI: no page layout for world " + std::to_string(worldNum));
        if (page) eng::Object::DestroyImmediate(page);
        return;
    }
    page->SetParent(object(), false);
    page->transform().setLocalPosition({0, 0, 0});
    // Stored before set_SelectIcon runs below, because that method reads the stage slots through
    // this reference.
    m_WorldObj = eng::Ref<WorldObj>(world);
    ++m_nPagesBuilt;
    // A stage chosen on the page comes back through SelectStageEvent, the same entry point the
    // special dungeon gauge uses.
    world->set_WorldObj(dungeonType, worldNum, ui::Reply(this, &WorldMapUI::SelectStageEvent));
    if (const WorldTableData* row = TableDataManager::instance().get_WorldTableData(dungeonType, worldNum))
        ui::SetText(m_TitleNameText, row->worldName());
    set_WorldTypeUI(dungeonType);
    // Hiding an arrow at either end keeps the world number in range. RightWorldBtnUI counts up
    // without testing a limit, so it depends on the right arrow being gone in the type's last
    // world.
    Show(m_LeftWorldBtn, worldNum > 1);
    const int32_t last = dungeonType == DungeonType::TribeDungeon ? DefineClass::MAX_TRIBEWORLDNUM : DefineClass::MAX_WORLDNUM;
    Show(m_RightWorldBtn, worldNum < last);
    set_SelectIcon(dungeonType, worldNum);
    set_StarAchieve();
    set_CaptureGuild();
    if (eng::Object* tip = WorldTipObj.get()) {
        const bool normal = dungeonType == DungeonType::Normal;
        // Only Normal worlds 13 and 14 carry a tip, with texts 0 and 1 and a position each. The
        // other branch has to hide it, since the tip belongs to the screen and outlives the page.
        if (normal && (worldNum == 13 || worldNum == 14)) {
            tip->SetActive(true);
            ui::SetText(TxtWorldTip, Text(TextData::NewTipText, worldNum == 13 ? 0 : 1));
            tip->transform().setLocalPosition(worldNum == 13 ? eng::Vector3{-492.f, -154.f, -10.f}
                                                             : eng::Vector3{74.5f, 49.f, -10.f});
        } else {
            tip->SetActive(false);
        }
    }
}

void WorldMapUI::remove_World() {
    WorldObj* page = m_WorldObj.get();
    // With no page there is nothing to do, so a Rebuild after backPopUp does not fail here.
    if (!page) return;
    page->Release();
    eng::Object* o = page->object();
    // Out of the screen now, gone at the end of the frame.
    o->SetActive(false);
    // Destroy takes effect later, so the old page is detached at once and does not sit under the
    // screen beside its replacement.
    o->SetParent(nullptr, false);
    eng::Object::Destroy(o);
    m_WorldObj = {};
}

void WorldMapUI::set_WorldTypeUI(DungeonType dungeonType) {
    // The order here is that of the four SetSprite calls below. Outside Normal, tabs before the
    // selected one take eOff and those after it nOff: Capture gives eOff, eOff, eOn, nOff.
    const char* sprites[4];  // Normal, Elite, Capture, Tribe
    int arrow = 32;
    using C = Con_Nomal_Idx;
    std::vector<C> rowEvents;
    switch (dungeonType) {
        case DungeonType::Normal:
            sprites[0] = "CommonButton_nOn", sprites[1] = sprites[2] = sprites[3] = "CommonButton_nOff";
            arrow = 31;
            rowEvents = {C::GENERAL_DGN_REWARD};
            break;
        case DungeonType::Elite:
            sprites[0] = "CommonButton_eOff", sprites[1] = "CommonButton_eOn", sprites[2] = sprites[3] = "CommonButton_nOff";
            rowEvents = {C::ELITE_DGN_REWARD, C::ELITE_RDCHO};
            break;
        case DungeonType::CaptureDungeon:
            sprites[0] = sprites[1] = "CommonButton_eOff", sprites[2] = "CommonButton_eOn", sprites[3] = "CommonButton_nOff";
            rowEvents = {C::GUILDOCPT_DGN_REWARD};
            break;
        case DungeonType::TribeDungeon:
            sprites[0] = sprites[1] = sprites[2] = "CommonButton_eOff", sprites[3] = "CommonButton_eOn";
            rowEvents = {C::NONE};
            break;
        // No sprite names have been assigned for any other type, so leaving now avoids reading
        // unset pointers and keeps the tabs as they were.
        default: return;
    }
    ui::SetSprite(m_NormalStageBtnImg, sprites[0]);
    ui::SetSprite(m_EliteStageBtnImg, sprites[1]);
    ui::SetSprite(m_CaptureStageBtnImg, sprites[2]);
    ui::SetSprite(m_TribeStageBtnImg, sprites[3]);
    ui::SetSprite(m_LeftWorldBtnImg, CommonIcon(arrow));
    ui::SetSprite(m_RightWorldBtnImg, CommonIcon(arrow));
    // The badges share dic_evtIconObj with the ones TabEventBadges places, but hang on the screen
    // itself. Tribe passes NONE as its only kind.
    EventManager::instance().set_SysOpEventDicIcon(rowEvents, dic_evtIconObj, object(), kRowBadgePos,
                                                   tk::TextAnchor::UpperLeft, eng::Vector3::one());
}

void WorldMapUI::set_SelectIcon(DungeonType dungeonType, int32_t worldNum) {
    WorldMapSelectObj* pointer = m_WorldMapSelectObj.get();
    WorldObj* page = m_WorldObj.get();
    if (!pointer) return;
    std::optional<StageData> target;
    // Without a usable mark of this type the pointer goes to the stage from get_NowStage, and only
    // if it lies on this page and has a table row. If that stage is in world 6 while world 5 is
    // shown, there is no target.
    if (m_WorldOpenType == WorldOpenType::Scenario || !m_MarkStage || m_MarkStage->dungeonType() != dungeonType) {
        const StageData next = UserMain::instance().get_NowStage(dungeonType);
        if (next.worldNum() == worldNum && TableDataManager::instance().get_StageTableData(next.stageIndex())) target = next;
    } else if (const WorldUIData* top = currentWorldMapUIData(); top && worldNum == top->worldNum()) {
        // A mark is followed only on its own world, so one in world 4 gives no pointer after
        // paging to world 5.
        if (m_MarkStage->worldNum() == worldNum) target = m_MarkStage;
    }
    // A missing page counts as zero slots, so the range test below turns down any target without
    // touching the page.
    const size_t slots = page ? page->aStageObj().size() : 0;
    StageObj* icon = nullptr;
    if (target) {
        // Stage numbers start at 1 and slots at 0, so stage 10 uses slot 9. Negative values are
        // ruled out before the cast to size_t, which would turn them into huge numbers.
        const int32_t slot = target->stageNum() - 1;
        if (slot >= 0 && size_t(slot) < slots) icon = page->aStageObj()[size_t(slot)].get();
        else
            platform::Log::Warning("WorldMapUI: stage " + std::to_string(target->stageIndex()) +
                                   " lies past the page's " + std::to_string(slots) + " slots; no pointer");
    }
    if (!icon || TutoManager::instance().IsPlay()) {
        // Also reached while a tutorial plays, even when a matching icon was found. Beyond this
        // block icon is set, which means target is set too and can be read.
        pointer->object()->SetActive(false);
        return;
    }
    pointer->object()->SetActive(true);
    // A stage without a table row is drawn as an ordinary one, at the smaller scale.
    const StageTableData* row = TableDataManager::instance().get_StageTableData(target->stageIndex());
    pointer->set_SelectImg(icon->object(), dungeonType, row ? row->stageType() : StageType::Normal);
}

void WorldMapUI::set_StarAchieve() {
    // The type and world on screen are copied to GameData, where code outside this class can read
    // them. StarAchieveBtnUI writes the same two values before it opens its popup.
    GameData::AchieveDungeonType = int32_t(m_DungeonType);
    GameData::AchieveWorldNum = m_nWorldNum;
    const int32_t got = UserMain::instance().get_ClearWorldStarAchieveCount(m_DungeonType, m_nWorldNum);
    const int32_t most = TableDataManager::instance().get_MaxClearWorldStar(m_DungeonType, m_nWorldNum);
    // With 12 stars earned out of 30 the label reads "12/30".
    ui::SetText(m_StarAchieveCountText, std::to_string(got) + "/" + std::to_string(most));
    set_AchieveAni(check_GetAchieve());
}

bool WorldMapUI::check_GetAchieve() const {
    UserMain& account = UserMain::instance();
    const AchieveType type = account.get_DungeonTypeToAchieveType(m_DungeonType);
    const AchieveData* record = account.get_AchieveData(type, m_nWorldNum);
    // With no record for this world nothing can be claimed, so the button stays still.
    if (!record) return false;
    for (const AchieveTableData* row : TableDataManager::instance().get_AchieveTableData(m_DungeonType, m_nWorldNum)) {
        if (!row || row->achieveType() != type) continue;
        const bool reached = row->achieveCnt() <= record->achieveCnt();
        // rwdIndex holds one bit per reward, picked by smallNum, and the mask keeps the shift
        // between 0 and 31. With rwdIndex 5, bits 0 and 2 are set, so smallNum 1 is still open and
        // makes the result true once its count is reached.
        const bool taken = (record->rwdIndex() >> (row->smallNum() & 31)) & 1;
        if (reached && !taken) return true;
    }
    return false;
}

void WorldMapUI::set_AchieveAni(bool on) {
    // Both refreshValue and each new page call this, so without the early return another ObjShake
    // would be added every time a reward is still waiting.
    if (m_bAchieveAni == on) return;
    m_bAchieveAni = on;
    tk::TouchItem* button = m_StarAchieveBtn.get();
    if (!button) return;
    eng::Object* o = button->object();
    // A shake that is removed part way could leave the button tilted, so the rotation is reset on
    // both changes.
    o->transform().setLocalRotation(eng::Quaternion::identity());
    if (on) {
        ObjShake* shake = o->AddComponent<ObjShake>();
        shake->set_Shake(15.f, 3, 1.f, 0.5f);
    } else if (ObjShake* shake = o->GetComponent<ObjShake>()) {
        eng::Object::Destroy(shake);
    }
    Show(m_AchieveEffectObj, on);
}

void WorldMapUI::set_CaptureGuild() {
    // The lookup takes only the world number, so the guild's name appears for that world whichever
    // tab is selected. A null result hides the label group.
    const CaptureGuildData* capture = GuildManager::instance().get_CaptureGuild(m_nWorldNum);
    Show(m_CaptureGuildObj, capture != nullptr);
    if (capture) ui::SetText(m_CaptureGuildName, capture->captureGuildName());
}

void WorldMapUI::updateSpDungeonGauge() {
    UserMain& account = UserMain::instance();
    Show(m_SpDungeonObjs, account.SpDungeonFlag);
    // The group has just been hidden, so the table lookup and the rest of the update are skipped.
    if (!account.SpDungeonFlag) return;
    const StageTableData* sp =
        TableDataManager::instance().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpStory, account.playerLv());
    const int32_t gauge = account.SpDungeonGauge;
    // No special stage for this level: the gauge shows no text (its button then does nothing).
    ui::SetText(m_SpGaugeInfoText,
                     sp ? StringFormat("{0} {1}", sp->stageName(), StringFormat(Text(TextData::StageUIText, 29), gauge))
                        : std::string());
    // Gauge points out of 100 become a fraction of the bar. At 50 the value is 0.5 and the key
    // sits at 0.5 * 404 - 202 = 0, the middle; at 100 it reaches 202, the right end.
    const float value = float(gauge) * 0.01f;
    if (tk::ProgressBar* bar = m_DungeonGauge.get()) bar->setValue(value);
    ui::SetSprite(m_DungeonGaugeGoal, CommonIcon(gauge > 99 ? 35 : 34));
    if (eng::Object* key = m_DungeonGaugeKeyTrans.get()) key->transform().setLocalPosition({value * 404.f - 202.f, 0.f, -1.f});
    if (gauge > 99) {
        // This runs on every BringIn, so the reference is tested to keep a full gauge to one
        // effect. Once the gauge drops below 100 the effect is destroyed and the reference
        // cleared, which lets it be made again.
        if (!m_spDungeonOnEff.get()) {
            tk::Sprite* goal = m_DungeonGaugeGoal.get();
            eng::Object* effect = eng::Object::Create(kGaugeFullEffect);
            if (goal) effect->SetParent(goal->object(), false);
            effect->transform().setLocalPosition({0.f, -5.f, 2.f});
            m_spDungeonOnEff = eng::Ref<eng::Object>(effect);
        }
    } else if (eng::Object* effect = m_spDungeonOnEff.get()) {
        eng::Object::Destroy(effect);
        m_spDungeonOnEff = {};
    }
}

// ---- touches ----

void WorldMapUI::ChangeType(DungeonType target) {
    // All the entry conditions are tested before anything is changed, so a refused touch only
    // shows its message and leaves type, world and page alone.
    if (target == m_DungeonType) return;
    UserMain& account = UserMain::instance();
    PopUpManager& popups = PopUpManager::instance();
    switch (target) {
        case DungeonType::Elite:
            if (!account.check_1WorldClear(DungeonType::Normal)) {
                popups.addTimePopDialog(Text(TextData::StageUIText, 12));
                return;
            }
            break;
        case DungeonType::TribeDungeon:
            if (!account.check_1WorldClear(DungeonType::Elite)) {
                popups.addTimePopDialog(
                    StringFormat("{0} {1}", Text(TextData::StageUIText, 6), Text(TextData::StageUIText, 12)));
                return;
            }
            break;
        case DungeonType::CaptureDungeon:
            // The guild is tested before the cleared world, so a player who lacks both sees the
            // guild message.
            if (account.GuildIdx() == 0 || !GuildManager::instance().myGuildData) {
                popups.addTimePopDialog(Text(TextData::GuildUIText, 115));
                return;
            }
            if (!account.check_1WorldClear(DungeonType::Normal)) {
                popups.addTimePopDialog(Text(TextData::StageUIText, 12));
                return;
            }
            break;
        default: break;
    }
    // Has to come before m_DungeonType changes, or the world being left would be stored in the new
    // type's slot.
    LastWorldOf(m_DungeonType) = m_nWorldNum;
    const int32_t last = LastWorldOf(target);
    // A stored 0 means there is no world to go back to. Leaving Normal world 7 for Elite with 0
    // stored and the present Elite stage in world 3 opens Elite 3, and returning to Normal gives 7
    // again.
    m_nWorldNum = last != 0 ? last : std::max(1, account.get_NowStage(target).worldNum());
    m_DungeonType = target;
    // The entry receives everything SameAsCurrent compares that changed here, so the next BringIn
    // does not take the switch for a new view and rebuild without need.
    if (WorldUIData* top = currentWorldMapUIData()) {
        top->dungeonType(m_DungeonType);
        top->worldNum(m_nWorldNum);
        top->lastNormalWorldNum(m_nLastNormalWorldNum);
        top->lastEliteWorldNum(m_nLastEliteWorldNum);
        top->lastTribeWorldNum(m_nLastTribeWorldNum);
        top->lastCaptureWorldNum(m_nLastCaptureWorldNum);
    }
    Rebuild();
    GuideButton();
}

void WorldMapUI::LeftWorldBtnUI() {
    if (m_nWorldNum <= 1) return;
    --m_nWorldNum;
    // Updated before Rebuild, because set_SelectIcon follows a marked stage only when the page's
    // world equals the one in this entry.
    if (WorldUIData* top = currentWorldMapUIData()) top->worldNum(m_nWorldNum);
    Rebuild();
}

void WorldMapUI::RightWorldBtnUI() {
    // No upper test is made here; make_World hides this arrow in the last world.
    ++m_nWorldNum;
    if (WorldUIData* top = currentWorldMapUIData()) top->worldNum(m_nWorldNum);
    Rebuild();
}

void WorldMapUI::StarAchieveBtnUI() {
    GameData::AchieveDungeonType = int32_t(m_DungeonType);
    GameData::AchieveWorldNum = m_nWorldNum;
    PopUpManager::instance().addPopDialog(PopUpUI::ClearStarAchievePopUp, PopupData(PopupType::Notice, std::string()));
}

void WorldMapUI::WorldInfoBtnUI() {
    const WorldUIData* top = currentWorldMapUIData();
    const int32_t world = top ? top->worldNum() : m_nWorldNum;
    // The row is always the Normal one, so Elite world 3 shows the title and story of world 3 as
    // Normal does. If the row is missing the title is empty and the story is still looked up by
    // number.
    const WorldTableData* row = TableDataManager::instance().get_WorldTableData(DungeonType::Normal, world);
    PopUpManager::instance().addPopDialog(
        PopUpUI::WorldStoryPopUp, PopupData(PopupType::Notice, row ? row->worldName() : std::string(), TextData::get_worldStory(world)));
}

void WorldMapUI::QuickSweepBtnUI() { UIManager::instance().addUIMenu(UI_InfoType::QuickSweepUI); }

void WorldMapUI::GameGuideBtnUI() { UIManager::instance().addUIMenu(UI_InfoType::GameGuideUI); }

void WorldMapUI::BackBtnUI() { UIManager::instance().TouchBackUIBtn(); }

void WorldMapUI::GaugeDugeonBtnUI() {
    UserMain& account = UserMain::instance();
    // The limit matches updateSpDungeonGauge: the gauge is a whole number, so "over 99" there and
    // "not under 100" here both begin at 100.
    if (!account.SpDungeonFlag || account.SpDungeonGauge < 100) {
        PopUpManager::instance().addAlertPopDialog(Text(TextData::StageUIText, 61));
        return;
    }
    const StageTableData* sp =
        TableDataManager::instance().get_SpStageTableData(DungeonType::Sp, SpDungeonType::SpStory, account.playerLv());
    // Passing Sp skips the tutorial branch in SelectStageEvent, and the stage opens through
    // NormalStageInfoEnter.
    if (sp) SelectStageEvent(sp->stageIndex(), DungeonType::Sp);
}

void WorldMapUI::SelectStageEvent(int32_t stageIndex, DungeonType dungeonType) {
    // The checks run in order and the first refusal ends the touch. Nothing is written to GameData
    // until all have passed, so an earlier selection survives a refused one.
    if (!check_PreEnter(stageIndex)) return;
    if (!UserMain::instance().check_EnterStage(StageData(stageIndex))) return;
    TutoManager& tuto = TutoManager::instance();
    if (dungeonType == DungeonType::Normal && !tuto.IsPlay() && stageIndex != 65) {
        // With the flag check true, stage 67 leads to the member menu and is not selected.
        // Otherwise it goes on to the level check like the others, without starting a tutorial.
        if (stageIndex == 67) {
            if (tuto.Get_TutoFlagCheck(TutoManager::TUTO_CHOICE_MONLST)) {
                UIManager& ui = UIManager::instance();
                ui.release_UI();
                ui.addUIMenu(UI_InfoType::SetMemberMonUI);
                return;
            }
        } else {
            // The tutorial is asked about the index before the touched one, so touching stage 70
            // passes 69. If one starts, it takes over and the stage is not entered.
            tuto.Check_TutoStart(stageIndex - 1);
            if (tuto.IsPlay()) return;
        }
    }
    if (!check_EnterLevel(stageIndex)) return;
    // Any request left from before is dropped, and the new stage is stored before the menu that
    // follows is opened.
    GameData::SelRequestData.reset();
    GameData::SelectStage = StageData(stageIndex);
    UI_InfoType next = UI_InfoType::NormalStageInfoEnter;
    if (dungeonType == DungeonType::CaptureDungeon) next = UI_InfoType::UI_CaptureStgInfo;
    else if (dungeonType == DungeonType::Elite || dungeonType == DungeonType::TribeDungeon) next = UI_InfoType::EliteStageInfoEnter;
    UIManager::instance().addUIMenu(next);
}

bool WorldMapUI::check_PreEnter(int32_t stageIndex) {
    // Refuses only one case: the touched stage is the next boss worked out from the player's
    // progress in that type, and check_EnterLevel turns it down. Every other path returns true and
    // leaves the decision to the later checks.
    const StageData stage(stageIndex);
    if (!Campaign(stage.dungeonType())) return true;
    UserMain& account = UserMain::instance();
    int32_t progress = account.eliteStageIndex();
    if (stage.dungeonType() == DungeonType::CaptureDungeon) progress = account.captureStageIndex();
    else if (stage.dungeonType() == DungeonType::TribeDungeon) progress = account.tribeStageIndex();
    const StageData at(progress);
    if (!account.check_1WorldClear(DungeonType::Normal) || at.worldNum() == 0) return true;
    // The boss lookup is given Normal coordinates, so progress is carried over to Normal and the
    // answer carried back. Elite progress at world 3 stage 4 is looked up as Normal 3-4, and a
    // boss found at 3-10 is compared as Elite 3-10.
    const StageData onNormal(DungeonType::Normal, at.worldNum(), at.stageNum());
    const std::optional<StageData> boss = TableDataManager::instance().get_NextBossStage(&onNormal);
    if (!boss) return true;
    const StageData carried(stage.dungeonType(), boss->worldNum(), boss->stageNum());
    // check_EnterLevel may already show its message here. SelectStageEvent stops on the false
    // result, so the same message does not appear twice.
    return carried.stageIndex() == stageIndex ? check_EnterLevel(stageIndex) : true;
}

bool WorldMapUI::check_EnterLevel(int32_t stageIndex) {
    const StageData stage(stageIndex);
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(stage.worldIndex());
    // Without a world row there is no entry level to compare with, so the stage is refused and
    // logged, with no message to the player.
    if (!world) {
        platform::Log::Warning("WorldMapUI: stage " + std::to_string(stageIndex) + " has no world row; not entered");
        return false;
    }
    UserMain& account = UserMain::instance();
    PopUpManager& popups = PopUpManager::instance();
    // Equal levels pass: with an entry level of 20, a player at 19 is refused and one at 20 goes
    // on.
    if (account.playerLv() < world->enterLevel()) {
        popups.addTimePopDialog(StringFormat(Text(TextData::StageUIText, 13), world->enterLevel()));
        return false;
    }
    const DungeonType type = stage.dungeonType();
    if (Campaign(type)) {
        // Capture stages have no limit of their own and use the Elite one. With 4 as the highest
        // open world, stages in world 4 pass and those in world 5 are refused.
        const int32_t open = type == DungeonType::TribeDungeon ? account.get_MaxTribeWorldNum() : account.get_MaxEliteWorldNum();
        if (stage.worldNum() > open) {
            popups.addTimePopDialog(StringFormat(Text(TextData::StageUIText, 65), stage.worldNum(),
                                                 Text(TextData::StageUIText, type == DungeonType::TribeDungeon ? 6 : 5)));
            return false;
        }
    }
    return true;
}

namespace {
// Initialising this constant is what makes the registration call, during static initialisation.
// Nothing else in the file reads the value.
const bool kLayoutsAdded = AddScreenLayouts("stages/WorldMapUI", &RegisterWorldMapLayouts);
}  // namespace
