/*
 * Runs the mode's battle screen and holds the manager methods that write to it. The first BringIn
 * wires the buttons and passes the screen to the manager through set_Start; after that Update
 * steps the manager each frame, and the manager writes back through the pointer it keeps. Those
 * methods check the pointer first, so they can be called with no screen up. Hero slots and the
 * boss icon are created when first needed and then reused. A new series goes from the reset button
 * through a question and a server request to reset_FreeCompany.
 */
#include "modes/free_company/screens/FreeCompanyUI_2.h"

#include <string>

#include "app/TimeManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "app/Main.h"
#include "engine/Object.h"
#include "events/events/EventManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"

using ui::Show;

namespace {

FreeCompanyManager_2& Manager() { return FreeCompanyManager_2::instance(); }

// The reset button and the all-clear label both read the time here, so they measure the reset time
// against the same game clock.
eng::DateTime Now() { return TimeManager::GameNow(); }

}  // namespace

// ================================================================ hero slot

void FreeCompanyInGameUnitIconObj::Awake() { Bind(); }

// Awake, Start and the setter all call this, and the first one does the work. The names must match
// the nodes made in BuildSlot.
void FreeCompanyInGameUnitIconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_Btn = ui::Part<tk::TouchItem>(r, "m_Btn");
    m_UnitIcon = ui::Part<InGameUnitIcon>(r, "m_UnitIcon");
    m_AddImg = ui::Part(r, "m_AddImg");
    m_StrImg = ui::Part(r, "m_StrImg");
    m_InfoText = ui::Part<tk::TextMesh>(r, "m_InfoText");
    m_LockImg = ui::Part(r, "m_LockImg");
}

void FreeCompanyInGameUnitIconObj::Start() {
    Bind();
    if (tk::TouchItem* b = m_Btn.get()) {
        b->AddClick(ui::Reply(this, &FreeCompanyInGameUnitIconObj::BtnUI));
    }
}

// An empty callback is normal here: set_InGameUnitIcon passes none and binds the button itself.
void FreeCompanyInGameUnitIconObj::BtnUI() {
    if (m_Del) m_Del(this);
}

// Slots count from 0 and openSlotNum from 1, hence the + 1. The first row that opens enough slots
// wins, so the rows must be in rising order. With rows of 1 slot at level 10 and 3 slots at level
// 20, slot 0 needs level 10 and slots 1 and 2 need level 20. With no table or no matching row the
// result is 0, which locks nothing.
int32_t FreeCompanyInGameUnitIconObj::get_LimitLevel(int32_t slot) {
    const std::vector<TownLimitTableData>* rows = TableDataManager::instance().get_LimitTableList(TownType::Mercenary);
    if (!rows) return 0;
    for (const TownLimitTableData& row : *rows)
        if (row.openSlotNum() >= slot + 1) return row.userLevel();
    return 0;
}

void FreeCompanyInGameUnitIconObj::set_FreeCompanyInGameUnitIcon(UnitData* hero, int32_t slot, FreeCompanyInGameUnitIconDel del) {
    Bind();
    // The same hero set again leaves the slot untouched. An empty slot does go on, so the player's
    // level is checked again and a slot that has since opened loses its lock.
    if (m_bHasSet && m_UnitData && m_UnitData == hero) return;
    m_bHasSet = true;
    if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->Release();
    m_UnitData = hero;
    const int32_t open = get_LimitLevel(slot);
    // Reaching the level exactly is enough to open the slot.
    if (UserMain::instance().playerLv() < open) set_Lock(open);
    else set_Icon();
    m_Del = std::move(del);
}

// Hides what set_Icon may have shown, since one widget moves between locked, empty and filled.
// With the button disabled, a locked slot cannot open the hero selection. m_InfoText holds the
// level that opens the slot here and the hero's STR in set_Icon.
void FreeCompanyInGameUnitIconObj::set_Lock(int32_t openLevel) {
    m_bLocked = true;
    if (tk::TouchItem* b = m_Btn.get()) b->setEnabled(false);
    Show(m_UnitIcon, false);
    Show(m_StrImg, false);
    Show(m_AddImg, false);
    Show(m_LockImg, true);
    Show(m_InfoText, true);
    ui::SetText(m_InfoText, TextData::FormatText(TextData::TownText.get(14), openLevel));
}

void FreeCompanyInGameUnitIconObj::set_Icon() {
    m_bLocked = false;
    if (tk::TouchItem* b = m_Btn.get()) b->setEnabled(true);
    Show(m_LockImg, false);
    if (m_UnitData) {
        Show(m_UnitIcon, true);
        if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->set_UnitIcon(m_UnitData->unitTableID(), m_UnitData->upgradeNum());
        Show(m_AddImg, false);
        Show(m_StrImg, true);
        Show(m_InfoText, true);
        ui::SetText(m_InfoText, std::to_string(m_UnitData->STR()));
    } else {
        // An empty slot gives up its portrait and shows the plus sign. Its button stays enabled,
        // because pressing it is how a hero gets chosen.
        if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->Release();
        Show(m_UnitIcon, false);
        Show(m_AddImg, true);
        Show(m_StrImg, false);
        Show(m_InfoText, false);
    }
}

void FreeCompanyInGameUnitIconObj::Release() {
    if (InGameUnitIcon* icon = m_UnitIcon.get()) icon->Release();
}

// ================================================================ screen

struct FreeCompanyUI_2::EventBadges {
    EventManager::EventBadgeMap map;
};

// The badge map is wrapped in a struct that is defined only in this source, so the constructor has
// to be here, where make_unique can see the whole type.
FreeCompanyUI_2::FreeCompanyUI_2() : dic_evtIconObj(std::make_unique<EventBadges>()) {}
// Defaulted here and not in the class, because unique_ptr needs the complete EventBadges to delete
// it.
FreeCompanyUI_2::~FreeCompanyUI_2() = default;

void FreeCompanyUI_2::Awake() { Bind(); }

void FreeCompanyUI_2::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_AllClearObj = ui::Part(r, "m_AllClearObj");
    m_LeftCountObj = ui::Part(r, "m_LeftCountObj");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_GetItemBtn = ui::Part<tk::TouchItem>(r, "m_GetItemBtn");
    m_ResetBtn = ui::Part<tk::TouchItem>(r, "m_ResetBtn");
    m_ResetBossBtn = ui::Part<tk::TouchItem>(r, "m_ResetBossBtn");
    m_ResetCountText = ui::Part<tk::TextMesh>(r, "m_LeftCountObj/m_ResetCountText");
    m_GetItemIcon = ui::Part(r, "m_GetItemIcon");
    m_BossHpBar = ui::Part<tk::ProgressBar>(r, "m_BossHpBar");
    m_BossHpText = ui::Part<tk::TextMesh>(r, "m_BossHpBar/m_BossHpText");
    m_BossNameText = ui::Part<tk::TextMesh>(r, "m_BossNameText");
    // BuildScreen names the slot anchors by the same rule, so the array index is the slot number.
    for (int i = 0; i < kSlots; ++i) m_HeroIconTrArr[size_t(i)] = ui::Part(r, "Heroes/Slot" + std::to_string(i));
    m_DpsText = ui::Part<tk::TextMesh>(r, "Stats/m_DpsText");
    m_DpsTextNum = ui::Part<tk::TextMesh>(r, "Stats/m_DpsTextNum");
    m_TapAttackText = ui::Part<tk::TextMesh>(r, "Stats/m_TapAttackText");
    m_TapAttackNumText = ui::Part<tk::TextMesh>(r, "Stats/m_TapAttackNumText");
    m_HeroAttackText = ui::Part<tk::TextMesh>(r, "Stats/m_HeroAttackText");
    m_HeroAttackNumText = ui::Part<tk::TextMesh>(r, "Stats/m_HeroAttackNumText");
    m_LeftTimeText = ui::Part<tk::TextMesh>(r, "m_LeftTimeText");
    m_MonIconTr = ui::Part(r, "m_MonIconTr");
}

void FreeCompanyUI_2::BringIn() {
    UIBase::BringIn();
    // Handlers, the icon's effect and the tutorial buttons are added once; a second pass would add
    // them again.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_BackBtn, this, &FreeCompanyUI_2::BackBtnUI);
        ui::Bind(m_ResetBtn, this, &FreeCompanyUI_2::ResetBtnUI);
        ui::Bind(m_ResetBossBtn, this, &FreeCompanyUI_2::BossResetBtnUI);
        ui::Bind(m_GetItemBtn, this, &FreeCompanyUI_2::GetItemBtnUI);
        EffectManager::instance().addUIOneShotEffect("mercenary_00", m_GetItemIcon.get(), {0.f, 1.5f, -5.f});
        Tutorial::instance().BtnAdd(50, ui::ObjectOf(m_ResetBossBtn));
        Tutorial::instance().BtnAdd(74, ui::ObjectOf(m_BackBtn));
        // Comes last in the block, so the manager receives a screen whose parts are bound and
        // whose buttons are wired.
        Manager().set_Start(this);
    }
    // Outside the one-time block, so the event badges are set on each BringIn. The map lives in
    // the screen, and later calls get the same one back.
    EventManager::instance().set_SysOpEventDicIcon(
        {Con_Nomal_Idx::FRECMY_REWARD, Con_Nomal_Idx::FRECMY_GRD, Con_Nomal_Idx::FRECMY_FREERST}, dic_evtIconObj->map, object(),
        {19.f, -127.f, -20.f}, tk::TextAnchor::UpperLeft, {1.f, 1.f, 1.f});
}

void FreeCompanyUI_2::Update() {
    // Before the first BringIn the manager has not been given this screen, so it is not stepped.
    if (m_bInit) Manager().update_FreeCompany();
}

void FreeCompanyUI_2::refreshValue() {
    UIBase::refreshValue();
    FreeCompanyManager_2& m = Manager();
    // make_HeroTeam goes first, so that both the totals on the screen and the unit list sent to
    // the server are read after it has run. The request has no reply handler, so nothing here
    // waits for an answer.
    m.make_HeroTeam();
    m.reset_StatInfo();
    NetManager::instance().Send_FreCmyStart(m.freeCompanyUnitList(), nullptr);
}

void FreeCompanyUI_2::backPopUp() { UIBase::backPopUp(); }

void FreeCompanyUI_2::OnApplicationQuit() {
    // An empty field has no boss to report against, as on leaving it.
    if (Manager().selectFreeCompanyData()) Manager().Send_TapDamage();
}

void FreeCompanyUI_2::BackBtnUI() { Manager().back_FreeCompany(); }

void FreeCompanyUI_2::BossResetBtnUI() {
    // A boss can be reset only during a battle; in other states the press does nothing.
    if (Manager().freeCompanyState() != FreeCompanyState::FreeCompanyBattle) return;
    UIManager::instance().addUIMenu(UI_InfoType::FreeCompanyBossResetUI);
}

void FreeCompanyUI_2::GetItemBtnUI() {
    const FreeCompanyState s = Manager().freeCompanyState();
    // Unlike the boss reset, the history also opens once the whole series is cleared.
    if (s != FreeCompanyState::FreeCompanyBattle && s != FreeCompanyState::AllClear) return;
    UIManager::instance().addUIMenu(UI_InfoType::FreeCompanyGetItemUI);
}

// A press ends in one of three ways: a short message while bosses remain, a notice with the
// countdown while the reset time lies ahead, or a Yes/No question once it has come.
void FreeCompanyUI_2::ResetBtnUI() {
    FreeCompanyManager_2& m = Manager();
    PopUpManager& popups = PopUpManager::instance();
    if (m.freeCompanyState() != FreeCompanyState::AllClear) {
        popups.addTimePopDialog(TextData::FreeCompanyText.get(13));
        return;
    }
    if (Now() < m.resetTimeData()) {
        // Entry 0 of the list does not count as a boss, so a list of 21 entries is reported as 20.
        // The drop history skips the same entry.
        const int32_t bosses = int32_t(m.freeCompanyList().size()) - 1;
        popups.addPopDialog(PopUpUI::NormalPop,
                            PopupData(PopupType::Notice, TextData::FormatText(TextData::FreeCompanyText.get(7),
                                                                              FreeCompanyManager_2::CountdownText(m.resetTimeData() - Now()),
                                                                              bosses)));
        return;
    }
    popups.addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", TextData::FreeCompanyText.get(8),
                  ui::Reply(this, [](FreeCompanyUI_2& me, PopResult r, const PopupParam&) { me.ResetFreeCompanyPopResult(r); })));
}

void FreeCompanyUI_2::ResetFreeCompanyPopResult(PopResult result) {
    if (result != PopResult::Yes) return;
    // One new series a press: a second Yes while the first is out asks nothing more of the server.
    if (NetManager::instance().IsPending(NetRequest::FreCmyEnter)) return;
    // Shown only after the pending check, so each loading display raised here belongs to a request
    // that was sent. Receive_FreCmyEnter takes it down again.
    UIManager::instance().showLoading(true);
    NetManager::instance().Send_FreCmyEnter(true, ui::Reply(this, &FreeCompanyUI_2::Receive_FreCmyEnter));
}

void FreeCompanyUI_2::Receive_FreCmyEnter(const JsonValue& reply) {
    UIManager::instance().showLoading(false);
    Manager().reset_FreeCompany(reply);
}

// ================================================================ the manager's screen fill

void FreeCompanyManager_2::set_Start(FreeCompanyUI_2* screen) {
    Main::instance().set_State(MainState::FreeCompany);
    // Stored before the state changes, because the methods that write to the screen do nothing
    // until this is set.
    m_FreeCompanyUI = screen;
    m_fRunTime = 0.f;
    set_FreeCompanyState(FreeCompanyState::Init);
}

// Gives null when there is no screen to write to, so callers must check the result before they use
// it.
FreeCompanyUI_2* FreeCompanyManager_2::freeCompanyUI() const { return m_FreeCompanyUI.get(); }

eng::Object* FreeCompanyManager_2::rewardIcon() const {
    FreeCompanyUI_2* ui = freeCompanyUI();
    return ui ? ui::ObjectOf(ui->m_GetItemIcon) : nullptr;
}

void FreeCompanyManager_2::show_ResetBossBtn(bool show) {
    if (FreeCompanyUI_2* screen = freeCompanyUI()) ui::Show(screen->m_ResetBossBtn, show);
}

void FreeCompanyManager_2::show_BossHp(int32_t hp, int32_t maxHp) {
    if (FreeCompanyUI_2* screen = freeCompanyUI()) {
        ui::SetText(screen->m_BossHpText, std::to_string(hp));
        // The cast keeps the fraction: 250 of 1000 gives 0.25, where whole numbers would give 0. A
        // maximum of 0 gives an empty bar in place of a division by zero.
        if (tk::ProgressBar* bar = screen->m_BossHpBar.get()) bar->setValue(maxHp > 0 ? float(hp) / float(maxHp) : 0.f);
    }
}

void FreeCompanyManager_2::show_Dps(int32_t dps) {
    if (FreeCompanyUI_2* screen = freeCompanyUI()) ui::SetText(screen->m_DpsTextNum, std::to_string(dps));
}

void FreeCompanyManager_2::show_LeftTime() {
    if (FreeCompanyUI_2* screen = freeCompanyUI()) ui::SetText(screen->m_LeftTimeText, leftTimeText());
}

void FreeCompanyManager_2::punchLeftTime() {
    FreeCompanyUI_2* screen = freeCompanyUI();
    eng::Object* label = screen ? ui::ObjectOf(screen->m_LeftTimeText) : nullptr;
    if (!label) return;
    // Puts the label back to its normal size first, so a call that arrives during an earlier punch
    // does not start from a half-scaled label.
    label->transform().setLocalScale({1.f, 1.f, 1.f});
    tk::PunchScale::Play(label, {1.f, 1.f, 1.f}, 0.5f);
}


// Fills the screen from the manager's current data. With no boss selected the HP text and name are
// blank, the bar is empty and the boss icon is hidden. The hero attack number is not written here;
// reset_StatInfo does that.
void FreeCompanyManager_2::set_FreeCompanyInGameUI() {
    FreeCompanyUI_2* screen = freeCompanyUI();
    if (!screen) return;
    const FreeCompanyData* boss = selectFreeCompanyData();
    ui::SetText(screen->m_BossHpText, boss ? std::to_string(boss->currentHp()) : std::string());
    if (tk::ProgressBar* bar = screen->m_BossHpBar.get())
        bar->setValue(boss && boss->maxHp() > 0 ? float(boss->currentHp()) / float(boss->maxHp()) : 0.f);
    // The unit table is keyed by monIndex without its last digit, so 1234 looks up 123. The boss
    // icon below takes the same key.
    const UnitTableData* row = boss ? TableDataManager::instance().get_UnitTable(boss->monIndex() / 10) : nullptr;
    ui::SetText(screen->m_BossNameText, row ? row->name : std::string());
    if (!screen->m_FreeCompanyMonIcon)
        if (eng::Object* o = tk::Layouts::Instantiate(WidgetLayouts::FreeCompanyMon)) {
            o->transform().SetParent(&screen->m_MonIconTr->transform(), false);
            o->transform().setLocalPosition(eng::Vector3::zero());
            o->transform().setLocalScale(eng::Vector3::one());
            screen->m_FreeCompanyMonIcon = o->GetComponent<FreeCompanyMonIcon>();
        }
    // Checked again because the step above may have produced no icon. On later calls the icon
    // already exists and only its boss changes.
    if (FreeCompanyMonIcon* icon = screen->m_FreeCompanyMonIcon.get()) {
        ui::Show(icon, boss != nullptr);
        if (boss) icon->set_UnitData(boss->monIndex() / 10, boss->monGradeNum());
    }
    set_RaidResetBtn();
    ui::SetText(screen->m_TapAttackText, TextData::TownText.get(11));
    ui::SetText(screen->m_TapAttackNumText, std::to_string(get_TotalTapDamage()));
    ui::SetText(screen->m_HeroAttackText, TextData::TownText.get(12));
    ui::SetText(screen->m_DpsText, TextData::TownText.get(13));
    // A starting text, which show_Dps replaces with the number it is given.
    ui::SetText(screen->m_DpsTextNum, "1");
    UserMain& user = UserMain::instance();
    for (int32_t i = 0; i < FreeCompanyUI_2::kSlots; ++i) {
        UnitData* hero = nullptr;
        // The unit list may be shorter than the row of slots, and an id of 0 marks an empty place.
        // Both leave hero null, which shows the slot as empty or locked.
        if (size_t(i) < m_FreeCompanyUnitList.size() && m_FreeCompanyUnitList[size_t(i)] != 0)
            hero = user.get_UnitData(m_FreeCompanyUnitList[size_t(i)]);
        set_InGameUnitIcon(i, hero);
    }
}

void FreeCompanyManager_2::set_InGameUnitIcon(int32_t slot, UnitData* hero) {
    FreeCompanyUI_2* screen = freeCompanyUI();
    if (!screen || slot < 0 || slot >= FreeCompanyUI_2::kSlots) return;
    // The first call makes the widgets for all the slots, whichever slot was asked for. Later
    // calls find the list filled and go straight to the update.
    if (screen->m_InGameUnitIconList.empty()) {
        for (int32_t i = 0; i < FreeCompanyUI_2::kSlots; ++i) {
            eng::Object* o = tk::Layouts::Instantiate(FreeCompanyInGameUnitIconObj::kLayout);
            FreeCompanyInGameUnitIconObj* w = o ? o->GetComponent<FreeCompanyInGameUnitIconObj>() : nullptr;
            if (eng::Object* anchor = screen->m_HeroIconTrArr[size_t(i)].get(); anchor && o) {
                o->transform().SetParent(&anchor->transform(), false);
                o->transform().setLocalPosition(eng::Vector3::zero());
                o->transform().setLocalScale(eng::Vector3::one());
            }
            if (w) {
                // Needs the slot's own Bind to have run, since that is what finds m_Btn. Each
                // slot's press opens the same hero selection, without saying which slot it came
                // from.
                ui::Bind(w->m_Btn, screen, [](FreeCompanyUI_2&) { instance().set_ChangeUnit(); });
                if (i == 0) Tutorial::instance().BtnAdd(46, ui::ObjectOf(w->m_Btn));
            }
            // Added even when no widget was made, so that list positions keep matching slot
            // numbers. The null is caught where the slot is updated.
            screen->m_InGameUnitIconList.emplace_back(w);
        }
    }
    if (FreeCompanyInGameUnitIconObj* w = screen->m_InGameUnitIconList[size_t(slot)].get())
        w->set_FreeCompanyInGameUnitIcon(hero, slot);
}

void FreeCompanyManager_2::set_ChangeUnit() { UIManager::instance().addUIMenu(UI_InfoType::SelectFreeCompanyHero); }

void FreeCompanyManager_2::set_RaidResetBtn() {
    FreeCompanyUI_2* screen = freeCompanyUI();
    if (!screen) return;
    // The all-clear label and the count of bosses left share a corner of the screen, so exactly
    // one of them is shown.
    const bool allClear = m_FreeCompanyState == FreeCompanyState::AllClear;
    ui::Show(screen->m_AllClearObj, allClear);
    ui::Show(screen->m_LeftCountObj, !allClear);
    if (!allClear) {
        const FreeCompanyData* boss = selectFreeCompanyData();
        // The current boss counts as left: with 21 entries, index 1 gives 20 and the last boss,
        // index 20, gives 1.
        ui::SetText(screen->m_ResetCountText,
                    std::to_string(int32_t(m_FreeCompanyDataList.size()) - (boss ? boss->freeCompayIndex() : 0)));
        return;
    }
    eng::Object* clear = screen->m_AllClearObj.get();
    // This label is not among the parts found in Bind, so it is looked up each time it is needed.
    tk::TextMesh* label = clear ? ui::Find<tk::TextMesh>(clear, "m_AllClearText") : nullptr;
    // Once the reset time has passed, the label changes from the countdown to a fixed text.
    if (Now() > m_ResetTimeData) ui::SetText(label, TextData::FreeCompanyText.get(12));
    else ui::SetText(label, TextData::FormatText(TextData::FreeCompanyText.get(6), CountdownText(m_ResetTimeData - Now())));
}

void FreeCompanyManager_2::reset_StatInfo() {
    if (FreeCompanyUI_2* screen = freeCompanyUI()) {
        ui::SetText(screen->m_TapAttackNumText, std::to_string(get_TotalTapDamage()));
        ui::SetText(screen->m_HeroAttackNumText, std::to_string(get_HeroAttack()));
    }
    // Outside the check, so the push time is set even when there is no screen to show the totals
    // on.
    set_FreeCompanyPushTime();
}

// ================================================================ layouts

namespace {

eng::Object* BuildSlot() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("FreeCompanyInGameUnitIconObj");
    Layouts::Button(root, "m_Btn", {0.f, 0.f, -1.f}, 96.f, 96.f);
    Layouts::SpriteNode(root, "Frame", "Common_SlotBack", {0.f, 0.f, 1.f}, 96, 96);
    eng::Object* portrait = Layouts::Node(root, "m_UnitIcon", {0.f, 0.f, -0.5f});
    Layouts::SpriteNode(portrait, "Icon", "", {}, 86, 86);
    Layouts::SpriteNode(portrait, "Upgrade", "", {0.f, 0.f, -0.1f}, 92, 92);
    portrait->AddComponent<InGameUnitIcon>();
    Layouts::SpriteNode(root, "m_AddImg", "Common_Plus", {0.f, 0.f, -0.6f}, 40, 40);
    Layouts::SpriteNode(root, "m_StrImg", "StatIcon_Str", {-30.f, -62.f, -0.6f}, 22, 22);
    Layouts::Caption(root, "m_InfoText", {8.f, -62.f, -0.6f});
    Layouts::SpriteNode(root, "m_LockImg", "Common_Lock", {0.f, 8.f, -0.7f}, 40, 48);
    // Goes on last, because Bind searches for the named children once and keeps what it finds.
    root->AddComponent<FreeCompanyInGameUnitIconObj>();
    return root;
}

eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("InGameFreeCompanyUI_2");
    Layouts::Button(root, "m_BackBtn", {-465.f, 280.f, -2.f}, 80.f, 70.f, "Common_Back");
    Layouts::Caption(root, "m_BossNameText", {0.f, 292.f, -1.f});
    Layouts::Node(root, "m_MonIconTr", {-280.f, 250.f, -1.f});
    eng::Object* bar = Layouts::SpriteNode(root, "m_BossHpBar", "Common_GaugeBack", {0.f, 250.f, -1.f}, 404, 24);
    auto* progress = bar->AddComponent<tk::ProgressBar>();
    // The back is 404 by 24 and the fill 400 by 20, which leaves an edge of 2 on each side. This
    // width must stay equal to that of the fill sprite.
    progress->fullWidth = 400;
    progress->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_GaugeRed", {0.f, 0.f, -0.5f}, 400, 20)->GetComponent<tk::Sprite>());
    Layouts::Caption(bar, "m_BossHpText", {0.f, 0.f, -1.f});
    Layouts::Caption(root, "m_LeftTimeText", {0.f, 215.f, -1.f}, "00:00:00");
    eng::Object* stats = Layouts::Node(root, "Stats", {-490.f, 150.f, -1.f});
    Layouts::Label(stats, "m_TapAttackText", {0.f, 0.f, 0.f});
    Layouts::Label(stats, "m_TapAttackNumText", {150.f, 0.f, 0.f});
    Layouts::Label(stats, "m_HeroAttackText", {0.f, -36.f, 0.f});
    Layouts::Label(stats, "m_HeroAttackNumText", {150.f, -36.f, 0.f});
    Layouts::Label(stats, "m_DpsText", {0.f, -72.f, 0.f});
    Layouts::Label(stats, "m_DpsTextNum", {150.f, -72.f, 0.f});
    eng::Object* left = Layouts::Node(root, "m_LeftCountObj", {440.f, 285.f, -1.f});
    Layouts::SpriteNode(left, "Back", "Common_LabelBack", {0.f, 0.f, 0.5f}, 120, 40);
    Layouts::Caption(left, "m_ResetCountText", {0.f, 0.f, 0.f});
    eng::Object* clear = Layouts::Node(root, "m_AllClearObj", {390.f, 285.f, -1.f});
    Layouts::SpriteNode(clear, "Back", "Common_LabelBack", {0.f, 0.f, 0.5f}, 220, 40);
    Layouts::Caption(clear, "m_AllClearText", {0.f, 0.f, 0.f});
    // Starts hidden, as the count of bosses left is the normal view; set_RaidResetBtn chooses
    // between them.
    clear->SetActive(false);
    Layouts::Button(root, "m_ResetBtn", {460.f, 200.f, -2.f}, 90.f, 70.f, "FreeCompany_Reset");
    Layouts::Button(root, "m_ResetBossBtn", {460.f, 120.f, -2.f}, 90.f, 70.f, "FreeCompany_BossReset");
    Layouts::Button(root, "m_GetItemBtn", {460.f, 40.f, -2.f}, 90.f, 70.f, "FreeCompany_History");
    Layouts::SpriteNode(root, "m_GetItemIcon", "FreeCompany_RewardIcon", {460.f, -60.f, -2.f}, 70, 70);
    eng::Object* heroes = Layouts::Node(root, "Heroes", {0.f, -225.f, -1.f});
    // Slot 2 is the centre, so slots 0 to 4 stand at -260, -130, 0, 130 and 260. A slot is 96
    // wide, which leaves gaps of 34. A different number of slots would need another centre than 2.
    for (int i = 0; i < FreeCompanyUI_2::kSlots; ++i) Layouts::Node(heroes, "Slot" + std::to_string(i), {float(i - 2) * 130.f, 0.f, 0.f});
    root->AddComponent<FreeCompanyUI_2>();
    return root;
}

}  // namespace

// The screen is registered under the path of its menu type, and the slot under the key that
// set_InGameUnitIcon instantiates.
void RegisterFreeCompanyLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::InGameFreeCompanyUI_2), &BuildScreen);
    tk::Layouts::RegisterDefault(FreeCompanyInGameUnitIconObj::kLayout, &BuildSlot);
}

namespace {
// Set during static initialisation, which hands the register function over without a call from
// elsewhere.
const bool kLayoutsAdded = AddScreenLayouts("free_company/FreeCompanyUI_2", &RegisterFreeCompanyLayouts);
}  // namespace
