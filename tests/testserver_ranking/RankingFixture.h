#pragma once
// The fixture player logged in to the local game server, with the ranking boards fetched the way
// the ranking screen fetches them and answered by testdata/server/ranking/ (the sixteen boards,
// six guild boss boards by stage, the last of them without its list).
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/ranking/screens/RankingList_Obj.h"
#include "modes/ranking/screens/UI_Ranking.h"
#include "testserver_arena/ArenaFixture.h"
#include "toolkit/GUICamera.h"
#include "toolkit/ScrollArea.h"

class RankingE2E : public ArenaE2E {
protected:
    // The guild boss stages of the fixture world's raid world, in table order.
    static constexpr int32_t kGuildBossStages[6] = {24641, 24642, 24643, 24644, 24645, 24646};

    // The board's request, as the ranking screen sends it.
    static NetRequest BoardRequest(RankingSmallTabType small) { return UI_Ranking::RankProtocol(small); }
    // The main tab the board is filed under.
    static RankingTabType MainOf(RankingSmallTabType small) { return UI_Ranking::MainTabOf(small); }

    // The board asked for and its reply applied; false when the request was not answered. `applied`
    // is what the cache said of the reply.
    bool Fetch(RankingSmallTabType small, bool* applied = nullptr) {
        const RankingTabType main = MainOf(small);
        bool result = false;
        auto apply = [main, small, &result](const JsonValue& reply) {
            result = RankBattleManager::instance().updateRankList(main, small, reply);
        };
        const int32_t s = int32_t(small);
        if (s >= 8 && s <= 13)
            Net().Send_RankList(NetRequest::BldAlcRaidWeekRkLst, kGuildBossStages[s - 8], apply);
        else
            Net().Send_RankList(BoardRequest(small), apply);
        if (!Answered(BoardRequest(small))) return false;
        if (applied) *applied = result;
        return true;
    }
    std::shared_ptr<RankBattleManager::RankingList> Board(RankingSmallTabType small) {
        return Arena().getRankList(MainOf(small), small);
    }
    bool Fresh(RankingSmallTabType small) { return Arena().haveRanking(MainOf(small), small); }

    // ---- the ranking screen ----

    // The screen opened as its openers open it, on the board `opening` names; waits for its first board.
    UI_Ranking* OpenRanking(UI_Ranking::Args opening) {
        // A screen already open is closed first, as its back button closes it.
        while (!UI().stack().empty() && UI().stack().back() == UI_InfoType::Ranking_Main) UI().release_UI();
        UI().Dismiss_UI();
        UI().Open<UI_Ranking>(opening);
        UI_Ranking* s = Ranking();
        if (!s || !RunUntil([s] { return s->scrollMoves() || !NetManager::instance().IsPending(UI_Ranking::RankProtocol(s->currentSmallTab())); }, 2000))
            return nullptr;
        Step(12);  // the tabs' tweens
        return s;
    }
    static UI_Ranking* Ranking() { return dynamic_cast<UI_Ranking*>(UI().NowUiBase()); }
    // The pool row that draws list index `index`; null when none does.
    static RankingList_Obj* RowShowing(RankingBoardView& s, int32_t index) {
        for (const auto& r : s.rows())
            if (r.get() && r.get()->ListIndex == index && r.get()->object()->activeSelf()) return r.get();
        return nullptr;
    }
    static eng::Object* SubTab(int32_t small) {
        UI_Ranking* s = Ranking();
        return s && size_t(small) < s->m_aSubTapBtn.size() ? s->m_aSubTapBtn[size_t(small)].get()->object() : nullptr;
    }
    static eng::Object* MainTab(int32_t main) {
        UI_Ranking* s = Ranking();
        return s && size_t(main) < s->m_aMainTabButton.size() ? s->m_aMainTabButton[size_t(main)].get()->object() : nullptr;
    }
    // Where the player sees the object.
    static eng::Vector2 ScreenPoint(eng::Object* o) {
        const eng::Vector3 w = o->transform().position();
        tk::GUICamera* cam = tk::GUICamera::Main();
        return cam ? cam->WorldToScreenPoint(w) : eng::Vector2{w.x, w.y};
    }
    // A press on the object, the finger slid by (dx, dy) screen pixels over a few frames, released.
    void SlideTap(eng::Object* o, float dx, float dy) {
        const eng::Vector2 from = ScreenPoint(o);
        eng::Input::instance().Drag(from, {from.x + dx, from.y + dy}, 6);
        Step(8);
    }
    // Taps a tab and waits until its board is shown (from the cache or its reply).
    bool TapTab(eng::Object* tab) {
        if (!Tap(tab)) return false;
        Step(2);
        UI_Ranking* s = Ranking();
        const bool shown = s && RunUntil([s] { return s->scrollMoves(); }, 2000);
        Step(12);
        return shown;
    }
    // The row list dragged up by `pixels` (shows what lies below) in steps of `step`.
    void DragList(RankingBoardView& s, float pixels, float step, const std::function<void()>& eachFrame = {}) {
        const eng::Vector2 at = ScreenPoint(s.rowScroll()->object());
        eng::Input& input = eng::Input::instance();
        const float sign = ScreenDownIsUp() ? 1.f : -1.f;
        input.Press(at);
        Step(1);
        float moved = 0.f;
        while (moved < pixels) {
            moved = std::min(pixels, moved + step);
            input.Move({at.x, at.y + sign * moved});
            Step(1);
            if (eachFrame) eachFrame();
        }
        input.Release({at.x, at.y + sign * moved});
        Step(1);
    }

private:
    // Whether a larger screen y is a higher world y (the GUI camera's mapping).
    static bool ScreenDownIsUp() {
        tk::GUICamera* cam = tk::GUICamera::Main();
        if (!cam) return true;
        return cam->WorldToScreenPoint({0.f, 10.f, 0.f}).y > cam->WorldToScreenPoint({0.f, 0.f, 0.f}).y;
    }
};
