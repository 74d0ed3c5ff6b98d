/*
 * Lets the player put together a party of up to kMaxParty heroes for the selected work room and
 * sends the request that starts the work. BringIn builds the hero icons once, locks the busy ones
 * and makes the party icons. A tap on a list icon reaches set_InOutPartyUnit and a tap on a party
 * icon set_OutPartyUnit; both end in set_PartyData, which arranges the party and rebuilds
 * m_PartyUnitTableList, the list that StageStart sends. The reply fills the room's record before
 * the screen closes.
 */
#include "social/town/screens/UI_TownMakeUI.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "app/TimeManager.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "modes/common/PartyCombieInfo.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "social/town/TownManager.h"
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

// -1 stands for an icon without a hero or table row; the job filter compares against 0 to 2, so
// such an icon appears only under the tab for all jobs.
int JobOf(const Unit_IconObj* icon) {
    const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
    return row ? int(row->jobType) : -1;
}

// Both set_UnitList and sort_UnitListBattlePoint use this test, so the icons and the ids ordered
// by power are drawn from the same heroes.
bool Listed(const UnitData& hero) { return hero.upgradeNum() != 0 && hero.unitTableData(); }

// Drops the icons whose objects are gone.
void Prune(std::vector<eng::Ref<Unit_IconObj>>& icons) {
    // The survivors keep their order, and no ref left in the list is null, which sort_UnitList
    // relies on when it calls through the refs unchecked.
    icons.erase(std::remove_if(icons.begin(), icons.end(), [](const eng::Ref<Unit_IconObj>& r) { return !r.get(); }), icons.end());
}

}  // namespace

void UI_TownMakeUI::Awake() {
    eng::Object* root = object();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "TypeRow/m_aTypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
        m_aSP_TypeText[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Text");
        ui::Bind(m_aTypeBtn[size_t(i)], this, [i](UI_TownMakeUI& s) { s.click_TypeBtn(i); });
    }
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_List = ui::Part(root, "m_Scroll/Content/m_List");
    for (int i = 0; i < kMaxParty; ++i) m_aPartyTr[size_t(i)] = ui::Part(root, "PartyTr/Slot" + std::to_string(i));
    for (int i = 0; i < kCombieIcons; ++i) m_aCombieIcon[size_t(i)] = ui::Part<tk::Sprite>(root, "CombieIcon" + std::to_string(i));
    m_PartyPowerTitle = ui::Part<tk::TextMesh>(root, "m_PartyPowerTitle");
    m_PartyPower = ui::Part<tk::TextMesh>(root, "m_PartyPower");
    HourText = ui::Part<tk::TextMesh>(root, "HourText");
    UiText[0] = ui::Part<tk::TextMesh>(root, "UiText0");
    UiText[1] = ui::Part<tk::TextMesh>(root, "UiText1");
    m_StageTitle = ui::Part<tk::TextMesh>(root, "m_StageTitle");
    m_ResearchTitleText = ui::Part<tk::TextMesh>(root, "m_ResearchTitleText");
    ProductionIconImg = ui::Part<tk::Sprite>(root, "ProductionIconImg");
    m_StageStart = ui::Part<tk::TouchItem>(root, "m_StageStart");
    m_AutoSet = ui::Part<tk::TouchItem>(root, "m_AutoSet");
    m_BtnOut = ui::Part<tk::TouchItem>(root, "m_BtnOut");
    m_unitCombieBtn = ui::Part<tk::TouchItem>(root, "m_unitCombieBtn");
    m_combieInfoBtn = ui::Part<tk::TouchItem>(root, "m_combieInfoBtn");
    m_combieInfoTrans = ui::Part(root, "m_combieInfoTrans");
    ui::Bind(m_StageStart, this, &UI_TownMakeUI::StageStartUI);
    ui::Bind(m_AutoSet, this, &UI_TownMakeUI::TouchAutoSetBtn);
    ui::Bind(m_BtnOut, this, &UI_TownMakeUI::TouchBtnOutUI);
    ui::Bind(m_unitCombieBtn, this, &UI_TownMakeUI::TouchUnitCombie);
    if (tk::TouchItem* info = m_combieInfoBtn.get()) {
        // Press and release have separate actions here, unlike the tap buttons above: Hold runs on
        // the press and Unhold on the release.
        info->AddPress(ui::Reply(this, [](UI_TownMakeUI& s) { s.TouchDownCombieInfo(); }));
        info->AddRelease(ui::Reply(this, [](UI_TownMakeUI& s) { s.TouchUpCombieInfo(); }));
    }
}

void UI_TownMakeUI::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(false);
    ui.hide_BotBtn(true);
    // The bars are set on each entry, but the rest is built once, so coming back to this screen
    // adds no second set of icons.
    if (m_bInit) return;
    m_bInit = true;
    m_TownData = TownManager::instance().selectTownData();
    m_CurrentType = kJobAll;
    if (const TownData* room = m_TownData.get()) {
        ui::SetText(HourText, StringFormat(TextData::TownText.get(18), room->makeHour()));
        ui::SetText(m_StageTitle, StringFormat(TextData::TownText.get(24), room->townIndex()));
        if (const auto icon = TownManager::get_IconSpName(room->townType(), room->makeHour())) ui::SetSprite(ProductionIconImg, *icon);
    } else {
        platform::Log::Warning("UI_TownMakeUI: opened without a selected room; nothing can start");
    }
    ui::SetText(UiText[0], TextData::TownText.get(22));
    ui::SetText(UiText[1], TextData::TownText.get(23));
    ui::SetText(m_ResearchTitleText, TextData::TownText.get(25));
    // The order matters: the icons must exist before they can be filtered, locked or ticked, and
    // load_PartyData must have made the party icons before set_PartyData arranges them and adds up
    // the power.
    set_UnitList();
    set_TypeBtn();
    sort_UnitListBattlePoint();
    load_PartyData();
    set_PartyData();
}

// ---------------------------------------------------------------- the hero list

void UI_TownMakeUI::set_UnitList() {
    UIManager& ui = UIManager::instance();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        if (!Listed(hero)) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_List.get() ? m_List.get() : object(), eng::Vector3::zero());
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(id));
        icon->set_UnitData(hero, ui::Reply(this, &UI_TownMakeUI::set_InOutPartyUnit));
        m_aUnitList.emplace_back(icon);
    }
    sort_UnitList();
}

void UI_TownMakeUI::sort_UnitList() {
    Prune(m_aUnitList);
    // All icons are first moved aside and hidden, so those the job filter skips below stay out of
    // sight.
    for (auto it = m_aUnitList.rbegin(); it != m_aUnitList.rend(); ++it) {
        it->get()->transform().setLocalPosition({-500.f, 0.f, 0.f});
        ui::Show(it->get(), false);
    }
    const UnitIconCompare compare(SortType::Power);
    std::stable_sort(m_aUnitList.begin(), m_aUnitList.end(),
                     [&compare](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) { return compare(a.get(), b.get()); });
    int c = 0, r = 0;
    for (const auto& ref : m_aUnitList) {
        Unit_IconObj* icon = ref.get();
        if (m_CurrentType != kJobAll && JobOf(icon) != m_CurrentType) continue;
        int column = c;
        // The row moves on only when a sixth icon needs it, so five icons leave r at 0. With
        // seven, the first five take columns 0 to 4 of row 0 and the last two take columns 0 and 1
        // of row 1.
        if (c == 5) {
            column = 0;
            ++r;
        }
        icon->transform().setLocalPosition({START_X + TERM * float(column), START_Y - TERM * float(r), -10.f});
        ui::Show(icon, true);
        c = column + 1;
    }
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // The factor 0.8 is the scale BuildScreen gives m_List, so the two must change together. r
        // + 1 is the number of rows, and an empty list still counts as one.
        area->contentHeight = TERM * 0.8f * float(r + 1) + 15.f;
        area->SetScroll(0.f);
    }
}

void UI_TownMakeUI::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, m_CurrentType);
    sort_UnitList();
}

void UI_TownMakeUI::click_TypeBtn(int button) {
    const int type = button >= 0 && button <= 2 ? button : kJobAll;
    // Tapping the current tab returns early, which keeps the scroll position that sort_UnitList
    // would reset to 0.
    if (type == m_CurrentType) return;
    m_CurrentType = type;
    set_TypeBtn();
}

void UI_TownMakeUI::sort_UnitListBattlePoint() {
    // Each power is read once into the pair instead of at every comparison. The order is strongest
    // first, and heroes of equal power stay in the order of the account's dictionary. BringIn
    // builds the list once, and TouchAutoSetBtn walks it.
    std::vector<std::pair<int32_t, int32_t>> powers;
    for (const auto& [id, hero] : UserMain::instance().get_UnitDataDic())
        if (Listed(hero)) powers.emplace_back(id, hero.power());
    std::stable_sort(powers.begin(), powers.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_BattlePointSortUnitList.clear();
    for (const auto& [id, power] : powers) m_BattlePointSortUnitList.push_back(id);
}

// Null when the hero has no icon here, so callers have to check.
Unit_IconObj* UI_TownMakeUI::ListIcon(int32_t heroTableId) const {
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == heroTableId) return icon;
    return nullptr;
}

// ---------------------------------------------------------------- the party

void UI_TownMakeUI::load_PartyData() {
    const TownManager& town = TownManager::instance();
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get(); icon && town.check_UseUnit(icon->tableID())) icon->set_Lock(true);
    UserMain& account = UserMain::instance();
    // Ids without a hero in the account are skipped here, and set_PartyData then replaces the id
    // list with the one Place returns for the icons made.
    for (int32_t id : m_PartyUnitTableList)
        if (const UnitData* hero = account.get_UnitData(id)) make_PartyIcon(*hero);
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get())
            if (std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), icon->tableID()) != m_PartyUnitTableList.end())
                icon->set_CheckSelect(true);
}

void UI_TownMakeUI::make_PartyIcon(const UnitData& hero) {
    // The new icon goes to the next free anchor; the cap keeps the index inside the slots when the
    // list is already full. The id list and the power are not touched, so callers follow up with
    // set_PartyData.
    const size_t at = std::min(m_aPartyList.size(), size_t(kMaxParty - 1));
    eng::Object* anchor = m_aPartyTr[at].get();
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(anchor ? anchor : object(), eng::Vector3::zero());
    if (!icon) return;
    icon->object()->setName("Party_" + std::to_string(hero.unitTableID()));
    icon->transform().setLocalScale(eng::Vector3::one());
    icon->set_UnitData(hero, PartyIcon_ClickDel(ui::Reply(this, &UI_TownMakeUI::set_OutPartyUnit)));
    m_aPartyList.emplace_back(icon);
}

// Runs after each change of the party and derives everything from m_aPartyList: the places, the
// combies, the id list and the power. Place returns two id lists: sortedIds goes to the account's
// combie data, and slotIds becomes the list StageStart sends.
void UI_TownMakeUI::set_PartyData() {
    partylist::Placed placed =
        partylist::Place(m_aPartyList, m_aPartyTr, UnitPartyPositionIndex, SortType::Index, {0.f, 0.f, -1.f});
    ui::Show(m_combieInfoBtn, !placed.sortedIds.empty());
    UserMain& account = UserMain::instance();
    // The account gets the ids before ShowCombies, which is handed just the sprites and no party.
    account.setPartyCombieData(placed.sortedIds);
    partylist::ShowCombies(m_aCombieIcon);
    m_PartyUnitTableList = std::move(placed.slotIds);
    // Counted afresh from 0, so repeated calls don't pile up. Heroes with power 1200 and 900 and
    // combie points 50 and 0 give 2150; the sum is 64 bits wide, so it can pass the 32-bit range.
    m_nPartyPower = 0;
    for (int32_t id : m_PartyUnitTableList)
        if (const UnitData* hero = account.get_UnitData(id)) m_nPartyPower += int64_t(hero->power()) + hero->get_UnitCombieBattlePoint();
    ui::SetText(m_PartyPowerTitle, TextData::StageUIText.get(3));
    ui::SetText(m_PartyPower, std::to_string(m_nPartyPower));
}

void UI_TownMakeUI::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    // Dead refs would count towards kMaxParty and make a party with room look full.
    Prune(m_aPartyList);
    // A ticked icon means the hero is in the party, so the same tap takes it out; set_OutPartyUnit
    // already calls set_PartyData, hence the return.
    if (icon->m_bIsSelect) {
        set_OutPartyUnit();
        return;
    }
    if (int(m_aPartyList.size()) >= kMaxParty) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(4));
    } else if (const UnitData* hero = icon->m_Data) {
        icon->set_CheckSelect(true);
        make_PartyIcon(*hero);
    }
    set_PartyData();
}

void UI_TownMakeUI::set_OutPartyUnit() {
    partylist::TakeOutPicked(m_aPartyList, m_aUnitList);
    set_PartyData();
}

void UI_TownMakeUI::TouchAutoSetBtn() {
    Prune(m_aPartyList);
    if (int(m_aPartyList.size()) >= kMaxParty) return;
    UserMain& account = UserMain::instance();
    bool added = false;
    // The whole list by power, whatever the job filter shows.
    for (int32_t id : m_BattlePointSortUnitList) {
        Unit_IconObj* icon = ListIcon(id);
        const UnitData* hero = account.get_UnitData(id);
        // Picked heroes are passed over, so the fill adds to the player's own choice. With one
        // place left, the strongest hero that passes this test takes it and the loop ends.
        if (!icon || !hero || icon->m_bIsSelect) continue;
        GameData::PartySelectUnit = hero;
        icon->set_CheckSelect(true);
        make_PartyIcon(*hero);
        added = true;
        if (int(m_aPartyList.size()) >= kMaxParty) break;
    }
    if (added) set_PartyData();
}

void UI_TownMakeUI::PartyAdd(const PartyCombieTableData* data) {
    if (!data) return;
    std::vector<int32_t> ids;
    // Zero ids are left out as unused places of the combie.
    for (int32_t id : data->aCombieUnit)
        if (id != 0) ids.push_back(id);
    // Members already in the party are dropped, because PartyAddRemove acts like a tap and would
    // take them out again. Going backwards, an erase moves only entries already checked. For 11, 0
    // and 14 with 11 in the party, just 14 is left.
    for (size_t i = ids.size(); i-- > 0;)
        if (std::find(m_PartyUnitTableList.begin(), m_PartyUnitTableList.end(), ids[i]) != m_PartyUnitTableList.end())
            ids.erase(ids.begin() + std::ptrdiff_t(i));
    for (int32_t id : ids) {
        std::vector<Unit_IconObj*> matching;
        for (const auto& ref : m_aUnitList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) matching.push_back(icon);
        // A locked icon has no tap action: a busy member is simply not added.
        for (Unit_IconObj* icon : matching) icon->PartyAddRemove();
    }
}

void UI_TownMakeUI::PartyRemove(const PartyCombieTableData* data) {
    if (!data) return;
    for (int32_t id : data->aCombieUnit) {
        if (id == 0) continue;
        // The matches are collected first because the tap can change m_aPartyList through
        // set_OutPartyUnit, which would break a loop still running over it.
        std::vector<Unit_IconObj*> matching;
        for (const auto& ref : m_aPartyList)
            if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == id) matching.push_back(icon);
        for (Unit_IconObj* icon : matching) icon->PartyAddRemove();
    }
}

// ---------------------------------------------------------------- start

void UI_TownMakeUI::StageStartUI() {
    if (m_PartyUnitTableList.empty()) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(8));
        return;
    }
    // No question is asked when the party is full, or when the account owns too few heroes to fill
    // it; otherwise the player has to confirm a start with free places.
    if (UserMain::instance().get_UnitCount() < kMaxParty || int(m_PartyUnitTableList.size()) >= kMaxParty) {
        StageStart();
        return;
    }
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop,
                                          PopupData(PopupType::Choise, "", TextData::StageUIText.get(44),
                                                    ui::Reply(this, [](UI_TownMakeUI& s, PopResult r, const PopupParam&) {
                                                        if (r == PopResult::Yes) s.StageStart();
                                                    })));
}

void UI_TownMakeUI::StageStart() {
    NetManager& net = NetManager::instance();
    const TownData* room = m_TownData.get();
    // While a start request is under way, a second tap sends nothing.
    if (!room || net.IsPending(NetRequest::AlbaStart)) return;
    net.Send_AlbaStart(room->townType(), room->townIndex(), room->makeHour(), m_PartyUnitTableList,
                       ui::Reply(this, &UI_TownMakeUI::Receive_AlbaStart));
}

void UI_TownMakeUI::check_AlbaTime() {
    UserMain& account = UserMain::instance();
    if (!account.get_NotificationOptionValue(NotificationOption::TownComplete) || !m_TownData) return;
    const eng::DateTime now = TimeManager::GameNow();
    const eng::DateTime end = now.AddHours(double(m_TownData->makeHour()));
    const eng::DateTime saved = account.AlbaComTime();
    // Keeps the earliest completion still ahead. At 10:00, four hours of work end at 14:00: a
    // saved 12:00 stays, while a saved 16:00, or a 09:00 already past, is replaced by 14:00.
    if (saved < now || saved > end) account.AlbaComTime(end);
}

bool UI_TownMakeUI::ApplyStartedRoom(const JsonValue& reply, TownData& room) {
    // Rooms are keyed by their number as text, so room 2 is looked up under "2".
    const JsonValue* rooms = JsonDecode::toDic(JsonKey::AlbaLst, reply);
    const JsonValue* entry = rooms ? JsonDecode::member(*rooms, std::to_string(room.townIndex())) : nullptr;
    if (!entry || !entry->is_object()) {
        platform::Log::Warning("Receive_AlbaStart: the reply holds no room " + std::to_string(room.townIndex()) +
                               "; the room stays as it was");
        return false;
    }
    std::vector<int32_t> heroes;
    if (const JsonValue* list = JsonDecode::toList(JsonKey::MonLst, *entry))
        for (const JsonValue& v : *list) {
            // An unreadable entry is still pushed, as 0, so that the heroes after it keep their
            // positions.
            int32_t id = 0;
            if (!JsonDecode::TryToInt(v, id)) platform::Log::Warning("Receive_AlbaStart: a MonLst entry that is no hero id reads as an empty slot");
            heroes.push_back(id);
        }
    room.set_MakeTownData(std::move(heroes), TownType(JsonDecode::toInt(JsonKey::AlbaKind, *entry)),
                          JsonDecode::toString(JsonKey::StartTime, *entry), JsonDecode::toInt(JsonKey::AlbaHour, *entry), true);
    return true;
}

void UI_TownMakeUI::Receive_AlbaStart(const JsonValue& reply) {
    check_AlbaTime();
    // On false the screen stays open. On success the room is filled before refreshMenuControl and
    // set_TownAlarm run, so the started work is in place by then.
    if (!m_TownData || !ApplyStartedRoom(reply, *m_TownData)) return;
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.refreshMenuControl();
    TownManager::instance().set_TownAlarm();
    ThirdPartyManager::instance().sendFirstTimeExperience(32);
}

void UI_TownMakeUI::TouchBtnOutUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_TownMakeUI::TouchUnitCombie() { PopUpManager::instance().addPopDialog(PopUpUI::UnitPartyCombieBookPopup, std::nullopt); }

// Hold, Unhold and Leave all work on m_combieInfoObj, so a press, its release and leaving the
// screen deal with the same object.
void UI_TownMakeUI::TouchDownCombieInfo() {
    PartyCombieInfo::Hold(m_combieInfoObj, m_combieInfoTrans.get() ? m_combieInfoTrans.get() : object());
}

void UI_TownMakeUI::TouchUpCombieInfo() { PartyCombieInfo::Unhold(m_combieInfoObj); }

void UI_TownMakeUI::backPopUp() {
    UIBase::backPopUp();
    PartyCombieInfo::Leave(m_combieInfoObj);
    // Icons are released from last to first, and the loop leaves the refs in the two lists; a ref
    // that has gone null is skipped.
    for (auto* list : {&m_aUnitList, &m_aPartyList})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (Unit_IconObj* icon = it->get()) icon->Release();
}

// ---------------------------------------------------------------- layout

namespace {

// The hero list on the left under the job buttons; the room, the party and the buttons on the
// right. The view is 1024 x 640; the top bar stays shown.
eng::Object* BuildScreen() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("UI_TownMakeUI");
    Layouts::SpriteNode(root, "Back", "Lab_MakeBack", {0.f, 0.f, 2.f}, 1024, 640);
    eng::Object* types = Layouts::Node(root, "TypeRow", {0.f, 222.f, 0.f});
    for (int i = 0; i < 4; ++i) {
        eng::Object* b = Layouts::Button(types, "m_aTypeBtn" + std::to_string(i), {-430.f + 112.f * float(i), 0.f, -1.f}, 104.f, 44.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 104, 44);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType" + std::to_string(i) + "_on", {0.f, 0.f, -1.f}, 86, 30);
    }
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-262.f, -20.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 480.f;
    area->height = 400.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    Layouts::Node(content, "m_List", {0.f, 48.f, 0.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Caption(root, "UiText1", {-262.f, -255.f, -1.f});

    Layouts::SpriteNode(root, "TitleBack", "Common_LabelBack", {270.f, 222.f, 1.f}, 440, 48);
    Layouts::Caption(root, "m_StageTitle", {270.f, 222.f, 0.f});
    Layouts::SpriteNode(root, "WorkBack", "Common_LabelBack", {270.f, 150.f, 1.f}, 440, 64);
    Layouts::SpriteNode(root, "ProductionIconImg", "CommonIcon_130", {95.f, 150.f, 0.f}, 52, 52);
    Layouts::Caption(root, "m_ResearchTitleText", {215.f, 150.f, 0.f});
    Layouts::Caption(root, "HourText", {390.f, 150.f, 0.f});
    Layouts::Caption(root, "UiText0", {270.f, 90.f, -1.f});
    eng::Object* party = Layouts::Node(root, "PartyTr", {0.f, 20.f, -1.f});
    for (int s = 0; s < UI_TownMakeUI::kMaxParty; ++s)
        Layouts::Node(party, "Slot" + std::to_string(s), {94.f + 88.f * float(s), 0.f, 0.f})->transform().setLocalScale({0.85f, 0.85f, 1.f});
    for (int k = 0; k < UI_TownMakeUI::kCombieIcons; ++k)
        Layouts::SpriteNode(root, "CombieIcon" + std::to_string(k), "PC_0", {100.f + 50.f * float(k), -60.f, -1.f}, 40, 40)->SetActive(false);
    // Hidden at first; set_PartyData shows it once the party has a member.
    Layouts::Button(root, "m_combieInfoBtn", {430.f, -60.f, -1.f}, 60.f, 44.f, "Common_Info")->SetActive(false);
    Layouts::Node(root, "m_combieInfoTrans", {270.f, 60.f, -20.f});
    Layouts::SpriteNode(root, "PowerBack", "Common_LabelBack", {270.f, -125.f, 1.f}, 440, 48);
    Layouts::Caption(root, "m_PartyPowerTitle", {170.f, -125.f, 0.f});
    Layouts::Caption(root, "m_PartyPower", {370.f, -125.f, 0.f});
    Layouts::Button(root, "m_unitCombieBtn", {90.f, -200.f, -2.f}, 120.f, 54.f, "ButtonText_Combie");
    Layouts::Button(root, "m_AutoSet", {230.f, -200.f, -2.f}, 120.f, 54.f, "ButtonText_Auto");
    Layouts::Button(root, "m_BtnOut", {370.f, -200.f, -2.f}, 120.f, 54.f, "ButtonText_Close");
    Layouts::Button(root, "m_StageStart", {270.f, -265.f, -2.f}, 220.f, 56.f, "ButtonText_Start");
    // Added after the nodes that Awake looks up by name.
    root->AddComponent<UI_TownMakeUI>();
    return root;
}

}  // namespace

void RegisterTownMakeLayouts() { tk::Layouts::Register(UI_TownMakeUI::kLayout, &BuildScreen); }

namespace {
// Its initialiser makes the registration call during static initialisation; the value itself is
// not read here.
const bool kLayoutsAdded = AddScreenLayouts("town/UI_TownMakeUI", &RegisterTownMakeLayouts);
}  // namespace
