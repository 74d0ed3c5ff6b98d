/*
 * Shows ranking boards as scrolling lists and lets the player switch between them with an
 * accordion of tabs. A tab change sets the current main and small tab, then setRanking either
 * draws the cached board at once or sends a request, whose reply goes into the cache first and is
 * then drawn through reciveRankList and init_RankList. From there scrolling moves a few pooled
 * rows to new entries instead of creating more. BringIn has to bind the widgets and build the pool
 * before setRanking, since a cached board is drawn within that same call. The layout builders at
 * the end create the nodes that BringIn looks up by path, so the names on both sides must agree.
 */
#include "modes/ranking/screens/UI_Ranking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/DungeonType.h"
#include "data/rows/GuildTables.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "modes/ranking/screens/RankingList_Obj.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

RankBattleManager& Arena() { return RankBattleManager::instance(); }

// Callers pass 19 and 20 for the current and the other main tabs, 21 and 22 for the current and
// the other small tabs.
std::string TabSprite(int n) { return StringFormat(TextDataShared::CommonButton, n); }

// A label white on the current tab and grey on the others: its sprite, or its text.
void TintLabel(tk::Sprite* sprite, tk::TextMesh* text, bool current) {
    const eng::Color c = current ? eng::Color::white() : eng::Color::gray();
    // A label node carries either a sprite or a text, so at most one of the two pointers is
    // expected; with neither, nothing is tinted.
    if (sprite) sprite->setColor(c);
    else if (text) text->setColor(c);
}

}  // namespace

// ================================================================ tab touch

ScrollTouchEvent::~ScrollTouchEvent() {
    // The button's handlers hold weak pointers to m_alive, so once it is reset a press or release
    // that still arrives does nothing. The input update is keyed by this object's address and has
    // to go with it.
    m_alive.reset();
    tk::UIInput::RemoveInputUpdate(this);
}

// Calling this again replaces the callback but adds no second pair of handlers; with two release
// handlers, one tap would run the callback twice.
ScrollTouchEvent* ScrollTouchEvent::Set_OnClickUIItem(tk::TouchItem* button, ClickDel callback) {
    btnObj = eng::Ref<tk::TouchItem>(button);
    OnClickUIItem = std::move(callback);
    // The handlers capture a weak pointer to this holder rather than `this`, because the button
    // may outlive the event.
    if (!m_alive) m_alive = std::make_shared<ScrollTouchEvent*>(this);
    if (button && !m_bound) {
        m_bound = true;
        std::weak_ptr<ScrollTouchEvent*> alive = m_alive;
        button->AddPress([alive] {
            if (auto p = alive.lock()) (*p)->Touch_Down();
        });
        button->AddRelease([alive] {
            if (auto p = alive.lock()) (*p)->Touch_Release();
        });
    }
    return this;
}

// Starts a possible tap: the start position is kept, and Touch_Move is hooked to input updates
// until Touch_Release unhooks it.
void ScrollTouchEvent::Touch_Down() {
    bTouch = true;
    touchStartPos = eng::Input::instance().mousePosition();
    std::weak_ptr<ScrollTouchEvent*> alive = m_alive;
    tk::UIInput::AddInputUpdate(this, [alive] {
        if (auto p = alive.lock()) (*p)->Touch_Move();
    });
}

// Compares with the press position, not with the last frame. From a press at x = 100, 119 still
// counts as a tap while 120 or 80 cancels it. A cancelled tap stays cancelled until the next
// press, even if the finger comes back.
void ScrollTouchEvent::Touch_Move() {
    if (!bTouch) return;
    if (std::fabs(touchStartPos.x - eng::Input::instance().mousePosition().x) >= kSlideLimit) bTouch = false;
}

// The input update is removed even for a cancelled tap, so no move check stays registered after
// the finger lifts. The callback gets the button, from which the tab handlers work out their
// index.
void ScrollTouchEvent::Touch_Release() {
    tk::UIInput::RemoveInputUpdate(this);
    if (bTouch && OnClickUIItem) OnClickUIItem(btnObj.get());
}

// ================================================================ the board's list

void RankingBoardView::trace(std::string_view line) const {
    if (onTrace) onTrace(line);
}

// OnEnable does nothing while m_Scroll is unset, so it is called here again to attach the scroll
// handler once the area has been found.
void RankingBoardView::bindList() {
    eng::Object* root = object();
    m_Scroll = ui::Part<tk::ScrollArea>(root, "m_Scroll");
    m_ListTrans = ui::Part(root, kRowParent);
    OnEnable();
}

void RankingBoardView::OnEnable() {
    if (tk::ScrollArea* area = m_Scroll.get()) {
        area->setOnScroll(ui::Reply(this, &RankingBoardView::OnScroll));
    }
}

// Detaches the handler so that a disabled view moves no rows; OnEnable attaches it again.
void RankingBoardView::OnDisable() {
    if (tk::ScrollArea* area = m_Scroll.get()) area->setOnScroll(nullptr);
}

// Closing the view gives back the portraits' assets while the rows themselves stay in the pool.
void RankingBoardView::backPopUp() {
    UIBase::backPopUp();
    for (const auto& row : m_RankingList)
        if (RankingList_Obj* r = row.get()) r->Release();
}

// Does nothing once rows exist, so the pool is built a single time and reused for each board.
void RankingBoardView::Init_InfiniteScroll() {
    if (!m_RankingList.empty()) return;
    const tk::ScrollArea* area = m_Scroll.get();
    const float visible = area ? area->visibleLength() : 0.f;
    // A visible length of 560 with rows of 140 gives 4 + 2 = 6. Scrolled halfway through a row,
    // five rows are partly in view, so one extra row fills the edge and the other is in reserve.
    const int32_t pool = int32_t(std::ceil(visible / ListItemHei)) + 2;
    eng::Object* parent = m_ListTrans.get() ? m_ListTrans.get() : object();
    for (int32_t i = 0; i < pool; ++i) {
        eng::Object* row = tk::Layouts::Instantiate(RankingList_Obj::kLayout);
        if (!row) continue;
        row->setName(std::to_string(i));
        row->SetParent(parent, false);
        m_RankingList.emplace_back(row->GetComponent<RankingList_Obj>());
    }
    // Takes the number of rows really made, not the number wanted, because the scroll code uses it
    // as the distance a recycled row jumps.
    maxVisibleListItem = int32_t(m_RankingList.size());
}

// The list stays hidden until init_RankList shows it again, so the previous board's rows are not
// seen under the new tab.
void RankingBoardView::requestBoard(NetRequest request, int32_t stageKey) {
    ui::Show(m_Scroll, false);
    const RankingTabType main = m_CurrentTabType;
    const RankingSmallTabType small = m_CurrentSmallTabType;
    // The reply belongs to the board it was asked for, whichever tab is shown when it comes.
    auto reply = ui::Reply(this, [main, small](RankingBoardView& s, const JsonValue& data) {
        // A late reply still fills the cache of the board it was asked for, but it is drawn only
        // if both tabs are unchanged. Passing null afterwards avoids applying the same reply
        // twice.
        if (!Arena().updateRankList(main, small, data)) return;
        if (s.m_CurrentTabType == main && s.m_CurrentSmallTabType == small) s.reciveRankList(nullptr);
    });
    NetManager& net = NetManager::instance();
    // The guild raid boards share one request and are told apart by the stage key; the other
    // requests are sent without it.
    if (request == NetRequest::BldAlcRaidWeekRkLst) net.Send_RankList(request, stageKey, std::move(reply));
    else net.Send_RankList(request, std::move(reply));
}

// A given reply is stored under the tabs current now, so it must belong to them. With null, the
// cache must already hold the board, because the list is dereferenced without a check; callers
// ensure this through haveRanking or updateRankList.
void RankingBoardView::reciveRankList(const JsonValue* reply) {
    if (reply && !Arena().updateRankList(m_CurrentTabType, m_CurrentSmallTabType, *reply)) return;
    // Sharing ownership of the list keeps its entries available to later scrolling even if the
    // manager lets go of it.
    m_allRankingData = Arena().getRankList(m_CurrentTabType, m_CurrentSmallTabType);
    init_RankList(*m_allRankingData);
    // Set last, so that a scroll reported while the rows are still being laid out moves nothing;
    // setRanking clears it when the board changes.
    m_bUpDateScroll = true;
}

// Lays the pool out from the top of the board: row i shows entry i, and rows beyond the last entry
// are hidden. An empty board hides the whole pool but still shows the scroll area.
void RankingBoardView::init_RankList(const RankBattleManager::RankingList& rows) {
    ui::Show(m_Scroll, true);
    m_nTypeKey = RankBattleManager::getRankKey(m_CurrentTabType, m_CurrentSmallTabType);
    const int32_t count = int32_t(rows.size());
    if (tk::ScrollArea* area = m_Scroll.get()) {
        // Ten entries give 140 × 10 + 30 = 1430, the 30 being space beyond the last row. The
        // scroll goes back to 0 to match the rows placed below.
        area->contentHeight = ListItemHei * float(count) + 30.f;
        area->SetScroll(0.f);
    }
    std::string names;
    for (int32_t i = 0; i < int32_t(m_RankingList.size()); ++i) {
        RankingList_Obj* row = m_RankingList[size_t(i)].get();
        if (!row) continue;
        ui::Show(row->object(), i < count);
        eng::Transform& t = row->object()->transform();
        const eng::Vector3 at = t.localPosition();
        // With the default sizes, rows 0, 1 and 2 sit at y = 190, 50 and -90; listItemMove uses
        // the same formula for recycled rows.
        t.setLocalPosition({at.x, listStartY - ListItemHei * float(i), at.z});
        if (i < count) {
            update_RankingListItem(row, i, rows[size_t(i)]);
            const RankingData& d = *rows[size_t(i)];
            // Names are others' texts: the trace's printer escapes them.
            names += (names.empty() ? "" : ", ") + (d.isGuildRank ? d.GuildName : d.NkNm);
        }
    }
    // The pool now covers entries from 0 on, and UpdateListGraphics counts its moves from this
    // index.
    m_nFirstVisibleItemIndex = 0;
    m_nNowVisibleIndex = 0;
    m_nScrollOffset = 0.f;
    trace("ranking: board " + std::to_string(m_nTypeKey) + ", " + std::to_string(count) + " rows: " + names);
}

// ListIndex must change together with the drawn data, because listItemMove finds the row to
// recycle by it.
void RankingBoardView::update_RankingListItem(RankingList_Obj* row, int32_t listIndex,
                                              const RankBattleManager::RankingRow& data) {
    if (!row) return;
    row->ListIndex = listIndex;
    row->set_Data(data, m_nTypeKey);
}

void RankingBoardView::OnScroll() {
    if (m_bUpDateScroll) UpdateListGraphics();
}

// Keeps the pool on consecutive entries starting at m_nFirstVisibleItemIndex. With 6 rows on
// entries 0 to 5, a scroll of 300 gives floor(300 / 140) = 2, so the row at 0 goes to 6 and the
// row at 1 to 7, leaving 2 to 7 covered.
void RankingBoardView::UpdateListGraphics() {
    const tk::ScrollArea* area = m_Scroll.get();
    if (!area || !m_allRankingData) return;
    const int32_t count = int32_t(m_allRankingData->size());
    m_nScrollOffset = area->scrollPos();
    const int32_t now = int32_t(std::floor(m_nScrollOffset / ListItemHei));
    m_nNowVisibleIndex = now;
    // Leaves the rows alone when scrolled above the top or when the pool would reach past the last
    // entry: with 10 entries and 6 rows, the largest start index accepted is 4, covering 4 to 9. A
    // board shorter than the pool never moves its rows, so old indices on hidden rows do no harm.
    if (now < 0 || now > count - maxVisibleListItem || now == m_nFirstVisibleItemIndex) return;
    if (m_nFirstVisibleItemIndex < now) {
        // Ascending order matters for jumps longer than the pool. From 0 to 8 with 6 rows, the row
        // at 0 first goes to 6 and is then found there and sent on to 12.
        for (int32_t k = m_nFirstVisibleItemIndex; k < now; ++k) listItemMove(k, k + maxVisibleListItem);
    } else {
        // The mirror case, in descending order: going from 2 back to 0 with 6 rows moves the row
        // at 7 to 1, then the row at 6 to 0.
        for (int32_t k = m_nFirstVisibleItemIndex - 1; k >= now; --k) listItemMove(k + maxVisibleListItem, k);
    }
    m_nFirstVisibleItemIndex = now;
}

// Moves the row showing entry `now` to entry `next`, changing both its position and its data. An
// index outside the board, or one that no row shows, leaves the pool as it is.
void RankingBoardView::listItemMove(int32_t now, int32_t next) {
    if (!m_allRankingData || next < 0 || next >= int32_t(m_allRankingData->size())) return;
    for (const auto& ref : m_RankingList) {
        RankingList_Obj* row = ref.get();
        if (!row || row->ListIndex != now) continue;
        eng::Transform& t = row->object()->transform();
        const eng::Vector3 at = t.localPosition();
        t.setLocalPosition({at.x, listStartY - ListItemHei * float(next), at.z});
        update_RankingListItem(row, next, (*m_allRankingData)[size_t(next)]);
        return;
    }
}

// ================================================================ ranking screen (66)

UI_Ranking::UI_Ranking() = default;
UI_Ranking::~UI_Ranking() = default;

NetRequest UI_Ranking::RankProtocol(RankingSmallTabType small) {
    // Indexed by the small tab's number, so the order must follow the enum. Entries 8 to 13 repeat
    // one request because those boards differ only by stage.
    constexpr NetRequest kRequests[kSmallTabs] = {
        NetRequest::RnRkLiveLst,         NetRequest::RnRkLst,             NetRequest::RnRk15LiveLst,
        NetRequest::RnRk15Lst,           NetRequest::MonFPPkLst,          NetRequest::PTMonFPPkLst,
        NetRequest::BldAlcFPRk,          NetRequest::BldAlcRank,          NetRequest::BldAlcRaidWeekRkLst,
        NetRequest::BldAlcRaidWeekRkLst, NetRequest::BldAlcRaidWeekRkLst, NetRequest::BldAlcRaidWeekRkLst,
        NetRequest::BldAlcRaidWeekRkLst, NetRequest::BldAlcRaidWeekRkLst, NetRequest::WorldBossRkLst,
        NetRequest::WorldBossLstRkLst};
    // Clamping keeps an out-of-range tab inside the table: -1 reads the first entry and 99 the
    // last.
    const int32_t s = std::clamp(int32_t(small), 0, kSmallTabs - 1);
    return kRequests[s];
}

// The limits are the running totals of m_nMainTabSubCount (2, 4, 6, 8, 14) less one, so a change
// in the number of boards under a tab must be made here too. Small tab 9, for example, falls in
// the guild boss group.
RankingTabType UI_Ranking::MainTabOf(RankingSmallTabType small) {
    const int32_t s = int32_t(small);
    if (s <= 1) return RankingTabType::RankBattle;
    if (s <= 3) return RankingTabType::RankBattle15;
    if (s <= 5) return RankingTabType::Power;
    if (s <= 7) return RankingTabType::Guild;
    if (s <= 13) return RankingTabType::GuildBossWeekReward;
    return RankingTabType::WorldBossRank;
}

// Used for a press on a main tab; OpeningSmallTab makes its own choice when the screen opens.
RankingSmallTabType UI_Ranking::DefaultSmallTab(RankingTabType main) {
    constexpr RankingSmallTabType kDefault[kMainTabs] = {
        RankingSmallTabType::RealTimeRanking, RankingSmallTabType::RankBattle15RealTime, RankingSmallTabType::AllPower,
        RankingSmallTabType::GuildPower,      RankingSmallTabType::GuildBossWeekReward1, RankingSmallTabType::WorldBossRealTime};
    return kDefault[std::clamp(int32_t(main), 0, kMainTabs - 1)];
}

// Needs m_GuildRaidList, which init_ButtonText fills, so BringIn calls that first.
RankingSmallTabType UI_Ranking::OpeningSmallTab(const Args& opening) const {
    switch (opening.tab) {
        case RankingTabType::RankBattle15: return RankingSmallTabType::RankBattle15RealTime;
        // The power boards open on their own first board.
        case RankingTabType::Power: return RankingSmallTabType::AllPower;
        // Differs from a press on the same tab, which shows GuildPower through DefaultSmallTab.
        case RankingTabType::Guild: return RankingSmallTabType::GuildBattle;
        case RankingTabType::GuildBossWeekReward: {
            // The position in the raid list is the tab's offset: a stage found third gives small
            // tab 8 + 2 = 10. Raids past the sixth have no tab and are not searched.
            for (size_t i = 0; i < m_GuildRaidList.size() && i < size_t(kGuildBossTabs); ++i)
                if (m_GuildRaidList[i]->StgIDX == opening.guildBossStage)
                    return RankingSmallTabType(kFirstGuildBossTab + int32_t(i));
            return RankingSmallTabType::GuildBossWeekReward1;
        }
        case RankingTabType::WorldBossRank: return RankingSmallTabType::WorldBossRealTime;
        default: return RankingSmallTabType::RealTimeRanking;
    }
}

// Adds up the boards of the main tabs before this one; for main tab 4 that is 2 + 2 + 2 + 2 = 8,
// the same number as kFirstGuildBossTab.
int32_t UI_Ranking::firstSmallTabOf(int32_t main) const {
    int32_t first = 0;
    for (int32_t i = 0; i < main; ++i) first += m_nMainTabSubCount[i];
    return first;
}

// Only the open tab's boards take up room: 6 × 60 + 2 × 55 = 470 for a tab with two boards, and
// 360 + 330 = 690 for the guild boss tab, which is more than the 560 high view.
float UI_Ranking::tabContentLength() const {
    return m_TabHei * float(kMainTabs) + m_SubHei * float(m_nMainTabSubCount[int32_t(m_CurrentTabType)]);
}

void UI_Ranking::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // The top bar above is set on each showing; everything below runs once.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    m_TabScroll = ui::Part<tk::ScrollArea>(root, "m_TabScroll");
    for (int i = 0; i < kMainTabs; ++i) {
        const std::string path = "m_TabScroll/Content/MainTab" + std::to_string(i);
        m_aMainTabButton.emplace_back(ui::Part<tk::TouchItem>(root, path));
        m_aTabButtonSp.emplace_back(ui::Part<tk::Sprite>(root, path + "/Sp"));
        // Both kinds of label are looked up and both results stored, found or not, so that all the
        // tab vectors keep the same indices.
        m_aTabButtonText.emplace_back(ui::Optional<tk::Sprite>(root, path + "/Text"));
        m_aTabButtonLabel.emplace_back(ui::Optional<tk::TextMesh>(root, path + "/Text"));
    }
    // `g` runs on across the main tabs, so the first board under MainTab4 is SubTab8 and the
    // vector index equals the small tab's number.
    for (int main = 0, g = 0; main < kMainTabs; ++main)
        for (int j = 0; j < m_nMainTabSubCount[main]; ++j, ++g) {
            const std::string path = "m_TabScroll/Content/MainTab" + std::to_string(main) + "/SubTab" + std::to_string(g);
            m_aSubTapBtn.emplace_back(ui::Part<tk::TouchItem>(root, path));
            m_aSubTapSp.emplace_back(ui::Part<tk::Sprite>(root, path + "/Sp"));
            m_aSubTapText.emplace_back(ui::Optional<tk::Sprite>(root, path + "/Text"));
            m_aSubTapLabel.emplace_back(ui::Optional<tk::TextMesh>(root, path + "/Text"));
        }
    init_ButtonText();
    Args opening = takeOpenArgs<Args>().value_or(Args{});
    // An unknown tab falls back to the default board, since the value later indexes
    // m_nMainTabSubCount and the tab vectors.
    if (int32_t(opening.tab) < 0 || int32_t(opening.tab) >= kMainTabs) opening = Args{};
    m_CurrentTabType = opening.tab;
    m_CurrentSmallTabType = OpeningSmallTab(opening);
    bindList();
    // The pool must exist before setRanking, which may draw a cached board immediately.
    Init_InfiniteScroll();
    set_TabSetting();
    setRanking();
    startTabs();
}

void UI_Ranking::startTabs() {
    auto wrap = [this](const eng::Ref<tk::TouchItem>& button, void (UI_Ranking::*fn)(tk::TouchItem*)) {
        auto event = std::make_unique<ScrollTouchEvent>();
        event->Set_OnClickUIItem(button.get(), ui::Reply(this, [fn](UI_Ranking& s, tk::TouchItem* b) { (s.*fn)(b); }));
        // Each event is allocated on its own because its address is stored in m_alive and used as
        // the input update's key; it must not change when the vector grows.
        touchLst.push_back(std::move(event));
    };
    for (const auto& b : m_aSubTapBtn) wrap(b, &UI_Ranking::set_SmallTab);
    for (const auto& b : m_aMainTabButton) wrap(b, &UI_Ranking::set_MainTab);
}

// Repeats the slide check each frame, in addition to the checks hooked to input updates during a
// press.
void UI_Ranking::Update() {
    for (const auto& event : touchLst) event->Update();
}

// Collects the raids whose world is a raid boss dungeon and writes the labels that are texts. The
// order of m_GuildRaidList decides which stage each guild boss tab stands for, in the labels here
// as well as in OpeningSmallTab and setRanking.
void UI_Ranking::init_ButtonText() {
    const TableDataManager& tables = TableDataManager::instance();
    m_GuildRaidList.clear();
    for (const auto& [key, raid] : tables.Dic_GuildRaidTableData) {
        const WorldTableData* world = tables.get_WorldTableData(StageData::WorldIndexOf(raid.StgIDX));
        // A raid whose world is not in the table is skipped, so the tabs after it close up without
        // a gap.
        if (world && world->dungeonType() == DungeonType::RaidBoss) m_GuildRaidList.push_back(&raid);
    }
    auto label = [](const eng::Ref<tk::TextMesh>& text, std::string_view s) { ui::SetLabel(text, s); };
    label(m_aTabButtonLabel[4], TextData::WorldBossText.get(11));
    // All six tabs are labelled even when there are fewer raids; those without one, or without a
    // stage row, get an empty name.
    for (int i = 0; i < kGuildBossTabs; ++i) {
        std::string name;
        if (size_t(i) < m_GuildRaidList.size())
            if (const StageTableData* stage = tables.get_StageTableData(m_GuildRaidList[size_t(i)]->StgIDX))
                name = stage->stageName();
        label(m_aSubTapLabel[size_t(kFirstGuildBossTab + i)], name);
    }
    label(m_aTabButtonLabel[5], TextData::WorldBossText.get(12));
    label(m_aSubTapLabel[14], TextData::WorldBossText.get(13));
    label(m_aSubTapLabel[15], TextData::WorldBossText.get(14));
}

void UI_Ranking::set_TabSetting() {
    const int32_t c = int32_t(m_CurrentTabType);
    // Read before the new length is set, because the scroll step at the end depends on whether the
    // accordion grew.
    const float before = m_TabScroll.get() ? m_TabScroll.get()->contentHeight : 0.f;
    for (int32_t i = 0; i < kMainTabs; ++i) {
        const bool current = i == c;
        float y = TabStartY - m_TabHei * float(i);
        // Tabs below the open one make room for its boards. With tab 3 open, tab 4 goes to 230 -
        // 240 - 110 = -120.
        if (i > c) y -= m_SubHei * float(m_nMainTabSubCount[c]);
        if (tk::TouchItem* b = m_aMainTabButton[size_t(i)].get()) {
            const eng::Vector3 at = b->object()->transform().localPosition();
            TransAni::position(b->object())->set({at.x, y, at.z}, btnMainMoveTime, TransType::linear);
        }
        ui::SetSprite(m_aTabButtonSp[size_t(i)], TabSprite(current ? 19 : 20));
        TintLabel(m_aTabButtonText[size_t(i)].get(), m_aTabButtonLabel[size_t(i)].get(), current);
        const int32_t first = firstSmallTabOf(i);
        for (int32_t j = 0; j < m_nMainTabSubCount[i]; ++j) {
            const size_t g = size_t(first + j);
            tk::TouchItem* sub = m_aSubTapBtn[g].get();
            if (!sub) continue;
            // The closed tabs' boards fold in behind their main tab.
            ui::Show(sub->object(), current);
            const eng::Vector3 at = sub->object()->transform().localPosition();
            // Positions are relative to the main tab that holds the board: the open tab's boards
            // go to -55, -110 and so on, and closed ones return to 0.
            TransAni::position(sub->object())
                ->set({at.x, current ? -m_SubHei * float(j + 1) : 0.f, at.z}, btnSubMoveTime, TransType::linear);
            const bool on = int32_t(g) == int32_t(m_CurrentSmallTabType);
            ui::SetSprite(m_aSubTapSp[g], TabSprite(on ? 21 : 22));
            TintLabel(m_aSubTapText[g].get(), m_aSubTapLabel[g].get(), on);
        }
    }
    if (tk::ScrollArea* area = m_TabScroll.get()) {
        const float length = tabContentLength();
        area->contentHeight = length;
        // Scrolls only when the accordion got longer, so switching between tabs of equal length
        // keeps the position. Opening the guild boss tab gives (60 × 5 + 55 × 6) / 690, about 0.91
        // of the largest scroll, which brings its boards towards view. The test for a positive
        // length also protects the division.
        if (length > before && length > 0.f) {
            const float value = (m_TabHei * float(c + 1) + m_SubHei * float(m_nMainTabSubCount[c])) / length;
            area->SetScroll(value * area->maxScroll());
        } else if (area->scrollPos() > area->maxScroll()) {
            // A shorter accordion: the list must not stay scrolled past its new end.
            area->SetScroll(area->maxScroll());
        }
    }
}

void UI_Ranking::set_MainTab(tk::TouchItem* button) {
    int32_t index = 0;
    for (size_t i = 0; i < m_aMainTabButton.size(); ++i)
        if (m_aMainTabButton[i].get() == button) index = int32_t(i);
    // A press on the open tab neither closes it nor reloads its board.
    if (index == int32_t(m_CurrentTabType)) return;
    m_CurrentTabType = RankingTabType(index);
    // Both tab fields must be set before the two calls below, which read them to place the buttons
    // and pick the board.
    m_CurrentSmallTabType = DefaultSmallTab(m_CurrentTabType);
    set_TabSetting();
    setRanking();
}

void UI_Ranking::set_SmallTab(tk::TouchItem* button) {
    int32_t s = 0;
    for (size_t i = 0; i < m_aSubTapBtn.size(); ++i)
        if (m_aSubTapBtn[i].get() == button) s = int32_t(i);
    if (s == int32_t(m_CurrentSmallTabType)) return;
    m_CurrentSmallTabType = RankingSmallTabType(s);
    // The main tab is derived from the board, so the pair cannot disagree after a press.
    m_CurrentTabType = MainTabOf(m_CurrentSmallTabType);
    set_TabSetting();
    setRanking();
}

// Shows the current board from the cache if it is there, otherwise asks for it. Scroll moves stop
// first, because the rows and m_allRankingData still belong to the previous board until the new
// one is drawn.
void UI_Ranking::setRanking() {
    m_bUpDateScroll = false;
    if (Arena().haveRanking(m_CurrentTabType, m_CurrentSmallTabType)) {
        reciveRankList(nullptr);
        return;
    }
    const int32_t s = int32_t(m_CurrentSmallTabType);
    int32_t stageKey = 0;
    if (s >= kFirstGuildBossTab && s < kFirstGuildBossTab + kGuildBossTabs) {
        const size_t at = size_t(s - kFirstGuildBossTab);
        // With four raids, tabs 12 and 13 have no stage: the list is hidden, so the previous board
        // does not stay up, and no request is sent.
        if (at >= m_GuildRaidList.size()) {
            ui::Show(m_Scroll, false);
            platform::Log::Warning("ranking: no guild boss stage for tab " + std::to_string(s) + "; nothing is asked for");
            return;
        }
        stageKey = m_GuildRaidList[at]->StgIDX;
    }
    requestBoard(RankProtocol(m_CurrentSmallTabType), stageKey);
}

// ================================================================ world boss board (158)

void WorldBossRankUI::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    // The board never changes on this view, but the shared list code reads these fields for the
    // cache, the row key and the reply check, so they are set before setRanking.
    m_CurrentTabType = RankingTabType::WorldBossRank;
    m_CurrentSmallTabType = RankingSmallTabType::WorldBossRealTime;
    bindList();
    m_BackBtn = ui::Part<tk::TouchItem>(object(), "m_BackBtn");
    ui::Bind(m_BackBtn, this, [](WorldBossRankUI&) { UIManager::instance().TouchBackUIBtn(); });
    Init_InfiniteScroll();
    setRanking();
}

void WorldBossRankUI::setRanking() {
    m_bUpDateScroll = false;
    if (Arena().haveRanking(m_CurrentTabType, m_CurrentSmallTabType)) {
        reciveRankList(nullptr);
        return;
    }
    // The 0 is a filler: requestBoard passes a stage key on only for the guild raid request.
    requestBoard(NetRequest::WorldBossRkLst, 0);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The row list: a view of 560 below the top bar (the screen is 1024 × 640 around its centre).
void BuildRowList(eng::Object* root, float x, float width) {
    // Centred at y = -40 with a height of 560, the view spans 240 to -320, leaving 80 free at the
    // top of the 640 high screen.
    eng::Object* view = Layouts::Node(root, "m_Scroll", {x, -40.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = width;
    area->height = 560.f;
    eng::Object* content = Layouts::Node(view, "Content");
    area->setContent(content);
    // Together with the names above, this forms the path kRowParent, under which bindList finds
    // the parent of the rows.
    Layouts::Node(content, "m_ListTrans");
}

// A tab button: its face "Sp" and its label "Text" (a sprite, or a text where the screen writes it).
eng::Object* TabButton(eng::Object* parent, const std::string& name, eng::Vector3 at, float w, float h, int face,
                       const std::string& spriteLabel) {
    eng::Object* b = Layouts::Node(parent, name, at);
    auto* touch = b->AddComponent<tk::TouchItem>();
    touch->width = w;
    touch->height = h;
    Layouts::SpriteNode(b, "Sp", TabSprite(face), {0.f, 0.f, 0.f}, int(w), int(h));
    // An empty sprite name makes a text label instead, to be filled in later by the screen; either
    // way the node is called "Text", and BringIn looks for both kinds.
    if (spriteLabel.empty()) Layouts::Caption(b, "Text", {0.f, 0.f, -0.2f});
    else Layouts::SpriteNode(b, "Text", spriteLabel, {0.f, 0.f, -0.2f}, int(w) - 30, int(h) - 20);
    return b;
}

eng::Object* BuildRanking() {
    eng::Object* root = eng::Object::Create("Ranking_Main");
    Layouts::SpriteNode(root, "Back", "Ranking_Back", {0.f, -40.f, 2.f}, 1024, 560);
    // Below the top bar, as the rows; with the guild boss tabs open the list scrolls.
    eng::Object* tabs = Layouts::Node(root, "m_TabScroll", {-400.f, -40.f, -1.f});
    auto* area = tabs->AddComponent<tk::ScrollArea>();
    area->width = 200.f;
    area->height = 560.f;
    eng::Object* content = Layouts::Node(tabs, "Content");
    area->setContent(content);
    // Must match m_nMainTabSubCount, because BringIn builds its lookup paths from that array.
    const int counts[UI_Ranking::kMainTabs] = {2, 2, 2, 2, 6, 2};
    for (int main = 0, g = 0; main < UI_Ranking::kMainTabs; ++main) {
        // Laid out closed; the screen opens its current tab.
        const std::string label = main < 4 ? "Ranking_Tab" + std::to_string(main) : std::string();
        // The same start and spacing as TabStartY and m_TabHei, so the closed layout agrees with
        // what set_TabSetting computes. Tabs 4 and 5 have no sprite label and get their text from
        // init_ButtonText.
        eng::Object* m =
            TabButton(content, "MainTab" + std::to_string(main), {0.f, 230.f - 60.f * float(main), -1.f}, 190.f, 56.f, 20, label);
        for (int j = 0; j < counts[main]; ++j, ++g) {
            // Small tabs 0 to 7 have sprite labels; 8 to 15 are texts written by init_ButtonText.
            const std::string sub = g < 8 ? "Ranking_SubTab" + std::to_string(g) : std::string();
            TabButton(m, "SubTab" + std::to_string(g), {0.f, 0.f, 0.5f}, 170.f, 50.f, 22, sub);
        }
    }
    BuildRowList(root, 110.f, 700.f);
    root->AddComponent<UI_Ranking>();
    return root;
}

// The same row list without tabs, centred, plus the back button that WorldBossRankUI binds by
// name.
eng::Object* BuildWorldBossRank() {
    eng::Object* root = eng::Object::Create("WorldBossRankUI");
    Layouts::SpriteNode(root, "Back", "Ranking_Back", {0.f, -40.f, 2.f}, 1024, 560);
    BuildRowList(root, 0.f, 700.f);
    Layouts::Button(root, "m_BackBtn", {440.f, 200.f, -2.f}, 90.f, 60.f, "ButtonText_Back");
    root->AddComponent<WorldBossRankUI>();
    return root;
}

}  // namespace

void RegisterRankingScreenLayouts() {
    Layouts::Register(UI_Ranking::kLayout, &BuildRanking);
    Layouts::Register(WorldBossRankUI::kLayout, &BuildWorldBossRank);
    // The rows' layout is registered along with the screens because Init_InfiniteScroll
    // instantiates it by name; without it the pool would stay empty.
    RegisterRankingRowLayout();
}

namespace {
// Initialising this constant is what hands the registration function over, during static
// initialisation, so no other code here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("ranking/UI_Ranking", &RegisterRankingScreenLayouts);
}  // namespace
