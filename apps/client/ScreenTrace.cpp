/*
 * Polls the game's screens, popups and result state and writes what changed as text lines through
 * a note callback. Each watcher's Frame() compares the present state with what it remembered from
 * the call before, so something that comes and goes between two calls leaves no line. ScreenTrace
 * follows the screen stack and the popups, OutcomeWatcher describes a result screen once its
 * figures are ready, and AutoRetryWatcher follows the count of a retry cycle and says why it
 * ended.
 */
#include "ScreenTrace.h"

#include <algorithm>
#include <string>

#include "PopupTally.h"
#include "engine/Object.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/arena15/screens/Result_RankBattle15.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/UI_ElbaEnterSetParty2.h"
#include "net/NetManager.h"
#include "player/records/GameData.h"
#include "ui/AutoRetryUI.h"
#include "screens/stages/Result_Clear.h"
#include "screens/stages/PvpResult_Clear.h"
#include "screens/stages/Result_Fail.h"
#include "screens/stages/Result_BossScreens.h"
#include "ui/ScreenParts.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace clientdriver {

namespace {

// Room for the deepest stack and the most popups a run shows, so that copying them never allocates.
constexpr size_t kReserved = 64;

// The sign is empty for what is now shown and "-" for what closed, so a closed screen of kind 5
// starts "screen: -5 ".
std::string ScreenLine(std::string_view sign, UI_InfoType kind) {
    return "screen: " + std::string(sign) + std::to_string(int(kind)) + " " + std::string(UI_InfoTypeName(kind));
}

std::string PopupLine(std::string_view sign, PopUpUI kind) {
    return "screen: " + std::string(sign) + "popup " + std::to_string(int(kind)) + " " +
           std::string(PopUpManager::KindName(kind));
}

// A missing object or one without a TextMesh gives an empty text, so the outcome line is still
// written, with that field blank.
std::string Label(const UIBase& screen, const std::string& path) {
    eng::Object* o = screen.object()->Find(path);
    auto* mesh = o ? o->GetComponent<tk::TextMesh>() : nullptr;
    return mesh ? mesh->text() : std::string();
}

}  // namespace

// The note callback is called without a check and so must be set; changed may be empty.
ScreenTrace::ScreenTrace(std::function<void(std::string_view)> note, std::function<void()> changed)
    : m_note(std::move(note)), m_changed(std::move(changed)) {
    m_stack.reserve(kReserved);
    m_popups.reserve(kReserved);
    m_scratch.reserve(kReserved);
}

void ScreenTrace::Frame() {
    bool changed = false;
    static const std::vector<UI_InfoType> kNoStack;
    // Without a manager the stack counts as empty, so the screens still remembered are noted as
    // closed.
    const std::vector<UI_InfoType>& stack = UIManager::exists() ? UIManager::instance().stack() : kNoStack;
    if (stack != m_stack) {
        // Closed screens are noted from the top down. Going from A, B, C to A writes -C, -B and
        // then A as the new top. The search is by kind, so a kind that still stands elsewhere in
        // the stack is not noted as closed.
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
            if (std::find(stack.begin(), stack.end(), *it) == stack.end()) m_note(ScreenLine("-", *it));
        // Just the top is announced. A screen slipped in below an unchanged top is remembered
        // without a line of its own.
        if (!stack.empty() && (m_stack.empty() || stack.back() != m_stack.back())) {
            m_note(ScreenLine("", stack.back()));
            changed = true;
        } else if (stack.empty() != m_stack.empty()) {
            // Reached with a true condition just when the last screen went: there is no new top to
            // name, but what is shown did change.
            changed = true;
        }
        m_stack.assign(stack.begin(), stack.end());
    }

    PopUpManager* popups = PopUpManager::live();
    m_scratch.clear();
    const PopupControl* top = nullptr;
    if (popups)
        for (const eng::Ref<PopupControl>& ref : popups->activePopups())
            if (PopupControl* p = ref.get()) {
                // The kind is stored beside the reference because the "-" line is written after
                // the popup has left the active list, when it may no longer be there to ask. top
                // ends as the last live entry.
                m_scratch.push_back({ref, p->popupID()});
                top = p;
            }
    // Compares the popup itself and not its kind, so one popup replaced by another of the same
    // kind gives a close and an open line.
    auto holds = [](const std::vector<Popup>& list, const Popup& p) {
        return std::any_of(list.begin(), list.end(), [&](const Popup& q) { return q.ref == p.ref; });
    };
    bool same = m_scratch.size() == m_popups.size();
    for (size_t i = 0; same && i < m_scratch.size(); ++i) same = m_scratch[i].ref == m_popups[i].ref;
    if (!same) {
        // Closings come first, from the top down, then openings from the bottom up, so the last
        // line written names the popup on top.
        for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it)
            if (!holds(m_scratch, *it)) m_note(PopupLine("-", it->kind));
        for (const Popup& p : m_scratch)
            if (!holds(m_popups, p)) m_note(PopupLine("", p.kind));
        // The popup under a closed one comes back on top.
        if (top && top != m_topPopup && holds(m_popups, m_scratch.back())) m_note(PopupLine("", m_scratch.back().kind));
        // Has to follow the comparisons above, which need the earlier list. Swapping keeps both
        // reserved buffers in use.
        m_popups.swap(m_scratch);
    }
    // The remembered pointer is only compared here, not followed.
    if (top != m_topPopup) {
        m_topPopup = top;
        changed = true;
    }
    // One call a frame at most, even if a screen and a popup changed together, and after the lines
    // for them are written.
    if (changed && m_changed) m_changed();
}

// A popup covers the screen below it, so it is named first; the screen's name is used when no
// popup is open.
std::string ShownScreenName() {
    if (PopUpManager* popups = PopUpManager::live(); popups && popups->get_PopNum() > 0)
        if (PopupControl* top = popups->getLastPopUp()) return std::string(PopUpManager::KindName(top->popupID()));
    if (UIManager::exists())
        if (UIBase* top = UIManager::instance().NowUiBase()) return std::string(UI_InfoTypeName(top->uiInfoType()));
    return "none";
}

// The first matching type decides how the screen is described. A branch that returns before it
// sets m_reported leaves the screen open, and the next frame tries it again; once set, the same
// screen is passed over, so it counts once.
void OutcomeWatcher::Frame() {
    if (!UIManager::exists()) return;
    UIBase* top = UIManager::instance().NowUiBase();
    if (!top || m_reported == eng::Ref<UIBase>(top)) return;
    if (auto* clear = dynamic_cast<Result_Clear*>(top)) {
        // Waits for the End state before the labels and items are read into the line.
        if (clear->uiState() != Result_Clear::UIState::End) return;
        std::string line = "outcome: won, " + std::to_string(GameData::StageStarNum) + " stars, exp " +
                           Label(*clear, "ResultObj/getExp") + ", gold " + Label(*clear, "ResultObj/getGold");
        // Each item reads type:id xcount, so two of them give "1:40 x2, 3:7 x1"; an empty list is
        // written as "none".
        std::string items;
        for (const auto& ref : clear->m_aItemList)
            if (Item_IconObj* icon = ref.get())
                items += (items.empty() ? "" : ", ") + std::to_string(int(icon->type())) + ":" +
                         std::to_string(icon->tableID()) + " x" + std::to_string(icon->have());
        line += ", items " + (items.empty() ? std::string("none") : items);
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note(line);
        return;
    }
    if (auto* pvp = dynamic_cast<PvpResult_Clear*>(top)) {
        // The mode's line as the player reads it: the rank or score change, else the league,
        // tower or stage text.
        std::string line = std::string("outcome: pvp ") + (pvp->uiInfoType() == UI_InfoType::PvPWin ? "won" : "lost");
        // With neither part shown the line ends after won or lost.
        if (ui::Shown(pvp->RankInfoTr))
            line += ", rank " + Label(*pvp, "RankInfoTr/m_getExp");
        else if (ui::Shown(pvp->TxtColosseumLeagueUp))
            line += ", " + Label(*pvp, "TxtColosseumLeagueUp");
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note(line);
        return;
    }
    if (dynamic_cast<ElbaResult_Clear*>(top)) {
        // The relay tower's win screen opens with the report's answer in; the floor is the one fought.
        const std::shared_ptr<ElbaData>& floor = ElbaManager::instance().selectElbaData();
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note("outcome: won, relay floor " + std::to_string(floor ? floor->floorNum() : 0));
        return;
    }
    if (auto* rank15 = dynamic_cast<Result_RankBattle15*>(top)) {
        const RankBattle15Manager& arena = RankBattle15Manager::instance();
        std::string rounds;
        // One digit a round, 1 for a win: won, lost, won becomes "1,0,1".
        for (bool won : arena.bRoundResult) rounds += std::string(rounds.empty() ? "" : ",") + (won ? "1" : "0");
        std::string line = std::string("outcome: rank15 ") +
                           (rank15->uiInfoType() == UI_InfoType::RankBattle15Win ? "won" : "lost") + ", rounds " + rounds +
                           ", points " + Label(*rank15, "PointObj/m_getPoint");
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note(line);
        return;
    }
    // The boss fights once their report is answered; the guild battle at once.
    if (auto* boss = dynamic_cast<Result_ServerWorldBoss*>(top)) {
        // While the report is unanswered nothing is marked, so the damage and the health left are
        // read after the answer.
        if (NetManager::instance().IsPending(NetRequest::WorldBossCombatEnd)) return;
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note("outcome: world boss, damage " + std::to_string(boss->m_nFightDamage) + ", left " + std::to_string(boss->m_nBossHpLeft));
        return;
    }
    if (auto* raid = dynamic_cast<Result_BossRaid*>(top)) {
        if (NetManager::instance().IsPending(NetRequest::BldAlcRaidResult)) return;
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note("outcome: guild raid, damage " + std::to_string(raid->m_nFightDamage) + (raid->m_bCleared ? ", cleared" : ", not cleared"));
        return;
    }
    if (dynamic_cast<Result_GuildBattle*>(top)) {
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note("outcome: guild battle, kills " + Label(*top, "m_KillCountTextImg"));
        return;
    }
    // Holds back while bConnecting is set, which covers any connection under way and not one named
    // request as in the boss branches.
    if (dynamic_cast<Result_Fail*>(top)) {
        // The stage end's answer first.
        if (NetManager::instance().bConnecting) return;
        m_reported = eng::Ref<UIBase>(top);
        ++m_count;
        m_note("outcome: lost");
    }
}

namespace {

// The clear result stops a cycle once this many starts are made, whatever limit the widget shows.
constexpr int kMostStarts = 20;

// Why the cycle ended, from where it ended: the result screen it stopped on, or what a popup says.
std::string StopCause(int count) {
    UIBase* top = UIManager::exists() ? UIManager::instance().NowUiBase() : nullptr;
    // Tested before the popups, so a popup lying over the lost result does not hide the real
    // cause. The cast of a null top gives null and falls through.
    if (dynamic_cast<Result_Fail*>(top)) return "the stage was lost";
    PopUpManager* popups = PopUpManager::live();
    const PopupTally* tally = PopupTally::Current();
    // Quotes the latest requested text, and just while a popup is open, as the tally keeps that
    // text after the popup closes.
    if (popups && popups->get_PopNum() > 0 && tally && !tally->lastText().empty()) return "\"" + tally->lastText() + "\"";
    // With 20 starts made the cycle ran to its end; with 7 it stopped early on a clear.
    if (dynamic_cast<Result_Clear*>(top))
        return count >= kMostStarts ? "the last of " + std::to_string(kMostStarts) + " starts cleared"
                                                : "stopped on the clear result";
    return "stopped on " + ShownScreenName();
}

}  // namespace

void AutoRetryWatcher::Frame() {
    // A cycle lasts as long as the flag is set. Counts 1, 2, 3 write "autoretry: 1/20" to "3/20"
    // when the widget's limit is 20, and the first frame with the flag off writes the stop line
    // for 3 starts.
    if (GameData::bAutoRetry) {
        m_running = true;
        if (GameData::nAutoRetryCount <= m_count) {
            // A cycle restarted from a lower count (a new start) is followed from there.
            if (GameData::nAutoRetryCount < m_count) m_count = GameData::nAutoRetryCount;
            return;
        }
        m_count = GameData::nAutoRetryCount;
        const AutoRetryUI* widget = UIManager::exists() ? UIManager::instance().autoRetryUI() : nullptr;
        // The widget's limit serves the text alone; kMostStarts stands in when there is no widget.
        const int limit = widget ? widget->maxRetryCount : kMostStarts;
        m_note("autoretry: " + std::to_string(m_count) + "/" + std::to_string(limit));
        return;
    }
    // Without a cycle seen running there is nothing to end, so one cycle gives one stop line.
    if (!m_running) return;
    m_running = false;
    ++m_stops;
    m_note("autoretry: stopped after " + std::to_string(m_count) + " starts: " + StopCause(m_count));
    // Cleared after the stop line has used it, so the next cycle's first start is above the count
    // and gets noted.
    m_count = 0;
}

}  // namespace clientdriver
