/*
 * Builds two windows of the arena, the rewards by rank and the list of past battles, together with
 * their rows. The reward window fills itself from the local tables as it opens, whereas the
 * history window sends a request and makes its rows when the reply comes. Rows look up their parts
 * when they are first given data. The layout builders at the end must use the same node names as
 * those lookups.
 */
#include "modes/arena15/screens/RankBattle15Windows.h"

#include <algorithm>
#include <string>

#include "app/TimeManager.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleShared.h"
#include "modes/common/screens/RankRewardRow.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using tk::Layouts;

using rankbattle::MakeRow;

}  // namespace

// ================================================================ reward row

void RankBattle15Reward_Obj::Bind() {
    // set_Data calls this each time, so the lookups are done on the first call only.
    if (m_bBound) return;
    m_bBound = true;
    rankreward::Bind(object(), m_RankingIcon, m_RankingText, m_ItemIconType, m_ItemCount, m_BackLite);
}

// An end of -1 marks the open last bracket: start 51 reads "51~", while 11 to 50 reads "11  ~
// 50".
void RankBattle15Reward_Obj::set_Data(int32_t start, int32_t end, const RankBattle15RewardTable& row, int index) {
    Bind();
    rankreward::ShowRank(m_RankingIcon, m_RankingText, start, end,
                         end == -1 ? TextData::FormatText("{0}~", start) : TextData::FormatText("{0}  ~  {1}", start, end));
    // Every other row gets the light background, beginning with the first.
    ui::Show(m_BackLite, index % 2 == 0);
    rankreward::ShowItems(m_ItemIconType, m_ItemCount, row.getItemData());
}

// ================================================================ reward window (149)

void RankBattle15_Reward::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    // Rows are made in this function, so running it again would add a second set.
    m_bInit = true;
    eng::Object* root = object();
    ui::Bind(ui::Part<tk::TouchItem>(root, "m_closeBtn"), this, &RankBattle15_Reward::TouchCloseBtn);
    for (size_t i = 0; i < m_titleText.size(); ++i) m_titleText[i] = ui::Part<tk::TextMesh>(root, "m_titleText" + std::to_string(i));
    m_RankRewardScroll = ui::Part<tk::ScrollArea>(root, "m_RankRewardScroll");
    m_RankRewardTr = ui::Part(root, "m_RankRewardScroll/Content/m_RankRewardTr");
    if (eng::Object* tr = m_RankRewardTr.get()) listPos = tr->transform().localPosition();
    ui::SetText(m_titleText[0], TextData::RankBattleUIText.get(3));
    // The item headings start hidden, and only columns that the table fills are shown again. An
    // empty table leaves them all hidden.
    for (size_t j = 1; j < m_titleText.size(); ++j) ui::Show(m_titleText[j], false);
    const std::vector<RankBattle15RewardTable>& rows = TableDataManager::instance().get_RankBattle15RewardList();
    if (rows.empty()) return;
    // The headings come from the first row alone, so they fit the others only if every row lists
    // its items in the same order.
    const auto& first = rows.front().getItemData();
    const size_t k = std::min<size_t>(RankBattle15Reward_Obj::kItems, first.size());
    // Heading 0 belongs to the rank, so item j - 1 goes under heading j. An item of type None
    // leaves its heading hidden without shifting the later columns.
    for (size_t j = 1; j <= k; ++j) {
        const MoneyType type = first[j - 1].itemIconType();
        if (type == MoneyType::None) continue;
        ui::Show(m_titleText[j], true);
        ui::SetText(m_titleText[j], TextData::UserPointText.get(int32_t(type)));
    }
    // A table row holds only the first rank of its bracket; the end comes from the next row, so
    // the rows must be in rising order. With ranks 1, 2, 11 and 51 the brackets are 1, 2 to 10, 11
    // to 50 and 51 onwards.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t start = rows[i].rank();
        int32_t end = start;
        if (i + 1 == rows.size()) end = -1;
        else if (rows[i + 1].rank() > start + 1) end = rows[i + 1].rank() - 1;
        make_RankRewardObj(start, end, rows[i], m_nIndex);
        ++m_nIndex;
    }
    if (tk::ScrollArea* scroll = m_RankRewardScroll.get()) {
        // m_nIndex has counted every table row by now, even one whose object could not be made;
        // such a row leaves a gap in the list.
        scroll->contentHeight = kRowHeight * float(m_nIndex);
        scroll->SetScroll(0.f);
    }
}

void RankBattle15_Reward::make_RankRewardObj(int32_t start, int32_t end, const RankBattle15RewardTable& row, int index) {
    RankBattle15Reward_Obj* obj = MakeRow<RankBattle15Reward_Obj>(m_RankRewardTr.get(), get_Position(index));
    if (!obj) return;
    obj->set_Data(start, end, row, index);
    m_rows.emplace_back(obj);
}

void RankBattle15_Reward::TouchCloseBtn() { rankbattle::CloseWindow(); }

// ================================================================ history row

void RankBattle15History_Obj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    for (size_t i = 0; i < m_RoundResultIcon.size(); ++i)
        m_RoundResultIcon[i] = ui::Part<tk::Sprite>(root, "m_RoundResultIcon" + std::to_string(i));
    m_ArrowIcon = ui::Part<tk::Sprite>(root, "m_ArrowIcon");
    m_Point = ui::Part<tk::TextMesh>(root, "m_Point");
    m_PtnNickName = ui::Part<tk::TextMesh>(root, "m_PtnNickName");
    m_BattleTimeText = ui::Part<tk::TextMesh>(root, "m_BattleTimeText");
}

void RankBattle15History_Obj::set_Battle15HisData(const RankBattle15HisData& entry) {
    Bind();
    int wins = 0;
    for (size_t r = 0; r < m_RoundResultIcon.size(); ++r) {
        // A row with fewer marks than rounds counts the missing ones as lost.
        const bool won = r < entry.m_bWinArr.size() && entry.m_bWinArr[r];
        wins += won ? 1 : 0;
        ui::SetSprite(m_RoundResultIcon[r], TextData::FormatText("ImageText_{0}", won ? 244 : 245));
    }
    // A change of zero shows no number, only the minus sign chosen below.
    ui::Show(m_Point, entry.addPoint != 0);
    if (tk::Sprite* arrow = m_ArrowIcon.get()) {
        if (entry.addPoint != 0) {
            // The direction follows the rounds won, two of three, and not the sign of addPoint.
            // Turning the arrow multiplies its present scale, so filling the same row twice would
            // turn it back; makeListItem fills each new row once.
            const bool up = wins >= 2;
            arrow->setSpriteName(TextData::FormatText("CommonIcon_{0}", up ? 22 : 21));
            // A won battle turns the same arrow over.
            if (up) arrow->object()->transform().setLocalScale(arrow->object()->transform().localScale() * -1.f);
            ui::SetText(m_Point, std::to_string(entry.addPoint));
        } else {
            arrow->setSpriteName("CommonIcon_Minus");
        }
    }
    ui::SetText(m_PtnNickName, platform::TerminalSafe(entry.ptnNickName));
    // Without a clock the time text keeps what it had.
    if (TimeManager* clock = TimeManager::instance()) ui::SetText(m_BattleTimeText, clock->getPassTimeText(entry.battleTime));
}

// ================================================================ history window (59)

void RankBattle15_BattleHistory::BringIn() {
    UIBase::BringIn();
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    ui::Bind(ui::Part<tk::TouchItem>(root, "m_closeBtn"), this, &RankBattle15_BattleHistory::TouchCloseBtn);
    m_scroll = ui::Part<tk::ScrollArea>(root, "m_scroll");
    m_ListTrans = ui::Part(root, "m_scroll/Content/m_ListTrans");
    // The start position is read before the request goes out, since makeListItem needs it once the
    // reply is there.
    if (eng::Object* tr = m_ListTrans.get()) listStartPos = tr->transform().localPosition();
    // The list has no rows until reciveRankHis runs.
    NetManager::instance().GetRankBattle15His(ui::Reply(this, &RankBattle15_BattleHistory::reciveRankHis));
}

void RankBattle15_BattleHistory::reciveRankHis(const JsonValue& reply) {
    RankBattle15Manager& arena = RankBattle15Manager::instance();
    // The manager has to take in the reply first, because the rows are made from its RankHisList.
    arena.setRankBattle15His(reply);
    rankbattle::RemakeRows(m_rows, arena.RankHisList, m_scroll, listAddY,
                           [this](int index, const RankBattle15HisData& entry) { makeListItem(index, entry); });
}

void RankBattle15_BattleHistory::makeListItem(int index, const RankBattle15HisData& entry) {
    // Only the height depends on the index, going down by listAddY a row; x and z come from the
    // list node.
    const eng::Vector3 pos{listStartPos.x, kFirstRowY - listAddY * float(index), listStartPos.z};
    RankBattle15History_Obj* row = MakeRow<RankBattle15History_Obj>(m_ListTrans.get(), pos);
    if (!row) return;
    row->set_Battle15HisData(entry);
    m_rows.emplace_back(row);
}

void RankBattle15_BattleHistory::TouchCloseBtn() { rankbattle::CloseWindow(); }

// ================================================================ layouts

namespace {

// A window over the main screen, below the top bar (the view's top 80).
constexpr float kWindowY = -40.f;
// The close button sits 40 in from the top right corner. For 760 by 520 that is x = 340 and y =
// 180, with the window's centre at -40.
eng::Object* Window(const char* name, int w, int h) {
    eng::Object* root = Layouts::Node(nullptr, name);
    auto* back = Layouts::Node(root, "Back", {0.f, kWindowY, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(w, h);
    Layouts::Button(root, "m_closeBtn", {float(w) / 2.f - 40.f, kWindowY + float(h) / 2.f - 40.f, -2.f}, 60.f, 60.f,
                    "Common_Close");
    return root;
}

eng::Object* BuildReward() {
    eng::Object* root = Window("RankBattle15_RankReward", 760, 520);
    // These are the column centres of BuildRewardRow, the rank at -210 and the items at -70, 70
    // and 210, so headings and values line up only while both agree.
    const float xs[4] = {-210.f, -70.f, 70.f, 210.f};
    for (int i = 0; i < 4; ++i) Layouts::Label(root, "m_titleText" + std::to_string(i), {xs[i], 170.f, -1.f});
    // Five rows in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "m_RankRewardScroll", "Content", {0.f, -45.f, -1.f}, 700.f, 380.f);
    Layouts::Node(scroll->Find("Content"), "m_RankRewardTr", {0.f, -56.f, 0.f});
    root->AddComponent<RankBattle15_Reward>();
    return root;
}

eng::Object* BuildRewardRow() {
    eng::Object* root = Layouts::Node(nullptr, "RankBattle15Reward_Obj");
    Layouts::SpriteNode(root, "m_BackLite", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 70);
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-210.f, 0.f, -0.5f}, 56, 56);
    Layouts::Label(root, "m_RankingText", {-210.f, 0.f, -0.5f});
    for (int i = 0; i < 3; ++i) {
        // Each item's icon and count are set around the column centre, 40 to the left and 10 to
        // the right.
        const float x = -70.f + 140.f * float(i);
        Layouts::SpriteNode(root, "m_ItemIconType" + std::to_string(i), "CommonIcon_2", {x - 40.f, 0.f, -0.5f}, 28, 28);
        Layouts::Label(root, "m_ItemCount" + std::to_string(i), {x + 10.f, 0.f, -0.5f});
    }
    root->AddComponent<RankBattle15Reward_Obj>();
    return root;
}

eng::Object* BuildHistory() {
    eng::Object* root = Window("RankBattle15_BattleHistory", 760, 520);
    // Three fights in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "m_scroll", "Content", {0.f, -30.f, -1.f}, 700.f, 360.f);
    Layouts::Node(scroll->Find("Content"), "m_ListTrans", {0.f, -65.f, 0.f});
    root->AddComponent<RankBattle15_BattleHistory>();
    return root;
}

eng::Object* BuildHistoryRow() {
    eng::Object* root = Layouts::Node(nullptr, "RankBattle15History_Obj");
    Layouts::SpriteNode(root, "Back", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 110);
    // The sprite names given here and for the arrow are only a start; set_Battle15HisData picks
    // the real ones.
    for (int r = 0; r < 3; ++r)
        Layouts::SpriteNode(root, "m_RoundResultIcon" + std::to_string(r), "ImageText_244", {-290.f + 60.f * float(r), 0.f, -0.5f},
                            56, 36);
    Layouts::SpriteNode(root, "m_ArrowIcon", "CommonIcon_21", {-100.f, 0.f, -0.5f}, 30, 30);
    Layouts::Label(root, "m_Point", {-70.f, 0.f, -0.5f});
    Layouts::Label(root, "m_PtnNickName", {20.f, 20.f, -0.5f});
    Layouts::Label(root, "m_BattleTimeText", {20.f, -20.f, -0.5f});
    root->AddComponent<RankBattle15History_Obj>();
    return root;
}

}  // namespace

// The rows are registered beside the windows because they are layouts of their own, created one by
// one as the lists fill.
void RegisterRankBattle15WindowLayouts() {
    Layouts::Register(RankBattle15_Reward::kLayout, &BuildReward);
    Layouts::Register(RankBattle15Reward_Obj::kLayout, &BuildRewardRow);
    Layouts::Register(RankBattle15_BattleHistory::kLayout, &BuildHistory);
    Layouts::Register(RankBattle15History_Obj::kLayout, &BuildHistoryRow);
}

namespace {
// Runs during static initialisation and passes on the function that registers all four layouts.
const bool kLayoutsAdded = AddScreenLayouts("arena15/RankBattle15Windows", &RegisterRankBattle15WindowLayouts);
}  // namespace
