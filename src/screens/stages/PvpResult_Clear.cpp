/*
 * Shows the outcome of an arena, league, challenge tower or rebirth battle: the heroes, one line
 * with the rank, score or stage, and the rewards. BringIn runs the whole sequence, and its steps
 * read the mode anew from BattleManager's battleState, so that state must not change until BringIn
 * is done. A state other than the three special results counts as the arena. Win or loss comes
 * from the screen's own uiInfoType instead. The change returned by setModeLine decides whether the
 * gain marker stays, and OkBtnUI ends the battle.
 */
#include "screens/stages/PvpResult_Clear.h"

#include <string>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ItemIconData.h"
#include "data/rows/ModeTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "events/missions/MissionManager.h"
#include "modes/arena/RankBattleManager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/rebirth/RebirthManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "screens/stages/StageClear_IconObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

using ui::SetText;
using ui::Show;
using S = BattleState;

namespace {

constexpr int kLeagueUpText = 21;
constexpr int kConsecutiveText = 32;
constexpr int kRebirthStageText = 1;
// The league's medal item among the miscellaneous items.
constexpr int32_t kLeagueMedalItem = 65;
// Must match the number of WinObj nodes made in BuildLayout, since Bind looks them up by this
// count.
constexpr int kWinObjects = 2;

S CurrentState() { return BattleManager::instance().battleState; }

void SetLocal(eng::Object* o, const eng::Vector3& at) {
    if (o) o->transform().setLocalPosition(at);
}

// A change with its sign: "{0}(+{1})" for a gain or none, "{0}({1})" for a loss.
std::string ChangeLine(int32_t value, int32_t change) {
    // The minus sign comes from the number itself: 120 with a change of -7 gives "120(-7)", while
    // 120 with 15 gives "120(+15)".
    return StringFormat(TextDataShared::StatInfoText[change < 0 ? 55 : 14], value, change);
}

// The names and the nesting form the paths that Bind looks up, such as "RankInfoTr/m_getExp", so
// moving or renaming a node means changing Bind too.
eng::Object* BuildLayout() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("PvpResult_Clear");
    // In front of the battle's controls, which stay shown under it (popups stand further in front).
    root->transform().setLocalPosition({0.f, 0.f, -100.f});
    Layouts::SpriteNode(root, "Back", "Result_Back", {0.f, 0.f, 1.f}, 1280, 800);
    Layouts::SpriteNode(root, "m_resultSprite", "WinTextImg", {0.f, 250.f, -1.f}, 420, 110);
    eng::Object* wins = Layouts::Node(root, "WinShowObjs", {0.f, 0.f, -1.f});
    // The first win object is the gain marker: BringIn hides it by its place in the list when a
    // win brought no gain, so the order of these two nodes matters.
    Layouts::SpriteNode(wins, "WinObj0", "Result_RankUp", {-260.f, 49.f, -1.f}, 60, 60);
    // The win's glow behind the result text.
    Layouts::SpriteNode(wins, "WinObj1", "Result_WinEffect", {0.f, 250.f, 0.5f}, 520, 140);
    eng::Object* rank = Layouts::Node(root, "RankInfoTr", {-80.f, 49.f, -1.f});
    Layouts::SpriteNode(rank, "m_rankPointSprite", "Result_RankPoint", {-110.f, 0.f, 0.f}, 50, 50);
    Layouts::Label(rank, "m_getExp", {40.f, 0.f, 0.f});
    Layouts::Label(root, "TxtConsecutive", {150.f, 49.f, -1.f});
    Layouts::Label(root, "TxtColosseumLeagueUp", {0.f, 49.f, -1.f});
    Layouts::SpriteNode(root, "IconChallengeTowerMode", "Challenge_1", {-200.f, 49.f, -1.f}, 60, 60);
    eng::Object* scroll = Layouts::Node(root, "UnitListScroll", {0.f, -60.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 620.f;
    area->height = 130.f;
    // The hero icons are parented to this content node, which is what makes them move with the
    // scroll area.
    area->setContent(Layouts::Node(scroll, "m_UnitListTr"));
    Layouts::Node(root, "m_DropItemTr", {0.f, -170.f, -1.f});
    Layouts::Button(root, "m_Btn_Ok", {0.f, -268.f, -2.f}, 170.f, 70.f, "ButtonText_OK");
    Layouts::Button(root, "m_BtnDamageInfo", {400.f, 180.f, -2.f}, 80.f, 80.f, "Result_DamageInfo");
    root->AddComponent<PvpResult_Clear>();
    return root;
}

}  // namespace

void RegisterPvpResultLayout() { tk::Layouts::RegisterDefault(PvpResult_Clear::kLayout, &BuildLayout); }

namespace {
const bool kLayoutsAdded = AddScreenLayouts("stages/PvpResult_Clear", &RegisterPvpResultLayout);
}  // namespace

void PvpResult_Clear::Bind() {
    // The screen can be brought in again, and m_winShowObjs is filled by appending, so a second
    // pass would enter the same objects twice.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_resultSprite = ui::Part<tk::Sprite>(root, "m_resultSprite");
    for (int i = 0; i < kWinObjects; ++i) m_winShowObjs.push_back(ui::Part(root, "WinShowObjs/WinObj" + std::to_string(i)));
    RankInfoTr = ui::Part(root, "RankInfoTr");
    m_getExp = ui::Part<tk::TextMesh>(root, "RankInfoTr/m_getExp");
    m_rankPointSprite = ui::Part<tk::Sprite>(root, "RankInfoTr/m_rankPointSprite");
    TxtConsecutive = ui::Part<tk::TextMesh>(root, "TxtConsecutive");
    TxtColosseumLeagueUp = ui::Part<tk::TextMesh>(root, "TxtColosseumLeagueUp");
    IconChallengeTowerMode = ui::Part<tk::Sprite>(root, "IconChallengeTowerMode");
    UnitListScroll = ui::Part<tk::ScrollArea>(root, "UnitListScroll");
    m_UnitListTr = ui::Part(root, "UnitListScroll/m_UnitListTr");
    m_DropItemTr = ui::Part(root, "m_DropItemTr");
    m_Btn_Ok = ui::Part<tk::TouchItem>(root, "m_Btn_Ok");
    m_BtnDamageInfo = ui::Part<tk::TouchItem>(root, "m_BtnDamageInfo");
}

// Separators follow the first and second result, which fits a series of three: {1, 2, 0} reads "O
// / X / ─". An unknown value is logged and drawn like 0, so the later marks keep their places.
std::string PvpResult_Clear::LeagueUpMarks(const std::vector<int32_t>& results) {
    std::string marks;
    for (size_t i = 0; i < results.size(); ++i) {
        switch (results[i]) {
            case 1: marks += "O"; break;
            case 2: marks += "X"; break;
            case 0: marks += "─"; break;
            default:
                platform::Log::Warning("PvpResult_Clear: promotion match result " + std::to_string(results[i]) +
                                       " is none of 0, 1, 2; shown as not played");
                marks += "─";
                break;
        }
        if (i == 0 || i == 1) marks += " / ";
    }
    return marks;
}

void PvpResult_Clear::BringIn() {
    UIBase::BringIn();
    Bind();
    // Icons left from an earlier showing go first, because the steps below append to the same
    // lists and would put new icons over the old ones.
    releaseIcons();
    const bool win = uiInfoType() == UI_InfoType::PvPWin;
    const S state = CurrentState();
    ui::SetSprite(m_resultSprite, win ? "WinTextImg" : "LoseTextImg");
    set_PartyUnitList();
    // These four calls set the starting look that setModeLine relies on: it switches on what its
    // mode needs and hides the rank line where another text takes its place. They must therefore
    // run before it.
    Show(TxtConsecutive, false);
    Show(TxtColosseumLeagueUp, false);
    Show(RankInfoTr, true);
    Show(IconChallengeTowerMode, false);
    const int32_t change = setModeLine();
    // League and tower results leave the arena's best rank out of account.
    if (state != S::ColosseumOfBloodBattleResult && state != S::ChallengeTowerBattleResult &&
        RankBattleManager::instance().isBestRank())
        PopUpManager::instance().addPopDialog(PopUpUI::RankBestPopUp, std::nullopt);
    if (!win) {
        // A loss hides both win objects. A win hides just the first when the change is below 1,
        // which includes a league promotion match, the tower and rebirth, since setModeLine
        // returns 0 for them.
        for (const auto& o : m_winShowObjs) Show(o, false);
    } else if (change < 1 && !m_winShowObjs.empty()) {
        Show(m_winShowObjs.front(), false);
    }
    setRewards();
    ui::Bind(m_Btn_Ok, this, &PvpResult_Clear::OkBtnUI);
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    MissionManager::instance().showUIEndAlertPop();
    ui::Bind(m_BtnDamageInfo, this, &PvpResult_Clear::TouchDamageInfo);
    // Depends on the global damage switch as well as the mode, so it is decided anew on each
    // showing.
    Show(m_BtnDamageInfo, state != S::ChallengeTowerBattleResult && GameData::bDamageInfo);
}

// Rebirth is fought by one hero, taken from its manager; the other modes use the battle party,
// where ids of 0 or less are skipped. A missing party list gives an empty row.
void PvpResult_Clear::set_PartyUnitList() {
    std::vector<int32_t> heroes;
    if (CurrentState() == S::RebirthBattleResult) {
        heroes.push_back(RebirthManager::instance().UnitIdx);
    } else if (GameData::battlePartyList) {
        for (int32_t id : *GameData::battlePartyList)
            if (id > 0) heroes.push_back(id);
    }
    const bool single = CurrentState() == S::RebirthBattleResult;
    for (size_t k = 0; k < heroes.size(); ++k) {
        eng::Object* o = tk::Layouts::Instantiate(StageClear_IconObj::LayoutPath);
        if (!o) break;
        o->transform().SetParent(m_UnitListTr.get() ? &m_UnitListTr->transform() : &object()->transform(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        // The single rebirth hero sits at the origin of the list node, while party heroes take
        // their place from their position in the filtered list, so skipped ids leave no gap.
        o->transform().setLocalPosition(single ? eng::Vector3::zero() : get_PartyListItemPos(int32_t(k)));
        auto* icon = o->GetComponent<StageClear_IconObj>();
        if (!icon) continue;
        icon->set_Data(heroes[k], false);
        m_aUnitList.emplace_back(icon);
    }
    // Each icon takes 120 and the ends share 20: five heroes give 620, exactly the width the
    // layout gives the scroll area, so a longer row is the one that needs scrolling.
    m_unitListLength = float(m_aUnitList.size()) * 120.f + 20.f;
    if (tk::ScrollArea* area = UnitListScroll.get()) area->contentHeight = m_unitListLength;
}

// Fills the line for the current mode and returns the gain that BringIn tests: points in the
// league, places in the arena, and 0 where there is nothing to compare.
int32_t PvpResult_Clear::setModeLine() {
    eng::Object* rankLine = ui::ObjectOf(RankInfoTr);
    switch (CurrentState()) {
        case S::ColosseumOfBloodBattleResult: {
            const ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
            // A promotion match shows its series of marks in place of the score, so it leaves
            // before the streak and score are worked out.
            if (league.LeagueUp()) {
                Show(TxtColosseumLeagueUp, true);
                Show(RankInfoTr, false);
                SetText(TxtColosseumLeagueUp, StringFormat(TextDataShared::StatInfoText[55], TextData::CounterAttackUIText.get(kLeagueUpText),
                                                           LeagueUpMarks(league.LeagueUpResult())));
                return 0;
            }
            // A streak counts from two wins on; the rank line then moves to its other position to
            // make room for the streak text.
            if (league.Consecutive() < 2) {
                SetLocal(rankLine, kRankLinePos);
            } else {
                SetLocal(rankLine, kRankLineStreakPos);
                Show(TxtConsecutive, true);
                SetText(TxtConsecutive,
                        StringFormat(TextData::CounterAttackUIText.get(kConsecutiveText), league.Consecutive(), league.ConsecutivePoint()));
            }
            // Score after minus score before, so rising from 1480 to 1500 gives 20 and the line
            // "1500(+20)".
            const int32_t change = league.LeagueRankScore() - league.BeforeLeagueRankScore();
            SetText(m_getExp, ChangeLine(league.LeagueRankScore(), change));
            return change;
        }
        case S::ChallengeTowerBattleResult: {
            Show(RankInfoTr, false);
            Show(TxtColosseumLeagueUp, true);
            const ChallengeTowerConceptData* floor = ChallengeTowerManager::instance().GetSelectConceptData();
            // Without a selected floor the text is empty and the icon name is built from
            // ChallengeTowerMode::NONE.
            SetText(TxtColosseumLeagueUp, floor ? floor->StgName() : std::string());
            Show(IconChallengeTowerMode, true);
            ui::SetSprite(IconChallengeTowerMode, StringFormat(MODE_STR, int32_t(floor ? floor->Mode() : ChallengeTowerMode::NONE)));
            return 0;
        }
        case S::RebirthBattleResult:
            Show(RankInfoTr, false);
            Show(IconChallengeTowerMode, false);
            Show(TxtColosseumLeagueUp, true);
            SetText(TxtColosseumLeagueUp,
                    StringFormat(TextData::RebirthText.get(kRebirthStageText), RebirthManager::instance().EnterStageIdx));
            return 0;
        default: {
            // The arena: places gained (a smaller rank number is a better rank).
            const RankBattleManager& arena = RankBattleManager::instance();
            const int32_t after = arena.myRankData().RkNum;
            // Subtracted the other way round from the league score, because a lower rank is
            // better: going from 12 to 9 gives 3 and the line "9(+3)", while going from 9 to 12
            // gives -3.
            const int32_t change = arena.beforeRankNum() - after;
            SetLocal(rankLine, kRankLinePos);
            SetText(m_getExp, ChangeLine(after, change));
            return change;
        }
    }
}

// Makes one reward icon at the given x on the reward line and enters it in m_GetItemList, which is
// how releaseIcons finds it later. Returns null, with nothing entered, when no icon could be made.
Item_IconObj* PvpResult_Clear::addReward(int32_t moneyType, int32_t itemId, int64_t amount, float x) {
    Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_DropItemTr.get(), {x, 0.f, 0.f});
    if (!icon) return nullptr;
    icon->set_IconData(MoneyType(moneyType), itemId);
    icon->set_HaveNum(amount);
    m_GetItemList.emplace_back(icon);
    return icon;
}

void PvpResult_Clear::setRewards() {
    switch (CurrentState()) {
        case S::RebirthBattleResult: {
            const std::vector<GetItemData>& items = RebirthManager::instance().rewardItemList;
            const float n = float(items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                const GetItemData& item = items[i];
                // Centres the row with a step of 100: three items stand at -100, 0 and 100, two at
                // -50 and 50, and a single one at 0.
                const float x = n * -0.5f * 100.f + 50.f + float(i) * 100.f;
                Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_DropItemTr.get(), {x, 0.f, 0.f});
                if (!icon) break;
                icon->set_IconData(ItemIconData(item.itemID(), item.itemIconType(), int32_t(item.itemCount())));
                icon->set_HaveNum(item.itemCount());
                m_GetItemList.emplace_back(icon);
            }
            return;
        }
        case S::ColosseumOfBloodBattleResult: {
            const ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
            // The league shows both rewards at fixed places whatever their amounts, unlike the
            // tower and arena below, which leave out a reward of zero.
            addReward(int32_t(MoneyType::EtcIt), kLeagueMedalItem, league.RewardPol(), -50.f);
            addReward(int32_t(MoneyType::WtBell), 0, league.RewardWtBell(), 50.f);
            return;
        }
        case S::ChallengeTowerBattleResult: {
            const ChallengeTowerManager& tower = ChallengeTowerManager::instance();
            if (tower.RewardItemNum() > 0) addReward(int32_t(MoneyType::EternityStone), tower.RewardItemIndex(), tower.RewardItemNum(), 0.f);
            return;
        }
        default: {
            // The arena's reward stands alone in the middle; with nothing earned the line stays
            // empty.
            const int32_t actPw = RankBattleManager::instance().rewardActPw();
            if (actPw > 0) addReward(int32_t(MoneyType::ActPw), 0, actPw, 0.f);
            return;
        }
    }
}

void PvpResult_Clear::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingVSPopUp, std::nullopt); }

// Leaves the battle: the battle is told to release before the main state moves to EndGame, and the
// screen on top is looked up after both. The tower screen is added when the top screen is
// CounterAttack, no stage is selected and the last dungeon type was the challenge tower, which
// brings the player back to the tower.
void PvpResult_Clear::OkBtnUI() {
    BattleManager::instance().set_BattleState(S::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    if (top && top->uiInfoType() == UI_InfoType::CounterAttack && !GameData::SelectStage &&
        GameData::SelectedDungeonType == int32_t(DungeonType::ChallengeTower))
        ui.addUIMenu(UI_InfoType::ChallengeTower);
}

bool PvpResult_Clear::Check_BackKeyEvent() {
    // The back key takes the same way out as the OK button, so the battle is released either way.
    OkBtnUI();
    return false;
}

// Shared by BringIn, which clears before refilling, and backPopUp, which clears on leaving. An
// icon missing from these two lists would not be released here.
void PvpResult_Clear::releaseIcons() {
    ui::ReleaseRows(m_aUnitList);
    ui::ReleaseRows(m_GetItemList);
}

void PvpResult_Clear::backPopUp() {
    UIBase::backPopUp();
    releaseIcons();
}
