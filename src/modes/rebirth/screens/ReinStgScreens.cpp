/*
 * Builds and drives the stage entry screen, with the hero grid on the left and the ladder on the
 * right, and the duel screen, with one panel per side. Both work on the hero in
 * RebirthManager::UnitIdx: picking an icon writes it, then the stage rows, the start button and
 * the duel panels read it. The start button leads from the stage screen to the duel screen, whose
 * own start button hands over to the manager. The Bind functions find their parts by node name, so
 * the names in the layout builders at the end must match them. Portraits, models and assets are
 * let go through the Release methods.
 */
#include "modes/rebirth/screens/ReinStgScreens.h"

#include <algorithm>
#include <string>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/rebirth/RebirthManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/RebirthStageMonData.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "player/records/UISaveForm.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UnitIconCompare.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/UIScroll.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

RebirthManager& Rebirth() { return RebirthManager::instance(); }

// Parked out of sight before the icons are placed again.
constexpr eng::Vector3 kParked{-500.f, 0.f, 0.f};
// The hero list's content length per line, as the list's scale shows it.
constexpr float kLineScale = 0.8f, kLengthPad = 15.f;
// The reward of stage rows whose reward is no currency.
constexpr const char* kPlainRewardIcon = "CommonIcon_159";

}  // namespace

// ================================================================ stage row

void ReinStgItem::Awake() { Bind(); }

void ReinStgItem::OnDestroy() { Release(); }

// Runs from Awake and again from set_Data, so the row can be filled whether or not Awake came
// first; the flag turns the later call into a no-op.
void ReinStgItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    ClearObject = ui::Part(r, "ClearObject");
    SelectObject = ui::Part(r, "SelectObject");
    Text_StgName = ui::Part<tk::TextMesh>(r, "Text_StgName");
    Text_StgPower = ui::Part<tk::TextMesh>(r, "Text_StgPower");
    Text_RwdNum = ui::Part<tk::TextMesh>(r, "Text_RwdNum");
    Img_RwdIcon = ui::Part<tk::Sprite>(r, "Img_RwdIcon");
}

// Rows are reused for other stages and heroes, so each part is set or hidden again on every call,
// and nothing of the previous content may be relied on. The stage's power, stamp and glow all
// depend on heroId, not on the stage alone.
void ReinStgItem::set_Data(const RebirthStageMonData& stage, int32_t heroId) {
    Bind();
    m_nStageIdx = stage.stageIdx;
    object()->setName("Stage_" + std::to_string(stage.stageIdx));
    // The icon lets go of the old portrait before its hero record is replaced.
    Release();
    // The row owns this copy. The assignment destroys the previous one, which is why the icon has
    // to be released first and given the new record straight afterwards.
    m_EnemyData = std::make_unique<UnitData>(stage.get_UnitData(heroId));
    if (!unitIcon) unitIcon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), eng::Vector3::zero());
    if (Unit_IconObj* icon = unitIcon.get()) icon->set_UnitData(*m_EnemyData);

    RebirthManager& rebirth = Rebirth();
    const UnitData* hero = UserMain::instance().get_UnitData(heroId);
    // A reborn hero counts as having beaten every stage. Otherwise the stamp goes up to and
    // including the cleared stage: with clearRebirthStgIdx 2, stages 1 and 2 are stamped and 3 is
    // not. A hero the account does not hold gets no stamp.
    const bool cleared = hero && (hero->rebirthCnt() > 0 || hero->clearRebirthStgIdx() >= stage.stageIdx);
    ui::Show(ClearObject, cleared);
    // There is no next stage once the hero is reborn or through its ladder, and then no row glows.
    // Otherwise the glow goes to the row with the same stage key.
    const RebirthStageMonData* next = rebirth.get_StgMonData(heroId);
    ui::Show(SelectObject, next && next->stageIdx == stage.stageIdx);

    ui::SetText(Text_StgName, StringFormat(TextData::RebirthText.get(1), stage.stageIdx));
    ui::SetText(Text_StgPower,
                StringFormat(TextData::StatInfoText[8], TextData::StageUIText.get(58), m_EnemyData->power()));
    // A stage without a row in table 64 is valid: the number and the icon are hidden, and the rest
    // of the row stays as filled above.
    const GetItemData* reward = rebirth.stageRewardItem().find(stage.stageIdx);
    ui::Show(Text_RwdNum, reward != nullptr);
    ui::Show(Img_RwdIcon, reward != nullptr);
    if (!reward) return;
    const auto type = size_t(reward->itemIconType());
    // Must come before the sprite lookup: a reward that is no currency shows the plain icon and a
    // fixed "1", and its itemCount is not read here.
    if (reward->itemIconType() == MoneyType::None) {
        ui::SetText(Text_RwdNum, "1");
        ui::SetSprite(Img_RwdIcon, kPlainRewardIcon);
        return;
    }
    ui::SetText(Text_RwdNum, std::to_string(reward->itemCount()));
    const auto& sprites = TextData::OriUserPointSpriteName;
    // The icon type is the index into the sprite names. A type past the end, or an entry without a
    // name, falls back to the plain icon; a negative type would turn into a huge size_t and fail
    // the same range check.
    ui::SetSprite(Img_RwdIcon, type < sprites.size() && sprites[type] ? sprites[type] : kPlainRewardIcon);
}

// Only the icon lets go of its portrait. The icon object and the enemy record stay, so set_Data
// can fill the row again.
void ReinStgItem::Release() {
    if (Unit_IconObj* icon = unitIcon.get()) icon->Release();
}

// ================================================================ stage screen

void ReinStgEnterUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    Btn_RuleInfo = ui::Part<tk::TouchItem>(r, "Btn_RuleInfo");
    Btn_BattleStart = ui::Part<tk::TouchItem>(r, "Btn_BattleStart");
    Text_RuleInfo = ui::Part<tk::TextMesh>(r, "Text_RuleInfo");
    // The sprites are looked up by path below their button, for instance "TypeBtn0/Back" and
    // "TypeBtn0/Text", as BuildStageScreen nests them.
    for (int32_t i = 0; i < kTypeButtons; ++i) {
        const std::string name = "TypeBtn" + std::to_string(i);
        m_aTypeBtn[size_t(i)] = ui::Part<tk::TouchItem>(r, name);
        m_aSp_TypeBtn[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Back");
        m_aSP_TypeText[size_t(i)] = ui::Part<tk::Sprite>(r, name + "/Text");
    }
    m_Scroll = ui::Part<tk::ScrollArea>(r, "m_Scroll");
    m_List = ui::Part(r, "m_Scroll/m_List");
    SelectIcon = ui::Part(r, "m_Scroll/m_List/SelectIcon");
    m_StgScroll = ui::Part<UIScroll>(r, "m_StgScroll");
    m_StgListTrans = ui::Part(r, "m_StgScroll/m_StgListTrans");
}

// The part under m_bInit runs once, while the sorting, the tabs and the choice of hero run on
// every entry. Coming back from the duel screen therefore refreshes the stage rows and the start
// button through set_InOutPartyUnit.
void ReinStgEnterUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    ui::SetText(Text_RuleInfo, TextData::RebirthText.get(2));
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(Btn_RuleInfo, this, &ReinStgEnterUI::Touch_RuleInfo);
        ui::Bind(Btn_BattleStart, this, &ReinStgEnterUI::Touch_BattleStart);
        for (int32_t i = 0; i < kTypeButtons; ++i)
            ui::Bind(m_aTypeBtn[size_t(i)], this, [i](ReinStgEnterUI& s) { s.click_TypeBtn(i); });
        make_UnitList();
    }
    sort_UnitList();
    set_TypeBtn();
    RebirthManager& rebirth = Rebirth();
    // Needs the sorted list: when no hero was set beforehand, the first one in sort order becomes
    // the choice.
    if (rebirth.UnitIdx == 0 && !m_aUnitList.empty())
        if (const Unit_IconObj* first = m_aUnitList.front().get()) rebirth.UnitIdx = first->tableID();
    Unit_IconObj* chosen = nullptr;
    // The wanted hero may have no icon, for instance when it is held only as soul stones. Then
    // neither the mark nor the start button is shown, and the stage list is not filled from here.
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == rebirth.UnitIdx) chosen = icon;
    if (chosen) set_InOutPartyUnit(chosen);
    else {
        ui::Show(SelectIcon, false);
        ui::Show(Btn_BattleStart, false);
    }
}

// Makes one icon per hero with an upgrade number above 0 and routes its tap to set_InOutPartyUnit.
// The icons stay parked until sort_UnitList places them.
void ReinStgEnterUI::make_UnitList() {
    for (auto& [id, hero] : UserMain::instance().get_UnitDataDic()) {
        // Heroes held only as soul stones fight no duel.
        if (hero.upgradeNum() == 0) continue;
        Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_List.get(), kParked);
        if (!icon) continue;
        icon->object()->setName("Hero_" + std::to_string(hero.unitTableID()));
        icon->set_UnitData(hero, ui::Reply(this, &ReinStgEnterUI::set_InOutPartyUnit));
        // The badge is tested against the constant MAX_REBIRTHSTAGE, not against the length of the
        // hero's own ladder, so the two have to agree.
        ui::Show(icon->m_RebirthComIcon,
                 hero.rebirthCnt() > 0 || hero.clearRebirthStgIdx() >= DefineClass::MAX_REBIRTHSTAGE);
        m_aUnitList.emplace_back(icon);
    }
}

// Works in three passes: park and hide every icon, sort the whole list, then place the icons the
// current tab admits. Icons the tab leaves out simply stay parked and hidden.
void ReinStgEnterUI::sort_UnitList() {
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) {
            icon->transform().setLocalPosition(kParked);
            ui::Show(icon, false);
        }
    const UnitIconCompare compare(m_CurrentSortType == EnterUISortType::BattlePoint ? SortType::BattlePoint : SortType::Power);
    // The sort is stable, so heroes that compare equal keep the order they had before. It covers
    // the hidden icons too, so the front of the list need not be on the current tab.
    std::stable_sort(m_aUnitList.begin(), m_aUnitList.end(), [&](const eng::Ref<Unit_IconObj>& a, const eng::Ref<Unit_IconObj>& b) {
        return a.get() && b.get() && compare.Compare(*a, *b) < 0;
    });
    // Two tabs show every hero. For the others the tab's enum value is compared directly with the
    // job type, so those numbers must stay aligned. A hero without a table row is left out of the
    // job tabs only.
    const bool every = m_CurrentSortType == EnterUISortType::All || m_CurrentSortType == EnterUISortType::BattlePoint;
    int32_t shown = 0;
    for (const auto& ref : m_aUnitList) {
        Unit_IconObj* icon = ref.get();
        const UnitTableData* row = icon && icon->m_Data ? icon->m_Data->unitTableData() : nullptr;
        if (!icon || (!every && (!row || int32_t(row->jobType) != int32_t(m_CurrentSortType)))) continue;
        // The grid is filled by the count of icons shown, not by list index, so filtered heroes
        // leave no holes. The icon with shown equal to kColumns starts the second line at column
        // 0.
        const int32_t column = shown % kColumns, line = shown / kColumns;
        icon->transform().setLocalPosition({START_X + TERM * float(column), START_Y - TERM * float(line), -10.f});
        ui::Show(icon, true);
        ++shown;
    }
    // Rounds up to full lines. If there were five columns, 5 icons would give 4 / 5 + 1 = 1 line
    // and 6 icons 5 / 5 + 1 = 2. Zero is split off because the formula would not give 0 lines for
    // it.
    const int32_t lines = shown == 0 ? 0 : (shown - 1) / kColumns + 1;
    // One line more than is filled is counted in: two lines give TERM * 0.8 * 3 + 15.
    if (tk::ScrollArea* area = m_Scroll.get()) area->contentHeight = TERM * kLineScale * float(lines + 1) + kLengthPad;
}

// The tab's enum value doubles as the index of the button to highlight, so the enum order has to
// follow the button order.
void ReinStgEnterUI::set_TypeBtn() {
    partylist::ShowTypeTabs(m_aSp_TypeBtn, m_aSP_TypeText, int(m_CurrentSortType));
    sort_UnitList();
}

// Buttons 0 to 2 stand for the enum value of the same number; any other button means All. Touching
// the current tab does nothing, and changing the tab leaves the chosen hero as it is.
void ReinStgEnterUI::click_TypeBtn(int32_t button) {
    const EnterUISortType next = button >= 0 && button <= 2 ? EnterUISortType(button) : EnterUISortType::All;
    if (next == m_CurrentSortType) return;
    m_CurrentSortType = next;
    set_TypeBtn();
}

// Reached by a tap on an icon and from BringIn for the preset hero, so both go through the same
// steps.
void ReinStgEnterUI::set_InOutPartyUnit(Unit_IconObj* icon) {
    if (!icon) return;
    if (eng::Object* mark = SelectIcon.get()) {
        // As a child of the icon, the mark follows it through later sorting and parking without
        // being placed again.
        mark->transform().SetParent(&icon->transform(), false);
        // Behind the portrait, a frame around it.
        mark->transform().setLocalPosition({0.f, 0.f, 1.f});
        ui::Show(mark, true);
    }
    // Has to be written before the next two calls: set_StageList and the argument-less
    // get_StgMonData both read UnitIdx. The start button then shows only while the hero has a next
    // stage.
    Rebirth().UnitIdx = icon->tableID();
    set_StageList();
    ui::Show(Btn_BattleStart, Rebirth().get_StgMonData() != nullptr);
}

// Keeps a pool of rows that grows to the longest ladder seen and is not shrunk here. Going from a
// ladder of 5 to one of 3 refills rows 0 to 2 and hides rows 3 and 4.
void ReinStgEnterUI::set_StageList() {
    RebirthManager& rebirth = Rebirth();
    const std::vector<RebirthStageMonData>* ladder = rebirth.get_StgeMonDataList();
    const int32_t count = ladder ? int32_t(ladder->size()) : 0;
    m_nShownStages = count;
    UIScroll* scroll = m_StgScroll.get();
    if (scroll) scroll->init(count);
    for (int32_t i = int32_t(m_aStgList.size()); i < count; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(ReinStgItem::kLayout);
        ReinStgItem* row = o ? o->GetComponent<ReinStgItem>() : nullptr;
        // If a row cannot be made, the growing stops. The loop below runs over the rows that
        // exist, so the list is then shorter than the ladder.
        if (!row) break;
        o->transform().SetParent(m_StgListTrans.get() ? &m_StgListTrans->transform() : nullptr, false);
        o->transform().setLocalScale(eng::Vector3::one());
        m_aStgList.emplace_back(row);
    }
    for (int32_t i = 0; i < int32_t(m_aStgList.size()); ++i) {
        ReinStgItem* row = m_aStgList[size_t(i)].get();
        if (!row) continue;
        const bool used = i < count;
        ui::Show(row, used);
        if (!used) continue;
        if (scroll) row->transform().setLocalPosition(scroll->get_ListItemPos(i));
        // The ladder pointer is good here: a used row means count is above 0, which it is only
        // when a ladder was found.
        row->set_Data((*ladder)[size_t(i)], rebirth.UnitIdx);
    }
    const UnitData* hero = UserMain::instance().get_UnitData(rebirth.UnitIdx);
    // The cleared stage number serves as a zero-based row index. In a ladder numbered from 1, a
    // hero with stage 2 cleared gets index 2, the row of stage 3. With all 5 of 5 cleared, the
    // index is held at 4, the last row.
    if (scroll && hero && count > 0) scroll->set_SelectListScrollValue(std::min(hero->clearRebirthStgIdx(), count - 1));
}

void ReinStgEnterUI::Touch_BattleStart() {
    RebirthManager& rebirth = Rebirth();
    if (rebirth.UnitIdx == 0) return;
    const RebirthStageMonData* next = rebirth.get_StgMonData();
    const UnitData* hero = UserMain::instance().get_UnitData(rebirth.UnitIdx);
    if (!next || !hero) return;
    // The hero needs at least the evolution number of the stage: 4 against a stage of 5 brings the
    // alert and stays on this screen, 5 against 5 goes on. The checks above return without a
    // message.
    if (hero->evolutionNum() < next->evolutionNum) {
        PopUpManager::instance().addAlertPopDialog(TextData::RebirthText.get(3));
        return;
    }
    // The duel screen takes the view; its leave brings this one back.
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    ui.addUIMenu(UI_InfoType::ReinBattleStartUI);
}

void ReinStgEnterUI::Touch_RuleInfo() { UIManager::instance().addUIMenu(UI_InfoType::ReinStg_Rule_UI); }

void ReinStgEnterUI::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    Release();
}

void ReinStgEnterUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

// Releases the portraits in the hero grid and in the stage rows, but keeps both lists, so the
// objects can be reused.
void ReinStgEnterUI::Release() {
    for (const auto& ref : m_aUnitList)
        if (Unit_IconObj* icon = ref.get()) icon->Release();
    for (const auto& ref : m_aStgList)
        if (ReinStgItem* row = ref.get()) row->Release();
}

// The form carries no tab and no hero, only neutral values under this screen's type. The chosen
// hero outlives the screen in RebirthManager::UnitIdx instead.
void ReinStgEnterUI::Save_UI() {
    UIBase::Save_UI();
    m_SaveFormData = UISaveForm(uiInfoType(), 0, int32_t(SortType::Max), {}, {}, {}, {});
    GameData::UISaveQueue.set(uiInfoType(), m_SaveFormData);
}

void ReinStgEnterUI::Load_UI() { UIBase::Load_UI(); }

// ================================================================ duel panel

void ReinBattleUserItem::Awake() { Bind(); }

void ReinBattleUserItem::OnDestroy() { Release(); }

void ReinBattleUserItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    Text_NickName = ui::Part<tk::TextMesh>(r, "Plate/Text_NickName");
    Text_Lv = ui::Part<tk::TextMesh>(r, "Plate/Text_Lv");
    Text_Power = ui::Part<tk::TextMesh>(r, "Plate/Text_Power");
}

// Kind 1 is the enemy copy, any other value the player's own hero. Release has to come first,
// because it needs the old asset name and must remove the old model before a new load is asked
// for. Kind is stored before the load, since the reply reads it.
void ReinBattleUserItem::setData(int32_t kind) {
    Bind();
    Release();
    Kind = kind;
    RebirthManager& rebirth = Rebirth();
    UserMain& account = UserMain::instance();
    // A borrowed pointer in both cases: the copy belongs to the manager, the hero to the account.
    // The panel must not free it.
    unitData = kind == 1 ? rebirth.nextStageUnitData() : account.get_UnitData(rebirth.UnitIdx);
    const UnitTableData* row = unitData ? unitData->unitTableData() : nullptr;
    ui::SetText(Text_NickName, kind == 1 ? (row ? row->name : std::string()) : account.playerNickName());
    ui::SetText(Text_Lv, unitData ? StringFormat(TextData::StatInfoText[16], unitData->level()) : std::string());
    ui::SetText(Text_Power, unitData ? std::to_string(unitData->power()) : std::string());
    // Without a record or its table row the panel keeps its labels but loads no model and sets no
    // stars.
    if (!unitData || !row) return;
    // The star effect is made once per panel and kept through Release; later calls only set its
    // star count.
    if (!m_StarEffObj) {
        eng::Object* parent = ui::Find(object(), "Plate");
        m_StarEffObj = EffectManager::instance().addUIOneShotEffect("UI_StarTrans", parent, {0.f, -90.f, 0.f});
        eng::Object* effect = m_StarEffObj.get();
        m_pUnitStarEff = effect ? effect->GetComponent<UnitStarEffUI>() : nullptr;
    }
    if (UnitStarEffUI* stars = m_pUnitStarEff.get()) stars->SetStar(unitData->evolutionNum());
    // The name is stored before the load is requested, because unitLoadComDel accepts only a reply
    // that carries this name.
    m_AssetName = std::to_string(unitData->assetID());
    AssetManager::instance().LoadUnit(m_AssetName, ui::Reply(this, &ReinBattleUserItem::unitLoadComDel));
}

// A reply can arrive after the panel was released or refilled. If "101" was requested and the
// panel now waits for "102", the reply for "101" is dropped. The UnitObj test keeps a repeated
// reply from adding a second model.
void ReinBattleUserItem::unitLoadComDel(const std::string& name) {
    if (name != m_AssetName || UnitObj) return;
    const bool enemy = Kind == 1;
    const eng::Vector3 pos = enemy ? kEnemyPos : kHeroPos;
    const eng::Vector3 rot{0.f, enemy ? kEnemyTurn : kHeroTurn, 0.f};
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, pos, rot, &transform(), TextData::GUILayer, false,
                                                              eng::SkinQuality::Bone4);
    if (!model) {
        platform::Log::Error("ReinBattleStartUI: no model for asset " + name);
        return;
    }
    // The negative x scale mirrors the enemy's model, so the two sides are not the same figure
    // twice.
    model->transform().setLocalScale({enemy ? -kModelScale : kModelScale, kModelScale, kModelScale});
    UnitObj = model;
}

// The model is destroyed before the asset it was made from is given back. A non-empty m_AssetName
// stands for one outstanding load; clearing it prevents a second ReleaseAsset when Release runs
// again, and makes a late reply fail the name check.
void ReinBattleUserItem::Release() {
    if (eng::Object* model = UnitObj.get()) eng::Object::Destroy(model);
    UnitObj = eng::Ref<eng::Object>();
    if (m_AssetName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_AssetName);
    m_AssetName.clear();
}

// ================================================================ duel screen

void ReinBattleStartUI::BringIn() {
    UIBase::BringIn();
    UIManager::instance().hide_BotBtn(true);
    eng::Object* r = object();
    if (!m_bInit) {
        m_bInit = true;
        LeftUser = ui::Part<ReinBattleUserItem>(r, "LeftUser");
        Text_UserInfo = ui::Part<tk::TextMesh>(r, "Text_UserInfo");
        Btn_Out = ui::Part<tk::TouchItem>(r, "Btn_Out");
        Btn_UserInfo = ui::Part<tk::TouchItem>(r, "Btn_UserInfo");
        Btn_BattleStart = ui::Part<tk::TouchItem>(r, "Btn_BattleStart");
        // The enemy's side is a second panel of the player's, on the right.
        if (eng::Object* copy = tk::Layouts::Instantiate(ReinBattleUserItem::kLayout)) {
            copy->setName("RightUser");
            copy->transform().SetParent(&transform(), false);
            copy->transform().setLocalPosition(kRightPanelPos);
            RightUser = copy->GetComponent<ReinBattleUserItem>();
        }
        ui::Bind(Btn_Out, this, &ReinBattleStartUI::Touch_Out);
        ui::Bind(Btn_UserInfo, this, &ReinBattleStartUI::Touch_UserInfo);
        ui::Bind(Btn_BattleStart, this, &ReinBattleStartUI::Touch_BattleStart);
    }
    ui::SetText(Text_UserInfo, TextData::RebirthText.get(4));
    // Outside the one-time setup on purpose: the panels are refilled on every entry, as hero or
    // stage may have changed in between.
    if (ReinBattleUserItem* left = LeftUser.get()) left->setData(0);
    if (ReinBattleUserItem* right = RightUser.get()) right->setData(1);
}

// The counterpart of ReinStgEnterUI::Touch_BattleStart, which dismissed the stage screen before
// adding this one.
void ReinBattleStartUI::Touch_Out() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

// SelectedUnit must be set before the viewer opens. It points at the manager's own copy, which is
// replaced only when the hero or the stage changes, so it stays good while the viewer shows it.
void ReinBattleStartUI::Touch_UserInfo() {
    UnitData* copy = Rebirth().nextStageUnitData();
    if (!copy) return;
    GameData::SelectedUnit = copy;
    UIManager& ui = UIManager::instance();
    ui.Dismiss_AllUI();
    ui.addUIMenu(UI_InfoType::UnitViewrUI);
}

// Does nothing when the hero has no next stage. The evolution number was tested on the stage
// screen and is not tested again here.
void ReinBattleStartUI::Touch_BattleStart() { Rebirth().start_RebirthBattle(); }

void ReinBattleStartUI::DeviceBackBtn() {
    UIBase::DeviceBackBtn();
    Release();
}

void ReinBattleStartUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void ReinBattleStartUI::Release() {
    if (ReinBattleUserItem* left = LeftUser.get()) left->Release();
    if (ReinBattleUserItem* right = RightUser.get()) right->Release();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

eng::Object* BuildStageRow() {
    eng::Object* root = eng::Object::Create("ReinStgItem");
    Layouts::SpriteNode(root, "Back", "Common_RowBack", {0.f, 0.f, 1.f}, 380, 100);
    Layouts::Node(root, "m_UnitIconTr", {-130.f, 0.f, -1.f});
    Layouts::Label(root, "Text_StgName", {-65.f, 30.f, -1.f});
    Layouts::Label(root, "Text_StgPower", {-65.f, 0.f, -1.f});
    Layouts::SpriteNode(root, "Img_RwdIcon", kPlainRewardIcon, {-50.f, -30.f, -1.f}, 28, 28);
    Layouts::Label(root, "Text_RwdNum", {-30.f, -20.f, -1.f});
    // The stamp lies across the beaten copy's portrait.
    eng::Object* cleared = Layouts::SpriteNode(root, "ClearObject", "Common_Clear", {-130.f, 0.f, -3.f}, 80, 50);
    cleared->SetActive(false);
    // The next stage's glow, behind the row.
    eng::Object* next = Layouts::SpriteNode(root, "SelectObject", "Common_Select", {0.f, 0.f, 2.f}, 392, 110);
    next->SetActive(false);
    // Added after the children, so that they exist whenever Awake runs Bind; the other builders
    // keep the same order.
    root->AddComponent<ReinStgItem>();
    return root;
}

eng::Object* BuildStageScreen() {
    eng::Object* root = eng::Object::Create("ReinStg_Enter_UI");
    // The heroes on the left, the ladder on the right, both below the top bar.
    Layouts::SpriteNode(root, "ListBack", "Common_PopupBack", {-200.f, -45.f, 2.f}, 610, 460);
    for (int32_t i = 0; i < ReinStgEnterUI::kTypeButtons; ++i) {
        // The buttons are 120 wide and stand 130 apart, at x -440, -310, -180 and so on, which
        // leaves a gap of 10.
        eng::Object* b = Layouts::Button(root, "TypeBtn" + std::to_string(i), {-440.f + 130.f * float(i), 215.f, -1.f}, 120.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_nOff", {0.f, 0.f, 0.f}, 120, 50);
        Layouts::SpriteNode(b, "Text", "ButtonText_JobType0_on", {0.f, 0.f, -1.f}, 90, 30);
    }
    eng::Object* view = Layouts::Node(root, "m_Scroll", {-200.f, -45.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 600.f;
    area->height = 450.f;
    // The grid's first line at the top of the view.
    eng::Object* list = Layouts::Node(view, "m_List", {0.f, 30.f, 0.f});
    area->setContent(list);
    eng::Object* mark = Layouts::SpriteNode(list, "SelectIcon", "Common_Select", {0.f, 0.f, 1.f}, 104, 104);
    mark->SetActive(false);
    Layouts::Label(root, "Text_RuleInfo", {-490.f, -290.f, -1.f});
    Layouts::Button(root, "Btn_RuleInfo", {70.f, -290.f, -1.f}, 60.f, 40.f, "Common_Info");

    Layouts::SpriteNode(root, "StageBack", "Common_PopupBack", {300.f, -5.f, 2.f}, 400, 540);
    eng::Object* stages = Layouts::Node(root, "m_StgScroll", {300.f, 20.f, -1.f});
    auto* scroll = stages->AddComponent<UIScroll>();
    scroll->width = 390.f;
    scroll->height = 430.f;
    scroll->m_ListGap = 105.f;
    scroll->m_Gap_SE = 5.f;
    scroll->m_bShortCenter = false;
    eng::Object* rows = Layouts::Node(stages, "m_StgListTrans");
    scroll->setContent(rows);
    Layouts::Button(root, "Btn_BattleStart", {300.f, -250.f, -1.f}, 220.f, 60.f, "ButtonText_Start");
    root->AddComponent<ReinStgEnterUI>();
    return root;
}

// One side of the duel: the name plate above the model's place.
void BuildPanel(eng::Object* panel) {
    eng::Object* plate = Layouts::Node(panel, "Plate", {0.f, 160.f, -1.f});
    Layouts::Caption(plate, "Text_NickName", {0.f, 40.f, 0.f});
    Layouts::Caption(plate, "Text_Lv", {0.f, 10.f, 0.f});
    Layouts::Caption(plate, "Text_Power", {0.f, -20.f, 0.f});
    panel->AddComponent<ReinBattleUserItem>();
}

// Wraps the same panel as a layout of its own, from which the duel screen makes its right side;
// BuildDuelScreen puts the left one directly into its tree.
eng::Object* BuildPanelLayout() {
    eng::Object* root = eng::Object::Create("ReinBattleUserItem");
    BuildPanel(root);
    return root;
}

eng::Object* BuildDuelScreen() {
    eng::Object* root = eng::Object::Create("ReinBattleStartUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -40.f, 5.f}, 900, 540);
    // The left panel sits at the negated x of the right one, so moving kRightPanelPos along x
    // keeps the two sides symmetric.
    BuildPanel(Layouts::Node(root, "LeftUser", {-ReinBattleStartUI::kRightPanelPos.x, 0.f, 0.f}));
    Layouts::SpriteNode(root, "Versus", "Common_Vs", {0.f, 0.f, -1.f}, 90, 90);
    Layouts::Caption(root, "Text_UserInfo", {0.f, -230.f, -1.f});
    Layouts::Button(root, "Btn_Out", {410.f, 190.f, -2.f}, 70.f, 60.f, "Common_Back");
    Layouts::Button(root, "Btn_UserInfo", {-200.f, -270.f, -1.f}, 200.f, 56.f, "ButtonText_Info");
    Layouts::Button(root, "Btn_BattleStart", {200.f, -270.f, -1.f}, 200.f, 56.f, "ButtonText_Start");
    root->AddComponent<ReinBattleStartUI>();
    return root;
}

}  // namespace

// The row and the panel are registered along with the two screens because set_StageList and
// ReinBattleStartUI::BringIn instantiate them by name.
void RegisterReinStgScreenLayouts() {
    Layouts::Register(ReinStgEnterUI::kLayout, &BuildStageScreen);
    Layouts::Register(ReinBattleStartUI::kLayout, &BuildDuelScreen);
    Layouts::Register(ReinStgItem::kLayout, &BuildStageRow);
    Layouts::Register(ReinBattleUserItem::kLayout, &BuildPanelLayout);
}

namespace {
// The initializer is what matters: it hands over the register function during static
// initialization. The constant has to stay although nothing here reads it.
const bool kLayoutsAdded = AddScreenLayouts("rebirth/ReinStgScreens", &RegisterReinStgScreenLayouts);
}  // namespace
