/*
 * Turns guild and member records into text, sprites and visibility on nodes that a layout has
 * already built. Each widget looks its nodes up by name once in bindParts, and the main fill
 * methods call that first, so they work even before Awake has run. A member record is kept by
 * shared pointer after filling, because the card's touch handler reads it later. The tab bar hands
 * control to UIManager: it first leaves the current screen, then opens the next. The member card's
 * layout is built at the end, and its node names must match the ones bindParts asks for.
 */
#include "social/guild/screens/GuildWidgets.h"

#include <string>

#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/text/UI_InfoType.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "shop/shops/screens/UI_LobbyShop.h"
#include "social/guild/GuildManager.h"
#include "social/guild/screens/GuildLevelWindows.h"
#include "social/guild/screens/GuildMemberWindows.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

using ui::Show;

// Only children active at this moment are hidden and remembered, so a part the screen had switched
// off itself stays off when Update shows the rest again. The window is skipped by pointer, the two
// background nodes by name.
void GuildWindowCover::Cover(eng::Object* owner, eng::Object* window) {
    if (!owner || !window) return;
    m_Window = eng::Ref<eng::Object>(window);
    for (eng::Object* child : owner->children()) {
        if (child == window || !child->activeSelf() || child->name() == "Back" || child->name() == "m_Mask") continue;
        child->SetActive(false);
        m_Hidden.emplace_back(child);
    }
}

// m_Hidden doubles as the covering flag, so an idle cover costs one test per frame. A window
// marked pendingDestroy already counts as gone although its object still exists; one that is
// merely inactive still counts as open.
void GuildWindowCover::Update() {
    if (m_Hidden.empty()) return;
    if (eng::Object* window = m_Window.get(); window && !window->pendingDestroy()) return;
    // A part may itself have been destroyed while hidden; its Ref then gives null and it is passed
    // over.
    for (const eng::Ref<eng::Object>& hidden : m_Hidden)
        if (eng::Object* o = hidden.get()) o->SetActive(true);
    m_Hidden.clear();
}

namespace {

// A window made from a layout under `parent` at a local position; null when the layout is missing.
template <class T>
T* MakeWindow(const char* layout, eng::Object* parent, eng::Vector3 at) {
    eng::Object* window = tk::Layouts::Instantiate(layout);
    if (!window) return nullptr;
    window->SetParent(parent, false);
    window->transform().setLocalPosition(at);
    // Null as well when the layout's root carries no T, so callers test the result before they
    // call Init.
    return window->GetComponent<T>();
}

constexpr eng::Vector3 kFullScale{1.f, 1.f, 1.f};

}  // namespace

// ================================================================ guild card

void GuildInfo::Awake() { bindParts(); }

void GuildInfo::bindParts() {
    // The flag is set before the lookups, so they run once even when parts are absent. A node
    // added to the object afterwards is not picked up.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildName = ui::Optional(r, "m_GuildName");
    m_GuildIntro = ui::Optional(r, "m_GuildIntro");
    m_GuildNotice = ui::Optional(r, "m_GuildNotice");
    // A long notice scrolls: the label then sits in the scroll area's content.
    if (!m_GuildNotice.get()) m_GuildNotice = ui::Optional(r, "m_NoticeScroll/Content/m_GuildNotice");
    m_RankingBaseText = ui::Optional<tk::TextMesh>(r, "m_RankingBaseText");
    m_RankingText = ui::Optional<tk::TextMesh>(r, "m_RankingText");
    m_RankingPointBaseText = ui::Optional<tk::TextMesh>(r, "m_RankingPointBaseText");
    m_RankingPointText = ui::Optional<tk::TextMesh>(r, "m_RankingPointText");
    m_TotalPowerText = ui::Optional<tk::TextMesh>(r, "m_TotalPowerText");
    TxtTotalPower = ui::Optional<tk::TextMesh>(r, "TxtTotalPower");
    m_RankIcon = ui::Optional<tk::Sprite>(r, "m_RankIcon");
    m_RankIconNum = ui::Optional<tk::Sprite>(r, "m_RankIconNum");
    TxtLevelTitle = ui::Optional<tk::TextMesh>(r, "TxtLevelTitle");
    TxtLevel = ui::Optional(r, "TxtLevel");
    TxtExp = ui::Optional<tk::TextMesh>(r, "TxtExp");
    ExpProgressBar = ui::Optional<tk::ProgressBar>(r, "ExpProgressBar");
    ExpBarObj = ui::Optional(r, "ExpProgressBar/ExpBarObj");
    ContributionRatioBtn = ui::Optional<tk::TouchItem>(r, "ContributionRatioBtn");
    ViewExpGetMethodBtn = ui::Optional<tk::TouchItem>(r, "ViewExpGetMethodBtn");
}

// Fills the whole card from one record. The record is stored before the setters run because
// set_GuildNotice reads it from the member. A null guild clears the stored record and returns,
// leaving the labels as they were.
void GuildInfo::set_Data(std::shared_ptr<GuildData> guild) {
    bindParts();
    m_GuildData = std::move(guild);
    if (!m_GuildData) return;
    GuildData& g = *m_GuildData;
    set_GuildName(g.name);
    set_GuildIntro(g.info);
    set_GuildNotice(g.notice);
    set_RankingBaseText();
    set_RankingText(g.rankNum);
    set_RankingPointBaseText();
    set_RankingPointText(g.calc_GuildPoint());
    set_TotalPower(g.totalBattlePoint);
    set_RankIcon(g.rankNum);
    SetLevel(g.Level);
    SetExp(g.Level, g.Exp);
    // SetClick replaces what an earlier call bound: one handler however often the card is filled.
    ui::Bind(ContributionRatioBtn, this, &GuildInfo::OpenContributionRatioUI);
    ui::Bind(ViewExpGetMethodBtn, this, &GuildInfo::OnClick_OpenExpGetMethod);
}

void GuildInfo::set_GuildName(std::string_view name) { ui::SetLabel(m_GuildName, name); }

void GuildInfo::set_GuildIntro(std::string_view intro) { ui::SetLabel(m_GuildIntro, intro); }

// The argument is ignored: the text comes from m_GuildData. With no record or an empty notice the
// label shows entry 14 of GuildUIText instead.
void GuildInfo::set_GuildNotice(std::string_view /*unused*/) {
    const std::string notice = m_GuildData ? m_GuildData->notice : std::string();
    ui::SetLabel(m_GuildNotice, notice.empty() ? TextData::GuildUIText.get(14) : notice);
}

void GuildInfo::set_RankingBaseText() { ui::SetText(m_RankingBaseText, TextData::GuildUIText.get(2)); }

void GuildInfo::set_RankingText(int32_t rank) {
    ui::SetText(m_RankingText, StringFormat(TextData::GuildUIText.get(5), rank));
}

void GuildInfo::set_RankingPointBaseText() { ui::SetText(m_RankingPointBaseText, TextData::GuildUIText.get(12)); }

void GuildInfo::set_RankingPointText(int32_t points) { ui::SetText(m_RankingPointText, std::to_string(points)); }

// Serves two kinds of layout. Where TxtTotalPower exists, the caption and the number go to
// separate labels; where it doesn't, both are formatted into m_TotalPowerText. Without
// m_TotalPowerText nothing is written, even if TxtTotalPower is there.
void GuildInfo::set_TotalPower(int32_t power) {
    if (!m_TotalPowerText.get()) return;
    if (TxtTotalPower.get()) {
        ui::SetText(m_TotalPowerText, TextData::GuildUIText.get(13));
        ui::SetText(TxtTotalPower, std::to_string(power));
        return;
    }
    ui::SetText(m_TotalPowerText, StringFormat(TextDataShared::StatInfoText[0], TextData::GuildUIText.get(13), power));
}

// Picks a badge and a number plate from the rank. A rank of 0 or less, or a layout lacking either
// sprite, leaves the icon untouched.
void GuildInfo::set_RankIcon(int32_t rank) {
    if (!m_RankIcon.get() || !m_RankIconNum.get() || rank <= 0) return;
    // These defaults are what ranks above 250 get.
    int badge = 16, plate = 20;
    eng::Vector3 at{-0.5f, 7.f, -1.f};
    // First place has a single sprite of its own, so the number plate is hidden; the last line of
    // the method shows it again for other ranks when the card is refilled.
    if (rank == 1) {
        ui::SetSprite(m_RankIcon, TextData::getSpriteName(TextDataShared::RankBattle, 46));
        Show(m_RankIconNum, false);
        return;
    }
    // The divisions are integer and group the ranks. Ranks 2 to 4 give plates 41 to 43. Rank 5
    // gives 4/5+35 = 35, ranks 6 to 10 give 36, and rank 20 gives 38. Ranks 21 to 30 give 29 and
    // rank 50 gives 31; rank 51 gives 23 and rank 80 gives 25. Ranks 81 to 100 make the last
    // numerator negative, but division truncates towards zero, so they share plate 17 with 101 to
    // 150; rank 250 gives 19. The tests must stay in ascending order, since each relies on the
    // earlier ones having failed.
    if (rank <= 4) badge = 40, plate = rank + 39, at = {-0.5f, 0.f, -1.f};
    else if (rank <= 20) badge = 34, plate = (rank - 1) / 5 + 35, at = {0.f, 4.f, -1.f};
    else if (rank <= 50) badge = 28, plate = (rank - 11) / 10 + 28, at = {0.f, 12.f, -1.f};
    else if (rank <= 80) badge = 22, plate = (rank - 41) / 10 + 22, at = {-1.f, 12.f, -1.f};
    else if (rank <= 250) badge = 16, plate = (rank - 101) / 50 + 17;
    ui::SetSprite(m_RankIcon, TextData::getSpriteName(TextDataShared::RankBattle, badge));
    ui::SetSprite(m_RankIconNum, TextData::getSpriteName(TextDataShared::RankBattle, plate));
    m_RankIconNum->transform().setLocalPosition(at);
    Show(m_RankIconNum, true);
}

void GuildInfo::SetLevel(int32_t level) {
    ui::SetText(TxtLevelTitle, TextData::GuildLvText.get(23));
    ui::SetLabel(TxtLevel, StringFormat(TextData::GuildLvText.get(0), level));
}

// Draws progress inside the current level. With 150 of 600 needed the bar stands at 0.25 and the
// text reads 150/600. A layout without the bar gets no text either.
void GuildInfo::SetExp(int32_t level, int32_t exp) {
    if (!ExpProgressBar.get()) return;
    const TableDataManager& tables = TableDataManager::instance();
    const GuildLevelTableData* row = tables.GetGuildLevelData(level);
    // A level without a table row needs 0, and the test below then keeps the bar at 0 instead of
    // dividing by zero.
    const int32_t needed = row ? row->NeedExp() : 0;
    ExpProgressBar->setValue(row && needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 0.f);
    // The filled piece is switched off at zero experience rather than left to the bar's value.
    Show(ExpBarObj, exp > 0);
    // The number of rows in the level table is taken as the highest level; from there on the text
    // shows MAXStr in place of the needed amount.
    const bool last = level >= static_cast<int32_t>(tables.Dic_GuildLevelTable.size());
    ui::SetText(TxtExp, std::to_string(exp) + "/" + (last ? std::string(TextDataShared::MAXStr) : std::to_string(needed)));
}

// The window becomes a child of the card's own object, so its position is relative to the card. A
// missing layout means the tap does nothing.
void GuildInfo::OpenContributionRatioUI() {
    if (auto* window = MakeWindow<UI_GuildContributionRatio>(kContributionLayout, object(), {0.f, 0.f, -1000.f}))
        window->Init();
}

void GuildInfo::OnClick_OpenExpGetMethod() {
    if (auto* window = MakeWindow<UI_GuildBuffCheck>(kBuffCheckLayout, object(), {0.f, 0.f, -1550.f})) window->Init();
}

// ================================================================ tab bar

void GuildTopMenu::Awake() { bindParts(); }

void GuildTopMenu::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    for (int i = 0; i < kTabs; ++i) {
        m_aBtn[i] = ui::Part<tk::TouchItem>(r, "m_aBtn" + std::to_string(i));
        m_aBtnObj[i] = ui::Part(r, "m_aBtnObj" + std::to_string(i));
    }
    m_BossRaidAlarm = ui::Optional(r, "m_BossRaidAlarm");
    m_GuildBattleAlarm = ui::Optional(r, "m_GuildBattleAlarm");
}

void GuildTopMenu::Start() {
    bindParts();
    // Each handler carries its own button, which lets one BtnEvent serve the whole bar and work
    // out the tab from the pointer.
    for (const eng::Ref<tk::TouchItem>& button : m_aBtn) {
        tk::TouchItem* b = button.get();
        ui::Bind(button, this, [b](GuildTopMenu& bar) { bar.BtnEvent(b); });
    }
    // Index 2 is GuildBossRaid in GuildTabType; button order and enum order have to stay the same
    // here and in BtnEvent.
    if (tk::TouchItem* raid = m_aBtn[2].get()) TutoManager::instance().BtnAdd(kTutoRaidTab, raid->object());
}

// Tells the bar which screen it sits on. BtnEvent and ChangeUI both depend on m_NowType, and this
// is where the bar sets it, so a screen that skips the call is treated as GuildMain. The current
// tab is drawn at full scale and the others at g0_8Vectro.
void GuildTopMenu::init(GuildTabType type) {
    bindParts();
    m_NowType = type;
    for (int i = 0; i < kTabs; ++i)
        if (eng::Object* tab = m_aBtnObj[i].get())
            tab->transform().setLocalScale(i == static_cast<int>(type) ? kFullScale : DefineClass::g0_8Vectro);
}

// Refreshes both alarm marks from GuildManager's present state. The battle mark needs both the
// battle time check and a guildBattleCount above zero.
void GuildTopMenu::BringIn() {
    bindParts();
    GuildManager& guilds = GuildManager::instance();
    Show(m_BossRaidAlarm, guilds.isBossRaidReward);
    Show(m_GuildBattleAlarm, guilds.check_GuildBattleTime() && guilds.guildBattleCount > 0);
}

// Finds the tab by comparing pointers. A null or foreign button leaves tab at -1, and that, like a
// tap on the tab already open, is ignored so that the current screen isn't closed and opened
// again.
void GuildTopMenu::BtnEvent(tk::TouchItem* button) {
    int tab = -1;
    for (int i = 0; i < kTabs; ++i)
        if (button && m_aBtn[i].get() == button) tab = i;
    if (tab < 0 || tab == static_cast<int>(m_NowType)) return;
    // Must come before the switch: it acts on the screen now on top, which would be the new one if
    // the tab were opened first.
    ChangeUI();
    UIManager& ui = UIManager::instance();
    switch (static_cast<GuildTabType>(tab)) {
        // The main screen was left on the stack by ChangeUI, so it is brought back rather than
        // opened anew. Going from GuildBattle to GuildMain is release_UI followed by BringIn_UI.
        case GuildTabType::GuildMain: ui.BringIn_UI(); break;
        case GuildTabType::GuildBattle: ui.addUIMenu(UI_InfoType::GuildBattle); break;
        case GuildTabType::GuildBossRaid: ui.addUIMenu(UI_InfoType::GuildBossRaid); break;
        case GuildTabType::GuildEncourage: ui.addUIMenu(UI_InfoType::GuildEncourage); break;
        case GuildTabType::GuildRanking:
            ui.Open<UI_Ranking>({RankingTabType::Guild});
            break;
        case GuildTabType::GuildShop:
            ui.Open<UI_LobbyShop>({ShopType::GuildShop});
            break;
        default: break;
    }
}

// Works on the tab being left: BtnEvent does not change m_NowType when it picks the next one.
void GuildTopMenu::ChangeUI() {
    UIManager& ui = UIManager::instance();
    // The main screen stays on the stack under the tab it opens; every other tab's screen closes.
    if (m_NowType == GuildTabType::GuildMain) ui.Dismiss_UI();
    else ui.release_UI();
}

// ================================================================ member card

void GuildUnitIconObj::Awake() { bindParts(); }

void GuildUnitIconObj::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_NickBackTr = ui::Part(r, "m_NickBackTr");
    m_OnlineIcon = ui::Part(r, "m_OnlineIcon");
    m_LeaderIcon = ui::Part<tk::Sprite>(r, "m_LeaderIcon");
    m_NormalIconTitle = ui::Part(r, "m_NormalIconTitle");
    m_RankIconTitle = ui::Part<tk::Sprite>(r, "m_RankIconTitle");
    m_UnitTypeIcon = ui::Part<tk::Sprite>(r, "m_UnitTypeIcon");
    // The name sits under m_NickBackTr, so the scale set_SmallNick puts on the tag applies to the
    // name too.
    m_UserName = ui::Part(r, "m_NickBackTr/m_UserName");
    m_UnitIconTr = ui::Part(r, "m_UnitIconTr");
    m_NoneTextObj = ui::Part(r, "m_NoneTextObj");
    m_NoneText = ui::Part<tk::TextMesh>(r, "m_NoneTextObj/m_NoneText");
    m_MemberNoneText = ui::Part<tk::TextMesh>(r, "m_MemberNoneText");
    m_Power = ui::Part<tk::TextMesh>(r, "m_Power");
    m_Collider = ui::Part<tk::TouchItem>(r, "m_Collider");
    m_FirstIcon = ui::Part(r, "m_FirstIcon");
    m_SupportIcon = ui::Part(r, "m_SupportIcon");
    m_OrderNumText = ui::Part<tk::TextMesh>(r, "m_OrderNumText");
}

void GuildUnitIconObj::Start() { ui::Bind(m_Collider, this, &GuildUnitIconObj::Open_UserInfo); }

void GuildUnitIconObj::OnDestroy() { Release(); }

void GuildUnitIconObj::hide_NormalIconTitle(bool hide) { Show(m_NormalIconTitle, !hide); }

// The rank counts from zero while the sprite names count from one: rank 0 shows
// BloodAlliance_Rank_1. When hiding, the rank is not used.
void GuildUnitIconObj::hide_RankIconTitle(bool hide, int32_t rank) {
    Show(m_RankIconTitle, !hide);
    if (!hide) ui::SetSprite(m_RankIconTitle, "BloodAlliance_Rank_" + std::to_string(rank + 1));
}

// With the type icon shown at the card's left edge, the title moves 5 and the name 9 to the right
// to make room; hidden, both return to the centre. The positions are absolute, so repeated calls
// don't add up.
void GuildUnitIconObj::hide_UnitTypeIcon(bool hide) {
    Show(m_UnitTypeIcon, !hide);
    if (eng::Object* title = m_NormalIconTitle.get())
        title->transform().setLocalPosition(hide ? eng::Vector3{0.f, 75.f, -8.f} : eng::Vector3{5.f, 75.f, -8.f});
    if (eng::Object* name = m_UserName.get())
        name->transform().setLocalPosition(hide ? eng::Vector3{0.f, 74.f, -9.f} : eng::Vector3{9.f, 74.f, -9.f});
}

// Shows the notice of a missing hero on the player's own card and switches the power label the
// opposite way, as both belong to the middle of the card. The node is registered with the tutorial
// only when the card's user ID is the player's own.
void GuildUnitIconObj::hide_MyUnitNoneText(bool hide) {
    Show(m_NoneTextObj, !hide);
    if (!hide) {
        ui::SetText(m_NoneText, TextDataShared::UI_Yellow(TextData::GuildUIText.get(15)));
        if (m_UserData && m_UserData->userID() == UserMain::instance().UserID())
            TutoManager::instance().BtnAdd(kTutoOwnNoHero, m_NoneTextObj.get());
    }
    Show(m_Power, hide);
}

void GuildUnitIconObj::hide_MemberUnitNoneText(bool hide) {
    Show(m_MemberNoneText, !hide);
    ui::SetText(m_MemberNoneText, TextDataShared::UI_Yellow(TextData::GuildUIText.get(15)));
    Show(m_Power, hide);
}

// Resets the parts whose visibility depends on the kind of card; true means hidden. The ranking
// title is always turned off, so a caller that wants it must show it after this call. Both notice
// helpers also set m_Power, and hide_MemberUnitNoneText runs last, so d alone decides whether the
// power shows.
void GuildUnitIconObj::set_Option(bool a, bool b, bool c, bool d) {
    bindParts();
    hide_NormalIconTitle(a);
    hide_RankIconTitle(true, 0);
    hide_UnitTypeIcon(b);
    hide_MyUnitNoneText(c);
    hide_MemberUnitNoneText(d);
}

// Replaces the hero icon. The previous one is released and destroyed first, otherwise a card
// filled twice would carry two icons on top of each other.
void GuildUnitIconObj::makeHeroIcon(const UnitData& hero) {
    if (Unit_IconObj* old = m_UnitIcon.get()) {
        old->Release();
        eng::Object::Destroy(old->object());
    }
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
    m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
    if (!icon) return;
    icon->set_UnitData(hero);
    // The icon's own touch area is switched off, leaving taps to the card's m_Collider.
    if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
    icon->hide_Level(true);
    icon->hide_Effect();
}

// Fills the card for a guild member in three forms: an empty place when member is null, a member
// without a hero, and a member with one. The rank is zero-based and is also kept for the info
// window that a tap opens.
void GuildUnitIconObj::set_UnitData(std::shared_ptr<GuildUserData> member, int32_t rank) {
    bindParts();
    m_UserData = std::move(member);
    m_nGuildMemberRanking = rank;
    if (!m_UserData) {
        // Hiding the notices has just turned the power label on, so it has to be hidden again
        // afterwards.
        set_Option(true, true, true, true);
        Show(m_LeaderIcon, false);
        Show(m_Power, false);
        return;
    }
    const GuildUserData& user = *m_UserData;
    ui::SetLabel(m_UserName, user.userNick());
    // The leader takes precedence: a user with both flags set gets sprite 114, not 118.
    if (user.m_bLeader || user.m_bSubLeader) {
        ui::SetSprite(m_LeaderIcon, TextData::getSpriteName(TextDataShared::CommonIcon, user.m_bLeader ? 114 : 118));
        Show(m_LeaderIcon, true);
    } else {
        Show(m_LeaderIcon, false);
    }
    const std::shared_ptr<UnitData>& hero = user.guildUnitData().unitData();
    // A table ID of 0 counts as no hero, the same as a null pointer. Exactly one notice is then
    // shown: m_NoneTextObj on the player's own card, m_MemberNoneText on another member's.
    if (!hero || hero->unitTableID() == 0) {
        const bool own = user.m_bMyUnit;
        set_Option(false, true, !own, own);
        return;
    }
    set_Option(false, false, true, true);
    // The first three, ranks 0 to 2, swap the plain title for the ranking one. This follows
    // set_Option because that call hides the ranking title.
    if (rank <= 2) {
        hide_NormalIconTitle(true);
        hide_RankIconTitle(false, rank);
    }
    makeHeroIcon(*hero);
    // The row attached to the hero is preferred, and the table is searched only when there is
    // none. If both fail, the type icon keeps its earlier sprite.
    const UnitTableData* row = hero->unitTableData() ? hero->unitTableData() : TableDataManager::instance().get_UnitTable(hero->unitTableID());
    if (row) ui::SetSprite(m_UnitTypeIcon, TextData::getSpriteName(TextDataShared::JobTypeIcon, static_cast<int>(row->attackType)));
    ui::SetText(m_Power, std::to_string(hero->power()));
    if (user.m_bMyUnit) {
        // The earlier effect goes first, so refilling the player's own card doesn't stack a second
        // outline.
        if (eng::Object* old = m_Effect.get()) eng::Object::Destroy(old);
        eng::Object* effect = EffectManager::instance().addUIOneShotEffect("UI_Ch_Line_6", m_UnitIconTr.get(), {0.f, 0.f, -2.f});
        m_Effect = eng::Ref<eng::Object>(effect);
        // lossyScale is the world scale, with the parents' scales included, so the effect is sized
        // for the scale at which the card is actually drawn.
        if (effect)
            if (ParticleSize* size = effect->GetComponent<ParticleSize>()) size->SetSize(effect->transform().lossyScale().x);
    }
}

// Fills the card for an opponent: small name tag, no leader mark, no ranking title and no tap.
// With a null member only the name tag and the hidden parts change; the remaining labels keep what
// they had.
void GuildUnitIconObj::set_EnemyUnitData(std::shared_ptr<GuildUserData> member) {
    bindParts();
    m_UserData = std::move(member);
    set_SmallNick();
    Show(m_RankIconTitle, false);
    Show(m_NoneTextObj, false);
    if (tk::TouchItem* touch = m_Collider.get()) touch->object()->SetActive(false);
    if (!m_UserData) return;
    const GuildUserData& user = *m_UserData;
    // A user whom ColosseumOfBloodManager calls a challenger gets the nick wrapped in a chat text
    // format instead of plain.
    const bool challenger = ColosseumOfBloodManager::instance().IsChallenger(user.userID());
    ui::SetLabel(m_UserName, challenger ? StringFormat(TextData::ChattingText.get(11), user.userNick()) : user.userNick());
    Show(m_LeaderIcon, false);
    const std::shared_ptr<UnitData>& hero = user.guildUnitData().unitData();
    if (!hero || hero->unitTableID() < 1) return;
    makeHeroIcon(*hero);
    if (const UnitTableData* row = TableDataManager::instance().get_UnitTable(hero->unitTableID()))
        ui::SetSprite(m_UnitTypeIcon, TextData::getSpriteName(TextDataShared::JobTypeIcon, static_cast<int>(row->attackType)));
    // The power comes from the battle points stored with the guild unit, whereas set_UnitData asks
    // the hero for its power.
    ui::SetText(m_Power, std::to_string(user.guildUnitData().m_nBattlePoint));
    Show(m_Power, true);
}

// Fills the card from a bare name and hero. m_UserData is not set here, so on a card used just for
// this a tap does nothing unless set_BtnDel supplied a handler. A null hero still gives a card,
// with power 0 and no new icon.
void GuildUnitIconObj::set_UnitData(std::string_view name, std::shared_ptr<UnitData> hero) {
    bindParts();
    m_LogHero = std::move(hero);
    ui::SetLabel(m_UserName, name);
    set_Option(false, false, true, true);
    if (m_LogHero && m_LogHero->unitTableID() != 0) makeHeroIcon(*m_LogHero);
    ui::SetText(m_Power, std::to_string(m_LogHero ? m_LogHero->power() : 0));
    Show(m_Power, true);
    Show(m_LeaderIcon, false);
}

// The order number and team are stored even when the marks are not shown, so orderNum and
// bFirstTeam answer either way. An order of 0 means no marks at all. With shown true, firstTeam
// false and orderNum 3, the support icon appears with a 3 over it.
void GuildUnitIconObj::set_FirstTeam(bool shown, bool firstTeam, int32_t orderNum) {
    bindParts();
    m_nOrderNum = orderNum;
    m_bFirstTeam = firstTeam;
    const bool marks = orderNum != 0 && shown;
    Show(m_FirstIcon, marks && firstTeam);
    Show(m_SupportIcon, marks && !firstTeam);
    Show(m_OrderNumText, marks);
    if (marks) ui::SetText(m_OrderNumText, std::to_string(orderNum));
}

void GuildUnitIconObj::set_ActiveOnline(bool online) { Show(m_OnlineIcon, online); }

// Sets absolute scales and positions, so calling it again changes nothing. No method here restores
// the normal size; a card made small stays small.
void GuildUnitIconObj::set_SmallNick() {
    bindParts();
    if (eng::Object* tag = m_NickBackTr.get()) tag->transform().setLocalScale(DefineClass::g0_8Vectro);
    if (tk::Sprite* leader = m_LeaderIcon.get()) {
        leader->transform().setLocalScale(DefineClass::g0_8Vectro);
        leader->transform().setLocalPosition({-40.f, 48.f, -6.f});
    }
}

// Releases the hero icon but leaves its object in place, while the effect is destroyed outright.
// Clearing m_Effect lets OnDestroy call this again after an explicit call without destroying the
// effect twice.
void GuildUnitIconObj::Release() {
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
    if (eng::Object* effect = m_Effect.get()) eng::Object::Destroy(effect);
    m_Effect = {};
}

// A handler given through set_BtnDel replaces the standard windows altogether, even on a card
// without a member. Otherwise the player's own card opens GuildMyInfoWindow and any other opens
// GuildMemberInfoWindow with the stored rank.
void GuildUnitIconObj::Open_UserInfo() {
    if (m_Del) return m_Del(this);
    if (!m_UserData) return;
    if (m_UserData->m_bMyUnit) {
        UIManager::instance().Open<GuildMyInfoWindow>({m_UserData});
        return;
    }
    UIManager::instance().Open<GuildMemberInfoWindow>({m_UserData, m_nGuildMemberRanking});
}

// ================================================================ stand-in windows

// ================================================================ layouts

namespace {

using tk::Layouts;

// A plain label of the card: centred, in the card's small size.
eng::Object* CardText(eng::Object* parent, const char* name, eng::Vector3 at) {
    eng::Object* o = Layouts::Caption(parent, name, at);
    if (auto* mesh = o->GetComponent<tk::TextMesh>()) mesh->setCharacterSize(0.8f);
    return o;
}

// Builds the card's node tree. Parts that depend on the member start inactive, so a card not yet
// filled shows just its back and plain title. Lower z values are used for what lies on top, such
// as the order number at -7 over its icon at -6.
eng::Object* BuildCard() {
    eng::Object* root = eng::Object::Create("GuildUnitIconObj");
    Layouts::SpriteNode(root, "Back", "Guild_MemberBack", {0.f, 0.f, 1.f}, 140, 172);
    Layouts::Button(root, "m_Collider", {0.f, 0.f, -1.f}, 140.f, 172.f);
    Layouts::SpriteNode(root, "m_NormalIconTitle", "Guild_NameTitle", {0.f, 75.f, -8.f}, 122, 22);
    Layouts::SpriteNode(root, "m_RankIconTitle", "BloodAlliance_Rank_1", {0.f, 75.f, -8.f}, 122, 22)->SetActive(false);
    eng::Object* tag = Layouts::Node(root, "m_NickBackTr", {0.f, 0.f, 0.f});
    eng::Object* name = CardText(tag, "m_UserName", {0.f, 74.f, -9.f});
    // Long nicks are held to a width of 100 so that they stay inside the 122 wide title.
    name->AddComponent<TextReSize>()->m_nMaxWidth = 100;
    Layouts::SpriteNode(root, "m_LeaderIcon", "CommonIcon_114", {-52.f, 62.f, -6.f}, 28, 28)->SetActive(false);
    Layouts::SpriteNode(root, "m_OnlineIcon", "Guild_Online", {54.f, -58.f, -6.f}, 18, 18)->SetActive(false);
    Layouts::SpriteNode(root, "m_UnitTypeIcon", "JobType_0", {-54.f, 74.f, -9.f}, 20, 20)->SetActive(false);
    Layouts::Node(root, "m_UnitIconTr", {0.f, 8.f, -2.f});
    eng::Object* none = Layouts::Node(root, "m_NoneTextObj", {0.f, 8.f, -3.f});
    none->AddComponent<tk::TouchItem>();
    CardText(none, "m_NoneText", {0.f, 0.f, 0.f});
    none->SetActive(false);
    CardText(root, "m_MemberNoneText", {0.f, 8.f, -3.f})->SetActive(false);
    CardText(root, "m_Power", {0.f, -62.f, -3.f})->SetActive(false);
    Layouts::SpriteNode(root, "m_FirstIcon", "Guild_First", {-52.f, -40.f, -6.f}, 24, 24)->SetActive(false);
    Layouts::SpriteNode(root, "m_SupportIcon", "Guild_Support", {-52.f, -40.f, -6.f}, 24, 24)->SetActive(false);
    CardText(root, "m_OrderNumText", {-52.f, -40.f, -7.f})->SetActive(false);
    // Added after the children, because bindParts searches only once and would miss a node created
    // after it ran.
    root->AddComponent<GuildUnitIconObj>();
    return root;
}

}  // namespace

void RegisterGuildWidgetLayouts() {
    Layouts::Register(GuildUnitIconObj::kLayout, &BuildCard);
}

namespace {
// The constant exists for its initialiser, which passes the register function on during static
// initialisation, before any screen asks for the layout.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildWidgets", &RegisterGuildWidgetLayouts);
}  // namespace
