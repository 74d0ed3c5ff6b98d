/*
 * Builds and fills three arena windows, for the rules, the rank rewards and the fight history,
 * together with their rows. On opening, a window looks up its parts by path and gets its data from
 * local texts, from the data tables and RankBattleManager, or from a network reply that the
 * manager stores first. It then makes one row per entry through MakeRow and places it by index
 * down a scroll. The Build functions at the end create the node trees, so their node names must
 * match the looked-up paths, and their offsets belong with the row constants of the window
 * classes.
 */
#include "modes/arena/screens/RankBattleWindows.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/arena/RankBattleShared.h"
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

// Gives an empty text when the entry is no object or lacks the key, so a malformed tier still gets
// a row. The contains test has to come first, because indexing a const JSON value with a missing
// key is undefined.
std::string Text(const JsonValue& entry, const char* key) {
    std::string out;
    if (entry.is_object() && entry.contains(key)) JsonDecode::TryToString(entry[key], out);
    return out;
}

}  // namespace

// ================================================================ tier row

void RankBattleRankFloor_Obj::Bind() {
    if (m_bBound) return;
    // Set before the lookups and not reset, so the parts are looked up a single time. The node
    // tree must therefore be complete before the first call. Awake and set_Data both come through
    // here, and whichever runs first does the work.
    m_bBound = true;
    eng::Object* root = object();
    m_RankTrans = ui::Part(root, "m_RankTrans");
    m_RankFloor = ui::Part<tk::TextMesh>(root, "m_RankFloor");
    m_Distribution = ui::Part<tk::TextMesh>(root, "m_Distribution");
    m_BackLite = ui::Part<tk::Sprite>(root, "m_BackLite");
}

void RankBattleRankFloor_Obj::Awake() { Bind(); }

void RankBattleRankFloor_Obj::set_Data(const std::string& mark, const std::string& floor, const std::string& distribution,
                                       bool lit) {
    Bind();
    // The mark's text names a resource, so only the six marks there are may be asked for.
    if (mark.size() == 1 && mark[0] >= '0' && mark[0] <= '5') {
        // "3" gives a path ending in 3, while an empty text or "12" has already failed the size
        // test. Position and scale are set after the parenting, so they count relative to
        // m_RankTrans.
        if (eng::Object* o = Layouts::Instantiate(std::string(RankBattleManager::kRankMarkPath) + mark)) {
            o->SetParent(m_RankTrans.get(), false);
            o->transform().setLocalPosition(eng::Vector3::zero());
            o->transform().setLocalScale({kMarkScale, kMarkScale, kMarkScale});
        }
    } else {
        platform::Log::Warning("RankBattleRankFloor_Obj: the tier mark \"" + platform::TerminalSafe(mark) +
                               "\" is none of 0 to 5; no mark");
    }
    ui::SetText(m_RankFloor, floor);
    ui::SetText(m_Distribution, distribution);
    ui::Show(m_BackLite, lit);
}

// ================================================================ rule window (53)

void RankBattle_Rule::BringIn() {
    UIBase::BringIn();
    eng::Object* root = object();
    // Lookups, button bindings and fixed titles are done once. The rule text, the tiers and the
    // chosen tab below are renewed at each opening.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(ui::Part<tk::TouchItem>(root, "m_CloseBtn"), this, &RankBattle_Rule::TouchCloseBtn);
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            m_aBtn_RuleTab[size_t(i)] = ui::Part<tk::TouchItem>(root, "m_aBtn_RuleTab" + n);
            // Label and Text are children of the tab button: Label takes the on or off sprite in
            // set_Tab, and Text is only tinted.
            m_aSp_RuleTab[size_t(i)] = ui::Part<tk::Sprite>(root, "m_aBtn_RuleTab" + n + "/Label");
            m_aSp_RuleTabText[size_t(i)] = ui::Part<tk::Sprite>(root, "m_aBtn_RuleTab" + n + "/Text");
            m_aRuleTab[size_t(i)] = ui::Part(root, "m_aRuleTab" + n);
            // The index is captured by value, because the click comes long after this loop has
            // ended.
            ui::Bind(m_aBtn_RuleTab[size_t(i)], this, [i](RankBattle_Rule& s) { s.set_TabButton(i); });
        }
        m_BasicRule = ui::Part<tk::TextMesh>(root, "m_aRuleTab0/m_BasicRule");
        m_RankTitle = ui::Part<tk::TextMesh>(root, "m_aRuleTab1/m_RankTitle");
        m_FloorTitle = ui::Part<tk::TextMesh>(root, "m_aRuleTab1/m_FloorTitle");
        m_DisTitle = ui::Part<tk::TextMesh>(root, "m_aRuleTab1/m_DisTitle");
        m_RankFloorScroll = ui::Part<tk::ScrollArea>(root, "m_aRuleTab1/m_RankFloorScroll");
        m_RankFloorTr = ui::Part(root, "m_aRuleTab1/m_RankFloorScroll/Content/m_RankFloorTr");
        ui::SetText(m_RankTitle, TextData::RankBattleUIText.get(6));
        ui::SetText(m_FloorTitle, TextData::RankBattleUIText.get(5));
        ui::SetText(m_DisTitle, TextData::RankBattleUIText.get(12));
    }
    // The rule text is asked for by language, the tier list below without one. When the rule is
    // missing, an empty text is set so that nothing from before stays on the label.
    const std::optional<std::string> rule = ResourceManager::LoadLocalText(Main::instance().supportLanguage(), kRuleText);
    if (!rule) platform::Log::Warning(std::string("RankBattle_Rule: no ") + kRuleText + " text; the rule stays empty");
    ui::SetText(m_BasicRule, rule ? *rule : std::string());

    // Reopening the window makes all tier rows again, so the old ones must go first or they would
    // lie under the new ones.
    clearRows();
    const std::optional<std::string> floors = ResourceManager::LoadLocalText(kFloorText);
    // With exceptions switched off, broken JSON comes back as a discarded value. That is no array,
    // just like the null value used for a missing text, so both end in the empty list below.
    JsonValue list = floors ? JsonValue::parse(*floors, nullptr, false) : JsonValue();
    if (!list.is_array()) {
        platform::Log::Warning(std::string("RankBattle_Rule: ") + kFloorText + (floors ? " is no list" : " is missing") +
                               "; no tiers shown");
        list = JsonValue::array();
    }
    if (list.size() > kMaxFloors)
        platform::Log::Warning("RankBattle_Rule: " + std::to_string(list.size()) + " tiers; the first " +
                               std::to_string(kMaxFloors) + " are shown");
    // Counts entries rather than rows made: an entry whose row could not be made leaves a gap, and
    // the ones after it keep their places.
    int index = 0;
    for (const JsonValue& entry : list) {
        if (size_t(index) >= kMaxFloors) break;
        make_RankFloorObj(entry, index++);
    }
    if (tk::ScrollArea* scroll = m_RankFloorScroll.get()) {
        // The content is as tall as the slots handed out. Six tiers give 6 * 85 = 510, and the cap
        // of 64 gives 5440 at most.
        scroll->contentHeight = kRowHeight * float(index);
        scroll->SetScroll(0.f);
    }
    // Calls set_Tab directly, because set_TabButton returns early when tab 0 is already the
    // current one and would leave the sprites and pages unset.
    m_CurrentTab = 0;
    set_Tab();
}

void RankBattle_Rule::clearRows() { ui::DestroyRows(m_floorRows); }

// Rows go downwards from kFirstRowY: index 0 lies at y 210, index 1 at 125, index 3 at -45. The
// values are relative to m_RankFloorTr.
eng::Vector3 RankBattle_Rule::get_Position(int index) const {
    return {listPos.x, kFirstRowY - kRowHeight * float(index), listPos.z};
}

void RankBattle_Rule::make_RankFloorObj(const JsonValue& entry, int index) {
    RankBattleRankFloor_Obj* row = MakeRow<RankBattleRankFloor_Obj>(m_RankFloorTr.get(), get_Position(index));
    if (!row) return;
    // Odd rows are lit here, so the first tier has no back; the reward rows do it the other way
    // round and light the even ones.
    row->set_Data(Text(entry, "RankName"), Text(entry, "FloorName"), Text(entry, "Distribution"), index % 2 == 1);
    m_floorRows.emplace_back(row);
}

// Button 0 picks the first tab and every other number the second, which keeps m_CurrentTab at 0 or
// 1. A press on the open tab changes nothing.
void RankBattle_Rule::set_TabButton(int button) {
    const int tab = button == 0 ? 0 : 1;
    if (tab == m_CurrentTab) return;
    m_CurrentTab = tab;
    set_Tab();
}

// Brings both tabs in line with m_CurrentTab in one pass, so exactly one page is asked to show,
// whatever was visible before.
void RankBattle_Rule::set_Tab() {
    for (size_t i = 0; i < 2; ++i) {
        const bool on = int(i) == m_CurrentTab;
        ui::Show(m_aRuleTab[i], on);
        ui::SetSprite(m_aSp_RuleTab[i], on ? "CommonButton_nOn" : "CommonButton_nOff");
        if (tk::Sprite* text = m_aSp_RuleTabText[i].get()) text->setColor(on ? eng::Color::white() : eng::Color::gray());
    }
}

void RankBattle_Rule::TouchCloseBtn() { rankbattle::CloseWindow(); }

// ================================================================ reward row

void RankBattleRankReward_Obj::Bind() {
    if (m_bBound) return;
    // Same single lookup as in the tier row. set_Data and set_NullData both bind first, so either
    // may be called before Awake.
    m_bBound = true;
    eng::Object* root = object();
    m_RankingIcon = ui::Part<tk::Sprite>(root, "m_RankingIcon");
    m_RankingText = ui::Part<tk::TextMesh>(root, "m_RankingText");
    m_GoBell = ui::Part<tk::TextMesh>(root, "m_GoBell");
    m_Gold = ui::Part<tk::TextMesh>(root, "m_Gold");
    m_ActPw = ui::Part<tk::TextMesh>(root, "m_ActPw");
    for (size_t i = 0; i < m_aPointIcon.size(); ++i)
        m_aPointIcon[i] = ui::Part<tk::Sprite>(root, "m_aPointIcon" + std::to_string(i));
    m_BackLite = ui::Part<tk::SlicedSprite>(root, "m_BackLite");
}

void RankBattleRankReward_Obj::Awake() { Bind(); }

// Type 0 shows a white back, type 2 a yellow one, and type 1 hides it, which makes the stripes.
void RankBattleRankReward_Obj::setBackLite(int type) {
    tk::SlicedSprite* back = m_BackLite.get();
    if (!back) return;
    back->object()->SetActive(type == 0 || type == 2);
    back->setColor(type == 2 ? eng::Color::yellow() : eng::Color::white());
}

// Without a tier the whole row turns into dots and the rank is not shown. Otherwise the rank
// appears either as an icon or as text, and the other of the two is hidden.
void RankBattleRankReward_Obj::set_Data(int32_t rank, const UserBattleTableData* tier, int type) {
    Bind();
    m_type = type;
    if (!tier) {
        set_NullData(type);
        return;
    }
    if (rank >= 1 && rank <= 3) {
        ui::Show(m_RankingIcon, true);
        // Ranks 1, 2 and 3 map to CommonIcon_43, 44 and 45.
        ui::SetSprite(m_RankingIcon, TextData::FormatText("CommonIcon_{0}", rank + 42));
        ui::Show(m_RankingText, false);
    } else {
        ui::Show(m_RankingIcon, false);
        ui::Show(m_RankingText, true);
        // The player's own row gets a caption above its rank, set off by two line breaks. Within
        // the first three ranks the icon takes the place of the text, so no caption appears there.
        const std::string caption = type == 2 ? TextData::GlovalText.get(21) + "\n\n" : std::string();
        ui::SetText(m_RankingText, caption + TextData::FormatText(TextData::GlovalText.get(20), rank));
    }
    ui::SetText(m_GoBell, std::to_string(tier->GoBell));
    ui::SetText(m_Gold, std::to_string(tier->Gold));
    ui::SetText(m_ActPw, std::to_string(tier->ActPw));
    setBackLite(type);
}

void RankBattleRankReward_Obj::set_NullData(int type) {
    Bind();
    m_type = type;
    for (auto& icon : m_aPointIcon) ui::Show(icon, false);
    ui::Show(m_RankingIcon, false);
    // The same four columns as the titles in BuildReward. In a filled row the amounts stand 10 to
    // the right of their column to make room for the icon; with the icons hidden, the dots move
    // back onto it, for example from -60 to -70.
    const float xs[4] = {-210.f, -70.f, 70.f, 210.f};
    const eng::Ref<tk::TextMesh>* labels[4] = {&m_RankingText, &m_GoBell, &m_Gold, &m_ActPw};
    for (size_t i = 0; i < 4; ++i) {
        tk::TextMesh* label = labels[i]->get();
        if (!label) continue;
        label->object()->SetActive(true);
        label->setText("....");
        label->object()->transform().setLocalPosition({xs[i], 0.f, 0.f});
    }
    if (tk::SlicedSprite* back = m_BackLite.get()) {
        // Only type 0 is lit here, so the player's own row has no yellow back when it has no tier.
        back->object()->SetActive(type == 0);
        back->setColor(eng::Color::white());
    }
}

// ================================================================ reward window (54)

void RankBattle_RankReward::BringIn() {
    UIBase::BringIn();
    eng::Object* root = object();
    ui::Bind(ui::Part<tk::TouchItem>(root, "m_CloseBtn"), this, &RankBattle_RankReward::TouchCloseBtn);
    m_RankRewardScroll = ui::Part<tk::ScrollArea>(root, "m_RankRewardScroll");
    m_RankRewardTr = ui::Part(root, "m_RankRewardScroll/Content/m_RankRewardTr");
    const std::string titles[4] = {TextData::RankBattleUIText.get(3), TextData::UserPointText.get(2),
                                   TextData::UserPointText.get(3), TextData::UserPointText.get(4)};
    for (size_t i = 0; i < m_titleText.size(); ++i) {
        m_titleText[i] = ui::Part<tk::TextMesh>(root, "m_titleText" + std::to_string(i));
        ui::SetText(m_titleText[i], titles[i]);
    }

    // Parts and rows are set up at each opening. The old rows are destroyed and the index
    // restarted, so the list does not grow from one opening to the next.
    ui::DestroyRows(m_rows);
    m_nIndex = 0;
    const TableDataManager& tables = TableDataManager::instance();
    const size_t tiers = tables.Lst_UserBattleRankerTable.size();
    // Ranks count from 1 while k counts from 0. Eight table entries give the rows for ranks 1 to
    // 5, three entries give ranks 1 to 3.
    for (size_t k = 0; k < tiers && m_nIndex < kTopRows; ++k) {
        const int32_t rank = int32_t(k) + 1;
        make_RankRewardObj(rank, tables.getUserBattleTable(rank), m_nIndex++);
    }
    // A null tier makes the row of dots that parts the top ranks from the player's own. With five
    // top rows it takes index 5, an odd one, and so has no back.
    make_RankRewardObj(0, nullptr, m_nIndex++);
    // The player's rank is the one RankBattleManager holds at this moment; the window sends no
    // request for it. If the table has no tier for that rank, this row shows dots too.
    const int32_t own = RankBattleManager::instance().myRankData().RkNum;
    make_RankRewardObj(own, tables.getUserBattleTable(own), m_nIndex++);
    if (tk::ScrollArea* scroll = m_RankRewardScroll.get()) {
        // With five top rows, the dots and the own row, this is 7 * 76 = 532, more than the 380 in
        // view, so the own row is reached by scrolling.
        scroll->contentHeight = kRowHeight * float(m_nIndex);
        scroll->SetScroll(0.f);
    }
}

// Index 0 lies at y 208, index 1 at 132 and index 6 at -248, relative to m_RankRewardTr.
eng::Vector3 RankBattle_RankReward::get_Position(int index) const {
    return {listPos.x, kFirstRowY - kRowHeight * float(index), listPos.z};
}

void RankBattle_RankReward::make_RankRewardObj(int32_t rank, const UserBattleTableData* tier, int index) {
    RankBattleRankReward_Obj* row = MakeRow<RankBattleRankReward_Obj>(m_RankRewardTr.get(), get_Position(index));
    if (!row) return;
    // Indices 0 to 5 alternate between types 0 and 1. From kOwnRowFrom on the type is 2, so that
    // constant has to stay at kTopRows plus one for the row of dots.
    row->set_Data(rank, tier, index < kOwnRowFrom ? index % 2 : 2);
    m_rows.emplace_back(row);
}

void RankBattle_RankReward::TouchCloseBtn() { rankbattle::CloseWindow(); }

// ================================================================ history row

void RankBattleHistory_Obj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    resultIcon = ui::Part<tk::Sprite>(root, "resultIcon");
    resultArrow = ui::Part<tk::Sprite>(root, "resultArrow");
    resultPoint = ui::Part<tk::TextMesh>(root, "resultPoint");
    ptnNickName = ui::Part<tk::TextMesh>(root, "ptnNickName");
    battleTimeText = ui::Part<tk::TextMesh>(root, "battleTimeText");
}

void RankBattleHistory_Obj::Awake() { Bind(); }

// Meant to be called once for each new row: a win negates the arrow's present scale, so a second
// call would turn it back.
void RankBattleHistory_Obj::setData(const RankHisData& row) {
    Bind();
    ui::SetSprite(resultIcon, TextData::FormatText("ImageText_{0}", row.isWin ? 244 : 245));
    // A fight that moved no points hides the number and shows the minus sign in place of an arrow.
    ui::Show(resultPoint, row.addPoint != 0);
    if (tk::Sprite* arrow = resultArrow.get()) {
        if (row.addPoint != 0) {
            arrow->setSpriteName(TextData::FormatText("CommonIcon_{0}", row.isWin ? 22 : 21));
            // A win turns the same arrow over.
            const eng::Vector3 scale = arrow->object()->transform().localScale();
            arrow->object()->transform().setLocalScale(row.isWin ? scale * -1.f : scale);
            ui::SetText(resultPoint, std::to_string(row.addPoint));
        } else {
            arrow->setSpriteName("CommonIcon_Minus");
        }
    }
    ui::SetText(ptnNickName, row.ptnNickName);
    // The time is worded relative to now, which needs the clock. Without a TimeManager the label
    // is left as it was built.
    if (TimeManager* clock = TimeManager::instance()) ui::SetText(battleTimeText, clock->getPassTimeText(row.battleTime));
}

// ================================================================ history window (55)

void RankBattle_BattleHistory::BringIn() {
    UIBase::BringIn();
    // Everything below, the request included, runs only at the first opening of this window
    // object. The rows appear later, when the reply reaches reciveRankHis.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    ui::Bind(ui::Part<tk::TouchItem>(root, "m_CloseBtn"), this, &RankBattle_BattleHistory::TouchCloseBtn);
    m_scroll = ui::Part<tk::ScrollArea>(root, "m_scroll");
    m_ListTrans = ui::Part(root, "m_scroll/Content/m_ListTrans");
    NetManager::instance().GetRankHis(ui::Reply(this, &RankBattle_BattleHistory::reciveRankHis));
}

void RankBattle_BattleHistory::reciveRankHis(const JsonValue& reply) {
    RankBattleManager& arena = RankBattleManager::instance();
    // The manager must take in the reply first, because the rows are made from its RankHisList and
    // not from the JSON itself.
    arena.setRankHis(reply);
    rankbattle::RemakeRows(m_rows, arena.RankHisList, m_scroll, listAddY,
                           [this](int index, const RankHisData& row) { makeListItem(index, row); });
}

void RankBattle_BattleHistory::makeListItem(int index, const RankHisData& row) {
    // Index 0 lies at y 185, index 1 at 65 and index 2 at -55. The step is the same listAddY that
    // reciveRankHis hands to RemakeRows.
    const eng::Vector3 pos{listStartPos.x, kFirstRowY - listAddY * float(index), listStartPos.z};
    RankBattleHistory_Obj* item = MakeRow<RankBattleHistory_Obj>(m_ListTrans.get(), pos);
    if (!item) return;
    item->setData(row);
    m_rows.emplace_back(item);
}

void RankBattle_BattleHistory::TouchCloseBtn() { rankbattle::CloseWindow(); }

// ================================================================ layouts

namespace {

// A window over the main screen, below the top bar (the view's top 80): its back and close button.
constexpr float kWindowY = -40.f;
// Returns a root without a parent, to which the caller adds its contents and its component. The
// back at z 2 and the close button at z -2 lie on either side of the contents around -1.
eng::Object* Window(const char* name, int w, int h) {
    eng::Object* root = Layouts::Node(nullptr, name);
    auto* back = Layouts::Node(root, "Back", {0.f, kWindowY, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(w, h);
    // The button sits 40 in from the right and top edges. For a 760 by 520 window that is x 340
    // and y 180.
    Layouts::Button(root, "m_CloseBtn", {float(w) / 2.f - 40.f, kWindowY + float(h) / 2.f - 40.f, -2.f}, 60.f, 60.f,
                    "Common_Close");
    return root;
}

eng::Object* BuildRule() {
    eng::Object* root = Window("RankBattle_Rule", 760, 520);
    for (int i = 0; i < 2; ++i) {
        // The tabs stand at x -260 and -90; at a width of 160 that leaves a gap of 10. Both start
        // with the off sprite, and set_Tab lights the chosen one.
        eng::Object* b = Layouts::Button(root, "m_aBtn_RuleTab" + std::to_string(i), {-260.f + 170.f * float(i), 180.f, -1.f},
                                         160.f, 56.f, "CommonButton_nOff");
        Layouts::SpriteNode(b, "Text", "ButtonText_Rule" + std::to_string(i), {0.f, 0.f, -0.5f}, 120, 36);
    }
    eng::Object* rule = Layouts::Node(root, "m_aRuleTab0", {0.f, 0.f, -1.f});
    Layouts::Label(rule, "m_BasicRule", {-330.f, 130.f, -0.5f});
    eng::Object* tiers = Layouts::Node(root, "m_aRuleTab1", {0.f, 0.f, -1.f});
    Layouts::Label(tiers, "m_RankTitle", {-250.f, 130.f, -0.5f});
    Layouts::Label(tiers, "m_FloorTitle", {0.f, 130.f, -0.5f});
    Layouts::Label(tiers, "m_DisTitle", {230.f, 130.f, -0.5f});
    // Four tiers in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(tiers, "m_RankFloorScroll", "Content", {0.f, -60.f, -0.5f}, 700.f, 340.f);
    // Puts the first row flush with the top of the view: 210 - 82.5 = 127.5 is its middle, and
    // half a row of 42.5 more gives 170, half the view's height of 340. Changing kRowHeight or
    // kFirstRowY means working this out again.
    Layouts::Node(scroll->Find("Content"), "m_RankFloorTr", {0.f, -82.5f, 0.f});
    root->AddComponent<RankBattle_Rule>();
    return root;
}

eng::Object* BuildFloorRow() {
    eng::Object* root = Layouts::Node(nullptr, "RankBattleRankFloor_Obj");
    Layouts::SpriteNode(root, "m_BackLite", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 80);
    Layouts::Node(root, "m_RankTrans", {-250.f, 0.f, -0.5f});
    Layouts::Label(root, "m_RankFloor", {0.f, 0.f, -0.5f});
    Layouts::Label(root, "m_Distribution", {230.f, 0.f, -0.5f});
    // Added last, so that the parts which Awake binds by name already exist when it runs. The
    // other row builders keep the same order.
    root->AddComponent<RankBattleRankFloor_Obj>();
    return root;
}

eng::Object* BuildReward() {
    eng::Object* root = Window("RankBattle_RankReward", 760, 520);
    const float xs[4] = {-210.f, -70.f, 70.f, 210.f};
    for (int i = 0; i < 4; ++i) Layouts::Label(root, "m_titleText" + std::to_string(i), {xs[i], 170.f, -1.f});
    // Five rows in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "m_RankRewardScroll", "Content", {0.f, -45.f, -1.f}, 700.f, 380.f);
    // Worked out as for the tiers: 208 - 56 = 152, plus half a row of 38, gives 190, half of 380.
    Layouts::Node(scroll->Find("Content"), "m_RankRewardTr", {0.f, -56.f, 0.f});
    root->AddComponent<RankBattle_RankReward>();
    return root;
}

eng::Object* BuildRewardRow() {
    eng::Object* root = Layouts::Node(nullptr, "RankBattleRankReward_Obj");
    auto* lite = Layouts::Node(root, "m_BackLite", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>();
    lite->setSpriteName("CommonBG_Lite");
    lite->SetDimensions(680, 70);
    // Icon and text share one spot, since set_Data shows only one of them.
    Layouts::SpriteNode(root, "m_RankingIcon", "CommonIcon_43", {-210.f, 0.f, -0.5f}, 56, 56);
    Layouts::Label(root, "m_RankingText", {-210.f, 0.f, -0.5f});
    const char* labels[3] = {"m_GoBell", "m_Gold", "m_ActPw"};
    const char* icons[3] = {"CommonIcon_2", "CommonIcon_1", "CommonIcon_3"};
    for (int i = 0; i < 3; ++i) {
        // The three amounts stand in columns -70, 70 and 210. Each icon lies 40 to the left of its
        // column and the label 10 to the right, so the first pair is at -110 and -60.
        const float x = -70.f + 140.f * float(i);
        Layouts::SpriteNode(root, "m_aPointIcon" + std::to_string(i), icons[i], {x - 40.f, 0.f, -0.5f}, 28, 28);
        Layouts::Label(root, labels[i], {x + 10.f, 0.f, -0.5f});
    }
    root->AddComponent<RankBattleRankReward_Obj>();
    return root;
}

eng::Object* BuildHistory() {
    eng::Object* root = Window("RankBattle_BattleHistory", 760, 520);
    // Three fights in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "m_scroll", "Content", {0.f, -30.f, -1.f}, 700.f, 360.f);
    // Again flush with the top: 185 - 65 = 120, plus half a step of 60, gives 180, half of 360.
    Layouts::Node(scroll->Find("Content"), "m_ListTrans", {0.f, -65.f, 0.f});
    root->AddComponent<RankBattle_BattleHistory>();
    return root;
}

eng::Object* BuildHistoryRow() {
    eng::Object* root = Layouts::Node(nullptr, "RankBattleHistory_Obj");
    Layouts::SpriteNode(root, "Back", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 110);
    Layouts::SpriteNode(root, "resultIcon", "ImageText_244", {-270.f, 0.f, -0.5f}, 100, 50);
    Layouts::SpriteNode(root, "resultArrow", "CommonIcon_21", {-160.f, 0.f, -0.5f}, 30, 30);
    Layouts::Label(root, "resultPoint", {-130.f, 0.f, -0.5f});
    Layouts::Label(root, "ptnNickName", {-40.f, 20.f, -0.5f});
    Layouts::Label(root, "battleTimeText", {-40.f, -20.f, -0.5f});
    root->AddComponent<RankBattleHistory_Obj>();
    return root;
}

}  // namespace

// Ties each kLayout key to its builder. A new window or row type needs its line here, or its key
// has no builder from this function.
void RegisterRankBattleWindowLayouts() {
    Layouts::Register(RankBattle_Rule::kLayout, &BuildRule);
    Layouts::Register(RankBattleRankFloor_Obj::kLayout, &BuildFloorRow);
    Layouts::Register(RankBattle_RankReward::kLayout, &BuildReward);
    Layouts::Register(RankBattleRankReward_Obj::kLayout, &BuildRewardRow);
    Layouts::Register(RankBattle_BattleHistory::kLayout, &BuildHistory);
    Layouts::Register(RankBattleHistory_Obj::kLayout, &BuildHistoryRow);
}

namespace {
// The constant is there for its initialiser, which hands the function above to AddScreenLayouts
// during static initialisation, so no other code here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("arena/RankBattleWindows", &RegisterRankBattleWindowLayouts);
}  // namespace
