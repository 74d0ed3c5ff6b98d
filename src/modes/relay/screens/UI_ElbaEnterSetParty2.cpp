/*
 * Runs the tower's party screen and its win screen. On the party screen BringIn builds the hero
 * list, the saved party and the enemy row; taps then add or remove heroes, and set_PartyData sorts
 * and seats the party again after each change. The ids it leaves in m_PartyUnitTableList, in slot
 * order, are what the start buttons count and what StageStart saves before the battle. The win
 * screen reads that saved list back from GameData and releases the battle when it is left.
 */
#include "modes/relay/screens/UI_ElbaEnterSetParty2.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/BattleState.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/ElbaUnitIconObj.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/Toggle.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/User_IconObj.h"

namespace {

ElbaManager& Elba() { return ElbaManager::instance(); }

// -1 stands for an icon without a table row. It matches none of the job tabs 0 to 2, so such an
// icon appears only under the tab for all jobs.
int JobOf(const ElbaUnitIconObj* icon) {
    const UnitTableData* row = icon ? TableDataManager::instance().get_UnitTable(icon->tableID()) : nullptr;
    return row ? int(row->jobType) : -1;
}

TribeType TribeOf(int32_t heroTableId) {
    const UnitTableData* row = heroTableId > 0 ? TableDataManager::instance().get_UnitTable(heroTableId) : nullptr;
    return row ? row->tribeType : TribeType::None;
}

void ShowTribe(ElbaUnitIconObj* icon, bool show) {
    if (!icon) return;
    // Enemy slots with nobody in them hold a tower icon without an inner one, and those are passed
    // over.
    if (Unit_IconObj* inner = icon->unitIconObj()) inner->set_TribeIcon(show, TribeOf(icon->tableID()));
}

// The combination icons of a party: one per active combination, a newly shown one popping.
void ShowCombies(const std::array<eng::Ref<tk::Sprite>, UI_ElbaEnterSetParty2::kCombieIcons>& icons) {
    partylist::ShowCombies(icons);
}

// Returns null when the layout gives no object, so each caller tests the result. Scale and
// position are local, relative to the parent set just before.
eng::Object* Instance(eng::Object* parent, float scale, const eng::Vector3& at) {
    eng::Object* o = tk::Layouts::Instantiate(ElbaUnitIconObj::kLayout);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->transform().setLocalScale({scale, scale, scale});
    o->transform().setLocalPosition(at);
    return o;
}

}  // namespace

// ================================================================ party screen (14)

void UI_ElbaEnterSetParty2::Awake() {
    UIBase::Awake();
    eng::Object* r = object();
    m_TribeInfoBtn = ui::Part<tk::Toggle>(r, "m_TribeInfoBtn");
    m_UserIconTrans = ui::Part(r, "m_UserIconTrans");
    m_UserName = ui::Part<tk::TextMesh>(r, "m_UserName");
    m_UserBpTitle = ui::Part<tk::TextMesh>(r, "m_UserBpTitle");
    m_RivalIconTrans = ui::Part(r, "m_RivalIconTrans");
    m_RivalName = ui::Part<tk::TextMesh>(r, "m_RivalName");
    m_RivalBpTitle = ui::Part<tk::TextMesh>(r, "m_RivalBpTitle");
    m_PartyPower = ui::Part<tk::TextMesh>(r, "m_PartyPower");
    m_RivalPartyPower = ui::Part<tk::TextMesh>(r, "m_RivalPartyPower");
    for (int i = 0; i < kCombieIcons; ++i) {
        m_aUserCombieIcon[size_t(i)] = ui::Part<tk::Sprite>(r, "m_aUserCombieIcon" + std::to_string(i));
        m_aRivalCombieIcon[size_t(i)] = ui::Part<tk::Sprite>(r, "m_aRivalCombieIcon" + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) {
        // A path from the root: TypeRow/m_aTypeBtn0 is the button, and Back and Text are its
        // children. The names must match those in BuildPartyScreen.
        const std::string name = "TypeRow/m_aTypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, name);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Back");
        m_aSp_TypeText[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Text");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_List = ui::Part(r, "m_Scroll/Content/m_List");
    for (int i = 0; i < kParty; ++i) {
        m_aPartyTr[size_t(i)] = ui::Part(r, "m_aPartyTr" + std::to_string(i));
        m_aRivalPartyTr[size_t(i)] = ui::Part(r, "m_aRivalPartyTr" + std::to_string(i));
    }
    m_Btn_Start = ui::Part<tk::TouchItem>(r, "m_Btn_Start");
    m_AutoBattle_Start = ui::Part<tk::TouchItem>(r, "m_AutoBattle_Start");
}

// The top bar, the bottom button and the user pointer are set again each time the screen comes in.
// Everything after the m_bInit test happens once; a second pass would add all the icons again.
void UI_ElbaEnterSetParty2::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_RedCo);
    ui.hide_BotBtn(true);
    m_pUser = &UserMain::instance();
    if (m_bInit) return;
    m_bInit = true;
    ui::SetText(m_UserBpTitle, TextData::RankBattleUIText.get(7));
    ui::SetText(m_RivalBpTitle, TextData::RankBattleUIText.get(7));
    m_CurrentType = kJobAll;
    m_pEnemyData = nullptr;
    // The cast leaves null when the current floor is not a monster floor. The enemy's name, power
    // and heroes are then not filled in, and the code below tests for that.
    for (const auto& floor : Elba().elbaDataList())
        if (floor->floorNum() == Elba().currentFloor()) m_pEnemyData = dynamic_cast<const ElbaMonsterData*>(floor.get());
    set_UserInfo();
    // The order matters. The list icons must exist before load_PartyData ticks those in the party,
    // the party icons must exist before set_PartyData seats them, and the tribe marks come last so
    // that they reach all three lists.
    set_UnitList();
    set_TypeBtn();
    load_PartyData();
    set_PartyData();
    for (int i = 0; i < 4; ++i) ui::Bind(m_aTypeBtn[size_t(i)], this, [i](UI_ElbaEnterSetParty2& s) { s.click_TypeBtn(i); });
    ui::Bind(m_Btn_Start, this, &UI_ElbaEnterSetParty2::ElbaStartUI);
    ui::Bind(m_AutoBattle_Start, this, &UI_ElbaEnterSetParty2::AutoBattleStartUI);
    if (tk::Toggle* toggle = m_TribeInfoBtn.get()) {
        toggle->onChange = ui::Reply(this, &UI_ElbaEnterSetParty2::TouchTribeBtnUI);
    }
    set_TribeSetting(GameData::bTribeInfo);
}

// Fills the player's half first, then the enemy's if there is one. A portrait that already exists
// gives up its picture and is reused instead of being made twice.
void UI_ElbaEnterSetParty2::set_UserInfo() {
    UserMain& user = UserMain::instance();
    UIManager& ui = UIManager::instance();
    ui::SetText(m_UserName, user.playerNickName());
    if (!m_pUserIcon.get()) m_pUserIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(m_UserIconTrans.get(), eng::Vector3::zero()));
    else m_pUserIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_pUserIcon.get()) icon->set_UserIcon(user.RepMonIdx(), user.FrmIdx());
    if (!m_pEnemyData) return;
    ui::SetText(m_RivalName, m_pEnemyData->userNick());
    ui::SetText(m_RivalPartyPower, std::to_string(m_pEnemyData->battlePoint()));
    if (!m_pRivalUserIcon.get())
        m_pRivalUserIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(m_RivalIconTrans.get(), eng::Vector3::zero()));
    else m_pRivalUserIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_pRivalUserIcon.get()) icon->set_UserIcon(m_pEnemyData->repMonIdx(), m_pEnemyData->BdIdx);
}

// ---------------------------------------------------------------- the hero list

void UI_ElbaEnterSetParty2::set_UnitList() {
    // A hero whose upgradeNum is 0 gets no icon.
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (hero.upgradeNum() != 0) make_UnitIcon(id);
    sort_UnitList();
}

// Returns null, and adds nothing to the list, for an id the user has no hero for or when the
// layout fails.
ElbaUnitIconObj* UI_ElbaEnterSetParty2::make_UnitIcon(int32_t heroTableId) {
    const UnitData* hero = UserMain::instance().get_UnitData(heroTableId);
    eng::Object* o = hero ? Instance(m_List.get() ? m_List.get() : object(), DefineClass::g0_9Vectro.x, eng::Vector3::zero()) : nullptr;
    if (!o) return nullptr;
    auto* icon = o->GetComponent<ElbaUnitIconObj>();
    // The tap reports the inner icon, but set_InOutPartyUnit needs the tower icon around it, so
    // the callback carries a reference to that one. If the icon is gone by then, the reference
    // gives null and the tap is ignored.
    eng::Ref<ElbaUnitIconObj> me(icon);
    icon->set_ElbaClickUnitIcon(*hero, Elba().get_HeroElbaUnitData(heroTableId),
                                ui::Reply(this, [me](UI_ElbaEnterSetParty2& s, Unit_IconObj*) { s.set_InOutPartyUnit(me.get()); }));
    o->setName("List_" + std::to_string(heroTableId));
    m_aUnitList.emplace_back(icon);
    return icon;
}

void UI_ElbaEnterSetParty2::sort_UnitList() {
    // Dead references go first, because the loops below use each entry without a test.
    std::erase_if(m_aUnitList, [](const eng::Ref<ElbaUnitIconObj>& r) { return !r.get(); });
    // All icons are hidden and moved aside, and the loop after the sort brings back only those of
    // the chosen job. Without this, icons of the previous tab would stay visible.
    for (const auto& r : m_aUnitList) {
        r.get()->transform().setLocalPosition({-500.f, 0.f, 0.f});
        ui::Show(r.get()->object(), false);
    }
    const ElbaUnitIconCompare compare(ElbaUnitIconCompare::kPower);
    std::stable_sort(m_aUnitList.begin(), m_aUnitList.end(),
                     [&compare](const eng::Ref<ElbaUnitIconObj>& a, const eng::Ref<ElbaUnitIconObj>& b) { return compare(a.get(), b.get()); });
    int shown = 0;
    for (const auto& r : m_aUnitList) {
        ElbaUnitIconObj* icon = r.get();
        if (m_CurrentType != kJobAll && JobOf(icon) != m_CurrentType) continue;
        const eng::Vector3 p = icon->transform().localPosition();
        // Five to a row, filled from the left. The seventh icon has shown = 6: column 6 % 5 = 1
        // and row 6 / 5 = 1, so it stands one TERM right of and one TERM below the first. Hidden
        // heroes do not count, which keeps the grid without gaps.
        icon->transform().setLocalPosition({START_X + TERM * float(shown % 5), START_Y - TERM * float(shown / 5), p.z});
        ui::Show(icon->object(), true);
        ++shown;
    }
    // Rounded up: 11 icons give 15 / 5 = 3 rows. An empty tab still counts as one row.
    const int rows = std::max(1, (shown + 4) / 5);
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // The 0.8 is the scale BuildPartyScreen gives m_List. TERM is measured inside the scaled
        // list and the content height outside it, so the two numbers must change together.
        area->contentHeight = TERM * 0.8f * float(rows) + 15.f;
        area->SetScroll(0.f);
    }
}

void UI_ElbaEnterSetParty2::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSp_TypeText, m_CurrentType, partylist::TabLook::Normal, m_aTypeBtn);
    sort_UnitList();
}

void UI_ElbaEnterSetParty2::click_TypeBtn(int button) {
    // Buttons 0 to 2 are job types; the fourth, and any other number, means all jobs.
    const int type = button >= 0 && button <= 2 ? button : kJobAll;
    // A tap on the open tab ends here, so the list keeps its scroll position instead of being
    // sorted and scrolled back.
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

// ---------------------------------------------------------------- the party

void UI_ElbaEnterSetParty2::load_PartyData() {
    UserMain& user = UserMain::instance();
    m_PartyUnitTableList = user.get_PartyInfo(DungeonType::Elba);
    // Drops heroes the user does not have and those with no HP left. Going backwards keeps the
    // open indices valid: removing entry 1 of three moves entry 2 into its place, and that one was
    // already checked.
    for (size_t i = m_PartyUnitTableList.size(); i-- > 0;) {
        const int32_t id = m_PartyUnitTableList[i];
        if (!user.get_UnitData(id) || Elba().get_HeroElbaUnitData(id).hpPer() <= 0.f)
            m_PartyUnitTableList.erase(m_PartyUnitTableList.begin() + std::ptrdiff_t(i));
    }
    // The next loop uses the same index for m_aPartyTr, which has only kParty slots.
    if (m_PartyUnitTableList.size() > size_t(kParty)) m_PartyUnitTableList.resize(size_t(kParty));
    // These slots are provisional; set_PartyData moves the icons to their places by attack range.
    for (size_t i = 0; i < m_PartyUnitTableList.size(); ++i) make_PartyIcon(m_PartyUnitTableList[i], m_aPartyTr[i].get());
    // Ticks the list icons of the loaded party. The tick is what makes a later tap take the hero
    // out instead of adding it a second time.
    for (const auto& r : m_aUnitList)
        if (ElbaUnitIconObj* icon = r.get(); icon && icon->unitIconObj())
            if (std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), icon->tableID()) != m_PartyUnitTableList.end())
                icon->unitIconObj()->set_CheckSelect(true);

    const std::vector<UnitData>* team = m_pEnemyData ? &m_pEnemyData->monsterDataList() : nullptr;
    std::vector<const UnitData*> enemies;
    for (int32_t s = 0; s < kParty; ++s) {
        // Each slot gets an icon, with or without an enemy for it. With three enemies the last
        // slots keep an icon that has no hero and tableID 0.
        ElbaUnitIconObj* icon = Create_UnitIcon(m_aRivalPartyTr[size_t(s)].get());
        if (!team || size_t(s) >= team->size()) continue;
        enemies.push_back(&(*team)[size_t(s)]);
        if (icon) icon->set_ElbaUnitIcon((*team)[size_t(s)], Elba().get_MonElbaUnitData(size_t(s)), nullptr);
    }
    // ShowCombies receives only the sprites, not a team, so the enemy team is set right before it.
    // set_PartyData does the same for the player's team afterwards.
    user.setPartyCombieData(enemies);
    ShowCombies(m_aRivalCombieIcon);
}

// Adds the icon to m_aPartyList, whose size is the party's size, but does not settle its slot; a
// call of set_PartyData has to follow.
void UI_ElbaEnterSetParty2::make_PartyIcon(int32_t heroTableId, eng::Object* slot) {
    const UnitData* hero = UserMain::instance().get_UnitData(heroTableId);
    eng::Object* o = hero ? Instance(slot ? slot : object(), 0.9f, eng::Vector3::zero()) : nullptr;
    if (!o) return;
    auto* icon = o->GetComponent<ElbaUnitIconObj>();
    icon->set_ElbaClickUnitIcon(*hero, Elba().get_HeroElbaUnitData(heroTableId),
                                ui::Reply(this, [](UI_ElbaEnterSetParty2& s, Unit_IconObj*) { s.set_OutPartyUnit(); }));
    o->setName("Party_" + std::to_string(heroTableId));
    ShowTribe(icon, GameData::bTribeInfo);
    m_aPartyList.emplace_back(icon);
}

ElbaUnitIconObj* UI_ElbaEnterSetParty2::Create_UnitIcon(eng::Object* parent) {
    eng::Object* o = Instance(parent ? parent : object(), 0.9f, DefineClass::gUIZFrontPos);
    if (!o) return nullptr;
    auto* icon = o->GetComponent<ElbaUnitIconObj>();
    // Listed even while it has no hero, so that the tribe marks and Release go through it too.
    m_aRivalPartyList.emplace_back(icon);
    return icon;
}

void UI_ElbaEnterSetParty2::set_PartyData() {
    std::erase_if(m_aPartyList, [](const eng::Ref<ElbaUnitIconObj>& r) { return !r.get(); });
    const ElbaUnitIconCompare compare(ElbaUnitIconCompare::kAtkRange);
    // Shortest attack range first; k below is the place in this order.
    std::stable_sort(m_aPartyList.begin(), m_aPartyList.end(),
                     [&compare](const eng::Ref<ElbaUnitIconObj>& a, const eng::Ref<ElbaUnitIconObj>& b) { return compare(a.get(), b.get()); });
    const size_t n = std::min(m_aPartyList.size(), size_t(kParty));
    std::vector<int32_t> slots(n, 0), sorted;
    for (size_t k = 0; k < n; ++k) {
        // The row is chosen by party size and the column by range order: with two heroes row 1
        // gives the slots for k = 0 and 1. As slots has n entries, each number in row n - 1 must
        // be below n. An empty party skips the loop, so row -1 is never read.
        const int32_t slot = UnitPartyPositionIndex[n - 1][k];
        ElbaUnitIconObj* icon = m_aPartyList[k].get();
        icon->object()->SetParent(m_aPartyTr[size_t(slot)].get(), false);
        icon->transform().setLocalPosition(DefineClass::gUIZFrontPos);
        slots[size_t(slot)] = icon->tableID();
        sorted.push_back(icon->tableID());
    }
    UserMain& user = UserMain::instance();
    // The combinations get the ids in range order, while m_PartyUnitTableList takes them in slot
    // order.
    user.setPartyCombieData(sorted);
    ShowCombies(m_aUserCombieIcon);
    m_PartyUnitTableList = slots;
    // Summed in 64 bits from each hero's own power and its combination points; an id without a
    // hero adds nothing.
    int64_t power = 0;
    for (int32_t id : m_PartyUnitTableList)
        if (const UnitData* hero = user.get_UnitData(id)) power += int64_t(hero->power()) + hero->get_UnitCombieBattlePoint();
    ui::SetText(m_PartyPower, std::to_string(power));
}

void UI_ElbaEnterSetParty2::set_InOutPartyUnit(ElbaUnitIconObj* icon) {
    Unit_IconObj* inner = icon ? icon->unitIconObj() : nullptr;
    if (!inner) return;
    if (inner->m_bIsSelect) {
        // Removal goes by GameData::PartySelectUnit, not by the icon passed in.
        set_OutPartyUnit();
    } else if (Elba().get_HeroElbaUnitData(icon->tableID()).hpPer() <= 0.f) {
        // Tested before the room in the party, so a fallen hero gets its own message even when the
        // party is full.
        PopUpManager::instance().addTimePopDialog(TextData::ElbaText.get(2));
    } else if (m_aPartyList.size() > size_t(kParty - 1)) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
    } else {
        inner->set_CheckSelect(true);
        // The party's size is the index of the next free slot. The test above keeps it at kParty -
        // 1 or less, the last entry of m_aPartyTr.
        make_PartyIcon(icon->tableID(), m_aPartyTr[m_aPartyList.size()].get());
    }
    set_PartyData();
}

void UI_ElbaEnterSetParty2::set_OutPartyUnit() {
    const UnitData* picked = GameData::PartySelectUnit;
    if (!picked) return;
    // The id is copied before anything is removed, and it serves both lists: the party icon goes,
    // and the list icon loses its tick so that the next tap can add the hero again. The remaining
    // heroes are then reseated, since slots depend on the party's size.
    const int32_t id = picked->unitTableID();
    partylist::TakeOut(m_aPartyList, id, partylist::Drop::Detach);
    partylist::MarkListed(m_aUnitList, id, [](ElbaUnitIconObj& icon) {
        if (Unit_IconObj* inner = icon.unitIconObj()) inner->set_CheckSelect(false);
    });
    set_PartyData();
}

// ---------------------------------------------------------------- starting

int32_t UI_ElbaEnterSetParty2::AliveCount() const {
    const UserMain& user = UserMain::instance();
    int32_t alive = 0;
    // HP is read from the manager now, not from the copies in the icons. An id without a hero is
    // not counted.
    for (int32_t id : m_PartyUnitTableList)
        if (user.get_UnitData(id) && Elba().get_HeroElbaUnitData(id).hpPer() > 0.f) ++alive;
    return alive;
}

void UI_ElbaEnterSetParty2::AskFewer(bool startRun) {
    // The answer comes later, so startRun is captured by value and the floor is read only when Yes
    // is chosen. Any other answer leaves the screen as it is.
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, "", TextData::StageUIText.get(44),
                                                    ui::Reply(this, [startRun](UI_ElbaEnterSetParty2& s, PopResult r, const PopupParam&) {
                                                        if (r != PopResult::Yes) return;
                                                        // The automatic run is started before the battle, in
                                                        // the same order as in AutoBattleStartUI.
                                                        if (startRun)
                                                            UIManager::instance().start_AutoRetry(DungeonType::Elba, Elba().currentFloor());
                                                        s.StageStart();
                                                    })));
}

void UI_ElbaEnterSetParty2::ElbaStartUI() {
    const int32_t alive = AliveCount();
    if (alive < 1) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        // Ends the run as well, because Update would otherwise call this method again and bring
        // the message back.
        if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
        return;
    }
    // The question is asked only when a fuller party might be possible. With kParty at 5, three
    // living heroes out of eight owned lead to it, while three out of three start at once. An
    // automatic run skips it, since Update does nothing while a popup is open and the run would
    // stand still.
    if (alive > kParty - 1 || UserMain::instance().get_UnitCount() < kParty || GameData::bAutoRetry) {
        StageStart();
        return;
    }
    AskFewer(false);
}

// Unlike ElbaStartUI this also starts the automatic run. With too few heroes that happens only
// after a Yes, through AskFewer(true).
void UI_ElbaEnterSetParty2::AutoBattleStartUI() {
    const int32_t alive = AliveCount();
    if (alive < 1) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        return;
    }
    if (alive > kParty - 1 || UserMain::instance().get_UnitCount() < kParty) {
        UIManager::instance().start_AutoRetry(DungeonType::Elba, Elba().currentFloor());
        StageStart();
        return;
    }
    AskFewer(true);
}

// Saved twice for two readers: the win screen takes its heroes from battlePartyList, and
// load_PartyData reads the user's party record the next time this screen is built.
void UI_ElbaEnterSetParty2::SetPartySave() {
    GameData::battlePartyList = m_PartyUnitTableList;
    UserMain::instance().set_PartyInfo(DungeonType::Elba, 0, m_PartyUnitTableList);
}

void UI_ElbaEnterSetParty2::StageStart() {
    // Saved first, so the list is already in GameData when the battle is started.
    SetPartySave();
    BattleManager::instance().ElbaBattleRun();
}

// During an automatic run the screen presses its own start button, but only while it is the front
// screen and no popup waits for an answer.
void UI_ElbaEnterSetParty2::Update() {
    if (GameData::bAutoRetry && UIManager::instance().NowUiBase() == this && PopUpManager::instance().get_PopNum() == 0)
        ElbaStartUI();
}

// ---------------------------------------------------------------- tribe marks and leaving

void UI_ElbaEnterSetParty2::TouchTribeBtnUI(bool on) {
    // Kept in GameData, so the next party screen opens with the same choice.
    GameData::bTribeInfo = on;
    set_TribeSetting(on);
}

void UI_ElbaEnterSetParty2::set_TribeSetting(bool show) {
    // Switched only when it differs. Should setOn report through onChange, TouchTribeBtnUI comes
    // back here with an equal state and the calls end.
    if (tk::Toggle* toggle = m_TribeInfoBtn.get(); toggle && toggle->isOn() != show) toggle->setOn(show);
    for (auto* list : {&m_aUnitList, &m_aPartyList, &m_aRivalPartyList})
        for (const auto& r : *list) ShowTribe(r.get(), show);
}

void UI_ElbaEnterSetParty2::backPopUp() {
    Release();
    UIBase::backPopUp();
}

// Empties the tower icons but leaves their objects and list entries in place, so tableID gives 0
// for them afterwards. The portraits give up their pictures and their references are dropped.
void UI_ElbaEnterSetParty2::Release() {
    for (auto* list : {&m_aUnitList, &m_aPartyList, &m_aRivalPartyList})
        for (size_t i = list->size(); i-- > 0;)
            if (ElbaUnitIconObj* icon = (*list)[i].get()) icon->Release();
    for (eng::Ref<User_IconObj>* portrait : {&m_pUserIcon, &m_pRivalUserIcon}) {
        if (User_IconObj* icon = portrait->get()) icon->Release_Asset();
        *portrait = {};
    }
}

// ================================================================ win screen (45)

void ElbaResult_Clear::Awake() {
    UIBase::Awake();
    eng::Object* r = object();
    m_UnitListTr = ui::Part(r, "m_UnitListTr");
    m_Btn_Ok = ui::Part<tk::TouchItem>(r, "m_Btn_Ok");
    m_BtnDamageInfo = ui::Part<tk::TouchItem>(r, "m_BtnDamageInfo");
}

void ElbaResult_Clear::BringIn() {
    UIBase::BringIn();
    // Buttons and sound are set up once; the hero icons below are made anew each time the screen
    // comes in.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_Btn_Ok, this, &ElbaResult_Clear::OkBtnUI);
        ui::Bind(m_BtnDamageInfo, this, &ElbaResult_Clear::TouchDamageInfo);
        ui::Show(m_BtnDamageInfo, GameData::bDamageInfo);
        SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    }
    // The icons of an earlier showing go first, or the new ones would lie on top of them.
    ReleaseIcons();
    UserMain& user = UserMain::instance();
    // With no party saved this is an empty list, and the row stays empty.
    const std::vector<int32_t> party = GameData::battlePartyList.value_or(std::vector<int32_t>{});
    for (size_t i = 0; i < party.size(); ++i) {
        const UnitData* hero = user.get_UnitData(party[i]);
        if (!hero) continue;
        // 120 apart from -240: five heroes stand at -240, -120, 0, 120 and 240, centred on the
        // row. The place follows the index in the party, so a skipped hero leaves a gap.
        eng::Object* o = Instance(m_UnitListTr.get() ? m_UnitListTr.get() : object(), 1.f, {-240.f + 120.f * float(i), 0.f, 0.f});
        if (!o) continue;
        auto* icon = o->GetComponent<ElbaUnitIconObj>();
        // This setter also sets the dead mark, so a hero recorded with no HP shows as fallen.
        icon->set_ElbaClickUnitIcon(*hero, Elba().get_HeroElbaUnitData(party[i]), nullptr);
        m_aUnitList.emplace_back(icon);
    }
}

// Goes further than the party screen's Release: the tower icon objects are destroyed too. Each is
// detached first, so the row no longer holds it even if the destruction takes effect later.
void ElbaResult_Clear::ReleaseIcons() {
    for (size_t i = m_aUnitList.size(); i-- > 0;)
        if (ElbaUnitIconObj* icon = m_aUnitList[i].get()) {
            icon->Release();
            icon->object()->SetParent(nullptr, false);
            eng::Object::Destroy(icon->object());
        }
    m_aUnitList.clear();
}

// Reached from the OK button, the back key and, in an automatic run, from Update on each frame.
void ElbaResult_Clear::OkBtnUI() {
    // Once: the battle is released only once, however the screen is left.
    if (m_bDone) return;
    m_bDone = true;
    ReleaseIcons();
    // The battle is released before the main state moves on to EndGame.
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

bool ElbaResult_Clear::Check_BackKeyEvent() {
    OkBtnUI();
    return false;
}

void ElbaResult_Clear::Update() {
    // An automatic run does not wait for a tap: the first Update leaves the screen.
    if (GameData::bAutoRetry) OkBtnUI();
}

void ElbaResult_Clear::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingVSPopUp, std::nullopt); }

// ================================================================ layouts

namespace {

using tk::Layouts;

// The hero list on the left under the job buttons and the tribe toggle; on the right the enemy
// player over its five slots, the player over the party's five slots, and the buttons.
eng::Object* BuildPartyScreen() {
    eng::Object* root = eng::Object::Create("UI_ElbaEnterSetParty2");
    // In front of the tower screen's panel under it.
    root->transform().setLocalPosition({0.f, 0.f, -36.f});
    Layouts::SpriteNode(root, "Back", "CommonBG_41", {0.f, -30.f, 5.f}, 1000, 580);
    // The job buttons sit 3 above their row, 5 when chosen.
    eng::Object* types = Layouts::Node(root, "TypeRow", {0.f, 212.f, -1.f});
    for (int i = 0; i < 4; ++i) {
        // The four buttons stand at x = -450, -338, -226 and -114.
        eng::Object* b = Layouts::Button(types, "m_aTypeBtn" + std::to_string(i), {-450.f + 112.f * float(i), 3.f, 0.f}, 100.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 100, 44);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(i) + "_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* tribe = Layouts::Node(root, "m_TribeInfoBtn", {-20.f, 215.f, -1.f});
    auto* toggle = tribe->AddComponent<tk::Toggle>();
    toggle->width = 60.f;
    toggle->height = 50.f;
    Layouts::SpriteNode(tribe, "Box", "Common_CheckBox", {0.f, 0.f, 0.5f}, 44, 44);
    toggle->setCheckmark(Layouts::SpriteNode(tribe, "Check", "Common_Check", {0.f, 0.f, -0.5f}, 36, 36));
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-230.f, -60.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 560.f;
    area->height = 460.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    // The list scrolls with Content. Its scale of 0.8 is also used in sort_UnitList for the
    // content height.
    Layouts::Node(content, "m_List", {0.f, 40.f, 0.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});

    // Builds one side around the height y, with the slots 95 below it: the enemy at 200 has slots
    // at 105, the player at -20 has them at -115. The names passed in are the ones Awake looks up,
    // with the index added for combination icons and slots.
    auto side = [root](float y, const char* icon, const char* name, const char* title, const char* power,
                       const char* combie, const char* slots) {
        Layouts::Node(root, icon, {60.f, y, -1.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
        Layouts::Label(root, name, {120.f, y + 22.f, -1.f});
        Layouts::Label(root, title, {120.f, y - 12.f, -1.f});
        Layouts::Label(root, power, {220.f, y - 12.f, -1.f});
        // Hidden at first; PC_0 is only the sprite they are created with.
        for (int c = 0; c < UI_ElbaEnterSetParty2::kCombieIcons; ++c)
            Layouts::SpriteNode(root, std::string(combie) + std::to_string(c), "PC_0", {310.f + 40.f * float(c), y, -1.f}, 36, 36)
                ->SetActive(false);
        for (int s = 0; s < UI_ElbaEnterSetParty2::kParty; ++s)
            Layouts::Node(root, std::string(slots) + std::to_string(s), {80.f + 90.f * float(s), y - 95.f, -1.f})
                ->transform()
                .setLocalScale({0.75f, 0.75f, 1.f});
    };
    side(200.f, "m_RivalIconTrans", "m_RivalName", "m_RivalBpTitle", "m_RivalPartyPower", "m_aRivalCombieIcon",
         "m_aRivalPartyTr");
    side(-20.f, "m_UserIconTrans", "m_UserName", "m_UserBpTitle", "m_PartyPower", "m_aUserCombieIcon", "m_aPartyTr");
    Layouts::Button(root, "m_AutoBattle_Start", {180.f, -265.f, -2.f}, 180.f, 64.f, "ButtonText_AutoRetry");
    Layouts::Button(root, "m_Btn_Start", {390.f, -265.f, -2.f}, 180.f, 64.f, "ButtonText_Start");
    root->AddComponent<UI_ElbaEnterSetParty2>();
    return root;
}

eng::Object* BuildWinScreen() {
    eng::Object* root = eng::Object::Create("ElbaResult_Clear");
    Layouts::SpriteNode(root, "Back", "CommonBG_41", {0.f, 0.f, 5.f}, 900, 480);
    Layouts::SpriteNode(root, "WinText", "WinTextImg", {0.f, 170.f, -1.f}, 360, 110);
    // The icons are placed relative to this node, so moving it moves the whole row.
    Layouts::Node(root, "m_UnitListTr", {0.f, 10.f, -1.f});
    Layouts::Button(root, "m_BtnDamageInfo", {-150.f, -170.f, -2.f}, 200.f, 64.f, "ButtonText_DamageInfo");
    Layouts::Button(root, "m_Btn_Ok", {150.f, -170.f, -2.f}, 200.f, 64.f, "ButtonText_OK");
    root->AddComponent<ElbaResult_Clear>();
    return root;
}

}  // namespace

// Both screens are registered under their kLayout keys, each with its builder.
void RegisterElbaPartyLayouts() {
    Layouts::Register(UI_ElbaEnterSetParty2::kLayout, &BuildPartyScreen);
    Layouts::Register(ElbaResult_Clear::kLayout, &BuildWinScreen);
}

namespace {
// Runs during static initialisation and hands over the function above; the constant exists only to
// make that call happen.
const bool kLayoutsAdded = AddScreenLayouts("relay/UI_ElbaEnterSetParty2", &RegisterElbaPartyLayouts);
}  // namespace
