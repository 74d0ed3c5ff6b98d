/*
 * Shows the window a player meets before entering a stage, with title, stars, enemies, possible
 * drops and buttons to start, sweep, ask for help or buy more entries. One class serves two
 * layouts built in code; the elite one adds a box with the entries left, and Bind finds the parts
 * of either by node path. BringIn loads the stage in GameData::SelectStage once and then refreshes
 * what can change. set_LimitEnterText fills m_nLeftCount, which set_BotBtn, the start button and
 * the sweeps read, so it has to run first. Presses pass checks on entries, VIP level and points
 * before a screen opens or a request goes out, and a reset reply repeats those two refresh steps.
 */
#include "screens/stages/UI_NormalStgEnterInfo.h"

#include <algorithm>
#include <string>

#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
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
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/items/ItemIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/CaptureReset.h"
#include "screens/stages/StageEnemyList.h"
#include "ui/ScreenParts.h"
#include "social/requests/RequestData.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

using ui::SetText;
using ui::Show;

namespace {

constexpr int kTutoStartButton = 2;
constexpr int kTutoSweepButton = 38;
constexpr int kStarCount = 3;
// Upper limits of one multi-run sweep: 10 for the kinds in set_BotBtn's default case, 3 for elite
// and tribe stages. Capture stages use DefineClass::MAX_CAPTURECNT, and the daily kinds are held
// only by tickets and entries.
constexpr int kMaxSweep = 10;
constexpr int kEliteMaxSweep = 3;
const eng::Vector3 kEventIconPos{328.f, 144.f, -100.f};
// Between the sweep buttons (or the clear conditions) and the start button.
const eng::Vector3 kLeftBoxWithRequest{110.f, -180.f, -1.f};
const eng::Vector3 kLeftBoxAlone{110.f, -208.f, -1.f};
const eng::Vector3 kFrontPos{0.f, 0.f, -1.f};

// ---- layouts ----

eng::Object* Label(eng::Object* parent, const char* name, eng::Vector3 pos) { return tk::Layouts::Label(parent, name, pos); }

// Node names here are the paths Bind looks up, so a renamed or moved node needs the same change
// there. With limited set, the window also gets the box of entries left.
eng::Object* BuildStageInfo(const std::string& rootName, bool limited) {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create(rootName);
    // Taps outside the window close it; it lies behind everything else.
    Layouts::Button(root, UI_NormalStgEnterInfo::kOutPosBtn, {0.f, 0.f, 5.f}, 1280.f, 800.f);
    Layouts::SpriteNode(root, "Back", "StageInfo_Back", {0.f, 0.f, 1.f}, 900, 560);
    // The window's top edge lies under the top bar (the band above y 240): its close button,
    // title and stars sit just below the bar.
    Layouts::Button(root, UI_NormalStgEnterInfo::kBackBtn, {415.f, 205.f, -1.f}, 70.f, 70.f, "Common_Close");
    tk::Layouts::Caption(root, "StageTitle", {0.f, 222.f, -1.f});
    Label(root, "StgInfoText", {-200.f, 170.f, -1.f});
    // The stars stand at x -60, 0 and 60 and start hidden; set_StageData shows as many as the
    // player has earned.
    for (int i = 0; i < kStarCount; ++i)
        Layouts::SpriteNode(root, "Star" + std::to_string(i), "Common_Star", {-60.f + 60.f * i, 188.f, -1.f}, 40, 40)->SetActive(false);
    Label(root, "EnemyInfoText", {-250.f, 100.f, -1.f});
    Layouts::Node(root, "BossIconTr", {-330.f, 20.f, -1.f});
    Layouts::Node(root, "EnemyTr", {-170.f, 20.f, -1.f});
    // Above the drops grid, whose first row reaches y 105.
    tk::Layouts::Caption(root, "GetItemInfoText", {180.f, 124.f, -1.f});
    eng::Object* scroll = Layouts::Node(root, "GetItemScroll", {180.f, 0.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 320.f;
    area->height = 220.f;
    // The drop icons become children of this content node, and set_GetItemList sets the content
    // height once it knows how many there are.
    area->setContent(Layouts::Node(scroll, "GetItemTr"));
    eng::Object* start = Layouts::Button(root, UI_NormalStgEnterInfo::kStageStart, {300.f, -220.f, -1.f}, 200.f, 70.f);
    Layouts::SpriteNode(start, "btnCmdText", "ButtonText_5", {0.f, 0.f, -1.f}, 120, 40);
    // The cost sits just above the button, inside the panel.
    Layouts::SpriteNode(start, "itTypeIcon", "CommonIcon_27", {-40.f, 48.f, -1.f}, 30, 30);
    Label(start, "NeedWtBell", {-20.f, 58.f, -1.f});
    Layouts::Node(start, "ResetPriceObj", {40.f, 48.f, -1.f})->SetActive(false);
    // This panel and ClearInfoObj take the same strip at the bottom left, so set_BotBtn shows one
    // and hides the other.
    eng::Object* sweep = Layouts::Node(root, "SweepObj", {-150.f, -220.f, -1.f});
    tk::Layouts::Caption(sweep, "SweepText", {0.f, 60.f, 0.f});
    Layouts::SpriteNode(sweep, "TicketImg", "CommonIcon_Tickets", {-230.f, 0.f, 0.f}, 40, 40);
    Label(sweep, "Ticket", {-190.f, 0.f, 0.f});
    Layouts::Button(sweep, "Sweep", {-60.f, 0.f, 0.f}, 150.f, 60.f, "ButtonText_Sweep");
    eng::Object* sweep10 = Layouts::Button(sweep, "Sweep10", {110.f, 0.f, 0.f}, 150.f, 60.f, "ButtonText_Sweep10");
    // The count stands centred in the button's lower half.
    tk::Layouts::Caption(sweep10, "SweepBtnCount", {0.f, -14.f, -1.f})->GetComponent<tk::TextMesh>()->setFontSize(16);
    // The goals read from the left, clear of the request button.
    eng::Object* clear = Layouts::Node(root, "ClearInfoObj", {-390.f, -220.f, -1.f});
    Label(clear, "TxtClearInfoTitle", {0.f, 60.f, 0.f});
    // The three goals run downwards at y 30, 0 and -30 below the title.
    for (int i = 0; i < kStarCount; ++i) Label(clear, ("TxtClear" + std::to_string(i)).c_str(), {0.f, 30.f - 30.f * i, 0.f});
    eng::Object* request = Layouts::Button(root, UI_NormalStgEnterInfo::kRequestBtn, {110.f, -250.f, -1.f}, 160.f, 50.f);
    tk::Layouts::Caption(request, "RequestBtnText", {0.f, 0.f, -1.f});
    // Only the elite layout has this box. In the normal one the refs to it stay empty, which
    // set_LimitEnterText and reset_RequestBtn test before using them.
    if (limited) {
        auto* box = Layouts::Node(root, "LeftCountObjBack", kLeftBoxAlone)->AddComponent<tk::SlicedSprite>();
        box->setSpriteName("Common_Box");
        box->SetDimensions(150, 70);
        tk::Layouts::Caption(box->object(), "LimitEnterTitleText", {0.f, 15.f, -1.f});
        tk::Layouts::Caption(box->object(), "LimitEnterText", {0.f, -15.f, -1.f});
    }
    // Added after the nodes, because Awake runs Bind and Bind searches just once: a node created
    // later would never be picked up.
    root->AddComponent<UI_NormalStgEnterInfo>();
    return root;
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The kinds whose remaining entries are kept per world index rather than per stage. They have no
// paid reset here, and Call_SweepUI lowers their stored count itself.
bool IsDailyKind(DungeonType t) { return t == DungeonType::Daily || t == DungeonType::Equip || t == DungeonType::TimeTower; }

const std::string& Text(TextTable& table, int index) { return table.get(index); }

}  // namespace

// Both layouts carry the same component; they differ in root name and in the box of entries left.
void RegisterStageInfoLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::NormalStageInfoEnter),
                                 [] { return BuildStageInfo("UI_NormalStgEnterInfo", false); });
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::EliteStageInfoEnter),
                                 [] { return BuildStageInfo("UI_EliteStgEnterInfo", true); });
}

// ---- binding ----

void UI_NormalStgEnterInfo::Awake() { Bind(); }

// Called from Awake and again from BringIn, so the parts are there whichever comes first; the flag
// turns the later call into a no-op.
void UI_NormalStgEnterInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_LimitEnterText = ui::Find<tk::TextMesh>(root, "LeftCountObjBack/LimitEnterText");
    m_LimitEnterTitleText = ui::Find<tk::TextMesh>(root, "LeftCountObjBack/LimitEnterTitleText");
    m_StageTitle = ui::Find<tk::TextMesh>(root, "StageTitle");
    m_aStar.clear();
    // Only stars that were found are added, so m_aStar can hold fewer than three. Code that walks
    // it goes by its size, not by kStarCount.
    for (int i = 0; i < kStarCount; ++i)
        if (auto* s = ui::Find<tk::Sprite>(root, "Star" + std::to_string(i))) m_aStar.emplace_back(s);
    m_EnemyInfoText = ui::Find<tk::TextMesh>(root, "EnemyInfoText");
    m_GetItemInfoText = ui::Find<tk::TextMesh>(root, "GetItemInfoText");
    m_BossIconTr = ui::Node(root, "BossIconTr");
    m_EnemyTr = ui::Node(root, "EnemyTr");
    m_GetItemTr = ui::Node(root, "GetItemScroll/GetItemTr");
    m_GetItemScroll = ui::Find<tk::ScrollArea>(root, "GetItemScroll");
    m_NeedWtBell = ui::Find<tk::TextMesh>(root, "StageStart/NeedWtBell");
    m_SweepObj = ui::Node(root, "SweepObj");
    m_StageStart = ui::Find<tk::TouchItem>(root, kStageStart);
    m_Sweep = ui::Find<tk::TouchItem>(root, kSweep);
    m_Sweep10 = ui::Find<tk::TouchItem>(root, kSweep10);
    m_BackBtn = ui::Find<tk::TouchItem>(root, kBackBtn);
    m_OutPosBtn = ui::Find<tk::TouchItem>(root, kOutPosBtn);
    m_RequestBtn = ui::Find<tk::TouchItem>(root, kRequestBtn);
    m_SweepText = ui::Find<tk::TextMesh>(root, "SweepObj/SweepText");
    m_SweepBtnCount = ui::Find<tk::TextMesh>(root, "SweepObj/Sweep10/SweepBtnCount");
    m_Ticket = ui::Find<tk::TextMesh>(root, "SweepObj/Ticket");
    m_TicketImg = ui::Find<tk::Sprite>(root, "SweepObj/TicketImg");
    m_itTypeIcon = ui::Find<tk::Sprite>(root, "StageStart/itTypeIcon");
    m_btnCmdText = ui::Find<tk::Sprite>(root, "StageStart/btnCmdText");
    m_ResetPriceObj = ui::Node(root, "StageStart/ResetPriceObj");
    m_StgInfoTextLabel = ui::Find<tk::TextMesh>(root, "StgInfoText");
    m_RequestBtnText = ui::Find<tk::TextMesh>(root, "RequestBtn/RequestBtnText");
    m_LeftCountObjBack = ui::Find<tk::SlicedSprite>(root, "LeftCountObjBack");
    ClearInfoObj = ui::Node(root, "ClearInfoObj");
    TxtClearInfoTitle = ui::Find<tk::TextMesh>(root, "ClearInfoObj/TxtClearInfoTitle");
    TxtClear.clear();
    // The position in TxtClear picks the text in SetClearInfo, so the labels must be collected in
    // the order 0, 1, 2.
    for (int i = 0; i < kStarCount; ++i)
        if (auto* t = ui::Find<tk::TextMesh>(root, "ClearInfoObj/TxtClear" + std::to_string(i))) TxtClear.emplace_back(t);
}

// ---- lifecycle ----

DungeonType UI_NormalStgEnterInfo::Type() const {
    // Before the row is loaded, or when the table has none, the kind is worked out from the stage
    // index alone.
    return m_StageData ? m_StageData->dungeonType() : StageData(m_nStageIndex).dungeonType();
}

// Without a stage row the cost is 0, so the point checks below then ask for nothing.
int32_t UI_NormalStgEnterInfo::NeedPoint() const { return m_StageData ? m_StageData->needPoint() : 0; }

// Can run many times for one window. The stage, the icons and the button bindings are set up only
// the first time; the counts, the bottom panel and the badge are refreshed on each pass that does
// not close the window.
void UI_NormalStgEnterInfo::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    // Read from GameData rather than Type(), because on the first pass m_nStageIndex and
    // m_StageData are not filled until set_StageData runs further down.
    const DungeonType selected = GameData::SelectStage ? GameData::SelectStage->dungeonType() : Type();
    if (selected == DungeonType::CaptureDungeon) ui.SetTopUserKind(TopUIType::GoBell_Gold_BlkCo);
    else if (GameData::isRequestStage()) ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    else ui.hide_TopUI(false);
    ui.hide_BotBtn(true);

    // A one-time order to close, obeyed only by a window that has been shown before; a new one
    // leaves the flag alone. It is cleared before backBtnUI because that call brings in another
    // screen, which must not find the flag still set.
    if (m_bInit && GameData::ReleaseStgInfoUI) {
        GameData::ReleaseStgInfoUI = false;
        backBtnUI();
        return;
    }
    if (!m_bInit) {
        m_bInit = true;
        // Has to come before the setters below, as they take the stage index and the row from it.
        set_StageData();
        ui::Bind(m_StageStart, this, &UI_NormalStgEnterInfo::TouchCmdBtn);
        ui::Bind(m_Sweep, this, &UI_NormalStgEnterInfo::SweepUI);
        ui::Bind(m_Sweep10, this, &UI_NormalStgEnterInfo::SweepUI10);
        ui::Bind(m_BackBtn, this, &UI_NormalStgEnterInfo::backBtnUI);
        // The large button behind the window closes it just as the close button does.
        ui::Bind(m_OutPosBtn, this, &UI_NormalStgEnterInfo::backBtnUI);
        ui::Bind(m_RequestBtn, this, &UI_NormalStgEnterInfo::RequestBtnUI);
        TutoManager& tuto = TutoManager::instance();
        if (tk::TouchItem* start = m_StageStart.get()) tuto.BtnAdd(kTutoStartButton, start->object());
        if (tk::TouchItem* sweep = m_Sweep.get()) tuto.BtnAdd(kTutoSweepButton, sweep->object());
    }
    // Must stay ahead of set_BotBtn, which works out sweep counts, prices and captions from the
    // m_nLeftCount set here.
    set_LimitEnterText();
    set_BotBtn();
    set_EventIcon();
    reset_RequestBtn();
    // A request stage is entered without sweeps, entry limit or cost. This comes last because
    // set_StageData has already written the stage's normal price into the label. TouchCmdBtn skips
    // its checks under the same condition.
    if (GameData::isRequestStage()) {
        Show(m_SweepObj, false);
        Show(m_LeftCountObjBack, false);
        SetText(m_NeedWtBell, TextData::ZeroText);
    }
}

// Renews only what spending or entering can change; the enemy and drop icons are not built again.
void UI_NormalStgEnterInfo::refreshValue() {
    UIBase::refreshValue();
    set_LimitEnterText();
    set_BotBtn();
}

// Gives the icons back, the later made ones first. Each ref is tested, since an icon may already
// be gone.
void UI_NormalStgEnterInfo::backPopUp() {
    UIBase::backPopUp();
    if (FreeCompanyMonIcon* boss = m_BossIconObj.get()) boss->Release();
    for (auto it = m_aEnemyList.rbegin(); it != m_aEnemyList.rend(); ++it)
        if (Item_IconObj* icon = it->get()) icon->Release();
    for (auto it = m_aGetItemList.rbegin(); it != m_aGetItemList.rend(); ++it)
        if (Item_IconObj* icon = it->get()) icon->Release();
}

// Auto retry presses start itself, once per frame.
void UI_NormalStgEnterInfo::Update() {
    // Waits for m_bInit because the press reads the stage kind and the entries left, which the
    // first BringIn fills in.
    if (GameData::bAutoRetry && m_bInit) TouchCmdBtn();
}

// ---- building ----

void UI_NormalStgEnterInfo::set_StageData() {
    // On either early return m_StageData stays null. set_BotBtn then does nothing and NeedPoint
    // gives 0, while the lists below, which use the row without a test, are not reached.
    if (!GameData::SelectStage) {
        platform::Log::Error("UI_NormalStgEnterInfo: no stage is selected");
        return;
    }
    m_nStageIndex = GameData::SelectStage->stageIndex();
    m_StageData = TableDataManager::instance().get_StageTableData(m_nStageIndex);
    if (!m_StageData) {
        platform::Log::Error("UI_NormalStgEnterInfo: stage " + std::to_string(m_nStageIndex) + " has no stage row");
        return;
    }
    SetText(m_StageTitle, m_StageData->stageName());
    // A stage info text equal to ZeroText means there is none, so the label is left blank instead
    // of showing it.
    SetText(m_StgInfoTextLabel, m_StageData->stageInfo() == TextData::ZeroText ? std::string() : m_StageData->stageInfo());
    const int32_t stars = UserMain::instance().get_StageStarNum(m_nStageIndex);
    // With 2 stars earned, the stars at positions 0 and 1 are shown and the one at position 2 is
    // hidden.
    for (size_t i = 0; i < m_aStar.size(); ++i) Show(m_aStar[i], int32_t(i) < stars);
    set_UIText();
    set_EnemyList();
    set_GetItemList();
    SetText(m_NeedWtBell, std::to_string(m_StageData->needPoint()));
    if (TxtClearInfoTitle.get()) SetClearInfo();
}

void UI_NormalStgEnterInfo::set_UIText() {
    SetText(m_EnemyInfoText, Text(TextData::StageUIText, 46));
    SetText(m_GetItemInfoText, Text(TextData::FreeCompanyText, 10));
    SetText(m_RequestBtnText, Text(TextData::RequestText, 1));
}

// Uses m_StageData without a test, so it may only be called once set_StageData has found the row.
// A stage without a boss icon leaves m_BossIconObj as it was.
void UI_NormalStgEnterInfo::set_EnemyList() {
    if (FreeCompanyMonIcon* boss = stageenemies::MakeBossIcon(*m_StageData, m_BossIconTr.get())) m_BossIconObj = boss;
    stageenemies::MakeMonIcons(*m_StageData, m_EnemyTr.get(), m_aEnemyList);
}

// Works in three steps: collect the drops from the row's columns, make an icon for each, then sort
// and place them. Like set_EnemyList it needs m_StageData to be set.
void UI_NormalStgEnterInfo::set_GetItemList() {
    // One icon to be made. Drops known by their type alone carry id 0.
    struct Drop {
        MoneyType type;
        int32_t id;
    };
    std::vector<Drop> drops;
    // In each of these columns a 0 is an empty slot and is skipped.
    for (int32_t id : m_StageData->aUnitPiece())
        if (id != 0) drops.push_back({MoneyType::SoStn, id});
    for (int32_t id : m_StageData->aUpgradeUnitMat())
        if (id != 0) drops.push_back({MoneyType::PmtMtr, id});
    for (int32_t id : m_StageData->aEquipmentMat())
        if (id != 0) drops.push_back({MoneyType::UpMtr, id});
    // This column holds types, not ids. Gold is left out, so the grid never lists it from here.
    for (int32_t type : m_StageData->aDropItemType())
        if (type != 0 && type != static_cast<int32_t>(MoneyType::Gold)) drops.push_back({static_cast<MoneyType>(type), 0});
    for (int32_t id : m_StageData->aEtcItem())
        if (id != 0) drops.push_back({MoneyType::EtcIt, id});

    std::vector<Item_IconObj*> icons;
    for (const Drop& d : drops) {
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_GetItemTr.get(), eng::Vector3::zero());
        // When an icon cannot be made the loop ends, and those made so far are still sorted and
        // placed.
        if (!icon) break;
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(d.type, d.id);
        icon->hide_HaveNum(true);
        icon->collideOn(true);
        // The grid's lines are closer than an icon with its name below it; a tap tells the name.
        if (eng::Object* name = icon->object()->Find(Item_IconObj::kItemName)) name->SetActive(false);
        if (d.type == MoneyType::SoStn)
            if (eng::Object* fx = EffectManager::instance().addUIOneShotEffect("UI_Ch_Line_6", icon->object(), {0.f, 0.f, -5.f}))
                if (auto* size = fx->GetComponent<ParticleSize>()) size->SetSize(0.8f);
        icons.push_back(icon);
    }
    // Sorting comes before placing because an icon's position follows from its final index. The
    // sort is stable, so icons that compare equal keep the order in which the columns were read.
    std::stable_sort(icons.begin(), icons.end(), ItemIconCompare(SortType::TypeGrade));
    const int32_t count = int32_t(icons.size());
    for (int32_t i = 0; i < count; ++i) {
        icons[size_t(i)]->transform().setLocalPosition(get_ItemIconPos(i, count));
        m_aGetItemList.emplace_back(icons[size_t(i)]);
    }
    // Rows of three, 100 high each: 7 icons give 6 / 3 + 1 = 3 rows and a height of 300, more than
    // the 220 of the view. With no icons, -1 / 3 rounds to 0 and the height is that of one row.
    if (tk::ScrollArea* area = m_GetItemScroll.get()) area->contentHeight = float(((count - 1) / 3 + 1) * 100);
}

void UI_NormalStgEnterInfo::SetClearInfo() {
    SetText(TxtClearInfoTitle, Text(TextData::NewStageUIText, 0));
    for (size_t i = 0; i < TxtClear.size(); ++i) SetText(TxtClear[i], Text(TextData::NewStageUIText, int(i) + 1));
}

// Three columns at x -100, 0 and 100. The first row starts higher the more rows there are. For i 4
// of 5 icons the base is 32, the column 1 and the row 1, which gives x 0 and y -68.
eng::Vector3 UI_NormalStgEnterInfo::get_ItemIconPos(int32_t i, int32_t count) {
    const int32_t base = count <= 3 ? -18 : (count <= 6 ? 32 : 60);
    return {float((i % 3) * 100 - 100), float(base - (i / 3) * 100), 0.f};
}

// Picks the party screen that follows this window. A new DungeonType gets the normal party screen
// unless it is added to the list.
UI_InfoType UI_NormalStgEnterInfo::PartyScreenFor(DungeonType type) {
    switch (type) {
        case DungeonType::Elite:
        case DungeonType::Daily:
        case DungeonType::Equip:
        case DungeonType::TimeTower:
        case DungeonType::CaptureDungeon:
        case DungeonType::TribeDungeon: return UI_InfoType::EliteStageSetPartyEnter;
        default: return UI_InfoType::NormalStageSetPartyEnter;
    }
}

// ---- entries, bottom panel, badge, help-request button ----

void UI_NormalStgEnterInfo::set_LimitEnterText() {
    // The normal layout has no such label, and m_nLeftCount then keeps its value. A kind with
    // limited entries therefore needs the elite layout, or the checks on entries left would work
    // with a number never set here.
    if (!m_LimitEnterText.get()) return;
    const UserMain& user = UserMain::instance();
    const DungeonType type = Type();
    switch (type) {
        case DungeonType::Elite:
        case DungeonType::TribeDungeon:
        // Elite and tribe stages store the entries used, so the rest is a subtraction: with a
        // maximum of 3 and 1 used, 2 are left. The guild's capture count is already what remains
        // and is taken as it is.
        case DungeonType::CaptureDungeon: {
            int32_t max = DefineClass::MAX_CAPTURECNT;
            if (type == DungeonType::Elite) {
                max = DefineClass::MAX_ELITENUM;
                m_nLeftCount = max - user.get_EliteTribeStageEnterCount(m_nStageIndex);
            } else if (type == DungeonType::TribeDungeon) {
                max = DefineClass::MAX_TRIBEENTERNUM;
                m_nLeftCount = max - user.get_EliteTribeStageEnterCount(m_nStageIndex);
            } else {
                m_nLeftCount = GuildManager::instance().dayCaptureCtn;
            }
            Show(m_LimitEnterTitleText, true);
            Show(m_LimitEnterText, true);
            SetText(m_LimitEnterTitleText, Text(TextData::UnitUIText, 33));
            SetText(m_LimitEnterText, StringFormat(TextData::StatInfoText[11], m_nLeftCount, max));
            break;
        }
        case DungeonType::Daily:
        case DungeonType::Equip:
        case DungeonType::TimeTower:
            // Already the number of entries left, stored per world, so it is shown without a
            // maximum.
            m_nLeftCount = user.get_DungeonEnterCount(StageData(m_nStageIndex).worldIndex());
            Show(m_LimitEnterTitleText, true);
            Show(m_LimitEnterText, true);
            SetText(m_LimitEnterTitleText, Text(TextData::UnitUIText, 33));
            SetText(m_LimitEnterText, std::to_string(m_nLeftCount));
            break;
        default:
            Show(m_LimitEnterTitleText, false);
            Show(m_LimitEnterText, false);
            break;
    }
}

int32_t UI_NormalStgEnterInfo::get_CaptureResetPrice() const { return stageui::CaptureResetPrice(); }

// The price depends on how often this stage has been reset, so it has to be read again after each
// reset. Without a shop row it is 0.
int32_t UI_NormalStgEnterInfo::get_EliteResetGobell() const {
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::RsElCnt);
    return shop ? shop->get_ResetNum(UserMain::instance().EliteStgResetCnt(m_nStageIndex)) : 0;
}

// Redraws the sweep panel, the start button's price and caption, and the size of a multi-run
// sweep. It relies on m_nLeftCount being current. Request stages are left to BringIn.
void UI_NormalStgEnterInfo::set_BotBtn() {
    if (GameData::isRequestStage() || !m_StageData) return;
    UserMain& user = UserMain::instance();
    const DungeonType type = Type();
    const int32_t stars = user.get_StageStarNum(m_nStageIndex);
    bool sweepRule = false;
    switch (type) {
        case DungeonType::Normal:
        case DungeonType::Elite:
        case DungeonType::Daily:
        case DungeonType::Equip:
        case DungeonType::TimeTower:
        case DungeonType::CaptureDungeon:
        case DungeonType::TribeDungeon: sweepRule = true; break;
        default: break;
    }
    // Sweeping needs all three stars and one of the kinds listed above. With 2 stars the player
    // sees the clear goals in its place.
    const bool sweepShown = stars >= kStarCount && sweepRule;
    Show(m_SweepObj, sweepShown);
    Show(ClearInfoObj, !sweepShown);

    const int32_t tickets = int32_t(user.playerPoint(MoneyType::ClrTk));
    SetText(m_Ticket, std::to_string(tickets));
    if (tk::Sprite* img = m_TicketImg.get()) {
        img->setSpriteName("CommonIcon_Tickets");
        img->transform().setLocalScale({0.5f, 0.5f, 1.f});
    }
    SetText(m_SweepText, Text(TextData::UserPointText, 26));

    const int32_t need = m_StageData->needPoint();
    // How many runs the player's WtBell pays for: 50 at a cost of 6 give 8. The test on need keeps
    // a stage without a cost from dividing by zero.
    const int32_t runs = need >= 1 ? int32_t(user.playerPoint(MoneyType::WtBell) / need) : 0;
    const int32_t left = m_nLeftCount;
    // Hides just the two buttons; the ticket count in the same panel stays visible when the
    // entries are used up.
    auto showSweepButtons = [this](bool on) {
        Show(m_Sweep, on);
        Show(m_Sweep10, on);
    };
    auto startLabel = [this](bool reset) {
        ui::SetSprite(m_btnCmdText, TextData::getSpriteName(TextData::ButtonText, reset ? 27 : 5));
    };
    switch (type) {
        case DungeonType::Elite:
            // The scarcest of the four decides: points for 6 runs, 2 entries left, 5 tickets and
            // the cap of 3 give a sweep of 2.
            m_EnterSweepCount = Min(Min(runs, left), Min(tickets, kEliteMaxSweep));
            showSweepButtons(left >= 1);
            // With no entries left the start button sells a reset, so price, icon and caption
            // change together. The price is then in GoBell, which resetPopResult checks.
            SetText(m_NeedWtBell, std::to_string(left > 0 ? need : get_EliteResetGobell()));
            ui::SetSprite(m_itTypeIcon, TextData::getSpriteName(TextData::CommonIcon, left < 1 ? 11 : 27));
            startLabel(left < 1);
            break;
        case DungeonType::TribeDungeon:
            // Counted as for elite stages, but there is no reset to buy, so the price and caption
            // stay those of an entry.
            m_EnterSweepCount = Min(Min(runs, left), Min(tickets, kEliteMaxSweep));
            showSweepButtons(left >= 1);
            SetText(m_NeedWtBell, std::to_string(need));
            break;
        case DungeonType::CaptureDungeon: {
            // The WtBell runs do not limit this count; entries, tickets and the daily maximum do.
            m_EnterSweepCount = Min(left, Min(tickets, DefineClass::MAX_CAPTURECNT));
            showSweepButtons(left >= 1);
            SetText(m_NeedWtBell, std::to_string(get_CaptureResetPrice()));
            Show(m_ResetPriceObj, left < 1);
            if (const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::CaptureDungeonReset)) {
                const auto kind = size_t(shop->resetType());
                // The currency from the shop row serves as an index into the sprite names, so a
                // value past the end leaves the icon unchanged.
                if (kind < TextData::UserPointSpriteName.size()) ui::SetSprite(m_itTypeIcon, TextData::UserPointSpriteName[kind]);
            }
            startLabel(left < 1);
            // Both positions are set each time, so the caption moves back to its usual place once
            // a reset has restored the entries.
            if (tk::Sprite* label = m_btnCmdText.get()) label->transform().setLocalPosition(left < 1 ? m_ResetImgTextPos : kFrontPos);
            break;
        }
        case DungeonType::Daily:
        case DungeonType::Equip:
        case DungeonType::TimeTower:
            // Neither the WtBell runs nor a fixed cap apply here: with 4 tickets and 2 entries
            // left the sweep is 2 runs.
            m_EnterSweepCount = Min(tickets, left);
            showSweepButtons(left >= 1);
            SetText(m_NeedWtBell, std::to_string(need));
            break;
        default:
            // No entry limit here. Points for 33 runs and 25 tickets still give 10 because of the
            // cap.
            m_EnterSweepCount = Min(Min(runs, tickets), kMaxSweep);
            Show(m_Sweep10, true);
            break;
    }
    // The button names the real number of runs, which SweepUI10 later takes from the same field.
    SetText(m_SweepBtnCount, StringFormat(Text(TextData::StageUIText, 32), m_EnterSweepCount));
}

void UI_NormalStgEnterInfo::set_EventIcon() {
    const int32_t idx = EventManager::get_SysOpStgRwdIdx(Type());
    // 0 means that no event reward applies to this kind of stage, so no badge is made.
    if (idx == 0) return;
    // The badge from the last pass is handed in and the ref takes whatever comes back, as this
    // runs on every refresh by BringIn.
    evtIconObj = EventManager::instance().set_SysOpEventIcon(idx, evtIconObj.get(), object(), kEventIconPos, eng::Vector3::one());
}

// Help can be asked for only while a star is missing, and only on elite and tribe stages and on
// normal stages outside world 1.
void UI_NormalStgEnterInfo::reset_RequestBtn() {
    tk::TouchItem* button = m_RequestBtn.get();
    if (!button) return;
    const DungeonType type = Type();
    const int32_t stars = UserMain::instance().get_StageStarNum(m_nStageIndex);
    bool shown = false;
    if (stars < kStarCount) {
        if (type == DungeonType::Normal) shown = StageData(m_nStageIndex).worldNum() != 1;
        else shown = type == DungeonType::Elite || type == DungeonType::TribeDungeon;
    }
    Show(button->object(), shown);
    // The box of entries left shares its column with the request button. When the button shows,
    // the box moves up from y -208 to -180 and shrinks from 70 to 55 to make room.
    if (tk::SlicedSprite* box = m_LeftCountObjBack.get()) {
        box->transform().setLocalPosition(shown ? kLeftBoxWithRequest : kLeftBoxAlone);
        box->SetDimensions(150, shown ? 55 : 70);
    }
}

// ---- start ----

void UI_NormalStgEnterInfo::StopAutoRetry() {
    // Every refusal on the way to a start has to call this. Update presses start each frame while
    // auto retry is on, so a missed call would bring up the same dialog frame after frame.
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
}

// Entries are checked before points, by kind, and each kind without entries ends in its own
// dialog. Only a stage with entries left, or without a limit, gets to StageStartUI.
void UI_NormalStgEnterInfo::TouchCmdBtn() {
    if (GameData::isRequestStage()) {
        StageStart();
        return;
    }
    PopUpManager& pop = PopUpManager::instance();
    const TableDataManager& tables = TableDataManager::instance();
    UserMain& user = UserMain::instance();
    const DungeonType type = Type();
    const int32_t left = m_nLeftCount;
    // Tribe entries cannot be bought, so the player is just told.
    if (type == DungeonType::TribeDungeon && left < 1) {
        StopAutoRetry();
        pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        return;
    }
    if (type == DungeonType::Elite && left < 1) {
        StopAutoRetry();
        const ShopTableData* shop = tables.get_ShopTableData(ShopType::RsElCnt);
        const VIPTableData* vip = tables.get_VIPTableData(user.VIPLv());
        if (!shop || !vip) {
            platform::Log::Error("UI_NormalStgEnterInfo: no elite reset shop row or VIP row");
            pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
            return;
        }
        // The VIP row gives the resets allowed and the player's record those taken: 3 allowed and
        // 1 taken leave 2.
        const int32_t resetsLeft = vip->resetElite() - user.EliteStgResetCnt(m_nStageIndex);
        // The order of the tests decides the message: VIP level too low to reset at all, then the
        // offer of a reset, then a hint that a higher VIP level allows more, and at the top level
        // a plain refusal.
        if (user.VIPLv() < shop->openVIPLv()) {
            pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(Text(TextData::PopUpText, 7), shop->openVIPLv())));
        } else if (resetsLeft > 0) {
            pop.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "",
                                                           StringFormat(Text(TextData::PopUpText, 90), Text(TextData::GlovalText, 23),
                                                                        get_EliteResetGobell(), resetsLeft),
                                                           ui::Reply(this, &UI_NormalStgEnterInfo::resetPopResult)));
        } else if (user.VIPLv() < tables.MaxVIPLv) {
            const std::string what = StringFormat(TextData::StatInfoText[0], Text(TextData::GlovalText, 23), Text(TextData::GlovalText, 24));
            pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(Text(TextData::PopUpText, 8), what, vip->resetElite())));
        } else {
            pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        }
        return;
    }
    if (type == DungeonType::CaptureDungeon && left < 1) {
        StopAutoRetry();
        const ShopTableData* shop = tables.get_ShopTableData(ShopType::CaptureDungeonReset);
        const VIPTableData* vip = tables.get_VIPTableData(user.VIPLv());
        if (!shop || !vip) {
            platform::Log::Error("UI_NormalStgEnterInfo: no capture reset shop row or VIP row");
            pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
            return;
        }
        // Unlike the elite count, this is the number of resets still open, so it is compared with
        // 0 directly.
        const int32_t resets = GuildManager::instance().rsCaptureCtn;
        if (user.VIPLv() < shop->openVIPLv()) {
            pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(Text(TextData::PopUpText, 7), shop->openVIPLv())));
        } else if (resets > 0) {
            const auto kind = size_t(shop->resetType());
            pop.addPopDialog(PopUpUI::NormalPop,
                             PopupData(PopupType::Choise, "",
                                       StringFormat(Text(TextData::PopUpText, 114), Text(TextData::GuildUIText, 121),
                                                    Text(TextData::UserPointText, int(kind)), get_CaptureResetPrice(), resets),
                                       ui::Reply(this, &UI_NormalStgEnterInfo::resetCapturePopResult)));
        } else if (user.VIPLv() < tables.MaxVIPLv) {
            // Reached only when no resets are open, so the subtraction below gives the full number
            // this VIP level allows.
            const std::string what = StringFormat(TextData::StatInfoText[0], Text(TextData::GuildUIText, 121), Text(TextData::GlovalText, 24));
            pop.addPopDialog(PopUpUI::VIPGuidePop,
                             PopupData(StringFormat(Text(TextData::PopUpText, 8), what, vip->resetCaptureBattle() - resets)));
        } else {
            pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        }
        return;
    }
    // The daily kinds have no reset either and get the plain refusal.
    if (IsDailyKind(type) && left < 1) {
        StopAutoRetry();
        pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        return;
    }
    StageStartUI();
}

// Only tests that the entry can be paid for; nothing is deducted here.
void UI_NormalStgEnterInfo::StageStartUI() {
    if (!UserMain::instance().checkPlayerPoint(MoneyType::WtBell, NeedPoint())) {
        StopAutoRetry();
        return;
    }
    StageStart();
}

// Also reached directly from TouchCmdBtn for request stages, so it must not rely on the point
// check having run.
void UI_NormalStgEnterInfo::StageStart() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(PartyScreenFor(Type()));
}

// ---- resets ----

void UI_NormalStgEnterInfo::resetPopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    if (NetManager::instance().IsPending(NetRequest::RsDgnCnt)) return;
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, get_EliteResetGobell())) return;
    NetManager::instance().SendEliteEnterReset(m_nStageIndex, ui::Reply(this, &UI_NormalStgEnterInfo::receiveCntResetDel));
}

// The stored count must be updated first; the two refreshes then read it, and the start button
// turns back from reset to start.
void UI_NormalStgEnterInfo::receiveCntResetDel(const JsonValue& data) {
    UserMain::instance().reset_ElitStageEnterCount(m_nStageIndex, data);
    set_LimitEnterText();
    set_BotBtn();
}

void UI_NormalStgEnterInfo::resetCapturePopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    if (NetManager::instance().IsPending(NetRequest::RsOcptCnt)) return;
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::CaptureDungeonReset);
    // The currency comes from the shop row here, whereas the elite reset always asks for GoBell.
    if (!shop || !UserMain::instance().checkPlayerPoint(shop->resetType(), get_CaptureResetPrice())) return;
    NetManager::instance().Send_RsOcptCnt(ui::Reply(this, &UI_NormalStgEnterInfo::receiveCaptureCntResetDel));
}

// Same order as for the elite reply: the guild's counts first, then the labels and buttons that
// show them.
void UI_NormalStgEnterInfo::receiveCaptureCntResetDel(const JsonValue& data) {
    stageui::ApplyCaptureCountReset(data);
    set_LimitEnterText();
    set_BotBtn();
}

// ---- sweeps ----

bool UI_NormalStgEnterInfo::World1Cleared() { return UserMain::instance().check_1WorldClear(DungeonType::Normal); }

// Sweeps the stage once, provided normal world 1 is cleared.
void UI_NormalStgEnterInfo::SweepUI() {
    PopUpManager& pop = PopUpManager::instance();
    if (!World1Cleared()) {
        pop.addTimePopDialog(Text(TextData::PopUpText, 50));
        return;
    }
    const DungeonType type = Type();
    // An elite or capture stage without entries goes to the start button's code, which offers the
    // reset instead of a plain refusal.
    if ((type == DungeonType::Elite || type == DungeonType::CaptureDungeon) && m_nLeftCount < 1) {
        TouchCmdBtn();
        return;
    }
    if (IsDailyKind(type) && m_nLeftCount < 1) {
        pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        return;
    }
    UserMain& user = UserMain::instance();
    // The ticket is checked only after the WtBell check has passed, and the sweep opens only when
    // both have.
    if (user.checkPlayerPoint(MoneyType::WtBell, NeedPoint()) && user.checkPlayerPoint(MoneyType::ClrTk, 1)) Call_SweepUI(1);
}

void UI_NormalStgEnterInfo::SweepUI10() {
    // The number set_BotBtn last worked out, the same one the button shows.
    const int32_t n = m_EnterSweepCount;
    PopUpManager& pop = PopUpManager::instance();
    if (!World1Cleared()) {
        pop.addTimePopDialog(Text(TextData::PopUpText, 50));
        return;
    }
    UserMain& user = UserMain::instance();
    // Sweeping several runs at once is a VIP right. A missing VIP row counts as not having it.
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(user.VIPLv());
    if (!vip || !vip->open10Sweep()) {
        pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(Text(TextData::PopUpText, 61)));
        return;
    }
    if (IsDailyKind(Type()) && m_nLeftCount < 1) {
        pop.addAlertPopDialog(Text(TextData::StageUIText, 26));
        return;
    }
    const int32_t m = n == 0 ? 1 : n;
    // The whole sweep must be affordable up front: 3 runs at a cost of 6 need 18 WtBell and 3
    // tickets.
    if (user.checkPlayerPoint(MoneyType::WtBell, m * NeedPoint()) && user.checkPlayerPoint(MoneyType::ClrTk, m)) Call_SweepUI(n);
}

// Opens the result screen and, for the daily kinds, lowers the stored entries at once. Other kinds
// have no count changed here.
void UI_NormalStgEnterInfo::Call_SweepUI(int32_t runs) {
    // The number of runs travels through GameData, so it is set before the result screen is added.
    GameData::UseTicketNum = runs;
    UIManager::instance().addUIMenu(UI_InfoType::ResultSweep);
    const DungeonType type = Type();
    if (!IsDailyKind(type)) return;
    UserMain& user = UserMain::instance();
    const int32_t left = m_nLeftCount - runs;
    const StageData stage(m_nStageIndex);
    if (type == DungeonType::TimeTower) {
        // TimeTower keeps its count in one world, so a single entry is written.
        user.set_DungeonEnterCount(type, StageData(type, stage.worldNum() - 1, 0).worldIndex(), left);
        return;
    }
    const TableDataManager& tables = TableDataManager::instance();
    // Daily and Equip worlds share their entries, so each gets the same remainder: worlds 1, 9, 17
    // and so on in steps of 8, ending at the first one without a world row.
    for (int32_t world = 1; tables.get_WorldTableData(StageData(type, world, 0).stageIndex()); world += 8)
        user.set_DungeonEnterCount(type, StageData(type, world, 0).worldIndex(), left);
}

// ---- help request ----

void UI_NormalStgEnterInfo::RequestBtnUI() {
    PopUpManager& pop = PopUpManager::instance();
    UserMain& user = UserMain::instance();
    if (user.playerLv() < DefineClass::REQ_POSSIBLE_LV) {
        pop.addTimePopDialog(StringFormat(Text(TextData::PopUpText, 4), DefineClass::REQ_POSSIBLE_LV));
        return;
    }
    // A player who already has a request is not offered a second one.
    if (user.isMyRequestData()) {
        pop.addPopDialog(PopUpUI::NormalPop,
                         PopupData(PopupType::Choise, "",
                                   StringFormat(TextData::StatInfoText[20], Text(TextData::RequestText, 6), Text(TextData::RequestText, 4)),
                                   ui::Reply(this, &UI_NormalStgEnterInfo::MoveRequestPopResult)));
        return;
    }
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(StageData(m_nStageIndex).worldIndex());
    if (!world) {
        platform::Log::Error("UI_NormalStgEnterInfo: no world row for stage " + std::to_string(m_nStageIndex));
        return;
    }
    PopupData data(PopupType::Choise, "", Text(TextData::RequestText, 2), ui::Reply(this, &UI_NormalStgEnterInfo::RequestPopResult));
    // The price comes from the world's row, so all stages of a world cost the same to ask help
    // for.
    data.set_Object(world->requestPrice());
    pop.addPopDialog(PopUpUI::PricePopControl, std::move(data));
}

// Looks the price up again instead of carrying it over from the dialog, and tests the player's
// points before the request is sent.
void UI_NormalStgEnterInfo::RequestPopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(StageData(m_nStageIndex).worldIndex());
    if (!world) return;
    const GetItemData price = world->requestPrice();
    if (!UserMain::instance().checkPlayerPoint(price.itemIconType(), int32_t(price.itemCount()))) return;
    NetManager::instance().Send_SetReqBrd(m_nStageIndex, ui::Reply(this, &UI_NormalStgEnterInfo::Receive_RequestUpload),
                                          ui::Reply(this, &UI_NormalStgEnterInfo::Receive_RequestUploadResultCode));
}

void UI_NormalStgEnterInfo::Receive_RequestUpload(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    user.Receive_CommonGetItem(data, nullptr);
    // Has to be stored before the socket message below, which takes the stage index from the
    // player's own request.
    user.set_MyRequestData(JsonDecode::toDic("UserReqInfos", data));
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "",
                  StringFormat(TextData::StatInfoText[20], Text(TextData::RequestText, 3), Text(TextData::RequestText, 4)),
                  ui::Reply(this, &UI_NormalStgEnterInfo::MoveRequestPopResult)));
    // If the reply held no request there is nothing to announce, and the message is not sent.
    if (const std::shared_ptr<RequestData>& mine = user.myRequestData())
        NetSockets::instance().Send_DGN_SUPOORT_REQUEST(mine->stgIdx());
}

void UI_NormalStgEnterInfo::Receive_RequestUploadResultCode(const JsonValue& data) { (void)JsonDecode::toInt("ResultCode", data); }

// Shared by both dialogs that offer to go to the request screen, the one for an existing request
// and the one after an upload.
void UI_NormalStgEnterInfo::MoveRequestPopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::StgRequestUI);
}

// ---- back ----

void UI_NormalStgEnterInfo::backBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

namespace {
// Nothing reads this constant; its initialiser adds the layouts during static initialisation, so
// it must not be removed as unused.
const bool kLayoutsAdded = AddScreenLayouts("stages/UI_NormalStgEnterInfo", &RegisterStageInfoLayouts);
}  // namespace
