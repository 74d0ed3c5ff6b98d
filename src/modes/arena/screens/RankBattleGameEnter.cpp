/*
 * Runs the screen where the player picks a party and starts an arena fight against the chosen
 * rival. Taps on hero icons change m_aPartyList, and set_PartyData then derives the rest from it:
 * formation slots, combination icons, total power and m_PartyUnitTableList, the id list that the
 * start and the player's alchemy viewer read. Starting goes from BattleStartUI, which checks the
 * party, to BattleStart, which sends it if it differs from the saved one, and on to
 * UserBattleStart. Whoever edits m_aPartyList must call set_PartyData afterwards, or the ids and
 * the icons disagree.
 */
#include "modes/arena/screens/RankBattleGameEnter.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/arena/screens/UI_RankAlchemyInfo.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "player/records/RankUserData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

RankBattleManager& Arena() { return RankBattleManager::instance(); }

// An icon without a hero, or a hero without a table row, gives None, so set_TribeSetting can pass
// in whatever its lists hold.
TribeType TribeOf(const Unit_IconObj* icon) {
    return icon && icon->m_Data && icon->m_Data->unitTableData() ? icon->m_Data->unitTableData()->tribeType : TribeType::None;
}

}  // namespace

// ---------------------------------------------------------------- bring-in

void RankBattle_GameEnter::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    // The top bar and the bottom buttons are set before the m_bInit check, so they are applied
    // again each time the screen is brought in, while the rest runs once.
    ui.SetTopUserKind(TopUIType::GoBell_Gold_ActPw);
    ui.hide_BotBtn(true);
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    for (int i = 0; i < 5; ++i) {
        m_aPartyTr[size_t(i)] = ui::Part(root, "m_aPartyTr" + std::to_string(i));
        m_aRivalPartyTr[size_t(i)] = ui::Part(root, "m_aRivalPartyTr" + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "m_aTypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
        m_aSp_TypeText[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Text");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_List = ui::Part(root, "m_Scroll/Content/m_List");
    m_UserIconTrans = ui::Part(root, "m_UserIconTrans");
    m_RivalIconTrans = ui::Part(root, "m_RivalIconTrans");
    m_Btn_Start = ui::Part<tk::TouchItem>(root, "m_Btn_Start");
    MyBtnAlchemyInfo = ui::Part<tk::TouchItem>(root, "MyBtnAlchemyInfo");
    RivalBtnAlchemyInfo = ui::Part<tk::TouchItem>(root, "RivalBtnAlchemyInfo");
    m_TribeInfoBtn = ui::Part<tk::TouchItem>(root, "m_TribeInfoBtn");
    m_MyName = ui::Part<tk::TextMesh>(root, "m_MyName");
    m_MyRank = ui::Part<tk::TextMesh>(root, "m_MyRank");
    m_MyRankTitle = ui::Part<tk::TextMesh>(root, "m_MyRankTitle");
    m_RivalName = ui::Part<tk::TextMesh>(root, "m_RivalName");
    m_RivalRank = ui::Part<tk::TextMesh>(root, "m_RivalRank");
    m_RivalRankTitle = ui::Part<tk::TextMesh>(root, "m_RivalRankTitle");
    m_RivalPower = ui::Part<tk::TextMesh>(root, "m_RivalPower");
    m_PartyPower = ui::Part<tk::TextMesh>(root, "m_PartyPower");
    for (size_t i = 0; i < kCombieIcons; ++i) {
        m_aUserCombieIcon[i] = ui::Part<tk::Sprite>(root, "m_aUserCombieIcon" + std::to_string(i));
        m_aRivalCombieIcon[i] = ui::Part<tk::Sprite>(root, "m_aRivalCombieIcon" + std::to_string(i));
        ui::Show(m_aUserCombieIcon[i], false);
        ui::Show(m_aRivalCombieIcon[i], false);
    }

    // Set before the list is filled, because set_UnitList ends in a sort that filters by this
    // value.
    m_CurrentType = kJobAll;
    // The order matters: load_PartyData ticks saved heroes in the list that set_UnitList made, and
    // set_PartyData arranges the party icons that load_PartyData made.
    set_UserInfo();
    set_UnitList();
    set_TypeBtn();
    load_PartyData();
    set_PartyData();
    for (int i = 0; i < 4; ++i) ui::Bind(m_aTypeBtn[size_t(i)], this, [i](RankBattle_GameEnter& s) { s.click_TypeBtn(i); });
    ui::SetText(m_MyRankTitle, TextData::RankBattleUIText.get(7));
    ui::SetText(m_RivalRankTitle, TextData::RankBattleUIText.get(7));
    ui::Bind(m_Btn_Start, this, &RankBattle_GameEnter::BattleStartUI);
    ui::Bind(MyBtnAlchemyInfo, this, &RankBattle_GameEnter::OnClick_MyAlchemyInfo);
    ui::Bind(RivalBtnAlchemyInfo, this, &RankBattle_GameEnter::OnClick_RivalAlchemyInfo);
    ui::Bind(m_TribeInfoBtn, this, &RankBattle_GameEnter::TouchTribeBtnUI);
    // Comes last because it walks all three icon lists, which must be filled by then, and brings
    // them in line with the shared tribe setting.
    set_TribeSetting(GameData::bTribeInfo);
}

void RankBattle_GameEnter::set_UserInfo() {
    UIManager& ui = UIManager::instance();
    const RankUserData& me = Arena().myRankData();
    ui::SetText(m_MyName, platform::TerminalSafe(UserMain::instance().playerNickName()));
    ui::SetText(m_MyRank, StringFormat(TextData::GlovalText.get(20), me.RkNum));
    // An icon that already exists is kept, and its asset is released before the new portrait and
    // frame are set.
    if (!m_MyIcon.get()) m_MyIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(m_UserIconTrans.get(), eng::Vector3::zero()));
    else m_MyIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_MyIcon.get()) icon->set_UserIcon(me.RepMonIdx, me.FrmIdx);
    const RankUserData* rival = Arena().battleEnemyUser();
    // Without a chosen rival the right side keeps what the layout gave it.
    if (!rival) return;
    ui::SetText(m_RivalName, rival->NkNm);
    ui::SetText(m_RivalRank, StringFormat(TextData::GlovalText.get(20), rival->RkNum));
    ui::SetText(m_RivalPower, std::to_string(rival->MonFP));
    if (!m_RivalIcon.get()) m_RivalIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(m_RivalIconTrans.get(), eng::Vector3::zero()));
    else m_RivalIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_RivalIcon.get()) icon->set_UserIcon(rival->RepMonIdx, rival->FrmIdx);
}

void RankBattle_GameEnter::set_UnitList() {
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // An upgrade number of 0 counts as not owned; load_PartyData applies the same test to the
        // saved party.
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_List.get(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->set_UnitData(hero, ui::Reply(this, &RankBattle_GameEnter::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
    sort_UnitList();
}

eng::Vector3 RankBattle_GameEnter::get_Position(int column, int line) const {
    return {START_X + TERM * float(column), START_Y - TERM * float(line), 0.f};
}

// Works in two passes. The first hides each icon and parks it at the left, and the second places
// and shows those that pass the job filter, so an icon filtered out needs no further handling.
// Each icon keeps its own z.
void RankBattle_GameEnter::sort_UnitList() {
    std::vector<Unit_IconObj*> icons;
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get()) {
            const eng::Vector3 z = icon->transform().localPosition();
            icon->transform().setLocalPosition({-500.f, 0.f, z.z});
            ui::Show(icon, false);
            icons.push_back(icon);
        }
    // The stable sort keeps heroes that compare equal in list order, so they do not swap places
    // when the tab changes.
    std::stable_sort(icons.begin(), icons.end(), UnitIconCompare(SortType::Power));
    int c = 0, l = 0;
    for (Unit_IconObj* icon : icons) {
        const UnitTableData* row = icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        // Job filter; a hero whose table row is missing appears under the all tab only.
        if (m_CurrentType != kJobAll && (!row || int(row->jobType) != m_CurrentType)) continue;
        int column = c;
        if (c >= 5) {
            column = 0;
            ++l;
        }
        const float z = icon->transform().localPosition().z;
        eng::Vector3 at = get_Position(column, l);
        at.z = z;
        icon->transform().setLocalPosition(at);
        ui::Show(icon, true);
        c = column + 1;
    }
    // l is the index of the last line, so seven heroes give two TERMs plus 20. An empty result
    // still gets the height of one line.
    m_listHeight = TERM * float(l + 1) + 20.f;
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = m_listHeight;
}

// Redraws the tabs and lays the list out again, so m_CurrentType must hold the new choice before
// the call.
void RankBattle_GameEnter::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSp_TypeText, m_CurrentType, partylist::TabLook::Normal, m_aTypeBtn);
    sort_UnitList();
}

void RankBattle_GameEnter::click_TypeBtn(int index) {
    // The first three tabs stand for job values 0 to 2, compared directly with the table row's
    // jobType; the fourth tab, or an index out of range, means all jobs.
    const int type = index >= 0 && index <= 2 ? index : kJobAll;
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

// The slot is just a first parent, since set_PartyData moves the icon to its formation slot.
// Returns null, with nothing added to the party, when no icon could be made.
Unit_IconObj* RankBattle_GameEnter::makePartyIcon(const UnitData& hero, int slot) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_aPartyTr[size_t(slot)].get(), DefineClass::gUIZFrontPos);
    if (!icon) return nullptr;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    // The tapped icon is not passed on: set_OutPartyUnit finds the hero through
    // GameData::PartySelectUnit.
    icon->set_UnitData(hero, ui::Reply(this, [](RankBattle_GameEnter& s, Unit_IconObj*) { s.set_OutPartyUnit(); }));
    // A party icon can be made long after set_TribeSetting last ran, so it takes the current tribe
    // setting here.
    icon->set_TribeIcon(GameData::bTribeInfo && hero.unitTableData(), hero.unitTableData() ? hero.unitTableData()->tribeType : TribeType::None);
    m_aPartyList.emplace_back(icon);
    return icon;
}

void RankBattle_GameEnter::load_PartyData() {
    UIManager& ui = UIManager::instance();
    if (const RankUserData* rival = Arena().battleEnemyUser()) {
        std::vector<const UnitData*> units;
        size_t i = 0;
        for (const auto& unit : rival->unitList()) {
            // An empty entry is skipped without moving i, so a list of A, nothing, B fills slots 0
            // and 1. Once the five slots are full, the remaining heroes are passed over.
            if (!unit || i >= m_aRivalPartyTr.size()) continue;
            units.push_back(unit.get());
            if (Unit_IconObj* icon = ui.MakeUnitIconObj(m_aRivalPartyTr[i].get(), DefineClass::gUIZFrontPos)) {
                icon->object()->setName("Rival_" + std::to_string(unit->unitTableID()));
                icon->set_UnitData(*unit);
                m_aRivalPartyList.emplace_back(icon);
            }
            ++i;
        }
        // showCombieIcons receives only the sprites, so the rival's heroes are set on the account
        // just before it. set_PartyData does the same for the player and runs later in BringIn,
        // which leaves the player's party as the last one set.
        UserMain::instance().setPartyCombieData(units);
        showCombieIcons(m_aRivalCombieIcon);
    }
    // The saved party less the heroes no longer owned, dropped from the end backwards.
    UserMain& account = UserMain::instance();
    // A local copy, so the erasing below does not touch the account's saved party.
    std::vector<int32_t> saved = account.get_PartyInfo(DungeonType::Rank, 0);
    // k is unsigned, so the test comes before the decrement: three entries are visited as 2, 1, 0
    // and an empty list is not entered. Erasing at k shifts only entries already checked.
    for (size_t k = saved.size(); k-- > 0;) {
        const UnitData* hero = account.get_UnitData(saved[k]);
        if (!hero || hero->upgradeNum() == 0) saved.erase(saved.begin() + std::ptrdiff_t(k));
    }
    // The lookup can be dereferenced without a check because the loop above removed each id that
    // has no hero. The slot k is provisional until set_PartyData runs.
    for (size_t k = 0; k < saved.size() && k < 5; ++k)
        makePartyIcon(*account.get_UnitData(saved[k]), int(k));
    for (const auto& r : m_aUnitList)
        if (Unit_IconObj* icon = r.get())
            if (std::find(saved.begin(), saved.end(), icon->tableID()) != saved.end()) icon->set_CheckSelect(true);
}

// Rebuilds the state derived from the party icons. Heroes are ranked by attack range, and the
// number of heroes picks the row of the position table that turns a rank into a slot.
void RankBattle_GameEnter::set_PartyData() {
    std::vector<Unit_IconObj*> party;
    for (const auto& r : m_aPartyList)
        if (Unit_IconObj* icon = r.get()) party.push_back(icon);
    std::stable_sort(party.begin(), party.end(), UnitIconCompare(SortType::AtkRange));
    const int n = int(party.size());
    std::array<int32_t, 5> slots{};
    std::vector<int32_t> ids;
    // With an empty party the body is not entered, so the table is not read at row -1; the id list
    // ends up empty and the power 0.
    for (int k = 0; k < n && k < 5; ++k) {
        const int slot = UnitPartyPositionIndex[n - 1][k];
        Unit_IconObj* icon = party[size_t(k)];
        icon->object()->SetParent(m_aPartyTr[size_t(slot)].get(), false);
        icon->transform().setLocalPosition(DefineClass::gUIZFrontPos);
        // slots is ordered by formation place and ids by attack range; the first becomes the
        // party's id list, the second goes to the combination lookup.
        slots[size_t(slot)] = icon->tableID();
        ids.push_back(icon->tableID());
    }
    UserMain& account = UserMain::instance();
    account.setPartyCombieData(ids);
    showCombieIcons(m_aUserCombieIcon);
    // Takes the first n places, which relies on the table row for n heroes using exactly slots 0
    // to n - 1. With three heroes, slots 0, 1 and 2 are copied.
    m_PartyUnitTableList.assign(slots.begin(), slots.begin() + std::min(n, 5));
    // Summed in 64 bits from each hero's own power plus its combination points; an id the account
    // does not know adds nothing.
    int64_t power = 0;
    for (int32_t id : m_PartyUnitTableList)
        if (const UnitData* hero = account.get_UnitData(id)) power += hero->power() + hero->get_UnitCombieBattlePoint();
    ui::SetText(m_PartyPower, std::to_string(power));
}

void RankBattle_GameEnter::showCombieIcons(std::array<eng::Ref<tk::Sprite>, kCombieIcons>& icons) {
    partylist::ShowCombies(icons);
}

// ---------------------------------------------------------------- the party

void RankBattle_GameEnter::set_InOutPartyUnit(Unit_IconObj* icon) {
    // A tap on a list icon toggles its hero: a ticked one leaves the party, an unticked one joins
    // if there is room.
    if (!icon) return;
    if (icon->m_bIsSelect) {
        // Removal goes by GameData::PartySelectUnit and not by this icon, so that has to be the
        // tapped hero by now.
        set_OutPartyUnit();
        return;
    }
    // A sixth hero is refused with a timed message, and the party stays as it was.
    if (m_aPartyList.size() >= 5) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
    } else if (icon->m_Data) {
        icon->set_CheckSelect(true);
        // Slot 0 may already be taken; the set_PartyData call below gives each icon its proper
        // place.
        makePartyIcon(*icon->m_Data, 0);
    }
    set_PartyData();
}

// Serves taps on the list and on the party alike. Matching by table id clears the tick in the list
// and removes the party icon, whichever of the two was tapped.
void RankBattle_GameEnter::set_OutPartyUnit() {
    const UnitData* picked = GameData::PartySelectUnit;
    if (!picked) return;
    const int32_t id = picked->unitTableID();
    partylist::MarkListed(m_aUnitList, id, [](Unit_IconObj& icon) { icon.set_CheckSelect(false); });
    partylist::TakeOut(m_aPartyList, id);
    set_PartyData();
}

void RankBattle_GameEnter::TouchTribeBtnUI() {
    // The setting lives in GameData and not in this screen, so a screen made later starts with the
    // same choice.
    GameData::bTribeInfo = !GameData::bTribeInfo;
    set_TribeSetting(GameData::bTribeInfo);
}

// Shows or hides the check mark on the button and the tribe marks on the list, the rival's team
// and the party.
void RankBattle_GameEnter::set_TribeSetting(bool show) {
    if (tk::TouchItem* b = m_TribeInfoBtn.get())
        if (eng::Object* on = b->object()->Find("On")) on->SetActive(show);
    for (auto* list : {&m_aUnitList, &m_aRivalPartyList, &m_aPartyList})
        for (const auto& r : *list)
            if (Unit_IconObj* icon = r.get()) icon->set_TribeIcon(show, TribeOf(icon));
}

// ---------------------------------------------------------------- start

void RankBattle_GameEnter::BattleStartUI() {
    if (m_starting) return;
    if (m_PartyUnitTableList.empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        return;
    }
    // A party of fewer than five needs a confirmation only if the player could have filled it:
    // three chosen with eight heroes asks first, three chosen with four heroes starts at once. The
    // tutorial is not interrupted by the question either.
    if (UserMain::instance().get_UnitCount() < 5 || TutoManager::instance().IsPlay() || m_PartyUnitTableList.size() == 5) {
        BattleStart();
        return;
    }
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::StageUIText.get(44),
                                      ui::Reply(this, [](RankBattle_GameEnter& s, PopResult r, const PopupParam&) {
                                          if (r == PopResult::Yes) s.BattleStart();
                                      })));
}

void RankBattle_GameEnter::BattleStart() {
    NetManager& net = NetManager::instance();
    // Checked again here because the dialog's answer arrives later than the check in
    // BattleStartUI; a pending party or fight request also stops a second start.
    if (m_starting || net.IsPending(NetRequest::SetParties) || net.IsPending(NetRequest::RkFight)) return;
    const std::vector<int32_t> saved = UserMain::instance().get_PartyInfo(DungeonType::Rank, 0);
    // Compares members and not order, so a saved 11, 12, 13 matches 13, 11, 12 and nothing is
    // sent. It relies on ids not repeating. The saved list is read unfiltered, so a party that
    // lost a hero in load_PartyData differs in size and is sent.
    const bool same = saved.size() == m_PartyUnitTableList.size() &&
                      std::all_of(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), [&saved](int32_t id) {
                          return std::find(saved.begin(), saved.end(), id) != saved.end();
                      });
    if (same) {
        UserBattleStart();
        return;
    }
    // The fight waits for the reply, which arrives in resultPartySend.
    net.send_SetParties(0, m_PartyUnitTableList, ui::Reply(this, &RankBattle_GameEnter::resultPartySend));
}

void RankBattle_GameEnter::resultPartySend(const JsonValue&) {
    // Copied first, so the ids written to the account are those held before the start, whatever
    // UserBattleStart leads to.
    const std::vector<int32_t> party = m_PartyUnitTableList;
    UserBattleStart();
    UserMain::instance().set_PartyInfo(DungeonType::Rank, 0, party);
}

void RankBattle_GameEnter::UserBattleStart() {
    // Raised before the request so that further taps on start are ignored; the callback given to
    // startRankBattle lowers it again.
    m_starting = true;
    // Stored in formation order, and before the start call, so the party is in place when the
    // fight begins.
    GameData::battlePartyList = m_PartyUnitTableList;
    Arena().startRankBattle(ui::Reply(this, [](RankBattle_GameEnter& s) { s.m_starting = false; }));
}

// ---------------------------------------------------------------- alchemy viewers

void RankBattle_GameEnter::OnClick_RivalAlchemyInfo() {
    const RankUserData* rival = Arena().battleEnemyUser();
    if (!rival) return;
    // These pointers belong to the rival's record, which must outlive the viewer's use of them.
    std::vector<UnitData*> units;
    for (const auto& u : rival->unitList())
        if (u) units.push_back(u.get());
    UI_RankAlchemyInfo::StoneMap stones;
    for (const auto& [hero, list] : rival->EquipAlcyemyDic()) stones.add(hero, list);
    UI_RankAlchemyInfo::Open(object(), std::move(units), std::move(stones));
}

// Reads the party as it stands on screen, saved or not. A hero without stones is still listed but
// gets no entry in the map.
void RankBattle_GameEnter::OnClick_MyAlchemyInfo() {
    UserMain& account = UserMain::instance();
    std::vector<UnitData*> units;
    UI_RankAlchemyInfo::StoneMap stones;
    for (int32_t id : m_PartyUnitTableList) {
        if (UnitData* hero = account.get_UnitData(id)) units.push_back(hero);
        if (const auto* list = account.GetEquipAlchemyDataList(id); list && !list->empty()) stones.add(id, *list);
    }
    UI_RankAlchemyInfo::Open(object(), std::move(units), std::move(stones));
}

// Releases the icons of all three lists, each from its end, and then the two portraits.
void RankBattle_GameEnter::Release() {
    for (auto* list : {&m_aUnitList, &m_aPartyList, &m_aRivalPartyList})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (Unit_IconObj* icon = it->get()) icon->Release();
    if (User_IconObj* icon = m_MyIcon.get()) icon->Release_Asset();
    if (User_IconObj* icon = m_RivalIcon.get()) icon->Release_Asset();
}

// The icons are released before the base class handles the back key.
void RankBattle_GameEnter::backPopUp() {
    Release();
    UIBase::backPopUp();
}

// ---------------------------------------------------------------- layout

namespace {

// BringIn finds these nodes by name and path, so a renamed or moved node has to be changed there
// as well.
eng::Object* BuildGameEnter() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("RankBattle_GameEnter");
    // The player's team on the left, the rival's on the right, the hero list below, all under the
    // top bar (the view is 1024 × 640 around the centre, the bar takes its top 80). The job buttons
    // keep their height of 3 (5 when chosen), so the rest is placed around them.
    Layouts::Node(root, "m_UserIconTrans", {-460.f, 200.f, -1.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Node(root, "m_RivalIconTrans", {460.f, 200.f, -1.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Label(root, "m_MyName", {-410.f, 222.f, -1.f});
    Layouts::Label(root, "m_MyRank", {-410.f, 198.f, -1.f});
    Layouts::Label(root, "m_MyRankTitle", {-410.f, 174.f, -1.f});
    Layouts::Label(root, "m_PartyPower", {-325.f, 174.f, -1.f});
    Layouts::Label(root, "m_RivalName", {250.f, 222.f, -1.f});
    Layouts::Label(root, "m_RivalRank", {250.f, 198.f, -1.f});
    Layouts::Label(root, "m_RivalRankTitle", {250.f, 174.f, -1.f});
    Layouts::Label(root, "m_RivalPower", {335.f, 174.f, -1.f});
    // Five slots a side, 92 apart, icons scaled to fit both teams across the view.
    for (int i = 0; i < 5; ++i) {
        // The player's slots run from -460 to -92 and the rival's from 92 to 460, which mirrors
        // the teams around the centre.
        Layouts::Node(root, "m_aPartyTr" + std::to_string(i), {-460.f + 92.f * float(i), 115.f, -1.f})
            ->transform().setLocalScale({0.85f, 0.85f, 1.f});
        Layouts::Node(root, "m_aRivalPartyTr" + std::to_string(i), {92.f + 92.f * float(i), 115.f, -1.f})
            ->transform().setLocalScale({0.85f, 0.85f, 1.f});
    }
    for (size_t i = 0; i < RankBattle_GameEnter::kCombieIcons; ++i) {
        // Icons 40 wide at steps of 46 leave a gap of 6 between neighbours.
        const float x = 46.f * float(i);
        Layouts::SpriteNode(root, "m_aUserCombieIcon" + std::to_string(i), "PC_0", {-480.f + x, 52.f, -1.f}, 40, 40);
        Layouts::SpriteNode(root, "m_aRivalCombieIcon" + std::to_string(i), "PC_0", {72.f + x, 52.f, -1.f}, 40, 40);
    }
    Layouts::Button(root, "MyBtnAlchemyInfo", {-130.f, 52.f, -1.f}, 110.f, 44.f, "ButtonText_Alchemy");
    Layouts::Button(root, "RivalBtnAlchemyInfo", {420.f, 52.f, -1.f}, 110.f, 44.f, "ButtonText_Alchemy");
    for (int i = 0; i < 4; ++i) {
        // The buttons are 115 wide at steps of 125, so 10 stays free between them. "Back" and
        // "Text" are the children BringIn looks up for the tab pictures.
        eng::Object* b = Layouts::Button(root, "m_aTypeBtn" + std::to_string(i), {-440.f + 125.f * float(i), 3.f, -1.f}, 115.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 115, 44);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(i) + "_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    // The scrolled content holds the list, which puts its first line (START_Y) at the top of the view.
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-205.f, -172.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 590.f;
    area->height = 286.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    Layouts::Node(content, "m_List", {0.f, -72.f, 0.f});
    eng::Object* tribe = Layouts::Button(root, "m_TribeInfoBtn", {380.f, -120.f, -1.f}, 160.f, 56.f, "ButtonText_Tribe");
    // set_TribeSetting looks this child up by the name "On" and switches it with the setting.
    Layouts::SpriteNode(tribe, "On", "Common_Check", {55.f, 0.f, -1.f}, 30, 30);
    Layouts::Button(root, "m_Btn_Start", {380.f, -255.f, -1.f}, 200.f, 70.f, "ButtonText_Start");
    root->AddComponent<RankBattle_GameEnter>();
    return root;
}

}  // namespace

void RegisterRankBattleGameEnterLayout() { tk::Layouts::Register(RankBattle_GameEnter::kLayout, &BuildGameEnter); }

namespace {
// Initialising this constant hands over the register function during static initialisation, so no
// other code here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("arena/RankBattleGameEnter", &RegisterRankBattleGameEnterLayout);
}  // namespace
