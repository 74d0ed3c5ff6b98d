/*
 * Shows the selected tower floor with its units on a grid and lets the player fill the party
 * places from a hero list, choose a special tap skill and start the battle. BringIn rebuilds the
 * floor, the party and the hero list from ChallengeTowerManager and the account; the button wiring
 * is done on the first showing. Changes to the party stay in this screen's partyList until
 * OnClickOk writes them to the manager and the account, and OnClick_Start checks the manager's
 * copy. The layout builder at the end must keep the node names that Bind looks up.
 */
#include "modes/tower/screens/ChallengeTowerEnter.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ModeTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/common/PartyCombieInfo.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Grid.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

ChallengeTowerManager& Tower() { return ChallengeTowerManager::instance(); }

// Where hero list icons wait while they are hidden or not yet placed by SortUnitList.
constexpr eng::Vector3 kParked{-500.f, 0.f, 0.f};
constexpr float kBossScale = 1.3f, kTipPad = 60.f, kCursorZ = -7.f, kSkillCursorZ = -0.1f;
// Doubles as the index of the last sort button: buttons 0 to 2 filter by the job type of that
// number, button 3 shows every hero.
constexpr int32_t kAllJobs = 3;
const eng::Color kSortOnText{84.f / 255.f, 46.f / 255.f, 6.f / 255.f, 1.f};
// Text indexes.
constexpr int32_t kNeedPowerText = 58, kPartyPowerText = 3, kSpSkillText = 59, kNoHeroToast = 8;  // stage texts
constexpr int32_t kCombieText = 13, kStartText = 14;                                             // tower texts
constexpr int32_t kAllText = 5, kOkText = 5, kEmptyPartyNotice = 15;

}  // namespace

// Positions count from 1, left to right and then downward; anything below 1 is treated as 1.
// Position 1 is the centre of the top left cell, {kGridHalf, -kGridHalf}, and position
// kGridColumns + 1 is the first cell of the second line.
eng::Vector3 UIChallengeTowerEnter::GridPoint(int32_t position) {
    const int32_t p = std::max(position, 1) - 1;
    return {float(p % kGridColumns) * kGridCell + kGridHalf, -kGridHalf - float(p / kGridColumns) * kGridCell, kGridZ};
}

// The paths must match the names given in BuildEnterScreen. Numbered parts are looked up by the
// same index they have in their arrays, so PartyPos1 ends up in PartyPosList[1].
void UIChallengeTowerEnter::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    WaveInfoObj = ui::Part(r, "WaveInfoObj");
    TxtWaveTitle = ui::Part<tk::TextMesh>(r, "WaveInfoObj/TxtWaveTitle");
    IconMode = ui::Part<tk::Sprite>(r, "WaveInfoObj/IconMode");
    TipScroll = ui::Part<tk::ScrollArea>(r, "WaveInfoObj/TipScroll");
    TxtTipDesc = ui::Part<tk::TextMesh>(r, "WaveInfoObj/TipScroll/Content/TxtTipDesc");
    UnitPosTr = ui::Part(r, "WaveInfoObj/UnitPosTr");
    PartyCursor = ui::Part(r, "WaveInfoObj/UnitPosTr/PartyCursor");
    for (int32_t i = 0; i < kPartyPlaces; ++i)
        PartyPosList[size_t(i)] = ui::Part<tk::TouchItem>(r, "WaveInfoObj/UnitPosTr/PartyPos" + std::to_string(i));
    TxtNeedPartyPowerTitle = ui::Part<tk::TextMesh>(r, "TxtNeedPartyPowerTitle");
    TxtNeedPartyPowerNum = ui::Part<tk::TextMesh>(r, "TxtNeedPartyPowerNum");
    TxtPartyPowerTitle = ui::Part<tk::TextMesh>(r, "TxtPartyPowerTitle");
    TxtPartyPower = ui::Part<tk::TextMesh>(r, "TxtPartyPower");
    TxtCombieBuff = ui::Part<tk::TextMesh>(r, "TxtCombieBuff");
    CombiIconListGrid = ui::Part<tk::Grid>(r, "CombiIconListGrid");
    for (int32_t i = 0; i < kCombieIcons; ++i)
        CombieIconList[size_t(i)] = ui::Part<tk::Sprite>(r, "CombiIconListGrid/CombieIcon" + std::to_string(i));
    BtnCombieInfo = ui::Part<tk::TouchItem>(r, "BtnCombieInfo");
    CombieInfoTr = ui::Part(r, "CombieInfoTr");
    TxtSpSkill = ui::Part<tk::TextMesh>(r, "TxtSpSkill");
    for (int32_t i = 0; i < kSpSkills; ++i) {
        BtnSpSkill[size_t(i)] = ui::Part<tk::TouchItem>(r, "SpSkill" + std::to_string(i));
        SpSkillIconList[size_t(i)] = ui::Part<tk::Sprite>(r, "SpSkill" + std::to_string(i) + "/Icon");
    }
    ImgSelectSkillCursor = ui::Part(r, "ImgSelectSkillCursor");
    BtnTapSet = ui::Part<tk::TouchItem>(r, "BtnTapSet");
    BtnStart = ui::Part<tk::TouchItem>(r, "BtnStart");
    TxtBtnStart = ui::Part<tk::TextMesh>(r, "BtnStart/TxtBtnStart");
    TxtNeedTicket = ui::Part<tk::TextMesh>(r, "BtnStart/TxtNeedTicket");
    UnitListObj = ui::Part(r, "UnitListObj");
    UnitScroll = ui::Part<tk::ScrollArea>(r, "UnitListObj/UnitScroll");
    UnitListTr = ui::Part(r, "UnitListObj/UnitScroll/UnitListTr");
    for (int32_t i = 0; i < kSortButtons; ++i) {
        const std::string n = "UnitListObj/BtnSort" + std::to_string(i);
        BtnSort[size_t(i)] = ui::Part<tk::TouchItem>(r, n);
        BtnSortBg[size_t(i)] = ui::Part<tk::Sprite>(r, n + "/Back");
        BtnSortTxt[size_t(i)] = ui::Part<tk::TextMesh>(r, n + "/Text");
    }
    BtnOk = ui::Part<tk::TouchItem>(r, "UnitListObj/BtnOk");
    TxtBtnOk = ui::Part<tk::TextMesh>(r, "UnitListObj/BtnOk/TxtBtnOk");
}

void UIChallengeTowerEnter::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager::instance().SetTopUserKind(TopUIType::ChallengeTower);
    // Null when no portal is selected or the stage has no concept row; the code below has to allow
    // for that. The pointer is taken afresh on each showing, because the selection may have
    // changed.
    conceptData = Tower().GetSelectConceptData();
    // Not null after this, as the manager returns a reference; without a selection it points to an
    // empty list.
    waveDataList = &Tower().GetSelectWaveData();
    ui::Show(WaveInfoObj, true);
    ui::Show(UnitListObj, true);
    if (!m_bInit) {
        // Handlers are bound once, since the screen object and its buttons are kept between
        // showings.
        m_bInit = true;
        ui::Bind(BtnTapSet, this, &UIChallengeTowerEnter::OnClickTapSet);
        ui::Bind(BtnStart, this, &UIChallengeTowerEnter::OnClick_Start);
        ui::Bind(BtnOk, this, &UIChallengeTowerEnter::OnClickOk);
        // The combination info is shown while the button is held, so it needs the press and the
        // release instead of a tap.
        if (tk::TouchItem* info = BtnCombieInfo.get()) {
            info->AddPress(ui::Reply(this, [](UIChallengeTowerEnter& s) { s.OnPressCombieInfo(); }));
            info->AddRelease(ui::Reply(this, [](UIChallengeTowerEnter& s) { s.OnReleaseCombieInfo(); }));
        }
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on. The place and sort buttons below do the same.
        for (int32_t i = 0; i < kSpSkills; ++i)
            ui::Bind(BtnSpSkill[size_t(i)], this, [i](UIChallengeTowerEnter& s) { s.OnClickSpSkill(i); });
        for (int32_t i = 0; i < kPartyPlaces; ++i)
            ui::Bind(PartyPosList[size_t(i)], this, [i](UIChallengeTowerEnter& s) { s.OnClickPartyPos(i); });
        for (int32_t i = 0; i < kSortButtons; ++i)
            ui::Bind(BtnSort[size_t(i)], this, [i](UIChallengeTowerEnter& s) { s.OnClickSort(i); });
        for (int32_t i = 0; i < kAllJobs; ++i) ui::SetText(BtnSortTxt[size_t(i)], TextData::JobTypeText.get(i));
        // The last button stands for no filter, so it takes a general text instead of a job name.
        ui::SetText(BtnSortTxt[kAllJobs], TextData::NewStageUIText.get(kAllText));
        ui::SetText(TxtBtnOk, TextData::ReImageText.get(kOkText));
        ui::SetText(TxtNeedPartyPowerTitle, TextData::StageUIText.get(kNeedPowerText));
        ui::SetText(TxtNeedPartyPowerNum, std::to_string(conceptData ? conceptData->NeedPower() : 0));
        ui::SetText(TxtPartyPowerTitle, TextData::StageUIText.get(kPartyPowerText));
        ui::SetText(TxtPartyPower, "0");
        ui::SetText(TxtCombieBuff, TextData::ChallengeTowerUIText.get(kCombieText));
        ui::SetText(TxtSpSkill, TextData::StageUIText.get(kSpSkillText));
        ui::SetText(TxtBtnStart, TextData::ChallengeTowerUIText.get(kStartText));
        ui::SetText(TxtNeedTicket, std::to_string(conceptData ? conceptData->NeedTicketCnt() : 0));
        // Set on the first showing, so a filter the player picks later is still there when the
        // screen comes back.
        m_currentType = kAllJobs;
    }
    if (!conceptData) platform::Log::Warning("UIChallengeTowerEnter: no portal is selected; the floor shows empty");
    // Without a floor the sprite name is built from the NONE mode.
    ui::SetSprite(IconMode, StringFormat(MODE_STR, int32_t(conceptData ? conceptData->Mode() : ChallengeTowerMode::NONE)));
    ui::SetText(TxtWaveTitle, conceptData ? conceptData->StgName() : std::string());
    ui::SetText(TxtTipDesc, conceptData ? conceptData->StgTip() : std::string());
    // The text must be set before this, because the height comes from its laid-out lines. With 3
    // lines of height 24 the content is 3 * 24 + 60 = 132 high; without the text part it is just
    // the padding.
    if (tk::ScrollArea* tip = TipScroll.get()) {
        float line = 0.f;
        const size_t lines = TxtTipDesc ? TxtTipDesc.get()->PlacedLines(&line).size() : 0;
        tip->contentHeight = float(lines) * line + kTipPad;
    }
    SetSpSkill();
    SetWaveUnits();
    // The party icons have to exist before SetPartyData adds up their power and before SetUnitList
    // ticks the heroes that are in the party.
    LoadPartyInfo();
    SetPartyData();
    SetPartyPos();
    SetUnitList();
    SetSortButtons();
    ShowUnitList(false);
}

// ---- special tap skills ----

void UIChallengeTowerEnter::SetSpSkill() {
    const auto& rows = TableDataManager::instance().Dic_TapLimitSkTableData;
    int32_t i = 0;
    for (const auto& [key, row] : rows) {
        // Table rows beyond the buttons on the screen are left out.
        if (i >= kSpSkills) break;
        // TapIdx counts from 1 and the sprites from 0, so TapIdx 1 shows TapSkill0.
        ui::SetSprite(SpSkillIconList[size_t(i)], StringFormat("TapSkill{0}", row.TapIdx - 1));
        // A key matching no choice keeps the index the screen had.
        if (key == GameData::battleTapSkillIDX) m_selectSpSkillIndex = i;
        ++i;
    }
    // Called even if no key matched, so the cursor sits on the kept choice.
    OnClickSpSkill(m_selectSpSkillIndex);
}

// Changes the choice on this screen alone; OnClick_Start stores it in GameData and the settings.
void UIChallengeTowerEnter::OnClickSpSkill(int32_t index) {
    if (index < 0 || index >= kSpSkills) return;
    m_selectSpSkillIndex = index;
    tk::TouchItem* button = BtnSpSkill[size_t(index)].get();
    eng::Object* cursor = ImgSelectSkillCursor.get();
    if (!button || !cursor) return;
    // The cursor and the buttons are children of the same root, so the button's local position can
    // be used directly. The z value is the cursor's own.
    const eng::Vector3 at = button->transform().localPosition();
    cursor->transform().setLocalPosition({at.x, at.y, kSkillCursorZ});
}

// ---- the floor's units ----

void UIChallengeTowerEnter::SetWaveUnits() {
    // Icons from an earlier showing are released and destroyed first; otherwise they would pile up
    // on the grid each time the screen is brought in.
    for (const auto& ref : m_waveIcons)
        if (Item_IconObj* icon = ref.get()) {
            icon->Release();
            eng::Object::DestroyImmediate(icon->object());
        }
    m_waveIcons.clear();
    // Comes after the old icons are gone, so a missing floor leaves an empty grid.
    if (!waveDataList || !UnitPosTr) return;
    for (const ChallengeTowerWaveData& row : *waveDataList) {
        // Table positions use the same numbering as the party's start positions, so units and
        // party places share one grid.
        Item_IconObj* icon = UIManager::instance().MakeItemIconObj(UnitPosTr.get(), GridPoint(row.Position()));
        if (!icon) continue;
        icon->set_IconData(MoneyType::Mon, row.MonIndex());
        icon->hide_HaveNum(true);
        icon->collideOn(false);
        if (row.MainSkillCoolTime() == 1) icon->SetJobTypeIcon();
        const bool boss = row.ChallengeTowerTeam() == ChallengeTowerTeam::BOSS;
        icon->set_BossIcon(boss);
        // Set for normal units as well, where it is 1; a boss is drawn 1.3 times as large.
        const float scale = boss ? kBossScale : 1.f;
        icon->transform().setLocalScale({scale, scale, 1.f});
        if (row.ChallengeTowerTeam() == ChallengeTowerTeam::HERO) icon->SetChallengeTowerMyTeam();
        m_waveIcons.emplace_back(icon);
    }
}

// ---- the party ----

int32_t UIChallengeTowerEnter::PartyHero(int32_t place) const {
    // Returns 0 for an empty place, whether the entry is missing or its icon no longer exists.
    // Callers rely on 0 not being a hero id.
    const auto it = partyList.find(place);
    const Unit_IconObj* icon = it == partyList.end() ? nullptr : it->second.get();
    return icon ? icon->tableID() : 0;
}

void UIChallengeTowerEnter::LoadPartyInfo() {
    // Removes the icons of the last showing. The map is emptied after the loop, so destroying an
    // icon does not disturb the lookups.
    for (int32_t place = kPartyPlaces - 1; place >= 0; --place) {
        const auto it = partyList.find(place);
        if (it == partyList.end()) continue;
        if (Unit_IconObj* icon = it->second.get()) {
            icon->Release();
            eng::Object::DestroyImmediate(icon->object());
        }
    }
    partyList.clear();
    UserMain& account = UserMain::instance();
    for (const auto& [place, heroId] : Tower().PartyList()) {
        // A place outside the screen, an empty slot stored as 0 and a hero the account does not
        // have are dropped, which leaves the place free.
        if (place < 0 || place >= kPartyPlaces || heroId <= 0) continue;
        if (const UnitData* hero = account.get_UnitData(heroId)) MakePartyIcon(*hero, place);
    }
}

// The caller must pass a valid place, as the index is used unchecked, and must have removed the
// hero who stood there: the entry is overwritten below without releasing its icon.
void UIChallengeTowerEnter::MakePartyIcon(const UnitData& hero, int32_t place) {
    tk::TouchItem* anchor = PartyPosList[size_t(place)].get();
    if (!anchor) return;
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(anchor->object(), DefineClass::gUIZFrontPos);
    if (!icon) return;
    icon->object()->setName("PartyHero");
    // Copied for the callback, which runs later, when the reference to the hero may no longer be
    // valid.
    const int32_t id = hero.unitTableID();
    icon->set_UnitData(hero, ui::Reply(this, [id](UIChallengeTowerEnter& me) {
                           me.RemovePartyHero(id);
                           me.SetPartyData();
                       }));
    partyList[place] = eng::Ref<Unit_IconObj>(icon);
}

// Takes the hero off the floor and unticks the same hero in the list. Power and combinations are
// not touched, so callers follow up with SetPartyData.
void UIChallengeTowerEnter::RemovePartyHero(int32_t heroId) {
    for (auto it = partyList.begin(); it != partyList.end(); ++it) {
        Unit_IconObj* icon = it->second.get();
        if (!icon || icon->tableID() != heroId) continue;
        icon->Release();
        eng::Object::DestroyImmediate(icon->object());
        // Erasing invalidates the iterator, so the loop has to end here. One match is enough,
        // because a hero in the party is ticked in the list and a tap on a ticked hero removes it.
        partyList.erase(it);
        break;
    }
    for (const auto& ref : m_unitList)
        if (Unit_IconObj* listed = ref.get(); listed && listed->tableID() == heroId) listed->set_CheckSelect(false);
}

// Works the party's power and combinations out from scratch, so it has to follow any change to
// partyList.
void UIChallengeTowerEnter::SetPartyData() {
    UserMain& account = UserMain::instance();
    std::vector<int32_t> ids;
    m_partyPower = 0;
    for (int32_t place = 0; place < kPartyPlaces; ++place) {
        const int32_t id = PartyHero(place);
        if (id == 0) continue;
        ids.push_back(id);
        // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 would pass the int
        // range and becomes 2147483647. A hero missing from the account adds no power, but its id
        // still counts for the combinations.
        if (const UnitData* hero = account.get_UnitData(id))
            m_partyPower = int32_t(std::clamp<int64_t>(int64_t(m_partyPower) + hero->power() + hero->get_UnitCombieBattlePoint(), 0, INT32_MAX));
    }
    account.setPartyCombieData(ids);
    // The callback starts the timer of icon k; Update hands the timers to StepPunch each frame to
    // play the effect.
    partylist::ShowCombies(CombieIconList, [this](size_t k) { m_punchTime[k] = partylist::kPunchTime; });
    if (tk::Grid* grid = CombiIconListGrid.get()) grid->Reposition();
    ui::SetText(TxtPartyPower, std::to_string(m_partyPower));
}

void UIChallengeTowerEnter::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    partylist::StepPunch(m_punchTime, CombieIconList, dt);
}

void UIChallengeTowerEnter::SetPartyPos() {
    // Hidden first, so places the last floor offered do not stay visible when this one offers
    // fewer. With two start positions, places 0 and 1 come back and any further ones stay hidden.
    for (const auto& place : PartyPosList) ui::Show(place, false);
    const std::vector<int32_t> starts = conceptData ? conceptData->HeroStartPos() : std::vector<int32_t>{};
    for (int32_t i = 0; i < kPartyPlaces && size_t(i) < starts.size(); ++i) {
        tk::TouchItem* place = PartyPosList[size_t(i)].get();
        if (!place) continue;
        // The start positions come from the table as grid numbers, and the place buttons hang
        // under the same node as the unit icons.
        place->transform().setLocalPosition(GridPoint(starts[size_t(i)]));
        ui::Show(place, true);
    }
    // The cursor reads the button's position, so the places must be moved before this.
    SelectPartyPos(0);
}

// The place must be a valid index; it is not checked here. It is remembered even if the button or
// the cursor is missing, since OnClickHero fills this place next.
void UIChallengeTowerEnter::SelectPartyPos(int32_t place) {
    m_selectPartyPosIndex = place;
    tk::TouchItem* button = PartyPosList[size_t(place)].get();
    eng::Object* cursor = PartyCursor.get();
    if (!button || !cursor) return;
    const eng::Vector3 at = button->transform().localPosition();
    cursor->transform().setLocalPosition({at.x, at.y, kCursorZ});
}

// ---- the hero list ----

void UIChallengeTowerEnter::SetUnitList() {
    // The list is rebuilt on each showing, so heroes gained or upgraded in the meantime appear.
    // The old icons have to go before the list forgets them.
    for (const auto& ref : m_unitList)
        if (Unit_IconObj* icon = ref.get()) {
            icon->Release();
            eng::Object::DestroyImmediate(icon->object());
        }
    m_unitList.clear();
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // Entries that hold only soul stones are no heroes yet.
        if (hero.upgradeNum() == 0) continue;
        // Created off to the side; SortUnitList gives the icon its real place or leaves it hidden.
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(UnitListTr.get(), kParked);
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->set_UnitData(hero, ui::Reply(this, &UIChallengeTowerEnter::OnClickHero));
        bool inParty = false;
        // The tick mirrors partyList, which is why the party must be loaded before this list is
        // made.
        for (int32_t place = 0; place < kPartyPlaces; ++place) inParty = inParty || PartyHero(place) == hero.unitTableID();
        icon->set_CheckSelect(inParty);
        m_unitList.emplace_back(icon);
    }
    SortUnitList();
}

// Hides and parks all icons, orders them by the Power comparison and then lays out those that pass
// the job filter. Icons are reused, so changing the filter creates and destroys nothing.
void UIChallengeTowerEnter::SortUnitList() {
    for (const auto& ref : m_unitList)
        if (Unit_IconObj* icon = ref.get()) {
            icon->transform().setLocalPosition(kParked);
            ui::Show(icon, false);
        }
    const UnitIconCompare compare(SortType::Power);
    // Stable, so heroes that compare equal keep their order when the filter changes.
    std::stable_sort(m_unitList.begin(), m_unitList.end(), [&](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) {
        return a.get() && b.get() && compare.Compare(*a, *b) < 0;
    });
    int32_t shown = 0;
    for (const auto& ref : m_unitList) {
        Unit_IconObj* icon = ref.get();
        const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        // A hero without a table row has no known job and therefore appears just under the
        // unfiltered button.
        if (!icon || (m_currentType != kAllJobs && (!row || int32_t(row->jobType) != m_currentType))) continue;
        // Counts the icons shown so far, not the position in the list, so filtered-out heroes
        // leave no gaps. The icon numbered kColumns starts the second line.
        const int32_t c = shown % kColumns, line = shown / kColumns;
        icon->transform().setLocalPosition({START_X + TERM * float(c), START_Y - TERM * float(line), -1.f});
        ui::Show(icon, true);
        ++shown;
    }
    // Subtracting 1 keeps a full line from counting as one more: kColumns icons give row 0, and
    // one more icon gives row 1.
    const int32_t lastRow = shown == 0 ? 0 : (shown - 1) / kColumns;
    if (tk::ScrollArea* area = UnitScroll.get()) {
        area->contentHeight = TERM * float(lastRow + 1) - 120.f;
        // A shorter filtered list could otherwise stay scrolled past its end.
        area->SetScroll(0.f);
    }
}

void UIChallengeTowerEnter::OnClickSort(int32_t button) {
    // Tapping the active filter again leaves the order and the scroll position as they are.
    if (button == m_currentType) return;
    m_currentType = button;
    SetSortButtons();
}

// Recolours the buttons and also rebuilds the order, so OnClickSort and BringIn need no separate
// call to SortUnitList.
void UIChallengeTowerEnter::SetSortButtons() {
    for (int32_t i = 0; i < kSortButtons; ++i) {
        const bool on = i == m_currentType;
        ui::SetSprite(BtnSortBg[size_t(i)], on ? "CommonButton_02_off" : "CommonButton_Disable");
        if (tk::TextMesh* label = BtnSortTxt[size_t(i)].get()) label->setColor(on ? kSortOnText : eng::Color::white());
    }
    SortUnitList();
}

// Toggles a hero. A ticked one leaves the party; an unticked one takes the selected place,
// replacing whoever stands there. The cursor then moves to a free visible place: with places 1 and
// 2 empty it ends on 2, and with none empty it stays where it is.
void UIChallengeTowerEnter::OnClickHero(Unit_IconObj* icon) {
    if (!icon || !icon->m_Data) return;
    const int32_t id = icon->tableID();
    if (icon->m_bIsSelect) {
        RemovePartyHero(id);
    } else {
        icon->set_CheckSelect(true);
        // The hero standing there must go first, because MakePartyIcon overwrites the entry.
        // PartyHero gives 0 for an empty place, which skips the removal.
        if (const int32_t held = PartyHero(m_selectPartyPosIndex)) RemovePartyHero(held);
        MakePartyIcon(*icon->m_Data, m_selectPartyPosIndex);
        // Every empty place in turn, so the cursor ends on the highest empty one.
        for (int32_t place = 0; place < kPartyPlaces; ++place)
            if (PartyHero(place) == 0 && ui::Shown(PartyPosList[size_t(place)])) SelectPartyPos(place);
    }
    SetPartyData();
}

void UIChallengeTowerEnter::OnClickPartyPos(int32_t place) {
    // The first tap on a place selects it, a second tap on the same place clears it. Both open the
    // hero list, so the place can be filled next.
    if (place != m_selectPartyPosIndex) {
        SelectPartyPos(place);
    } else if (const int32_t held = PartyHero(place)) {
        RemovePartyHero(held);
        SetPartyData();
    }
    ShowUnitList(true);
}

void UIChallengeTowerEnter::ShowUnitList(bool on) { ui::Show(UnitListObj, on); }

void UIChallengeTowerEnter::OnClickOk() {
    // An empty party is refused before anything is written, so the list stays open and the party
    // stored earlier stays in force.
    bool any = false;
    for (int32_t place = 0; place < kPartyPlaces; ++place) any = any || PartyHero(place) != 0;
    if (!any) {
        PopUpManager::instance().addAlertPopDialog(TextData::RankBattleUIText.get(kEmptyPartyNotice));
        return;
    }
    ShowUnitList(false);
    // Empty places are written as 0 instead of being left out, so a hero keeps its place: heroes 5
    // and 9 in places 0 and 2 are saved as 5, 0, 9.
    std::map<int32_t, int32_t> party;
    std::vector<int32_t> saved;
    for (int32_t place = 0; place < kPartyPlaces; ++place) {
        party[place] = PartyHero(place);
        saved.push_back(PartyHero(place));
    }
    // Both copies are needed: OnClick_Start checks the manager's party, and the battle takes its
    // party from the account.
    Tower().PartyList(std::move(party));
    UserMain::instance().set_PartyInfo(DungeonType::ChallengeTower, 0, saved);
}

// ---- leaving and starting ----

void UIChallengeTowerEnter::OnPressCombieInfo() { PartyCombieInfo::Hold(combieInfoObj, CombieInfoTr.get()); }

void UIChallengeTowerEnter::OnReleaseCombieInfo() { PartyCombieInfo::Unhold(combieInfoObj); }

void UIChallengeTowerEnter::OnClickTapSet() {
    UIManager& ui = UIManager::instance();
    // The open screens are dismissed before the tap menu is added, so the call does not hit the
    // new one.
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::TapMainUI);
}

void UIChallengeTowerEnter::OnClick_Start() {
    NetManager& net = NetManager::instance();
    // A second tap while the first start request is still on its way is ignored, so one start is
    // sent.
    if (net.IsPending(NetRequest::ChlTwCombatStart)) return;
    bool any = false;
    // Places saved as 0 do not count, so a party made up of nothing but empty places is refused
    // too.
    for (const auto& [place, id] : Tower().PartyList()) any = any || id > 0;
    if (!any) {
        PopUpManager::instance().addTimePopDialog(TextData::StageUIText.get(kNoHeroToast));
        return;
    }
    // Has to come before the ticket check, which reads the price from conceptData. A list index of
    // 0 means that no portal is selected.
    if (!conceptData || Tower().StageListIndex() == 0) {
        platform::Log::Warning("UIChallengeTowerEnter: no portal is selected; nothing starts");
        return;
    }
    if (!UserMain::instance().checkPlayerPoint(MoneyType::ChallegeStone, conceptData->NeedTicketCnt())) return;
    // The choice counts from 0 and the stored key from 1: choice 0 is saved as 1. The settings are
    // written just when the key changes.
    if (m_selectSpSkillIndex + 1 != GameData::battleTapSkillIDX) {
        GameData::battleTapSkillIDX = m_selectSpSkillIndex + 1;
        platform::Settings::instance().SetInt(UserMain::instance().SaveTapSlotName(), GameData::battleTapSkillIDX);
    }
    // Captures nothing and works on the shared managers, so the reply can be handled even if this
    // screen is gone by then.
    net.SendChlTwCombatStart(Tower().StageListIndex(), [](const JsonValue&) {
        ChallengeTowerManager& tower = Tower();
        if (const ChallengeTowerConceptData* floor = tower.GetSelectConceptData())
            ThirdPartyManager::instance().setChallengeTowerBattleStart(int32_t(floor->Mode()), int32_t(floor->Difficulty()));
        UIManager& ui = UIManager::instance();
        // The screens are saved before release_AllUI further down takes them away.
        ui.save_UI();
        // Must wait for the reply, because list and reset replies clear the allied rows; it copies
        // the HERO rows of the stage selected now.
        tower.SetWaveDataMyTeam();
        GameData::battlePartyList = UserMain::instance().get_PartyInfo(DungeonType::ChallengeTower);
        GameData::init_SelectStage();
        GameData::SelectedDungeonType = int32_t(DungeonType::ChallengeTower);
        ui.showLoading(true);
        ui.hide_BotBtn(true);
        ui.release_AllUI();
        // Comes last, when the party, the dungeon type and the loading display are in place for
        // the state that follows.
        Main::instance().set_State(MainState::LoadChallengeTower);
    });
}

// Releases the icons but does not destroy their objects or empty the lists. It goes through all
// three lists, because the party and floor icons are not part of m_unitList.
void UIChallengeTowerEnter::ReleaseAll() {
    // Ends the combination info too, in case the screen is left while its button is still held.
    PartyCombieInfo::Leave(combieInfoObj);
    for (const auto& ref : m_unitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    for (const auto& [place, ref] : partyList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    for (const auto& ref : m_waveIcons)
        if (Item_IconObj* icon = ref.get()) icon->Release();
}

void UIChallengeTowerEnter::backPopUp() {
    UIBase::backPopUp();
    ReleaseAll();
}

void UIChallengeTowerEnter::DeviceBackBtn() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds the nodes that Bind looks up by path, so renaming or moving one here means changing its
// path there. Later siblings are told apart by z as well as by order, with the hero list in front
// at -30.
eng::Object* BuildEnterScreen() {
    using E = UIChallengeTowerEnter;
    eng::Object* root = eng::Object::Create("ChallengeTowerEnter");
    // The floor on the left: its name, mode and tip above the tower grid (shown at half size),
    // all below the top bar.
    eng::Object* wave = Layouts::Node(root, "WaveInfoObj");
    Layouts::SpriteNode(wave, "Back", "Common_PopupBack", {-170.f, -40.f, 5.f}, 680, 540);
    Layouts::Label(wave, "TxtWaveTitle", {-440.f, 205.f, -1.f});
    Layouts::SpriteNode(wave, "IconMode", "Challenge_1", {-475.f, 205.f, -1.f}, 40, 40);
    eng::Object* tip = Layouts::Scroll(wave, "TipScroll", "Content", {-170.f, 165.f, -1.f}, 640.f, 40.f);
    Layouts::Label(ui::Node(tip, "Content"), "TxtTipDesc", {-310.f, 10.f, 0.f});
    eng::Object* grid = Layouts::Node(wave, "UnitPosTr", {-500.f, 130.f, -1.f});
    // Children are placed in full grid units and appear at half that size: the 96 wide cursor
    // takes up 48 on the screen. GridPoint therefore needs no scaling of its own.
    grid->transform().setLocalScale({0.5f, 0.5f, 1.f});
    eng::Object* cursor = Layouts::SpriteNode(grid, "PartyCursor", "Common_Select", {0.f, 0.f, -7.f}, 96, 96);
    (void)cursor;
    for (int32_t i = 0; i < E::kPartyPlaces; ++i) {
        // Positions 1, 2 and so on are just starting values; SetPartyPos moves the buttons to the
        // floor's own start positions.
        eng::Object* place = Layouts::Button(grid, "PartyPos" + std::to_string(i), E::GridPoint(1 + i), 88.f, 88.f);
        Layouts::SpriteNode(place, "Back", "Common_SlotBack", {0.f, 0.f, 1.f}, 88, 88);
    }
    // The right column: powers, combinations, special skills and the start.
    Layouts::Label(root, "TxtNeedPartyPowerTitle", {200.f, 205.f, -1.f});
    Layouts::Label(root, "TxtNeedPartyPowerNum", {420.f, 205.f, -1.f});
    Layouts::Label(root, "TxtPartyPowerTitle", {200.f, 175.f, -1.f});
    Layouts::Label(root, "TxtPartyPower", {420.f, 175.f, -1.f});
    Layouts::Label(root, "TxtCombieBuff", {200.f, 140.f, -1.f});
    eng::Object* combis = Layouts::Node(root, "CombiIconListGrid", {215.f, 105.f, -1.f});
    auto* g = combis->AddComponent<tk::Grid>();
    g->cellWidth = 44.f;
    g->cellHeight = 44.f;
    // The icons start inactive, so no placeholder shows before SetPartyData has worked out the
    // combinations.
    for (int32_t i = 0; i < E::kCombieIcons; ++i)
        Layouts::SpriteNode(combis, "CombieIcon" + std::to_string(i), "PC_0", {}, 40, 40)->SetActive(false);
    Layouts::Button(root, "BtnCombieInfo", {475.f, 105.f, -1.f}, 50.f, 44.f, "Common_Info");
    Layouts::Node(root, "CombieInfoTr", {250.f, 0.f, -20.f});
    Layouts::Label(root, "TxtSpSkill", {200.f, 60.f, -1.f});
    for (int32_t i = 0; i < E::kSpSkills; ++i) {
        // The buttons are 90 apart: the second one sits at x = 245 + 90 = 335.
        eng::Object* b = Layouts::Button(root, "SpSkill" + std::to_string(i), {245.f + 90.f * float(i), 0.f, -1.f}, 80.f, 80.f);
        Layouts::SpriteNode(b, "Icon", "TapSkill0", {0.f, 0.f, 0.f}, 72, 72);
    }
    Layouts::SpriteNode(root, "ImgSelectSkillCursor", "Common_Select", {245.f, 0.f, -0.1f}, 86, 86);
    Layouts::Button(root, "BtnTapSet", {335.f, -90.f, -1.f}, 200.f, 50.f, "ButtonText_TapSet");
    eng::Object* start = Layouts::Button(root, "BtnStart", {335.f, -250.f, -1.f}, 240.f, 70.f);
    Layouts::Caption(start, "TxtBtnStart", {-30.f, 0.f, -1.f});
    Layouts::SpriteNode(start, "TicketIcon", "CommonIcon_84", {60.f, 0.f, -1.f}, 32, 32);
    Layouts::Caption(start, "TxtNeedTicket", {90.f, 0.f, -1.f});
    // The hero list, over the floor while a place is being filled; the grid's first columns, where
    // the party's places are, and the right column stay free to tap.
    eng::Object* list = Layouts::Node(root, "UnitListObj", {0.f, 0.f, -30.f});
    Layouts::SpriteNode(list, "Back", "Common_PopupBack", {-130.f, -40.f, 5.f}, 620, 540);
    for (int32_t i = 0; i < E::kSortButtons; ++i) {
        // The buttons are 125 apart, so button 3, the unfiltered one, sits at x = -375 + 375 = 0.
        eng::Object* b = Layouts::Button(list, "BtnSort" + std::to_string(i), {-375.f + 125.f * float(i), 195.f, -1.f}, 120.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_Disable", {0.f, 0.f, 0.f}, 120, 50);
        Layouts::Caption(b, "Text", {0.f, 0.f, -1.f});
    }
    eng::Object* scroll = Layouts::Scroll(list, "UnitScroll", "UnitListTr", {-130.f, -60.f, -1.f}, 600.f, 440.f);
    (void)scroll;
    eng::Object* ok = Layouts::Button(list, "BtnOk", {115.f, 195.f, -1.f}, 120.f, 50.f);
    Layouts::Caption(ok, "TxtBtnOk", {0.f, 0.f, -1.f});
    // Added once the whole tree exists, so the component finds its parts.
    root->AddComponent<UIChallengeTowerEnter>();
    return root;
}

}  // namespace

void RegisterChallengeTowerEnterLayouts() { Layouts::Register(UIChallengeTowerEnter::kLayout, &BuildEnterScreen); }

namespace {
// Its initializer hands the registration function over at static initialization; the value itself
// is not used here.
const bool kLayoutsAdded = AddScreenLayouts("tower/ChallengeTowerEnter", &RegisterChallengeTowerEnterLayouts);
}  // namespace
