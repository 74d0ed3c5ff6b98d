/*
 * Shows the player and the rival side by side, counts down three seconds and starts the league
 * fight. The first BringIn finds the parts, takes the rival from the manager and fills both
 * halves, then schedules BattleStart; Update only drives the countdown pictures. The account's
 * active combinations are shared state used for both sides in turn, so the rival's half is worked
 * out first and the player's last. BattleStart copies the saved party into GameData before the
 * manager runs the battle. The layout builder supplies the node names that BringIn looks up.
 */
#include "modes/league/screens/ColosseumOfBloodGameEnter.h"

#include <cmath>
#include <string>

#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "net/NetManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/common/PartyList.h"
#include "player/records/RankUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/User_IconObj.h"

namespace {

ColosseumOfBloodManager& League() { return ColosseumOfBloodManager::instance(); }

// The format takes a label and then the number, so the caption and the score come out as one text.
std::string ScoreText(int32_t score) {
    return StringFormat(TextDataShared::StatInfoText[8], TextData::CounterAttackUIText.get(14), score);
}

std::string PowerText(int64_t power) {
    return StringFormat(TextDataShared::StatInfoText[12], TextData::RankBattleUIText.get(7), power);
}

}  // namespace

void ColosseumOfBloodGameEnter::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    // Outside the first-time block, so the bars are hidden again on every showing.
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    if (!m_bInit) {
        m_bInit = true;
        eng::Object* root = object();
        for (int i = 0; i < kSlots; ++i) {
            m_aPartyTr[size_t(i)] = ui::Part(root, "MyParty/Slot" + std::to_string(i));
            m_aRivalPartyTr[size_t(i)] = ui::Part(root, "RivalParty/Slot" + std::to_string(i));
        }
        for (size_t i = 0; i < kCombieIcons; ++i) {
            m_aMyCombieIcon[i] = ui::Part<tk::Sprite>(root, "MyCombieIcon" + std::to_string(i));
            m_aRivalCombieIcon[i] = ui::Part<tk::Sprite>(root, "RivalCombieIcon" + std::to_string(i));
            // Hidden until ShowCombieIcons runs for that side. Without a rival, the rival's icons
            // stay hidden.
            ui::Show(m_aMyCombieIcon[i], false);
            ui::Show(m_aRivalCombieIcon[i], false);
        }
        for (int i = 0; i < kCountdownObjects; ++i) StartTimeList[size_t(i)] = ui::Part(root, "StartTime" + std::to_string(i));
        TxtMyName = ui::Part<tk::TextMesh>(root, "TxtMyName");
        TxtMyServer = ui::Part<tk::TextMesh>(root, "TxtMyServer");
        TxtMyPower = ui::Part<tk::TextMesh>(root, "TxtMyPower");
        TxtMyLeague = ui::Part<tk::TextMesh>(root, "TxtMyLeague");
        TxtMyScore = ui::Part<tk::TextMesh>(root, "TxtMyScore");
        TxtRivalName = ui::Part<tk::TextMesh>(root, "TxtRivalName");
        TxtRivalServer = ui::Part<tk::TextMesh>(root, "TxtRivalServer");
        TxtRivalPower = ui::Part<tk::TextMesh>(root, "TxtRivalPower");
        TxtRivalLeague = ui::Part<tk::TextMesh>(root, "TxtRivalLeague");
        TxtRivalScore = ui::Part<tk::TextMesh>(root, "TxtRivalScore");
        MyLeagueMarkTr = ui::Part(root, "MyLeagueMarkTr");
        RivalLeagueMarkTr = ui::Part(root, "RivalLeagueMarkTr");
        MyIconTr = ui::Part(root, "MyIconTr");
        RivalIconTr = ui::Part(root, "RivalIconTr");
        // Both power fields start with the bare caption. PowerText later replaces it with caption
        // and number; the rival's keeps the caption if there is no rival.
        ui::SetText(TxtMyPower, TextData::RankBattleUIText.get(7));
        ui::SetText(TxtRivalPower, TextData::RankBattleUIText.get(7));
        // Must come before the fill steps below, which read the rival from enemyData and not from
        // the manager.
        enemyData = League().RivalData();
        SetUserInfo();
        SetLeagues();
        // The order matters. SetRivalParty puts the rival's combinations into the account, and
        // SetMyCombieAndPower later overwrites them with the player's own, which must be the ones
        // left in place. That last step also needs the icons SetMyParty makes.
        SetRivalParty();
        SetMyParty();
        SetMyCombieAndPower();
        // All digits start hidden; Update shows the first one once time begins to run.
        for (const auto& o : StartTimeList) ui::Show(o, false);
    }
    // One start whatever the showings: a second bring-in never schedules another.
    if (m_startPending) return;
    // Nothing in this class sets the flag back, so it also tells Update that the countdown has
    // begun.
    m_startPending = true;
    // The scheduled call starts the fight. Update lowers battleStartTime from the same three
    // seconds, but only to choose which digit to show.
    Invoke([this] { BattleStart(); }, battleStartTime);
}

void ColosseumOfBloodGameEnter::SetUserInfo() {
    UIManager& ui = UIManager::instance();
    UserMain& account = UserMain::instance();
    NetManager& net = NetManager::instance();
    ui::SetText(TxtMyName, platform::TerminalSafe(account.playerNickName()));
    // On a repeated call the existing portrait gives up its picture before a new one is set;
    // otherwise the widget is created here.
    if (!m_MyIcon.get()) m_MyIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(MyIconTr.get(), eng::Vector3::zero()));
    else m_MyIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_MyIcon.get()) icon->set_UserIcon(account.RepMonIdx(), account.FrmIdx());
    ui::SetText(TxtMyServer, net.ServerName(URLData::serverData.Index));
    const RankUserData* rival = enemyData.get();
    // The player's half is already filled at this point. The other rival steps make the same test
    // and return without logging.
    if (!rival) {
        platform::Log::Warning("ColosseumOfBloodGameEnter: no rival to face");
        return;
    }
    ui::SetText(TxtRivalName, platform::TerminalSafe(rival->NkNm));
    ui::SetText(TxtRivalPower, PowerText(rival->MonFP));
    if (!m_RivalIcon.get()) m_RivalIcon = eng::Ref<User_IconObj>(ui.MakeUserIconObj(RivalIconTr.get(), eng::Vector3::zero()));
    else m_RivalIcon.get()->Release_Asset();
    if (User_IconObj* icon = m_RivalIcon.get()) icon->set_UserIcon(rival->RepMonIdx, rival->FrmIdx);
    ui::SetText(TxtRivalServer, net.ServerName(rival->ServerIdx()));
}

void ColosseumOfBloodGameEnter::SetLeagues() {
    const ColosseumOfBloodManager& league = League();
    // DisplayedLeague picks the league to show from the user id and the stored league. Its result
    // feeds both the mark and the name, so the two agree.
    const int32_t mine = league.DisplayedLeague(UserMain::instance().UserID(), league.MyLeage());
    // The mark may be null, and only a real one is kept in m_marks.
    if (eng::Object* mark = ColosseumOfBloodManager::MakeLeagueMark(mine, MyLeagueMarkTr.get())) m_marks.emplace_back(mark);
    ui::SetText(TxtMyLeague, ColosseumOfBloodManager::LeagueName(mine));
    ui::SetText(TxtMyScore, ScoreText(league.LeagueRankScore()));
    const RankUserData* rival = enemyData.get();
    if (!rival) return;
    const int32_t theirs = league.DisplayedLeague(rival->UserID, int32_t(rival->leagueInfo));
    if (eng::Object* mark = ColosseumOfBloodManager::MakeLeagueMark(theirs, RivalLeagueMarkTr.get())) m_marks.emplace_back(mark);
    ui::SetText(TxtRivalLeague, ColosseumOfBloodManager::LeagueName(theirs));
    ui::SetText(TxtRivalScore, ScoreText(rival->RkNum));
}

// Takes no list of combinations: the icons follow whatever setPartyCombieData was last given. Each
// caller must therefore set its own side's party just before.
void ColosseumOfBloodGameEnter::ShowCombieIcons(std::array<eng::Ref<tk::Sprite>, kCombieIcons>& icons) {
    partylist::ShowCombies(icons);
}

void ColosseumOfBloodGameEnter::SetRivalParty() {
    const RankUserData* rival = enemyData.get();
    if (!rival) return;
    UIManager& ui = UIManager::instance();
    std::vector<const UnitData*> units;
    const auto& heroes = rival->unitList();
    // Slot and list index are the same, so a null hero leaves its slot empty while the later ones
    // keep their places. Heroes past the fifteenth are ignored.
    for (size_t i = 0; i < heroes.size() && i < size_t(kSlots); ++i) {
        const UnitData* hero = heroes[i].get();
        if (!hero) continue;
        // Added before the icon is made, so a hero whose icon could not be created still counts
        // towards the rival's combinations.
        units.push_back(hero);
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_aRivalPartyTr[i].get(), DefineClass::gUIZFrontPos);
        if (!icon) continue;
        icon->object()->setName("Rival_" + std::to_string(hero->unitTableID()));
        icon->set_UnitData(*hero);
        m_aRivalPartyList.emplace_back(icon);
    }
    UserMain::instance().setPartyCombieData(units);
    ShowCombieIcons(m_aRivalCombieIcon);
}

void ColosseumOfBloodGameEnter::SetMyParty() {
    UserMain& account = UserMain::instance();
    m_PartyUnitTableList = account.get_PartyInfo(DungeonType::ColosseumOfBlood, 0);
    UIManager& ui = UIManager::instance();
    // Runs from the last slot down to the first. The test compares before it decrements, so k is
    // 14 to 0 for a full list, and an empty list never enters the body despite the unsigned type.
    for (size_t k = std::min(m_PartyUnitTableList.size(), size_t(kSlots)); k-- > 0;) {
        const int32_t id = m_PartyUnitTableList[k];
        // Zero marks an empty slot; ColosseumOfBloodPartySet writes zeros for the slots nobody
        // stands in.
        if (id <= 0) continue;
        // A saved hero no longer owned shows nothing and adds nothing.
        const UnitData* hero = account.get_UnitData(id);
        if (!hero) continue;
        Unit_IconObj* icon = ui.MakeUnitIconObj(m_aPartyTr[k].get(), DefineClass::gUIZFrontPos);
        if (!icon) continue;
        icon->object()->setName("Party_" + std::to_string(id));
        icon->set_UnitData(*hero);
        m_aPartyList.emplace_back(icon);
    }
}

void ColosseumOfBloodGameEnter::SetMyCombieAndPower() {
    UserMain& account = UserMain::instance();
    std::vector<int32_t> ids;
    // The ids come from the icons shown, not from the saved list, so a saved hero that got no icon
    // counts neither for combinations nor for power. They are in descending slot order, as
    // SetMyParty created them.
    for (const auto& r : m_aPartyList)
        if (Unit_IconObj* icon = r.get()) ids.push_back(icon->tableID());
    // The combinations first: a hero's combination points follow the party's active ones.
    account.setPartyCombieData(ids);
    ShowCombieIcons(m_aMyCombieIcon);
    int64_t power = 0;
    // Each hero adds its own power and its combination points. The second part depends on the
    // setPartyCombieData call above, so this loop cannot move before it.
    for (int32_t id : ids)
        if (const UnitData* hero = account.get_UnitData(id)) power += hero->power() + hero->get_UnitCombieBattlePoint();
    ui::SetText(TxtMyPower, PowerText(power));
}

// Does nothing until BringIn has scheduled the start.
void ColosseumOfBloodGameEnter::Update() {
    if (!m_startPending) return;
    battleStartTime -= eng::Engine::instance().deltaTime();
    // Dropping the fraction gives the step: 2.98 becomes 2, 1.5 becomes 1 and 0.4 becomes 0. The
    // pictures are touched only when this number changes. The remembered value starts at 0, so the
    // first step, 2, already counts as a change.
    const int whole = int(std::trunc(battleStartTime));
    if (whole == beforeBattleStarrTime) return;
    beforeBattleStarrTime = whole;
    // Turns remaining time into a picture index: 2 gives StartTime0, which carries the digit 3,
    // and 0 gives StartTime2 with the digit 1. At -1 the index is 3, which matches no picture, so
    // all are hidden.
    const int shown = 2 - whole;
    for (int i = 0; i < kCountdownObjects; ++i) ui::Show(StartTimeList[size_t(i)], i == shown);
}

void ColosseumOfBloodGameEnter::BattleStart() {
    GameData::SelectedDungeonType = int32_t(DungeonType::ColosseumOfBlood);
    // Works on a copy, so partyUnitTableList() still returns the party as it was read.
    std::vector<int32_t> party = m_PartyUnitTableList;
    // The battle list gets exactly fifteen entries: ten ids are followed by five zeros, and a
    // longer list is cut.
    party.resize(size_t(kSlots), 0);
    GameData::battlePartyList = std::move(party);
    // Comes last, so the dungeon type and the party are in GameData before the battle run begins.
    League().UserBattleRun();
}

// Releases what the icons and portraits hold but keeps the refs. Each is tested, as the rival's
// side may have none.
void ColosseumOfBloodGameEnter::Release() {
    for (auto* list : {&m_aPartyList, &m_aRivalPartyList})
        for (const auto& r : *list)
            if (Unit_IconObj* icon = r.get()) icon->Release();
    if (User_IconObj* icon = m_MyIcon.get()) icon->Release_Asset();
    if (User_IconObj* icon = m_RivalIcon.get()) icon->Release_Asset();
}

void ColosseumOfBloodGameEnter::backPopUp() {
    // The widgets are released before the base class handles the close.
    Release();
    UIBase::backPopUp();
}

// ---------------------------------------------------------------- layout

namespace {

// The player on the left, the rival on the right, each with its fifteen slots in three rows of five
// and the countdown between them. The top bar is hidden: the whole 1024 by 640 view is the screen's.
void BuildSide(eng::Object* root, const std::string& who, float x) {
    using tk::Layouts;
    // The prefix forms the names BringIn looks up: "My" gives MyIconTr, TxtMyName and
    // MyParty/Slot0, and "Rival" gives the matching set. All x values are offsets from the side's
    // centre.
    Layouts::SpriteNode(root, who + "Back", "RankBattle_InfoBack", {x, 0.f, 1.f}, 440, 600);
    Layouts::Node(root, who + "IconTr", {x - 160.f, 240.f, -1.f})->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::Label(root, "Txt" + who + "Name", {x - 100.f, 262.f, -1.f});
    Layouts::Label(root, "Txt" + who + "Server", {x - 100.f, 230.f, -1.f});
    Layouts::Node(root, who + "LeagueMarkTr", {x - 160.f, 150.f, -1.f})->transform().setLocalScale({0.6f, 0.6f, 1.f});
    Layouts::Label(root, "Txt" + who + "League", {x - 100.f, 165.f, -1.f});
    Layouts::Label(root, "Txt" + who + "Score", {x - 100.f, 133.f, -1.f});
    // Five columns 84 apart span 336, so starting 168 left of the centre puts the middle column on
    // it. Slot 7 is column 2, row 1, at 168, -84 inside this node.
    eng::Object* party = Layouts::Node(root, who + "Party", {x - 168.f, 60.f, -1.f});
    for (int i = 0; i < ColosseumOfBloodGameEnter::kSlots; ++i)
        Layouts::Node(party, "Slot" + std::to_string(i), {84.f * float(i % 5), -84.f * float(i / 5), 0.f})
            ->transform().setLocalScale({0.7f, 0.7f, 1.f});
    for (size_t i = 0; i < ColosseumOfBloodGameEnter::kCombieIcons; ++i)
        Layouts::SpriteNode(root, who + "CombieIcon" + std::to_string(i), "PC_0", {x - 168.f + 48.f * float(i), -200.f, -1.f}, 40, 40);
    Layouts::Label(root, "Txt" + who + "Power", {x - 190.f, -250.f, -1.f});
}

eng::Object* BuildGameEnter() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("ColosseumOfBloodGameEnter");
    BuildSide(root, "My", -270.f);
    BuildSide(root, "Rival", 270.f);
    Layouts::SpriteNode(root, "VersusImg", "RankBattle_Versus", {0.f, 60.f, -1.f}, 90, 90);
    // The three digits share one position, so no more than one may be visible at a time.
    // StartTime0 uses CountDown_3 and StartTime2 uses CountDown_1, the order Update expects.
    for (int i = 0; i < ColosseumOfBloodGameEnter::kCountdownObjects; ++i)
        Layouts::SpriteNode(root, "StartTime" + std::to_string(i), "CountDown_" + std::to_string(3 - i), {0.f, -80.f, -2.f}, 80, 100);
    // Added after both sides and the digits, so the parts exist before the component searches for
    // them.
    root->AddComponent<ColosseumOfBloodGameEnter>();
    return root;
}

}  // namespace

void RegisterColosseumOfBloodGameEnterLayout() {
    tk::Layouts::Register(ColosseumOfBloodGameEnter::kLayout, &BuildGameEnter);
}

namespace {
// Evaluated during static initialization, which is how the layout gets announced without a call
// from elsewhere in this code.
const bool kLayoutsAdded = AddScreenLayouts("league/ColosseumOfBloodGameEnter", &RegisterColosseumOfBloodGameEnterLayout);
}  // namespace
