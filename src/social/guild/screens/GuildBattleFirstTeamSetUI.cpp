/*
 * Lets the guild's leaders put the dispatched heroes into a numbered defence order and send it.
 * BringIn builds one card per member from a copy of the member's record, so taps, the automatic
 * fill and the reset change only the cards. After a tap or a fill, reset_FirstTeamIcon works out
 * from the cards' numbers who is in the first team and how many are placed, and SetBtnUI checks
 * that count before it sends. The guild's own records take the new order in receive_FirstTeam,
 * once the reply is there.
 */
#include "social/guild/screens/GuildBattleFirstTeamSetUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/text/TextData.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/GuildWidgets.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

using ui::Show;

namespace {

void Trace(const std::string& line) {
    if (UI_Guild::onTrace) UI_Guild::onTrace(line);
}

void Alert(const std::string& text) { PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(text)); }

}  // namespace

void GuildBattleFirstTeamSetUI::Awake() { bindParts(); }

void GuildBattleFirstTeamSetUI::bindParts() {
    // Awake, Start and BringIn all call this, so the parts are bound whichever runs first; the
    // flag makes the later calls return at once.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_GuildUnitIconStartTr = ui::Part(r, "m_GuildUnitIconStartTr");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_OutBtn");
    m_SetBtn = ui::Part<tk::TouchItem>(r, "m_SetBtn");
    m_AutoSetBtn = ui::Part<tk::TouchItem>(r, "m_AutoSetBtn");
    m_ResetBtn = ui::Part<tk::TouchItem>(r, "m_ResetBtn");
}

void GuildBattleFirstTeamSetUI::Start() {
    bindParts();
    ui::Bind(m_AutoSetBtn, this, &GuildBattleFirstTeamSetUI::AutoSetBtnUI);
    ui::Bind(m_SetBtn, this, &GuildBattleFirstTeamSetUI::SetBtnUI);
    ui::Bind(m_OutBtn, this, &GuildBattleFirstTeamSetUI::OutBtnUI);
    ui::Bind(m_ResetBtn, this, &GuildBattleFirstTeamSetUI::ResetBtnUI);
}

// A null icon or a card without a record counts as no hero, so callers can pass a ref's get()
// unchecked.
bool GuildBattleFirstTeamSetUI::HasHero(const GuildUnitIconObj* icon) {
    return icon && icon->userData() && icon->userData()->guildUnitData().tableId() != 0;
}

void GuildBattleFirstTeamSetUI::BringIn() {
    bindParts();
    UIBase::BringIn();
    if (m_bBuilt) return;
    // Set before the cards are made, so that showing the screen again does not add a second set.
    m_bBuilt = true;
    const GuildData& guild = *GuildManager::instance().myGuildData;
    m_bLeader = guild.isLeader() || guild.isSubLeader();
    Show(m_SetBtn, m_bLeader);
    Show(m_AutoSetBtn, m_bLeader);
    Show(m_ResetBtn, m_bLeader);
    m_nMaxTeamUnitCount = 0;
    int i = 0;
    for (const GuildUserData& member : guild.guildUserList) {
        eng::Object* o = tk::Layouts::Instantiate(GuildUnitIconObj::kLayout);
        if (!o) break;
        o->SetParent(m_GuildUnitIconStartTr.get(), false);
        o->transform().setLocalScale({1.f, 1.f, 1.f});
        // Rows fill from the left and go downwards: card 7 lands in column 2 of row 1, at x 290
        // and y -200 with the default gaps.
        o->transform().setLocalPosition({m_fIconWidGap * static_cast<float>(i % kColumns), -m_fIconHeiGap * static_cast<float>(i / kColumns), 0.f});
        GuildUnitIconObj* icon = o->GetComponent<GuildUnitIconObj>();
        if (!icon) break;
        // The card gets its own copy, which keeps edits off the guild's record until the server
        // has answered.
        auto record = std::make_shared<GuildUserData>(member);
        icon->set_UnitData(record, i);
        const bool hero = HasHero(icon);
        if (hero) ++m_nMaxTeamUnitCount;
        // The first-team mark depends on the numbers of all cards, so it starts as false and is
        // decided by reset_FirstTeamIcon after the loop.
        icon->set_FirstTeam(hero, false, member.guildUnitData().m_nOrderNum);
        icon->set_SmallNick();
        icon->set_BtnDel(ui::Reply(this, &GuildBattleFirstTeamSetUI::GuildUnitIconClickDel));
        m_GuildUnitIconList.emplace_back(icon);
        ++i;
    }
    reset_FirstTeamIcon();
}

// Walks the numbers 1 to 15 rather than the cards, so the size of the counted list is the rank of
// the number just found. With 1, 2, 4, 5, 7 and 9 held, 7 is the fifth and still first team, while
// 9 is a reserve.
void GuildBattleFirstTeamSetUI::reset_FirstTeamIcon() {
    // Each number counts once, at its first holder; the first five held numbers are the first team.
    std::vector<GuildUnitIconObj*> counted;
    std::string order;
    for (int j = 1; j <= kMaxOrder; ++j)
        for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList) {
            GuildUnitIconObj* icon = ref.get();
            if (!icon || icon->orderNum() != j) continue;
            counted.push_back(icon);
            const bool first = counted.size() <= static_cast<size_t>(kFirstTeam);
            icon->set_FirstTeam(HasHero(icon), first, j);
            order += " " + std::to_string(j) + ":" + icon->userData()->userNick() + (first ? "*" : "");
            break;
        }
    // SetBtnUI relies on this count, so a change of numbers has to end here or set the count
    // itself, as ResetBtnUI does.
    m_nSetTeamCount = static_cast<int32_t>(counted.size());
    Trace("guild defence order:" + (order.empty() ? std::string(" none") : order));
}

// Toggles one card: a numbered card gives its number up, and one without takes the lowest free
// number, 3 when 1, 2 and 4 are held. With all 15 taken the search finds nothing and the card
// stays at 0.
void GuildBattleFirstTeamSetUI::GuildUnitIconClickDel(GuildUnitIconObj* icon) {
    if (!m_bLeader || !HasHero(icon)) return;
    if (icon->orderNum() == 0) {
        // Indexed by the order number itself, so entry 0 stays unused.
        std::vector<bool> held(kMaxOrder + 1, false);
        for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList)
            if (const GuildUnitIconObj* other = ref.get(); other && other->orderNum() >= 1 && other->orderNum() <= kMaxOrder)
                held[static_cast<size_t>(other->orderNum())] = true;
        for (int j = 1; j <= kMaxOrder; ++j)
            if (!held[static_cast<size_t>(j)]) {
                icon->set_FirstTeam(true, false, j);
                break;
            }
    } else {
        icon->set_FirstTeam(false, false, 0);
    }
    reset_FirstTeamIcon();
}

void GuildBattleFirstTeamSetUI::ResetBtnUI() {
    for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList)
        if (GuildUnitIconObj* icon = ref.get()) icon->set_FirstTeam(false, false, 0);
    m_nSetTeamCount = 0;
}

void GuildBattleFirstTeamSetUI::AutoSetBtnUI() {
    ResetBtnUI();
    std::vector<GuildUnitIconObj*> heroes;
    for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList)
        if (GuildUnitIconObj* icon = ref.get(); HasHero(icon)) heroes.push_back(icon);
    // A record without a hero object counts as power 0 instead of being dereferenced.
    auto power = [](const GuildUnitIconObj* icon) {
        const UnitData* hero = icon->userData()->guildUnitData().unitData().get();
        return hero ? hero->power() : 0;
    };
    // Heroes of equal power keep the order of the member list. The best 15 get the numbers 1 to
    // 15; further ones keep the 0 that ResetBtnUI gave them.
    std::stable_sort(heroes.begin(), heroes.end(), [&](const GuildUnitIconObj* a, const GuildUnitIconObj* b) { return power(a) > power(b); });
    int j = 0;
    for (GuildUnitIconObj* icon : heroes) {
        if (j >= kMaxOrder) break;
        ++j;
        icon->set_FirstTeam(true, j <= kFirstTeam, j);
    }
    reset_FirstTeamIcon();
}

void GuildBattleFirstTeamSetUI::SetBtnUI() {
    if (!m_bLeader) return;
    // Fewer than five placed is refused only when the guild has five heroes to place: 4 placed out
    // of 6 raises the alert, 3 out of 3 goes through.
    if (m_nSetTeamCount < kFirstTeam && m_nMaxTeamUnitCount >= kFirstTeam) {
        Alert(TextData::GuildUIText.get(62));
        return;
    }
    // The reply handler stores m_SendOrderNumList in the guild, so the list must not be rebuilt
    // while a request is on its way.
    if (NetManager::instance().IsPending(NetRequest::BldAlcVanguard)) return;
    m_SendOrderNumList.clear();
    for (int j = 1; j <= kMaxOrder; ++j)
        for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList)
            if (const GuildUnitIconObj* icon = ref.get(); icon && icon->orderNum() == j) {
                // The request carries member slots, not user ids, in rising order of the cards'
                // numbers.
                m_SendOrderNumList.push_back(icon->userData()->guildListIndex());
                break;
            }
    std::string slots;
    for (int32_t slot : m_SendOrderNumList) slots += " " + std::to_string(slot);
    Trace("guild defence order: send" + slots);
    NetManager::instance().Send_BldAlcVanguard(m_SendOrderNumList, ui::Reply(this, &GuildBattleFirstTeamSetUI::receive_FirstTeam));
}

// Nothing is read from the reply; the order is taken from the cards and from the list that was
// sent.
void GuildBattleFirstTeamSetUI::receive_FirstTeam(const JsonValue& /*data*/) {
    GuildData& guild = *GuildManager::instance().myGuildData;
    for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList) {
        const GuildUnitIconObj* icon = ref.get();
        if (!icon || !icon->userData()) continue;
        icon->userData()->m_GuildUnitData.m_nOrderNum = icon->orderNum();
        // The card's record is a copy, so the guild's own member is found by user id and updated
        // as well.
        if (GuildUserData* member = guild.get_GuildUserData(icon->userData()->userID())) member->m_GuildUnitData.m_nOrderNum = icon->orderNum();
    }
    guild.guildBattleOrderNum = m_SendOrderNumList;
    Alert(TextData::GuildUIText.get(64));
}

void GuildBattleFirstTeamSetUI::OutBtnUI() { UIManager::instance().TouchBackUIBtn(); }

void GuildBattleFirstTeamSetUI::backPopUp() {
    releaseIcons();
    UIBase::backPopUp();
}

void GuildBattleFirstTeamSetUI::releaseIcons() {
    for (const eng::Ref<GuildUnitIconObj>& ref : m_GuildUnitIconList)
        if (GuildUnitIconObj* icon = ref.get()) icon->Release();
    m_GuildUnitIconList.clear();
}

// ================================================================ layout

namespace {

using tk::Layouts;

// The view is 1024 x 640 units; the top bar covers it above y 240. Three rows of five cards, scaled
// to fit between the bar and the bottom.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("GuildBattleFirstTeamSetUI");
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, -40.f, 1.f}, 1000, 560);
    eng::Object* grid = Layouts::Node(root, "m_GuildUnitIconStartTr", {-400.f, 150.f, -1.f});
    // The scale also shrinks the card steps, from 145 by 200 to 116 by 160 units: columns run from
    // x -400 to 64, rows from y 150 to -170, clear of the buttons on the right.
    grid->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Button(root, "m_AutoSetBtn", {410.f, 130.f, -1.f}, 150.f, 50.f, "ButtonText_AutoSet");
    Layouts::Button(root, "m_ResetBtn", {410.f, 50.f, -1.f}, 150.f, 50.f, "ButtonText_Reset");
    Layouts::Button(root, "m_SetBtn", {410.f, -30.f, -1.f}, 150.f, 50.f, "ButtonText_Set");
    Layouts::Button(root, "m_OutBtn", {410.f, -250.f, -1.f}, 150.f, 50.f, "ButtonText_Close");
    // bindParts looks the children up by name and only once, so they are all in place before the
    // component is added.
    root->AddComponent<GuildBattleFirstTeamSetUI>();
    return root;
}

}  // namespace

void RegisterGuildBattleFirstTeamSetLayouts() {
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::GuildDefenseFirstTeamSet), &BuildScreen);
}

namespace {
// Initialising this constant is what hands the register function to AddScreenLayouts.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildBattleFirstTeamSetUI", &RegisterGuildBattleFirstTeamSetLayouts);
}  // namespace
