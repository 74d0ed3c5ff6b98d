/*
 * Runs the raid party screen: it builds the layout tree, binds its parts by name, and turns the
 * player's picks into the hero list sent with the raid start. The first BringIn fills everything
 * in a fixed order, stage first, then hero grid, then stored party, because each step reads what
 * the one before left behind. Every pick or removal goes through set_PartyData, which rebuilds
 * m_PartyUnitTableList, and StageStart stores and logs that list before sending the stage. Grid
 * icons and party icons are separate objects in m_aUnitList and m_aPartyList, linked by hero id
 * and by the grid icon's selected mark. The reply to the start either leaves the player here or
 * hands over to the raid loading state.
 */
#include "social/guild/screens/UI_BossRaidEnterRH.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/flow/StageManager.h"
#include "data/CsMath.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/common/PartyCombieInfo.h"
#include "modes/tap/TapEquipWindow_RH.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRaidData.h"
#include "social/guild/GuildRaidRecords.h"
#include "social/guild/screens/GuildRaidPanels.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// The tutorial's first stage fights with the party it is given.
constexpr int32_t kTutoStage = 65;

const std::string& Stage(int index) { return TextData::StageUIText.get(index); }

}  // namespace

// Looks the parts up once; later calls return at the flag, so the button handlers are not bound a
// second time when the screen is brought in again. The paths must match the node names BuildEnter
// gives.
void UI_BossRaidEnterRH::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_StageTitle = ui::Part<tk::TextMesh>(r, "m_StageTitle");
    m_EnterCountText = ui::Part<tk::TextMesh>(r, "m_EnterCountText");
    m_bossIcon = ui::Part<tk::Sprite>(r, "m_bossIcon");
    m_tapEquipWinTrans = ui::Part(r, "m_tapEquipWinTrans");
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_List = ui::Part(r, "m_Scroll/m_List");
    // The handler captures k by value, so each tab keeps its own number. Tabs 0 to 2 filter by
    // job, and tab 3 equals kAllJobs and shows the whole list.
    for (size_t k = 0; k < m_aTypeBtn.size(); ++k) {
        const std::string n = "TypeBtn" + std::to_string(k);
        m_aTypeBtn[k] = ui::Part<tk::TouchItem>(r, n);
        m_aSp_TypeBtn[k] = ui::Part<tk::Sprite>(r, n + "/Back");
        m_aSP_TypeText[k] = ui::Part<tk::Sprite>(r, n + "/Text");
        ui::Bind(m_aTypeBtn[k], this, [k](UI_BossRaidEnterRH& s) { s.click_TypeBtn(int(k)); });
    }
    for (int i = 0; i < kMaxParty; ++i) m_aPartyTr[size_t(i)] = ui::Part(r, "PartyTr/Slot" + std::to_string(i));
    for (int i = 0; i < kCombieIcons; ++i) m_aCombieIcon[size_t(i)] = ui::Part<tk::Sprite>(r, "CombieIcon" + std::to_string(i));
    m_PartyPowerTitle = ui::Part<tk::TextMesh>(r, "m_PartyPowerTitle");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "m_PartyPower");
    m_StageStart = ui::Part<tk::TouchItem>(r, "m_StageStart");
    m_BtnOut = ui::Part<tk::TouchItem>(r, "m_BtnOut");
    m_unitCombieBtn = ui::Part<tk::TouchItem>(r, "m_unitCombieBtn");
    m_combieInfoBtn = ui::Part<tk::TouchItem>(r, "m_combieInfoBtn");
    m_combieInfoTrans = ui::Part(r, "m_combieInfoTrans");
    ui::Bind(m_StageStart, this, &UI_BossRaidEnterRH::StageStartUI);
    ui::Bind(m_unitCombieBtn, this, [](UI_BossRaidEnterRH&) {
        PopUpManager::instance().addPopDialog(PopUpUI::UnitPartyCombieBookPopup, std::nullopt);
    });
    // Closes this screen before bringing in the one to return to.
    ui::Bind(m_BtnOut, this, [](UI_BossRaidEnterRH&) {
        UIManager& ui = UIManager::instance();
        ui.release_UI();
        ui.BringIn_UI();
    });
    // The info panel is driven by press and release, not by a click. Both handlers share
    // m_combieInfoObj, which backPopUp also passes to PartyCombieInfo::Leave, covering a screen
    // that closes while the button is still held.
    if (tk::TouchItem* hold = m_combieInfoBtn.get()) {
        hold->AddPress(ui::Reply(this, [](UI_BossRaidEnterRH& s) { PartyCombieInfo::Hold(s.m_combieInfoObj, s.m_combieInfoTrans.get()); }));
        hold->AddRelease(ui::Reply(this, [](UI_BossRaidEnterRH& s) { PartyCombieInfo::Unhold(s.m_combieInfoObj); }));
    }
    // The party is still empty on this first call, so the info button starts hidden.
    reset_CombieBtn();
}

// ---------------------------------------------------------------- lifecycle

void UI_BossRaidEnterRH::BringIn() {
    UIBase::BringIn();
    bindParts();
    UIManager::instance().hide_TopUI(false);
    m_pRaidData = GuildManager::instance().guildRaidData;
    if (m_bInit) {
        if (TapEquipWindow_RH* tap = m_TapEquipWindow_RH.get()) tap->updateSlotListItem();
    } else {
        m_bInit = true;
        m_CurrentType = kAllJobs;
        if (!m_TapEquipWindow_RH.get())
            if (eng::Object* picker = tk::Layouts::Instantiate(TapEquipWindow_RH::kLayout)) {
                // Without the layout's anchor node the picker hangs on the screen's root instead.
                picker->SetParent(m_tapEquipWinTrans.get() ? m_tapEquipWinTrans.get() : object(), false);
                picker->transform().setLocalPosition(eng::Vector3::zero());
                m_TapEquipWindow_RH = eng::Ref<TapEquipWindow_RH>(picker->GetComponent<TapEquipWindow_RH>());
            }
        if (TapEquipWindow_RH* tap = m_TapEquipWindow_RH.get()) {
            // A choice in the picker goes straight into GameData::battleTapSkillIDX. The value
            // noted a few lines below is what StageStart compares with to see whether the setting
            // needs writing.
            tap->set_TapEquipWindow(true, GameData::battleTapSkillIDX, [](int32_t tapIdx) { GameData::battleTapSkillIDX = tapIdx; });
            tap->updateSlotListItem();
        }
        m_nStartSelectTapSkillIDX = GameData::battleTapSkillIDX;
        // The order matters: set_StageData sets the stage index that load_PartyData looks the
        // party up by, set_UnitList makes the icons it marks as selected, and set_TypeBtn sorts
        // the list from which a tutorial party is taken. set_PartyData comes last because it works
        // on the finished party.
        set_StageData();
        set_UnitList();
        set_TypeBtn();
        load_PartyData();
        set_PartyData();
    }
    set_LimitEnterText();
}

void UI_BossRaidEnterRH::refreshValue() {
    UIBase::refreshValue();
    set_LimitEnterText();
}

// Gives back what the screen holds: the boss asset, the info panel and the icons. Clearing the
// asset name keeps a second call from releasing the same asset twice.
void UI_BossRaidEnterRH::backPopUp() {
    UIBase::backPopUp();
    if (!m_sBossAsset.empty()) AssetManager::instance().ReleaseAsset(m_sBossAsset);
    m_sBossAsset.clear();
    PartyCombieInfo::Leave(m_combieInfoObj);
    for (auto it = m_aUnitList.rbegin(); it != m_aUnitList.rend(); ++it)
        if (Unit_IconObj* icon = it->get()) icon->Release();
    for (auto it = m_aPartyList.rbegin(); it != m_aPartyList.rend(); ++it)
        if (Unit_IconObj* icon = it->get()) icon->Release();
}

void UI_BossRaidEnterRH::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    partylist::StepPunch(m_punchTime, m_aCombieIcon, dt);
}

// ---------------------------------------------------------------- the stage

void UI_BossRaidEnterRH::set_StageData() {
    if (!GameData::SelectStage) {
        platform::Log::Error("UI_BossRaidEnterRH: no stage is selected");
        return;
    }
    m_nStageIndex = GameData::SelectStage->stageIndex();
    m_StageData = guildraid::StageRow(m_nStageIndex, "UI_BossRaidEnterRH");
    ui::SetText(m_StageTitle, m_StageData ? m_StageData->stageName() : std::string());
    set_LimitEnterText();
    const int32_t sprite = RaidBossSpriteId(guildraid::RaidRow(m_nStageIndex, "UI_BossRaidEnterRH"));
    // The same sprite id needs no reload. The id starts at 0, so a raid whose sprite id is 0 loads
    // nothing.
    if (sprite == m_nBossSpriteID) return;
    AssetManager& assets = AssetManager::instance();
    if (!m_sBossAsset.empty()) assets.ReleaseAsset(m_sBossAsset);
    m_nBossSpriteID = sprite;
    // Hidden until BossIconLoaded shows it, so the layout's default sprite is not taken for this
    // raid's boss.
    ui::Show(m_bossIcon, false);
    m_sBossAsset = assets.LoadBossIconSpriteCollection(ui::Reply(this, &UI_BossRaidEnterRH::BossIconLoaded));
}

// The reply carries no arguments, so the collection and the sprite come from the members
// set_StageData filled. The sprite's name in the collection is its id as decimal text.
void UI_BossRaidEnterRH::BossIconLoaded() {
    ui::Show(m_bossIcon, true);
    AssetManager::instance().setAssetSprite(m_sBossAsset, m_bossIcon.get(), std::to_string(m_nBossSpriteID));
}

// Copies the entries left into m_nLeftCount, the number StageStartUI checks, so the text and the
// check agree. Without raid data the count is 0 and a start is turned down.
void UI_BossRaidEnterRH::set_LimitEnterText() {
    m_nLeftCount = m_pRaidData ? m_pRaidData->RaidEnterCnt : 0;
    ui::SetText(m_EnterCountText, StringFormat("{0} / {1}", m_nLeftCount, DefineClass::MAX_BossRaidNUM));
}

// ---------------------------------------------------------------- the hero list

void UI_BossRaidEnterRH::set_UnitList() {
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_List.get() ? m_List.get() : object(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_UnitData(hero, ui::Reply(this, &UI_BossRaidEnterRH::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
    sort_UnitList();
}

// Sorts the icons by power, then lays out those that pass the job filter, five to a line, and sets
// the scroll length to fit. m_aUnitList itself takes the sorted order and loses entries whose icon
// is gone; load_PartyData relies on that order for the tutorial party.
void UI_BossRaidEnterRH::sort_UnitList() {
    std::vector<Unit_IconObj*> icons;
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) {
            // Every icon is first parked and switched off, so those the filter skips below stay
            // out of sight.
            icon->transform().setLocalPosition({-500.f, 0.f, 0.f});
            icon->object()->SetActive(false);
            icons.push_back(icon);
        }
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(SortType::Power));
    m_aUnitList.assign(icons.begin(), icons.end());
    int placed = 0;
    for (Unit_IconObj* icon : icons) {
        const UnitTableData* row = icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        // An icon without a hero or table row has no known job, so it appears only under the tab
        // for all jobs.
        if (m_CurrentType != kAllJobs && !(row && int(row->jobType) == m_CurrentType)) continue;
        const int column = placed % 5, line = placed / 5;
        icon->transform().setLocalPosition({START_X + TERM * float(column), START_Y - TERM * float(line), -10.f});
        icon->object()->SetActive(true);
        ++placed;
    }
    // Rounds up to full lines, and an empty list still counts as one: 5 icons give 1 line, 6 give
    // 2.
    const int lines = placed == 0 ? 1 : (placed - 1) / 5 + 1;
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // The 0.8 is the scale BuildEnter gives m_List, since the content height is measured
        // outside that scale; change the two together. Two lines give 119 * 0.8 * 2 + 15 = 205.4.
        area->contentHeight = TERM * 0.8f * float(lines) + 15.f;
        area->SetScroll(0.f);
    }
}

float UI_BossRaidEnterRH::listContentLength() const { return m_Scroll.get() ? m_Scroll.get()->contentHeight : 0.f; }

void UI_BossRaidEnterRH::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, m_CurrentType, partylist::TabLook::Elite);
    sort_UnitList();
}

// Any number outside 0 to 2 means all jobs. Pressing the current tab again returns early, which
// also keeps the scroll position, as sort_UnitList would reset it to the top.
void UI_BossRaidEnterRH::click_TypeBtn(int button) {
    const int type = button >= 0 && button < kAllJobs ? button : kAllJobs;
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

// ---------------------------------------------------------------- the party

void UI_BossRaidEnterRH::load_PartyData() {
    UserMain& user = UserMain::instance();
    const StageData stage(m_nStageIndex);
    std::vector<int32_t> party = user.get_PartyInfo(stage.dungeonType(), m_nStageIndex);
    // Drops ids the player has no hero data for. Going backwards, an erase shifts only entries
    // already checked.
    for (int i = int(party.size()) - 1; i >= 0; --i)
        if (!user.get_UnitData(party[size_t(i)])) party.erase(party.begin() + i);
    const bool anyone = std::any_of(party.begin(), party.end(), [](int32_t id) { return id != 0; });
    // During the tutorial, except on kTutoStage, a party without heroes is filled from the front
    // of the sorted grid, up to five.
    if (TutoManager::instance().IsPlay() && m_nStageIndex != kTutoStage && !anyone) {
        party.clear();
        for (size_t i = 0; i < m_aUnitList.size() && i < size_t(kMaxParty); ++i)
            if (Unit_IconObj* icon = m_aUnitList[i].get()) party.push_back(icon->tableID());
    }
    // The cap is on icons made, not on ids read, so an id that yields no icon leaves its place to
    // the next one. It also keeps the slot index within m_aPartyTr.
    for (size_t i = 0; i < party.size() && m_aPartyList.size() < size_t(kMaxParty); ++i)
        if (const UnitData* hero = user.get_UnitData(party[i])) make_PartyIcon(*hero, m_aPartyTr[m_aPartyList.size()].get());
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get(); icon && std::find(party.begin(), party.end(), icon->tableID()) != party.end())
            icon->set_CheckSelect(true);
}

// Adds an icon of its own for the party, apart from the hero's grid icon; clicking it takes the
// hero out. The slot is just a starting parent, as set_PartyData arranges the party afterwards. If
// no icon can be made, the party stays as it was.
void UI_BossRaidEnterRH::make_PartyIcon(const UnitData& hero, eng::Object* slot) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(slot ? slot : object(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_UnitData(hero, PartyIcon_ClickDel(ui::Reply(this, &UI_BossRaidEnterRH::set_OutPartyUnit)));
    m_aPartyList.emplace_back(icon);
}

void UI_BossRaidEnterRH::reset_CombieBtn() {
    const bool any = std::any_of(m_aPartyList.begin(), m_aPartyList.end(), [](const auto& r) { return r.get() != nullptr; });
    ui::Show(m_combieInfoBtn, any);
}

// Brings everything that depends on the party up to date, and has to run after each change to
// m_aPartyList. Place arranges the icons by UnitPartyPositionIndex: with three heroes the row is
// {1, 0, 2, 0, 0}, so the first sorted hero takes slot 1, the second slot 0 and the third slot 2.
void UI_BossRaidEnterRH::set_PartyData() {
    partylist::Placed placed =
        partylist::Place(m_aPartyList, m_aPartyTr, UnitPartyPositionIndex, SortType::Index, DefineClass::gUIZFrontPos);
    reset_CombieBtn();
    UserMain& user = UserMain::instance();
    // Must come before ShowCombies, which is handed no hero ids and so depends on combination data
    // set beforehand.
    user.setPartyCombieData(placed.sortedIds);
    // The callback starts the punch timer of icon k, and Update runs it down frame by frame.
    partylist::ShowCombies(m_aCombieIcon, [this](size_t k) { m_punchTime[k] = partylist::kPunchTime; });
    m_PartyUnitTableList = std::move(placed.slotIds);
    m_nPartyPower = 0;
    // Ids without a hero add nothing. The sum is widened to 64 bits before the combination points
    // are added, so a strong party doesn't overflow it.
    for (int32_t id : m_PartyUnitTableList)
        if (const UnitData* hero = user.get_UnitData(id)) m_nPartyPower += int64_t(hero->power()) + hero->get_UnitCombieBattlePoint();
    ui::SetText(m_PartyPowerTitle, Stage(3));
    ui::SetText(m_PartyPower, std::to_string(m_nPartyPower));
}

// Click handler of the grid icons. A selected hero is taken out, an unselected one joins if there
// is room. With five already in, the player gets a message and the icon stays unselected.
void UI_BossRaidEnterRH::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
        return;
    }
    if (int(m_aPartyList.size()) >= kMaxParty) {
        PopUpManager::instance().addTimePopDialog(Stage(4));
    } else if (const UnitData* hero = icon->m_Data) {
        icon->set_CheckSelect(true);
        // The new icon takes the first index past the current party; the check above keeps that
        // below kMaxParty.
        make_PartyIcon(*hero, m_aPartyTr[m_aPartyList.size()].get());
    }
    set_PartyData();
}

// Takes no icon, so TakeOutPicked has to find the hero to remove from the state of the two icon
// lists.
void UI_BossRaidEnterRH::set_OutPartyUnit() {
    partylist::TakeOutPicked(m_aPartyList, m_aUnitList);
    set_PartyData();
}

// Adds a combination's heroes to the party, skipping empty ids (0) and heroes already in. The
// party list is read again for each id, so it reflects the heroes added earlier in the same call.
void UI_BossRaidEnterRH::PartyAdd(const PartyCombieTableData* data) {
    if (!data) return;
    for (int32_t id : data->aCombieUnit) {
        if (id == 0 || std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), id) != m_PartyUnitTableList.end()) continue;
        std::vector<Unit_IconObj*> matching;
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) matching.push_back(icon);
        // Called after the search loop has ended, because toggling an icon can change the lists
        // the loop walks.
        for (Unit_IconObj* icon : matching) icon->PartyAddRemove();
    }
}

// Takes out the party members that belong to the combination. They are gathered first, since
// removing one while walking m_aPartyList would invalidate the loop.
void UI_BossRaidEnterRH::PartyRemove(const PartyCombieTableData* data) {
    if (!data) return;
    std::vector<Unit_IconObj*> matching;
    for (const auto& ref : m_aPartyList)
        if (Unit_IconObj* icon = ref.get();
            icon && std::find(data->aCombieUnit.begin(), data->aCombieUnit.end(), icon->tableID()) != data->aCombieUnit.end())
            matching.push_back(icon);
    for (Unit_IconObj* icon : matching) icon->PartyAddRemove();
}

// ---------------------------------------------------------------- start

void UI_BossRaidEnterRH::StageStartUI() {
    PopUpManager& pop = PopUpManager::instance();
    if (m_aPartyList.empty()) {
        pop.addTimePopDialog(Stage(8));
        return;
    }
    if (m_nLeftCount <= 0) {
        pop.addTimePopDialog(Stage(26));
        return;
    }
    if (UserMain::instance().get_UnitCount() < kMaxParty || TutoManager::instance().IsPlay() || int(m_aPartyList.size()) == kMaxParty) {
        StageStart();
        return;
    }
    pop.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", Stage(44),
                                                   ui::Reply(this, [](UI_BossRaidEnterRH& s, PopResult r, const PopupParam&) {
                                                       if (r == PopResult::Yes) s.StageStart();
                                                   })));
}

void UI_BossRaidEnterRH::StageStart() {
    NetManager& net = NetManager::instance();
    // A second press while the first start is unanswered sends nothing.
    if (net.IsPending(NetRequest::BldAlcRaidStart)) return;
    if (!m_StageData || !guildraid::RaidRow(m_nStageIndex, "UI_BossRaidEnterRH")) return;
    UserMain& user = UserMain::instance();
    // The tap skill setting is written only if the choice differs from the one the screen opened
    // with.
    if (GameData::battleTapSkillIDX != m_nStartSelectTapSkillIDX)
        platform::Settings::instance().SetInt(user.SaveTapSlotName(), GameData::battleTapSkillIDX);
    // The party is kept twice: battlePartyList in GameData, and set_PartyInfo under this stage's
    // dungeon type and index, the same key load_PartyData reads.
    GameData::battlePartyList = m_PartyUnitTableList;
    user.set_PartyInfo(StageData(m_nStageIndex).dungeonType(), m_nStageIndex, m_PartyUnitTableList);
    std::string ids;
    for (int32_t id : m_PartyUnitTableList) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    GuildRaidTrace("guild raid: start " + std::to_string(m_nStageIndex) + " with heroes " + ids);
    net.Send_GuildRaidStart(m_nStageIndex, ui::Reply(this, &UI_BossRaidEnterRH::receive_StageStart));
}

// The entries left and the boss's HP are taken over before the boss is checked, so the count on
// screen is current even when the raid doesn't start.
void UI_BossRaidEnterRH::receive_StageStart(const JsonValue& data) {
    const JsonValue* boss = JsonDecode::toDic("RaidBoss", data);
    GuildManager::instance().set_GuildRaidData(JsonDecode::toInt("RaidEnterCnt", data), JsonDecode::toInt("BossHp", data));
    set_LimitEnterText();
    if (!boss) {
        // No boss to fight: the player stays here and no raid result is ever sent.
        platform::Log::Error("BldAlcRaidStart: the reply's \"RaidBoss\" is missing or not an object; the raid is not started");
        return;
    }
    UIManager& ui = UIManager::instance();
    // The open screens are saved before release_AllUI drops them, and the boss wave is loaded
    // before the state changes to raid loading.
    ui.save_UI();
    StageManager::instance().load_BossStageData(*boss);
    ui.showLoading(true);
    ui.hide_BotBtn(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadRaidBattle);
    if (m_StageData) ThirdPartyManager::instance().setDungeonBattlestart(m_StageData);
}

// ---------------------------------------------------------------- layout

namespace {

using tk::Layouts;

// The boss and entries top left, the hero grid below them with its job filters; the tap skill,
// the five slots, the combinations and the power on the right, the start at the bottom right.
eng::Object* BuildEnter() {
    eng::Object* root = eng::Object::Create("UI_BossRaidEnter");
    Layouts::SpriteNode(root, "Back", "StageParty_Back", {0.f, -40.f, 5.f}, 1000, 540);
    Layouts::Button(root, "m_BtnOut", {-462.f, -285.f, -1.f}, 80.f, 60.f, "Common_Back");
    Layouts::SpriteNode(root, "m_bossIcon", "640", {-440.f, 200.f, -1.f}, 64, 64);
    Layouts::Label(root, "m_StageTitle", {-395.f, 215.f, -1.f});
    Layouts::Label(root, "m_EnterCountText", {-395.f, 185.f, -1.f});
    for (int k = 0; k < 4; ++k) {
        eng::Object* b = Layouts::Button(root, "TypeBtn" + std::to_string(k), {-200.f + 92.f * float(k), 200.f, -1.f}, 86.f, 40.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_eOff", {0.f, 0.f, 1.f}, 86, 40);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(k) + "_on", {0.f, 0.f, -1.f}, 70, 24);
    }
    eng::Object* scroll = Layouts::Node(root, "m_Scroll", {-222.f, -60.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 560.f;
    area->height = 400.f;
    eng::Object* list = Layouts::Node(scroll, "m_List");
    // The grid is laid out in unscaled units and shrunk here, so START_X, START_Y and TERM in
    // sort_UnitList are sizes before this scale.
    list->transform().setLocalScale({0.8f, 0.8f, 1.f});
    area->setContent(list);
    Layouts::Node(root, "m_tapEquipWinTrans", {290.f, 160.f, -20.f})->transform().setLocalScale({0.55f, 0.55f, 1.f});
    eng::Object* party = Layouts::Node(root, "PartyTr", {290.f, 30.f, -1.f});
    party->transform().setLocalScale({0.7f, 0.7f, 1.f});
    // Centres five slots on PartyTr, from x = -240 to 240 in steps of 120, before the parent's 0.7
    // scale.
    for (int i = 0; i < UI_BossRaidEnterRH::kMaxParty; ++i) Layouts::Node(party, "Slot" + std::to_string(i), {-240.f + 120.f * float(i), 0.f, 0.f});
    Layouts::Label(root, "m_PartyPowerTitle", {150.f, -70.f, -1.f});
    Layouts::Label(root, "m_PartyPower", {330.f, -70.f, -1.f});
    for (int i = 0; i < UI_BossRaidEnterRH::kCombieIcons; ++i)
        Layouts::SpriteNode(root, "CombieIcon" + std::to_string(i), "PC_0", {200.f + 50.f * float(i), -140.f, -1.f}, 40, 40)->SetActive(false);
    Layouts::Button(root, "m_unitCombieBtn", {120.f, -140.f, -1.f}, 80.f, 50.f, "Common_Book");
    Layouts::Button(root, "m_combieInfoBtn", {440.f, -140.f, -1.f}, 60.f, 50.f, "Common_Info");
    Layouts::Node(root, "m_combieInfoTrans", {440.f, -40.f, -25.f});
    Layouts::Button(root, "m_StageStart", {400.f, -255.f, -1.f}, 200.f, 70.f, "ButtonText_5");
    root->AddComponent<UI_BossRaidEnterRH>();
    return root;
}

}  // namespace

void RegisterBossRaidEnterLayouts() { Layouts::Register(UI_BossRaidEnterRH::kLayout, &BuildEnter); }

namespace {
// Nothing here reads this constant; its initialisation at program start is what hands the
// registration function to AddScreenLayouts.
const bool kLayoutsAdded = AddScreenLayouts("guild/UI_BossRaidEnterRH", &RegisterBossRaidEnterLayouts);
}  // namespace
