/*
 * Lets the player put together a party for the world boss and start the battle. The screen holds
 * two sets of icons: one for the heroes in the list, and a second icon for each hero picked into
 * the party. A tap or the automatic pick marks the list icon and adds or removes the party icon;
 * set_PartyData then puts the heroes in their places, updates the account's combinations and sums
 * the power, so a change to the party has to end there. PlayBtnUI hands the party to
 * ServerWorldBossManager. The combination panel shows the account's combinations while its button
 * is held.
 */
#include "modes/world_boss/screens/UI_WorldBoss_GameEnter.h"

#include <algorithm>
#include <string>

#include "battle/flow/hud/HeroInfoObjUI.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

// Gives -1 where the hero or its table row is missing. click_TypeBtn accepts no negative tab, so
// such a hero does not match any single job chosen there.
int JobOf(const Unit_IconObj* icon) {
    const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
    return row ? int(row->jobType) : -1;
}

bool UsedToday(const Unit_IconObj* icon) {
    return icon && ServerWorldBossManager::instance().ExistUserTodayAttackedUnit(icon->tableID());
}

}  // namespace

// ================================================================ combination panel

void UI_ServerWorldBossPartyCombieInfo::Awake() {
    eng::Object* root = object();
    m_back = ui::Part<tk::SlicedSprite>(root, "m_back");
    for (int k = 0; k < kLines; ++k) {
        m_info[size_t(k)] = ui::Part<tk::TextMesh>(root, "m_info" + std::to_string(k));
        m_iconTrans[size_t(k)] = ui::Part(root, "m_iconTrans" + std::to_string(k));
    }
}

// The panel is filled whenever it is switched on, which is why CombieBuffPress turns an open one
// off and on again: the party may have changed in between.
void UI_ServerWorldBossPartyCombieInfo::OnEnable() { Layout(); }

void UI_ServerWorldBossPartyCombieInfo::Layout() {
    const UserMain& user = UserMain::instance();
    const std::vector<int32_t>& list = user.partyCombieList();
    const int count = std::min(int(list.size()), kLines);
    if (count == 0) {
        // Without combinations the panel closes itself, even while it is being opened.
        object()->SetActive(false);
        return;
    }
    const TableDataManager& tables = TableDataManager::instance();
    for (int k = 0; k < kLines; ++k) {
        const bool visible = k < count;
        ui::Show(m_info[size_t(k)], visible);
        pTable = visible ? tables.get_PartyCombieData(list[size_t(k)]) : nullptr;
        if (visible) ui::SetText(m_info[size_t(k)], pTable ? pTable->getInfo() : std::string());
        // A hidden line or a missing table row gives 0, so the loop below hides the line's icons
        // and does not reach the reads of pTable.
        nMax = pTable ? std::min(pTable->combieUnitNum(), kPerLine) : 0;
        // A pair stands under the right two places of a trio.
        startX = nMax == 3 ? 0.f : ListWid;
        // Each icon shown moves listPos on by ListWid: a trio stands at 0, 1 and 2 widths, a pair
        // at 1 and 2.
        listPos = {startX, 0.f, 0.f};
        for (int j = 0; j < kPerLine; ++j) {
            nArrayIdx = kPerLine * k + j;
            eng::Ref<InGameUnitIcon>& slot = m_pUnitIconObj[size_t(nArrayIdx)];
            if (j >= nMax) {
                if (InGameUnitIcon* icon = slot.get()) ui::Show(icon, false);
                continue;
            }
            // Icons are made the first time a slot is needed and then kept, hidden or shown, for
            // later calls. If the layout cannot be made, the slot stays empty and is tried again
            // next time.
            if (!slot.get()) {
                eng::Object* o = tk::Layouts::Instantiate(InGameUnitIcon::kLayoutPath);
                if (!o) continue;
                o->SetParent(m_iconTrans[size_t(k)].get() ? m_iconTrans[size_t(k)].get() : object(), false);
                o->transform().setLocalScale(eng::Vector3::one());
                slot = eng::Ref<InGameUnitIcon>(o->GetComponent<InGameUnitIcon>());
            }
            InGameUnitIcon* icon = slot.get();
            if (!icon) continue;
            ui::Show(icon, true);
            icon->transform().setLocalPosition(listPos);
            const int32_t unitId = pTable->aCombieUnit[size_t(j)];
            const UnitData* owned = user.get_UnitData(unitId);
            icon->set_UnitIcon(unitId, owned ? owned->upgradeNum() : 0);
            listPos.x += ListWid;
        }
    }
    // Lines are 50 apart, as BuildCombiePanel places them, with 14 to spare: one line gives 64,
    // three give 164.
    if (tk::SlicedSprite* back = m_back.get()) back->SetDimensions(kBackWidth, 50 * count + 14);
}

void UI_ServerWorldBossPartyCombieInfo::OnDestroy() {
    for (eng::Ref<InGameUnitIcon>& slot : m_pUnitIconObj) {
        if (InGameUnitIcon* icon = slot.get()) icon->Release();
        slot = {};
    }
}

// ================================================================ party screen (103)

void UI_WorldBoss_GameEnter::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "TypeRow/TypeBtn" + std::to_string(i);
        TypeBtns[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        BgImgTypeBtns[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
        TextImgTypeBtns[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Text");
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        ui::Bind(TypeBtns[size_t(i)], this, [i](UI_WorldBoss_GameEnter& s) { s.click_TypeBtn(i); });
    }
    UnitListScrollable = ui::Part<tk::ScrollArea>(root, "UnitListScrollable");
    UnitListTr = ui::Part(root, "UnitListScrollable/Content/UnitListTr");
    for (int p = 0; p < kParty; ++p) PartyTr[size_t(p)] = ui::Part(root, "PartyTr" + std::to_string(p));
    for (int c = 0; c < kCombieIcons; ++c) IconCombiList[size_t(c)] = ui::Part<tk::Sprite>(root, "IconCombi" + std::to_string(c));
    TxtPartyPowerTitle = ui::Part<tk::TextMesh>(root, "TxtPartyPowerTitle");
    TxtPartyPower = ui::Part<tk::TextMesh>(root, "TxtPartyPower");
    TxtContent = ui::Part<tk::TextMesh>(root, "TxtContent");
    PlayBtn = ui::Part<tk::TouchItem>(root, "PlayBtn");
    AutoSetBtn = ui::Part<tk::TouchItem>(root, "AutoSetBtn");
    CombieBuffBtn = ui::Part<tk::TouchItem>(root, "CombieBuffBtn");
    partyCombieInfoTr = ui::Part(root, "partyCombieInfoTr");
    ui::Bind(PlayBtn, this, &UI_WorldBoss_GameEnter::PlayBtnUI);
    ui::Bind(AutoSetBtn, this, &UI_WorldBoss_GameEnter::AutoSetBtnUI);
    if (tk::TouchItem* combie = CombieBuffBtn.get()) {
        combie->AddPress(ui::Reply(this, [](UI_WorldBoss_GameEnter& s) { s.CombieBuffPress(true); }));
        combie->AddRelease(ui::Reply(this, [](UI_WorldBoss_GameEnter& s) { s.CombieBuffPress(false); }));
    }
    ui::SetText(TxtPartyPowerTitle, TextData::StageUIText.get(3));
    ui::SetText(TxtContent, TextData::WorldBossText.get(10));
    // The order counts: the icons must exist before set_TypeBtn sorts and places them.
    // set_PartyData is needed for the empty party too, as it gives the account an empty list to
    // take combinations from and shows a power of 0.
    set_UnitList();
    set_TypeBtn();
    set_PartyData();
}

// ---------------------------------------------------------------- the hero list

void UI_WorldBoss_GameEnter::set_UnitList() {
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (hero.upgradeNum() == 0 || !hero.unitTableData()) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(UnitListTr.get(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->set_UnitData(hero, ui::Reply(this, &UI_WorldBoss_GameEnter::set_InOutPartyUnit));
        // Heroes used today stay in the list with a mark; it is set_InOutPartyUnit and
        // AutoSetBtnUI that keep them out of the party.
        icon->SetServerWorldBossUse(ServerWorldBossManager::instance().ExistUserTodayAttackedUnit(id));
        unitIconList.emplace_back(icon);
    }
}

void UI_WorldBoss_GameEnter::sort_UnitList() {
    // Dead references are dropped first, since the code below uses the icons without testing them.
    std::erase_if(unitIconList, [](const eng::Ref<Unit_IconObj>& r) { return !r.get(); });
    for (const auto& r : unitIconList) {
        r.get()->transform().setLocalPosition({-500.f, 0.f, 0.f});
        ui::Show(r.get(), false);
    }
    // The list keeps this order: the automatic pick breaks equal powers by it.
    const UnitIconCompare compare(SortType::Power);
    std::stable_sort(unitIconList.begin(), unitIconList.end(),
                     [&compare](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) { return compare(a.get(), b.get()); });
    int shown = 0;
    for (const auto& r : unitIconList) {
        Unit_IconObj* icon = r.get();
        if (currentJobType != kJobAll && JobOf(icon) != currentJobType) continue;
        // Five to a row, counted over the icons shown and not over the list, so the filter leaves
        // no gaps. The eighth icon has shown = 7 and lands in column 2 of row 1, both counted from
        // 0.
        const int c = shown % 5, line = shown / 5;
        icon->transform().setLocalPosition({START_X + TERM * float(c), START_Y - TERM * float(line), 0.f});
        ui::Show(icon, true);
        ++shown;
    }
    // Eleven icons end in row 2, which makes three rows of TERM plus 20; an empty tab still gets
    // the height of one row.
    const int lastRow = shown > 0 ? (shown - 1) / 5 : 0;
    if (tk::ScrollArea* area = UnitListScrollable.get()) {
        area->contentHeight = TERM * float(lastRow + 1) + 20.f;
        area->SetScroll(0.f);
    }
}

void UI_WorldBoss_GameEnter::set_TypeBtn() {
    partylist::ShowTypeTabs(BgImgTypeBtns, TextImgTypeBtns, currentJobType);
    sort_UnitList();
}

void UI_WorldBoss_GameEnter::click_TypeBtn(int button) {
    // Tapping the open tab does nothing, so the list keeps its scroll position.
    if (button < 0 || button > kJobAll || button == currentJobType) return;
    currentJobType = button;
    set_TypeBtn();
}

// ---------------------------------------------------------------- the party

void UI_WorldBoss_GameEnter::makePartyIcon(const Unit_IconObj& listIcon) {
    // Only a first place to hang the icon: set_PartyData moves it by attack range, so callers must
    // run that afterwards. The cap keeps the index inside PartyTr.
    const size_t place = std::min(PartyList.size(), size_t(kParty - 1));
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(PartyTr[place].get(), DefineClass::gUIZFrontPos);
    if (!icon || !listIcon.m_Data) return;
    icon->object()->setName("Party_" + std::to_string(listIcon.tableID()));
    // The callback ignores the icon it gets, as set_OutPartyUnit finds the hero through
    // GameData::PartySelectUnit.
    icon->set_UnitData(*listIcon.m_Data, ui::Reply(this, [](UI_WorldBoss_GameEnter& s, Unit_IconObj*) { s.set_OutPartyUnit(); }));
    PartyList.emplace_back(icon);
}

// Handles a tap on a list icon. A hero already picked goes out again, and this is tested first so
// that it works with a full party as well. A hero used today is refused without a message, a full
// party with one.
void UI_WorldBoss_GameEnter::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon || !icon->m_Data) return;
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
        return;
    }
    if (UsedToday(icon)) return;
    if (PartyList.size() >= size_t(kParty)) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
        return;
    }
    icon->set_CheckSelect(true);
    makePartyIcon(*icon);
    set_PartyData();
}

// Relies on GameData::PartySelectUnit naming the tapped hero, since neither caller passes one.
void UI_WorldBoss_GameEnter::set_OutPartyUnit() {
    const UnitData* picked = GameData::PartySelectUnit;
    if (!picked) return;
    const int32_t id = picked->unitTableID();
    // A hero who is not in the party changes nothing. Otherwise the mark on the list icon must go
    // too, or the next tap there would try to take the hero out again.
    if (!partylist::TakeOut(PartyList, id)) return;
    partylist::MarkListed(unitIconList, id, [](Unit_IconObj& icon) { icon.set_CheckSelect(false); });
    set_PartyData();
}

void UI_WorldBoss_GameEnter::set_PartyData() {
    std::erase_if(PartyList, [](const eng::Ref<Unit_IconObj>& r) { return !r.get(); });
    std::stable_sort(PartyList.begin(), PartyList.end(), [](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) {
        return UnitIconCompare(SortType::AtkRange)(a.get(), b.get());
    });
    const int n = int(PartyList.size());
    std::vector<int32_t> places(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The table row for a party of n gives the place of the i-th hero by attack range. If the
        // row for three read 1, 0, 2, heroes 11, 12, 13 would become places 12, 11, 13. Entries
        // must be distinct and below n, the size of places. With n = 0 the loop does not run, so
        // row -1 is not read.
        const int place = UnitPartyPositionIndex[n - 1][i];
        Unit_IconObj* icon = PartyList[size_t(i)].get();
        icon->object()->SetParent(PartyTr[size_t(place)].get(), false);
        icon->transform().setLocalPosition(DefineClass::gUIZFrontPos);
        places[size_t(place)] = icon->tableID();
    }
    UserMain& account = UserMain::instance();
    // The account gets the new party before the combination icons and the combination points in
    // the power are asked for, because neither of those calls is passed the party.
    account.setPartyCombieData(places);
    partylist::ShowCombies(IconCombiList);
    partyUnitTableList = places;
    m_partyPower = 0;
    for (int32_t id : partyUnitTableList)
        if (const UnitData* hero = account.get_UnitData(id)) m_partyPower += hero->power() + hero->get_UnitCombieBattlePoint();
    ui::SetText(TxtPartyPower, std::to_string(m_partyPower));
}

void UI_WorldBoss_GameEnter::AutoSetBtnUI() {
    // Only free places are filled; heroes already picked stay. With eight of ten places taken, the
    // two strongest of the remaining heroes are added.
    if (PartyList.size() >= size_t(kParty)) return;
    // Every listed hero, shown by the filter or not; equal powers keep the list's order.
    std::vector<Unit_IconObj*> free;
    for (const auto& r : unitIconList)
        if (Unit_IconObj* icon = r.get(); icon && icon->m_Data && !icon->m_bIsSelect && !UsedToday(icon)) free.push_back(icon);
    if (free.empty()) return;
    std::stable_sort(free.begin(), free.end(),
                     [](const Unit_IconObj* a, const Unit_IconObj* b) { return a->m_Data->power() > b->m_Data->power(); });
    for (Unit_IconObj* icon : free) {
        if (PartyList.size() >= size_t(kParty)) break;
        icon->set_CheckSelect(true);
        makePartyIcon(*icon);
    }
    set_PartyData();
}

void UI_WorldBoss_GameEnter::PlayBtnUI() {
    // A second tap while the start request is unanswered must not send another.
    if (NetManager::instance().IsPending(NetRequest::WorldBossCombatStart)) return;
    if (PartyList.empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        return;
    }
    // These ids are in PartyList's attack range order, while GameData::battlePartyList gets them
    // by place: the same heroes, but 11, 12, 13 here and 12, 11, 13 there in the example at
    // set_PartyData.
    std::vector<int32_t> sorted;
    for (const auto& r : PartyList)
        if (const Unit_IconObj* icon = r.get()) sorted.push_back(icon->tableID());
    GameData::battlePartyList = partyUnitTableList;
    ServerWorldBossManager::instance().BattleStart(sorted);
}

void UI_WorldBoss_GameEnter::CombieBuffPress(bool pressed) {
    if (!pressed) {
        if (UI_ServerWorldBossPartyCombieInfo* info = partyCombieInfoObj.get()) ui::Show(info->object(), false);
        return;
    }
    if (!partyCombieInfoObj.get()) {
        eng::Object* o = tk::Layouts::Instantiate(UI_ServerWorldBossPartyCombieInfo::kLayout);
        if (!o) return;
        // Off while it is moved into place, so that the switch at the end is what runs OnEnable
        // and fills it.
        o->SetActive(false);
        o->SetParent(partyCombieInfoTr.get() ? partyCombieInfoTr.get() : object(), false);
        o->transform().setLocalPosition(eng::Vector3::zero());
        partyCombieInfoObj = eng::Ref<UI_ServerWorldBossPartyCombieInfo>(o->GetComponent<UI_ServerWorldBossPartyCombieInfo>());
    }
    if (UI_ServerWorldBossPartyCombieInfo* info = partyCombieInfoObj.get()) {
        if (info->object()->activeSelf()) info->object()->SetActive(false);
        info->object()->SetActive(true);
    }
}

// Releases the icons of both lists; a reference whose icon is already gone is skipped.
void UI_WorldBoss_GameEnter::backPopUp() {
    UIBase::backPopUp();
    for (auto* list : {&unitIconList, &PartyList})
        for (const auto& ref : *list)
            if (Unit_IconObj* icon = ref.get()) icon->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The hero list on the left under the job buttons; the ten places in two rows of five on the
// right, the combinations and the power above them, the buttons below. All below the top bar and
// inside the view's edges at 512 and 320 from the centre (the screen is drawn a quarter larger).
eng::Object* BuildGameEnter() {
    eng::Object* root = eng::Object::Create("UI_WorldBoss_GameEnter");
    Layouts::SpriteNode(root, "Back", "WorldBoss_PartyBack", {0.f, -40.f, 5.f}, 1000, 540);
    eng::Object* types = Layouts::Node(root, "TypeRow", {0.f, 215.f, 0.f});
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(types, "TypeBtn" + std::to_string(i), {-450.f + 115.f * float(i), 0.f, -1.f}, 110.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 110, 44);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(i) + "_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* view = Layouts::Node(root, "UnitListScrollable", {-280.f, -60.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 460.f;
    area->height = 460.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    // The hero icons hang under this node scaled to 0.8, so the distances sort_UnitList sets with
    // START_X, START_Y and TERM come out a fifth smaller.
    Layouts::Node(content, "UnitListTr", {0.f, 60.f, 0.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Label(root, "TxtPartyPowerTitle", {120.f, 200.f, -1.f});
    Layouts::Label(root, "TxtPartyPower", {260.f, 200.f, -1.f});
    Layouts::Button(root, "CombieBuffBtn", {465.f, 200.f, -1.f}, 70.f, 50.f, "Common_Combie");
    for (int c = 0; c < UI_WorldBoss_GameEnter::kCombieIcons; ++c)
        Layouts::SpriteNode(root, "IconCombi" + std::to_string(c), "PC_0", {70.f + 44.f * float(c), 150.f, -1.f}, 40, 40)
            ->SetActive(false);
    for (int p = 0; p < UI_WorldBoss_GameEnter::kParty; ++p) {
        // Place 7 is column 2 of the second row: x = 70 + 180 = 250 and y = 60 - 120 = -60.
        eng::Object* place = Layouts::Node(root, "PartyTr" + std::to_string(p), {70.f + 90.f * float(p % 5), 60.f - 120.f * float(p / 5), -1.f});
        place->transform().setLocalScale({0.8f, 0.8f, 1.f});
    }
    Layouts::Caption(root, "TxtContent", {250.f, -150.f, -1.f});
    Layouts::Button(root, "AutoSetBtn", {180.f, -250.f, -2.f}, 160.f, 70.f, "ButtonText_Auto");
    Layouts::Button(root, "PlayBtn", {400.f, -250.f, -2.f}, 200.f, 70.f, "ButtonText_Play");
    Layouts::Node(root, "partyCombieInfoTr", {300.f, 80.f, -20.f});
    root->AddComponent<UI_WorldBoss_GameEnter>();
    return root;
}

eng::Object* BuildCombiePanel() {
    eng::Object* root = eng::Object::Create("UI_ServerWorldBossPartyCombieInfo");
    eng::Object* back = Layouts::Node(root, "m_back", {0.f, -250.f, 1.f});
    auto* sliced = back->AddComponent<tk::SlicedSprite>();
    sliced->setSpriteName("Common_InfoBack");
    sliced->SetDimensions(UI_ServerWorldBossPartyCombieInfo::kBackWidth, 64);
    for (int k = 0; k < UI_ServerWorldBossPartyCombieInfo::kLines; ++k) {
        const float y = 50.f * float(-k);
        Layouts::Label(root, "m_info" + std::to_string(k), {-215.f, y + 20.f, -1.f});
        Layouts::Node(root, "m_iconTrans" + std::to_string(k), {-20.f, y, -1.f});
    }
    // Added last, so that the lines exist when Awake looks them up by name.
    root->AddComponent<UI_ServerWorldBossPartyCombieInfo>();
    return root;
}

}  // namespace

void RegisterWorldBossGameEnterLayouts() {
    // CombieBuffPress makes the panel by its layout name, so both layouts are registered together.
    Layouts::Register(UI_WorldBoss_GameEnter::kLayout, &BuildGameEnter);
    Layouts::Register(UI_ServerWorldBossPartyCombieInfo::kLayout, &BuildCombiePanel);
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("world_boss/UI_WorldBoss_GameEnter", &RegisterWorldBossGameEnterLayouts);
}  // namespace
