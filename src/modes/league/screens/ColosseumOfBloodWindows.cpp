/*
 * Runs three windows of the league: the result of a league change, the list of past fights and the
 * rules. The result window reads flags and league numbers from ColosseumOfBloodManager and clears
 * the flags once they are shown. The history window sends a request on its first showing and
 * builds its rows when the reply comes, while the rules window reloads its text and floor list on
 * each showing. Lookups go by node name and depend on the Build functions at the end, which are
 * registered under the classes' kLayout keys.
 */
#include "modes/league/screens/ColosseumOfBloodWindows.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "modes/arena/screens/RankBattleWindows.h"
#include "modes/league/ChallengerData.h"
#include "modes/league/ColosseumOfBloodManager.h"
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

ColosseumOfBloodManager& League() { return ColosseumOfBloodManager::instance(); }

constexpr eng::Color kTabOffSprite{0.30980393f, 0.30980393f, 0.30980393f, 1.f};

}  // namespace

// ================================================================ league-change popup (117)

void ColosseumOfBloodLeagueResult::BringIn() {
    UIBase::BringIn();
    // The nodes are looked up once, but SetData runs on each showing, as the league may have
    // changed in between.
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        LeagueChangeObj = ui::Part(root, "LeagueChangeObj");
        LeagueFailObj = ui::Part(root, "LeagueFailObj");
        UpArrow = ui::Part(root, "LeagueChangeObj/UpArrow");
        DownArrow = ui::Part(root, "LeagueChangeObj/DownArrow");
        BeforeMarkTr = ui::Part(root, "BeforeMarkTr");
        AfterMarkTr = ui::Part(root, "AfterMarkTr");
        TxtBeforeName = ui::Part<tk::TextMesh>(root, "TxtBeforeName");
        TxtAfterName = ui::Part<tk::TextMesh>(root, "TxtAfterName");
        TxtScore = ui::Part<tk::TextMesh>(root, "TxtScore");
        BtnClose = ui::Part<tk::TouchItem>(root, "BtnClose");
        ui::Bind(BtnClose, this, &ColosseumOfBloodLeagueResult::OnClickClose);
    }
    // Must come before the four values below are cleared, since SetData reads each of them.
    SetData();
    // Once per league change: the flags are spent by this showing.
    ColosseumOfBloodManager& league = League();
    league.ClsP(0);
    league.ClsDown(0);
    league.LeagueUpSuccess(false);
    league.LeagueUpFail(false);
}

void ColosseumOfBloodLeagueResult::SetData() {
    const ColosseumOfBloodManager& league = League();
    // Hidden first, so that a picture left on by an earlier showing does not remain.
    for (const auto& o : {LeagueChangeObj, LeagueFailObj, UpArrow, DownArrow}) ui::Show(o, false);
    // Success outranks failure, and failure outranks a drop, so one outcome appears even if
    // several flags are set. With none set, neither object is shown and the marks and names stand
    // alone.
    if (league.LeagueUpSuccess()) {
        ui::Show(TxtScore, false);
        ui::Show(LeagueChangeObj, true);
        ui::Show(UpArrow, true);
    } else if (league.LeagueUpFail()) {
        ui::Show(LeagueFailObj, true);
    } else if (league.ClsDown() == 1) {
        ui::Show(LeagueChangeObj, true);
        ui::Show(DownArrow, true);
    }
    if (league.ClsP() != 0)
        ui::SetText(TxtScore, StringFormat(TextDataShared::StatInfoText[0], TextData::CounterAttackUIText.get(14), league.ClsP()));
    // The marks of the last showing are destroyed first; otherwise they would pile up under the
    // anchors.
    for (const auto& mark : m_marks)
        if (eng::Object* o = mark.get()) eng::Object::Destroy(o);
    m_marks.clear();
    // The leagues as this client counted them, without the top players' substitution; the mark of
    // league L is mark L - 1.
    const int32_t before = int32_t(league.BeforeLeague()), after = int32_t(league.AfterLeague());
    // Runs the same steps for both sides. A league out of range loses its mark, but the name on
    // that side is still set below.
    for (const auto& [value, anchor] : {std::pair{before, BeforeMarkTr}, std::pair{after, AfterMarkTr}}) {
        if (value < 1 || value > ColosseumOfBloodManager::kLeagueCount) {
            platform::Log::Warning("ColosseumOfBloodLeagueResult: league " + std::to_string(value) + " is not 1 to 6; no mark");
            continue;
        }
        eng::Object* mark = tk::Layouts::Instantiate(std::string(ColosseumOfBloodManager::kRankMarkPath) + std::to_string(value - 1));
        if (!mark) continue;
        mark->SetParent(anchor.get(), false);
        // The mark sits at its anchor's origin and inherits the 0.7 scale that BuildLeagueResult
        // gives the anchor.
        mark->transform().setLocalPosition(eng::Vector3::zero());
        m_marks.emplace_back(mark);
    }
    ui::SetText(TxtBeforeName, ColosseumOfBloodManager::LeagueName(before));
    ui::SetText(TxtAfterName, ColosseumOfBloodManager::LeagueName(after));
}

void ColosseumOfBloodLeagueResult::OnClickClose() { UIManager::instance().release_UI(); }

// ================================================================ battle records (113)

void ColosseumBattleHistory_Obj::Awake() {
    eng::Object* root = object();
    SprResult = ui::Part<tk::Sprite>(root, "SprResult");
    SprArrow = ui::Part<tk::Sprite>(root, "SprArrow");
    TxtPoint = ui::Part<tk::TextMesh>(root, "TxtPoint");
    TxtNickName = ui::Part<tk::TextMesh>(root, "TxtNickName");
    TxtTime = ui::Part<tk::TextMesh>(root, "TxtTime");
    TxtServerName = ui::Part<tk::TextMesh>(root, "TxtServerName");
}

// Meant for one call on a fresh row: the flip below negates whatever scale it finds, so a second
// win on the same row would turn the arrow back.
void ColosseumBattleHistory_Obj::setData(const ColosseumBattleHistoryData& record) {
    ui::SetSprite(SprResult, StringFormat("ImageText_{0}", record.isWin ? 244 : 245));
    // With no change of points the label is hidden and the arrow becomes a minus sign, whoever
    // won. Otherwise the number is printed with its own sign and no added plus: 12 reads 12 and
    // -12 reads -12.
    const bool changed = record.addPoint != 0;
    ui::Show(TxtPoint, changed);
    if (tk::Sprite* arrow = SprArrow.get()) {
        eng::Vector3 scale = arrow->transform().localScale();
        if (changed) {
            ui::SetText(TxtPoint, std::to_string(record.addPoint));
            arrow->setSpriteName(StringFormat("CommonIcon_{0}", record.isWin ? 22 : 21));
            // The win arrow is the loss arrow turned over.
            if (record.isWin) scale.y = -scale.y;
        } else {
            arrow->setSpriteName("CommonIcon_Minus");
        }
        arrow->transform().setLocalScale(scale);
    }
    ui::SetText(TxtNickName, record.ptnNickName);
    // Without a TimeManager the time label keeps its layout text, and the rest of the row is still
    // filled.
    if (const TimeManager* clock = TimeManager::instance()) ui::SetText(TxtTime, clock->getPassTimeText(record.battleTime));
    ui::SetText(TxtServerName, NetManager::instance().ServerName(record.ptnServerIdx()));
}

void ColosseumOfBloodBattleHistory::BringIn() {
    UIBase::BringIn();
    // The records are asked for on the first showing; later showings of this window keep the rows
    // already built.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* root = object();
    TxtTitle = ui::Part<tk::TextMesh>(root, "TxtTitle");
    BtnClose = ui::Part<tk::TouchItem>(root, "BtnClose");
    HistoryScroll = ui::Part<tk::ScrollArea>(root, "HistoryScroll");
    HistoryList = ui::Part(root, "HistoryScroll/Content/HistoryList");
    ui::SetText(TxtTitle, TextData::RankBattleUIText.get(9));
    ui::Bind(BtnClose, this, &ColosseumOfBloodBattleHistory::OnClickClose);
    // Sent last, because the reply handler works with HistoryList and HistoryScroll, which must
    // have been found by then.
    NetManager::instance().SendBloodsRecords(ui::Reply(this, &ColosseumOfBloodBattleHistory::ReceiveBattleRecords));
}

// The reply goes into the manager first, and the rows are built from what the manager then holds,
// not from the JSON itself. Old rows are destroyed in between, so a repeated call does not double
// the list.
void ColosseumOfBloodBattleHistory::ReceiveBattleRecords(const JsonValue& reply) {
    ColosseumOfBloodManager& league = League();
    league.SetBattleHistory(reply);
    ui::DestroyRows(rows);
    const auto& records = league.BattleHistory();
    for (size_t i = 0; i < records.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(ColosseumBattleHistory_Obj::kLayout);
        // A layout that cannot be made ends the loop, as the next turn would ask for the same one.
        // A row without its component is passed over instead.
        if (!o) break;
        o->SetParent(HistoryList.get(), false);
        // Record i stands listAddY * i below 133, so the manager's order is the order on the
        // screen.
        o->transform().setLocalPosition({0.f, 133.f - listAddY * float(i), 0.f});
        auto* row = o->GetComponent<ColosseumBattleHistory_Obj>();
        if (!row) continue;
        row->setData(records[i]);
        rows.emplace_back(row);
    }
    if (tk::ScrollArea* area = HistoryScroll.get()) {
        // The height follows the number of records, with 10 to spare. The scroll then goes back to
        // the top, where the first record is.
        area->contentHeight = listAddY * float(records.size()) + 10.f;
        area->SetScroll(0.f);
    }
}

void ColosseumOfBloodBattleHistory::OnClickClose() { UIManager::instance().release_UI(); }

// ================================================================ rules (110)

void ColosseumOfBloodRule::BringIn() {
    UIBase::BringIn();
    eng::Object* root = object();
    // Nodes, buttons and fixed texts are set up once. The rule text and the floor rows below are
    // made anew on each showing, so the rule follows the language in force at that moment.
    if (!m_bInit) {
        m_bInit = true;
        TxtTitle = ui::Part<tk::TextMesh>(root, "TxtTitle");
        for (int i = 0; i < 2; ++i) {
            const std::string name = "BtnTab" + std::to_string(i);
            BtnTabs[size_t(i)] = ui::Part<tk::TouchItem>(root, name);
            SprTabs[size_t(i)] = ui::Part<tk::Sprite>(root, name + "/Back");
            TxtTabs[size_t(i)] = ui::Part<tk::TextMesh>(root, name + "/Text");
            TabContents[size_t(i)] = ui::Part(root, "Tab" + std::to_string(i));
            // i is captured by value, because the click comes after the loop has ended.
            ui::Bind(BtnTabs[size_t(i)], this, [i](ColosseumOfBloodRule& s) { s.SetTab(i == 0 ? 0 : 1); });
        }
        TxtRule = ui::Part<tk::TextMesh>(root, "Tab0/RuleScroll/Content/TxtRule");
        RuleScroll = ui::Part<tk::ScrollArea>(root, "Tab0/RuleScroll");
        TxtFloorTitle = ui::Part<tk::TextMesh>(root, "Tab1/TxtFloorTitle");
        FloorScroll = ui::Part<tk::ScrollArea>(root, "Tab1/FloorScroll");
        FloorList = ui::Part(root, "Tab1/FloorScroll/Content/FloorList");
        ui::SetText(TxtTitle, TextData::RankBattleUIText.get(8));
        ui::SetText(TxtTabs[0], TextData::CounterAttackUIText.get(23));
        ui::SetText(TxtTabs[1], TextData::CounterAttackUIText.get(24));
        ui::SetText(TxtFloorTitle, TextData::CounterAttackUIText.get(22));
        ui::Bind(ui::Part<tk::TouchItem>(root, "BtnClose"), this, &ColosseumOfBloodRule::OnClickClose);
    }
    // The floor tab is switched on while its rows are made; SetTab(0) at the end hides it again.
    ui::Show(TabContents[1], true);
    const std::optional<std::string> rule = ResourceManager::LoadLocalText(Main::instance().supportLanguage(), kRuleText);
    if (!rule) platform::Log::Warning(std::string("ColosseumOfBloodRule: no ") + kRuleText + " text; the rule stays empty");
    // Set even when no text was found, so a rule loaded on an earlier showing does not remain.
    ui::SetText(TxtRule, rule ? *rule : std::string());
    // Read after SetText, because the height comes from the size of the new text. A text 500 high
    // gives 480, and one under 20 is held at 0 instead of going negative.
    if (tk::ScrollArea* area = RuleScroll.get())
        if (tk::TextMesh* text = TxtRule.get()) area->contentHeight = std::max(0.f, text->localSize().y - 20.f);

    ui::DestroyRows(floorRows);
    const std::vector<ColosseumOfBloodManager::Floor> floors = ColosseumOfBloodManager::FloorList();
    for (size_t k = 0; k < floors.size(); ++k) {
        // The rows reuse the arena's floor row, which RegisterColosseumOfBloodWindowLayouts does
        // not register. Its layout has to be registered before this window opens, or the loop ends
        // at once and the list stays empty.
        eng::Object* o = tk::Layouts::Instantiate(RankBattleRankFloor_Obj::kLayout);
        if (!o) break;
        o->SetParent(FloorList.get(), false);
        o->transform().setLocalPosition({0.f, 125.f - kFloorStep * float(k), 0.f});
        auto* row = o->GetComponent<RankBattleRankFloor_Obj>();
        if (!row) continue;
        std::string name = floors[k].floorName;
        // A floor name may hold several lines; the row takes the first, without its newline.
        if (const size_t cut = name.find('\n'); cut != std::string::npos) name.resize(cut);
        // The last argument is false for the first floor and true for the others.
        row->set_Data(floors[k].rankName, name, floors[k].distribution, k != 0);
        floorRows.emplace_back(row);
    }
    if (tk::ScrollArea* area = FloorScroll.get()) {
        area->contentHeight = kFloorStep * float(floors.size());
        area->SetScroll(0.f);
    }
    // Each showing starts on the rule text, whichever tab was open before.
    SetTab(0);
}

// Applies the tab even if it is already the current one. BringIn depends on this: m_CurrentTab may
// be 0 there while the floor tab has just been switched on.
void ColosseumOfBloodRule::SetTab(int tab) {
    m_CurrentTab = tab;
    for (int i = 0; i < 2; ++i) {
        const bool on = i == m_CurrentTab;
        ui::Show(TabContents[size_t(i)], on);
        if (tk::Sprite* s = SprTabs[size_t(i)].get()) {
            // The open tab is the one that wears CommonButton_02_off, despite the ending of that
            // name.
            s->setSpriteName(on ? "CommonButton_02_off" : "CommonButton_Disable");
            s->setColor(on ? eng::Color::white() : kTabOffSprite);
        }
        if (tk::TextMesh* t = TxtTabs[size_t(i)].get()) t->setColor(on ? eng::Color::black() : eng::Color::white());
    }
}

void ColosseumOfBloodRule::OnClickClose() { UIManager::instance().release_UI(); }

// ================================================================ layouts

namespace {

using tk::Layouts;

// A window over the main screen below the top bar (the view's top 80 of its 640).
eng::Object* Window(const char* name, int w, int h) {
    // The back is centred at -40, so a window 520 high reaches from -300 to 220. The close
    // button's middle is 40 in from the right and top edges: 760 by 520 puts it at 340, 180.
    eng::Object* root = Layouts::Node(nullptr, name);
    auto* back = Layouts::Node(root, "Back", {0.f, -40.f, 2.f})->AddComponent<tk::SlicedSprite>();
    back->setSpriteName("Popup_Back");
    back->SetDimensions(w, h);
    Layouts::Button(root, "BtnClose", {float(w) / 2.f - 40.f, -40.f + float(h) / 2.f - 40.f, -2.f}, 60.f, 60.f, "Common_Close");
    return root;
}

eng::Object* BuildLeagueResult() {
    eng::Object* root = Window("ColosseumOfBloodLeagueResult", 600, 400);
    // Both arrows share the spot between the two marks, and SetData shows at most one of them. As
    // children of LeagueChangeObj they disappear with it.
    eng::Object* change = Layouts::Node(root, "LeagueChangeObj", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(change, "UpArrow", "CommonIcon_22", {0.f, 0.f, 0.f}, 60, 60);
    Layouts::SpriteNode(change, "DownArrow", "CommonIcon_21", {0.f, 0.f, 0.f}, 60, 60);
    eng::Object* fail = Layouts::Node(root, "LeagueFailObj", {0.f, 0.f, -1.f});
    Layouts::SpriteNode(fail, "FailImg", "ImageText_245", {0.f, 0.f, 0.f}, 100, 50);
    // The scale sits on the anchors, so marks of any league shrink alike without SetData touching
    // their own scale.
    Layouts::Node(root, "BeforeMarkTr", {-160.f, 30.f, -1.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
    Layouts::Node(root, "AfterMarkTr", {160.f, 30.f, -1.f})->transform().setLocalScale({0.7f, 0.7f, 1.f});
    Layouts::Caption(root, "TxtBeforeName", {-160.f, -60.f, -1.f});
    Layouts::Caption(root, "TxtAfterName", {160.f, -60.f, -1.f});
    Layouts::Caption(root, "TxtScore", {0.f, -130.f, -1.f});
    root->AddComponent<ColosseumOfBloodLeagueResult>();
    return root;
}

eng::Object* BuildHistory() {
    eng::Object* root = Window("ColosseumOfBloodBattleHistory", 760, 520);
    Layouts::Caption(root, "TxtTitle", {0.f, 185.f, -1.f});
    // Three fights in view, the first at the top.
    eng::Object* scroll = Layouts::Scroll(root, "HistoryScroll", "Content", {0.f, -65.f, -1.f}, 700.f, 380.f);
    // With the list at 0 the first row's middle is at 133, and its 110 high back reaches 188, just
    // inside the 190 that is half the scroll's height.
    Layouts::Node(scroll->Find("Content"), "HistoryList", {0.f, 0.f, 0.f});
    root->AddComponent<ColosseumOfBloodBattleHistory>();
    return root;
}

// Template for one fight. The result and arrow sprites named here are replaced by setData; the
// arrow's scale is not, and the flip for a win starts from it.
eng::Object* BuildHistoryRow() {
    eng::Object* root = Layouts::Node(nullptr, "ColosseumBattleHistory_Obj");
    Layouts::SpriteNode(root, "Back", "CommonBG_Lite", {0.f, 0.f, 1.f}, 680, 110);
    Layouts::SpriteNode(root, "SprResult", "ImageText_244", {-270.f, 0.f, -0.5f}, 100, 50);
    Layouts::SpriteNode(root, "SprArrow", "CommonIcon_21", {-170.f, 0.f, -0.5f}, 30, 30);
    Layouts::Label(root, "TxtPoint", {-140.f, 12.f, -0.5f});
    Layouts::Label(root, "TxtNickName", {-60.f, 40.f, -0.5f});
    Layouts::Label(root, "TxtServerName", {-60.f, 10.f, -0.5f});
    Layouts::Label(root, "TxtTime", {150.f, 40.f, -0.5f});
    root->AddComponent<ColosseumBattleHistory_Obj>();
    return root;
}

eng::Object* BuildRule() {
    eng::Object* root = Window("ColosseumOfBloodRule", 760, 520);
    Layouts::Caption(root, "TxtTitle", {0.f, 185.f, -1.f});
    for (int i = 0; i < 2; ++i) {
        // The button and its children use the names BringIn joins from BtnTab and the index, so
        // the loops in both places must keep the same count.
        eng::Object* b = Layouts::Button(root, "BtnTab" + std::to_string(i), {-260.f + 170.f * float(i), 130.f, -1.f}, 160.f, 50.f);
        Layouts::SpriteNode(b, "Back", "CommonButton_Disable", {0.f, 0.f, 0.f}, 160, 50);
        Layouts::Caption(b, "Text", {0.f, 0.f, -0.5f});
    }
    eng::Object* rule = Layouts::Node(root, "Tab0", {0.f, 0.f, -1.f});
    eng::Object* ruleScroll = Layouts::Scroll(rule, "RuleScroll", "Content", {0.f, -95.f, -0.5f}, 700.f, 320.f);
    Layouts::Label(ruleScroll->Find("Content"), "TxtRule", {-330.f, 150.f, 0.f});
    eng::Object* floors = Layouts::Node(root, "Tab1", {0.f, 0.f, -1.f});
    Layouts::Label(floors, "TxtFloorTitle", {-330.f, 95.f, -0.5f});
    // Four floors in view, the first at the top.
    eng::Object* floorScroll = Layouts::Scroll(floors, "FloorScroll", "Content", {0.f, -115.f, -0.5f}, 700.f, 280.f);
    // The 0.8 squeezes the rows and their spacing alike: the first row, placed at 125, lands at
    // 125 * 0.8 - 20 = 80, and neighbours stand kFloorStep * 0.8 apart.
    Layouts::Node(floorScroll->Find("Content"), "FloorList", {0.f, -20.f, 0.f})->transform().setLocalScale({1.f, 0.8f, 1.f});
    root->AddComponent<ColosseumOfBloodRule>();
    return root;
}

}  // namespace

void RegisterColosseumOfBloodWindowLayouts() {
    // The history row needs its own entry beside its window, because ReceiveBattleRecords
    // instantiates it by key for each record.
    Layouts::Register(ColosseumOfBloodLeagueResult::kLayout, &BuildLeagueResult);
    Layouts::Register(ColosseumOfBloodBattleHistory::kLayout, &BuildHistory);
    Layouts::Register(ColosseumBattleHistory_Obj::kLayout, &BuildHistoryRow);
    Layouts::Register(ColosseumOfBloodRule::kLayout, &BuildRule);
}

namespace {
// Initialising this constant hands the register function to AddScreenLayouts during static
// initialisation, without a call from the windows themselves.
const bool kLayoutsAdded = AddScreenLayouts("league/ColosseumOfBloodWindows", &RegisterColosseumOfBloodWindowLayouts);
}  // namespace
