/*
 * Builds and runs the result screen of a won stage. BringIn binds the buttons, sends the stage's
 * end to the server and decides which ways on are offered, while the result panel stays hidden
 * until the reply. receive_StageEnd books the reply into the account and collects the gains, then
 * goes to set_ClearUI either directly or by way of the gamble panel. From there Update runs two
 * separate clocks: the stars' animation, and the m_UIState steps that reveal the items and, under
 * auto retry, start the next run. The OK, retry and next buttons release the battle before they
 * open a menu.
 */
#include "screens/stages/Result_Clear.h"

#include "screens/stages/RewardedAdsBtn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "data/rows/HeroTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Saturating.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "screens/stages/ResultWidgets.h"
#include "screens/stages/Result_Gamble.h"
#include "ui/ScreenParts.h"
#include "social/requests/RequestData.h"
#include "social/guild/GuildManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

using ui::SetText;
using ui::Show;

namespace {

// Used by both the layout and Bind, so that as many star nodes are looked up as are built.
constexpr int kStarCount = 3;
// Added to the stage number of a world 1 stage before it is reported: stage 3 is sent as 13.
constexpr int kFirstTimeExperienceBase = 10;
// Compared with ">" in Update: a count of 19 still starts another run, 20 stops the auto retry.
constexpr int kMaxAutoRetryCount = 19;
const eng::Vector3 kEventIconPos{0.f, -99.f, -20.f};

// For these kinds BringIn also asks for entries left before it offers a retry, and RetryBtnUI
// takes a path of its own through the menus.
bool IsSpecialKind(DungeonType t) { return t == DungeonType::Daily || t == DungeonType::Equip || t == DungeonType::TimeTower; }

// Gained amounts are shown as "+N".
std::string Gain(int64_t n) { return StringFormat(TextData::StatInfoText[4], n); }

// Null when the table has no row for the stage, so callers test the result and fall back.
const StageTableData* Row(const StageData& s) { return TableDataManager::instance().get_StageTableData(s.stageIndex()); }

// The table's kind goes before the one the stage carries, which serves only as the fallback for a
// stage without a row.
DungeonType RowType(const StageData& s) {
    const StageTableData* row = Row(s);
    return row ? row->dungeonType() : s.dungeonType();
}

// The width of the text as it is now, so a label must have its text set before another one is
// placed behind it. A missing label counts as width 0.
float TextWidth(const eng::Ref<tk::TextMesh>& t) {
    tk::TextMesh* mesh = t.get();
    return mesh ? mesh->bounds().size.x : 0.f;
}

// Only y and z of `yz` are used; its x is ignored in favour of `x`.
void PlaceLabel(const eng::Ref<tk::TextMesh>& t, float x, const eng::Vector3& yz) {
    if (tk::TextMesh* mesh = t.get()) mesh->transform().setLocalPosition({x, yz.y, yz.z});
}

// easeInOutQuint of a fraction 0…1.
float EaseInOutQuint(float t) {
    // The clamp keeps times before the start and past the end on the end values. The curve is flat
    // at both ends: 0.25 gives 16 * 0.25^5 = 0.0156, 0.5 gives 0.5 and 0.75 gives 0.9844.
    t = std::clamp(t, 0.f, 1.f);
    return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
}

// ---- layout ----

constexpr int kTitleLetters = 5;
constexpr float kTitleGap = 46.f;

// Builds the screen's default node tree. Bind finds the nodes by name and nesting
// ("ResultObj/getGold/EventGoldPer" and so on), so a node renamed or moved here must be changed
// there too.
eng::Object* BuildClear() {
    using tk::Layouts;
    eng::Object* root = eng::Object::Create("Result_Clear");
    Layouts::SpriteNode(root, "Back", "Result_Back", {0.f, 0.f, 1.f}, 1280, 800);
    eng::Object* result = Layouts::Node(root, "ResultObj", {0.f, 0.f, -1.f});
    // The stars stand at x -110, 0 and 110 and start hidden; set_StageClearStar shows the first
    // and UpdateStars the others in turn.
    for (int i = 0; i < kStarCount; ++i)
        Layouts::SpriteNode(result, "Star" + std::to_string(i), "Result_Star", {-110.f + 110.f * i, 230.f, -1.f}, 90, 90)
            ->SetActive(false);
    // The title's letters, hidden until its effect pops them in as the result shows.
    eng::Object* title = Layouts::Node(result, "ClearText", {0.f, 298.f, -2.f});
    auto* titleFx = title->AddComponent<ResultTextEffect>();
    for (int i = 0; i < kTitleLetters; ++i) {
        // Centres the letters on the title: the first lies at 23 - 115 = -92, the others follow at
        // -46, 0, 46 and 92.
        eng::Object* letter = Layouts::SpriteNode(title, "Text" + std::to_string(i), "Result_ClearText_" + std::to_string(i),
                                                  {kTitleGap * 0.5f - kTitleGap * kTitleLetters * 0.5f + kTitleGap * i, 0.f, 0.f}, 40, 44);
        letter->SetActive(false);
        titleFx->m_ClearText.emplace_back(letter);
    }
    // The bonus labels hang under their gain's label: placed at the gain text's width, they
    // follow it on its line.
    eng::Object* exp = Layouts::Label(result, "getExp", {-250.f, 140.f, -1.f});
    Layouts::Label(exp, "EventExpPer", {0.f, 0.f, 0.f})->SetActive(false);
    Layouts::SpriteNode(result, "EventExpIcon", "Result_EventExp", {-320.f, 140.f, -1.f}, 40, 40)->SetActive(false);
    eng::Object* gold = Layouts::Label(result, "getGold", {80.f, 140.f, -1.f});
    Layouts::Label(gold, "getBonusGold", {0.f, 0.f, 0.f})->SetActive(false);
    Layouts::Label(gold, "EventGoldPer", {0.f, 0.f, 0.f})->SetActive(false);
    Layouts::SpriteNode(result, "EventGoldIcon", "Result_EventGold", {10.f, 140.f, -1.f}, 40, 40)->SetActive(false);
    Layouts::Label(result, "WtBell", {330.f, 140.f, -1.f});
    Layouts::Node(result, "UnitListTr", {0.f, 30.f, -1.f});
    eng::Object* scroll = Layouts::Node(result, "GetItemScroll", {0.f, -110.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->horizontal = true;
    area->width = 480.f;
    area->height = 100.f;
    eng::Object* items = Layouts::Node(scroll, "RewardListTr");
    // The icons and the plus marker are children of this content node, so they move together when
    // the row is scrolled.
    area->setContent(items);
    Layouts::SpriteNode(items, "AddSkinIcon", "Result_SkinPlus", {0.f, 0.f, -1.f}, 40, 40)->SetActive(false);
    eng::Object* buttons = Layouts::Node(root, "Buttons", {0.f, -250.f, -2.f});
    // Retry and Next nearly cover each other here; these places are only a start, since
    // PlaceButtons sets the final ones for the buttons on offer.
    Layouts::Button(buttons, Result_Clear::kRetry, {-104.f, 0.f, 0.f}, 170.f, 70.f, "ButtonText_Retry");
    Layouts::Button(buttons, Result_Clear::kNext, {-114.f, 0.f, 0.f}, 170.f, 70.f, "ButtonText_Next");
    Layouts::Button(buttons, Result_Clear::kOk, {114.f, 0.f, 0.f}, 170.f, 70.f, "ButtonText_OK");
    Layouts::Button(root, Result_Clear::kGameGuide, {520.f, -250.f, -2.f}, 80.f, 80.f, "Result_Guide");
    RewardedAdsBtn::Build(root, {-420.f, -250.f, -2.f});
    Layouts::Button(root, Result_Clear::kDamageInfo, {400.f, 180.f, -2.f}, 80.f, 80.f, "Result_DamageInfo");
    // Added after the child nodes, so that the paths Bind looks up exist by the time Awake can
    // run.
    root->AddComponent<Result_Clear>();
    return root;
}

}  // namespace

void RegisterResultFailLayouts();
void RegisterResultSweepLayouts();

// Registers the clear screen under the BattleWin path and, in the same go, the layouts of the fail
// and sweep screens and of the result widgets, so one hook is enough for all of them.
void RegisterResultLayouts() {
    tk::Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::BattleWin), &BuildClear);
    RegisterResultFailLayouts();
    RegisterResultSweepLayouts();
    RegisterResultWidgetLayouts();
}

// ---- binding ----

void Result_Clear::Awake() { Bind(); }

// Called from both Awake and BringIn, so the members are bound whichever comes first; the flag
// makes the second call do nothing.
void Result_Clear::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_ResultObj = ui::Node(root, "ResultObj");
    m_aStar.clear();
    // A star node that is not found is left out instead of stored as null, so m_aStar can be
    // shorter than kStarCount. set_StageClearStar therefore clamps to its size.
    for (int i = 0; i < kStarCount; ++i)
        if (auto* s = ui::Find<tk::Sprite>(root, "ResultObj/Star" + std::to_string(i))) m_aStar.emplace_back(s);
    m_EventGoldIcon = ui::Node(root, "ResultObj/EventGoldIcon");
    m_EventExpIcon = ui::Node(root, "ResultObj/EventExpIcon");
    m_getExp = ui::Find<tk::TextMesh>(root, "ResultObj/getExp");
    m_EventExpPer = ui::Find<tk::TextMesh>(root, "ResultObj/getExp/EventExpPer");
    m_getGold = ui::Find<tk::TextMesh>(root, "ResultObj/getGold");
    m_getBonusGold = ui::Find<tk::TextMesh>(root, "ResultObj/getGold/getBonusGold");
    m_EventGoldPer = ui::Find<tk::TextMesh>(root, "ResultObj/getGold/EventGoldPer");
    m_WtBell = ui::Find<tk::TextMesh>(root, "ResultObj/WtBell");
    m_UnitListTr = ui::Node(root, "ResultObj/UnitListTr");
    m_GetItemListScrollableArea = ui::Find<tk::ScrollArea>(root, "ResultObj/GetItemScroll");
    m_RewardListTr = ui::Node(root, "ResultObj/GetItemScroll/RewardListTr");
    m_AddSkinIcon = ui::Node(root, "ResultObj/GetItemScroll/RewardListTr/AddSkinIcon");
    m_Btn_Retry = ui::Find<tk::TouchItem>(root, std::string("Buttons/") + kRetry);
    m_Btn_Next = ui::Find<tk::TouchItem>(root, std::string("Buttons/") + kNext);
    m_Btn_Ok = ui::Find<tk::TouchItem>(root, std::string("Buttons/") + kOk);
    m_GameGuideBtn = ui::Find<tk::TouchItem>(root, kGameGuide);
    m_BtnDamageInfo = ui::Find<tk::TouchItem>(root, kDamageInfo);
}

// ---- coming in ----

bool Result_Clear::StoryPointOnFirstClear() const {
    if (!GameData::bFirstClear) return false;
    // The key is the stage index followed by "_0", so stage index 12 gives "12_0". OkBtnUI hands
    // the same form to TutoLvUpCheck.
    const std::string key = StringFormat("{0}_{1}", m_StageData.stageIndex(), "0");
    return TutoManager::instance().StoryTutoPoint.count(key) > 0;
}

// Sets the screen up and sends the stage's end. The stage is copied into m_StageData, so later
// steps work with the stage that was fought even after SelectStage has changed.
void Result_Clear::BringIn() {
    UIBase::BringIn();
    Bind();
    // What follows runs once per screen; a second pass would report the stage's end to the server
    // again.
    if (m_bInit) return;
    if (GameData::SelectStage) m_StageData = *GameData::SelectStage;
    ui::Bind(m_Btn_Ok, this, &Result_Clear::OkBtnUI);
    ui::Bind(m_Btn_Retry, this, &Result_Clear::RetryBtnUI);
    ui::Bind(m_Btn_Next, this, &Result_Clear::NextBtnUI);
    ui::Bind(m_GameGuideBtn, this, &Result_Clear::GameGuideUI);
    ui::Bind(m_BtnDamageInfo, this, &Result_Clear::TouchDamageInfo);
    Show(m_BtnDamageInfo, GameData::bDamageInfo);
    if (RewardedAdsBtn* ads = ui::Find<RewardedAdsBtn>(object(), RewardedAdsBtn::kObjectName)) ads->init(nullptr, nullptr);
    TutoManager& tuto = TutoManager::instance();
    // Registers the OK button under a fixed key with the tutorial manager.
    if (tk::TouchItem* ok = m_Btn_Ok.get()) tuto.BtnAdd(kTutoOkButton, ok->object());

    const DungeonType type = m_StageData.dungeonType();
    const bool heroSound = type == DungeonType::Normal || type == DungeonType::Elite || type == DungeonType::TribeDungeon ||
                           type == DungeonType::CaptureDungeon;
    SoundManager::instance().PlaySound(heroSound ? SoundIndex::Gacha_hero : SoundIndex::in_success);

    m_bInit = true;
    if (type == DungeonType::Sp)
        if (const WorldTableData* world = TableDataManager::instance().get_WorldTableData(m_StageData.worldIndex()))
            MissionManager::instance().missionSpDungeonEnter(world->spType());

    // Hidden until set_ClearUI shows it with the reply's gains filled in. If the server refuses,
    // it stays hidden and receive_ResultDel leaves the screen.
    Show(m_ResultObj, false);
    auto onReply = ui::Reply(this, &Result_Clear::receive_StageEnd);
    auto onRefused = ui::Reply(this, &Result_Clear::receive_ResultDel);
    NetManager& net = NetManager::instance();
    const bool request = GameData::isRequestStage();
    if (request) {
        const RequestData& req = *GameData::SelRequestData;
        // A request stage is reported all or nothing: three stars are sent as 3, while two or one
        // are sent as 0. Any other stage sends its real star count.
        net.Send_ReqStageEnd(m_StageData.stageIndex(), GameData::StageStarNum == 3 ? 3 : 0, req.requestUserID(), req.requestIdx(),
                             onReply, onRefused);
    } else {
        net.Send_StageEnd(m_StageData.stageIndex(), GameData::StageStarNum, onReply, onRefused);
    }

    // Which ways on are offered.
    UserMain& user = UserMain::instance();
    const StageTableData* row = Row(m_StageData);
    const bool compulsion = tuto.CheckGet_CompulsionTuto();
    const bool storyPoint = StoryPointOnFirstClear();
    // A retry is held back for Sp stages, during a compulsory tutorial, when a first clear reaches
    // a story point, and for request stages. The two tests below can only add to this.
    bool retryBlocked = type == DungeonType::Sp || compulsion || storyPoint || request;
    // Within the Normal dungeon a stage of type Normal is not offered again, while its other stage
    // types are. A stage without a table row is treated as type Normal.
    if (type == DungeonType::Normal && (!row || row->stageType() == StageType::Normal)) retryBlocked = true;
    // It takes two counted entries for the button to appear; with one or none left it stays away.
    if (IsSpecialKind(type) && user.get_DungeonEnterCount(m_StageData.worldIndex()) < 2) retryBlocked = true;
    // A next stage is offered only if the account has one; NextBtnUI asks for it again when
    // pressed.
    const bool hasNext = !compulsion && !storyPoint && user.get_NextStage(m_StageData).has_value();
    PlaceButtons(!retryBlocked, hasNext && !request);

    // The guide is offered when stars were missed, but not when a story point is due.
    Show(m_GameGuideBtn, GameData::StageStarNum < 3 && !storyPoint);
    if (GameData::bFirstClear) NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::STG_CLEAR, m_StageData.stageIndex());
}

// Shows the buttons on offer and spreads them over the row. OK is always there: alone it stands at
// 0, with one other button at 114, with both at 174 beside -192 and -5. Hidden buttons are moved
// to 0, which has no visible effect.
void Result_Clear::PlaceButtons(bool retry, bool next) {
    float retryX = 0.f, nextX = 0.f, okX = 0.f;
    if (retry && next) {
        retryX = -192.f;
        nextX = -5.f;
        okX = 174.f;
    } else if (retry) {
        retryX = -104.f;
        okX = 114.f;
    } else if (next) {
        nextX = -114.f;
        okX = 114.f;
    }
    auto place = [](const eng::Ref<tk::TouchItem>& b, bool shown, float x) {
        Show(b, shown);
        if (tk::TouchItem* t = b.get()) t->transform().setLocalPosition({x, 0.f, 0.f});
    };
    place(m_Btn_Retry, retry, retryX);
    place(m_Btn_Next, next, nextX);
    place(m_Btn_Ok, true, okX);
}

// Gives the hero and item icons back and removes a gamble panel that is still open before the base
// class closes the screen. The icons may have gone already, so each reference is tested first.
void Result_Clear::backPopUp() {
    for (const auto& icon : m_aUnitList)
        if (StageClear_IconObj* i = icon.get()) i->Release();
    for (const auto& icon : m_aItemList)
        if (Item_IconObj* i = icon.get()) i->Release();
    UserMain::instance().check_ActiveActionAllUnit();
    if (Result_Gamble* g = m_ResultGamble.get()) eng::Object::Destroy(g->object());
    m_ResultGamble.reset();
    UIBase::backPopUp();
}

// The back key acts as OK. During auto retry it does nothing, so that the running series is not
// cut off by it. The result is false in both cases.
bool Result_Clear::Check_BackKeyEvent() {
    if (!GameData::bAutoRetry) OkBtnUI();
    return false;
}

// ---- the reply ----

void Result_Clear::receive_StageEnd(const JsonValue& data) {
    // The order of the steps counts. Star achievements, experience and stamina are read before the
    // reply overwrites them, labels are placed after the texts they follow, and the rewards are
    // shown only once m_GetItemList and m_UpUnitData are complete.
    UserMain& user = UserMain::instance();
    const DungeonType type = m_StageData.dungeonType();
    if (GameData::isRequestStage())
        PopUpManager::instance().addTimePopDialog(TextData::RequestText.get(GameData::StageStarNum == 3 ? 16 : 17));
    // The entry is counted locally: Elite and TribeDungeon share the count per stage, while
    // CaptureDungeon takes one from the guild's count for the day.
    if (type == DungeonType::Elite || type == DungeonType::TribeDungeon) user.add_EliteStageEnterCount(m_StageData.stageIndex(), 1);
    else if (type == DungeonType::CaptureDungeon) GuildManager::instance().dayCaptureCtn -= 1;

    // The achievement count is taken before the reply is booked, so that the end of this method
    // can tell which achievements were added by it.
    const bool worldOne = GameData::AchieveWorldNum == 1 && GameData::AchieveDungeonType == int32_t(DungeonType::Normal);
    const int32_t starAchievesBefore = worldOne ? user.get_ClearWorldStarAchieveCount(DungeonType::Normal, 1) : 0;

    // What the reply does not carry stays as it was: a reply without the account's record must
    // not set its level, experience or stamina to 0.
    const JsonValue* info = data.is_object() && data.contains(JsonKey::UserInfo) && data[JsonKey::UserInfo].is_object()
                                ? &data[JsonKey::UserInfo]
                                : nullptr;
    // A member that is null or no number is not carried either (it would read as 0).
    auto member = [info](const char* key, int64_t& out) {
        if (!info || !info->contains(key)) return false;
        const JsonValue& value = (*info)[key];
        int64_t read = 0;
        if (value.is_null() || !JsonDecode::TryToLong(value, read)) {
            platform::Log::Warning(std::string("StgEnd: UserInfo ") + key + " is not a number; the held value stays");
            return false;
        }
        out = read;
        return true;
    };
    // Each value starts as the one held now, so a member the reply lacks leaves it unchanged. The
    // flags tell a value that was carried from one that was merely kept.
    int64_t level = user.playerLv(), exp = user.playerExp(), wtBell = user.playerPoint(MoneyType::WtBell);
    const bool hasLevel = member(JsonKey::UserLv, level);
    const bool hasExp = member(JsonKey::UserExp, exp);
    const bool hasWtBell = member(JsonKey::WtBell, wtBell);
    // Must be read before the account is updated below, since the gain shown is the server's value
    // less this one: 1200 after 1150 is shown as +50.
    const int32_t expBefore = user.playerExp();

    user.Receive_CommonGetItem(data, &m_GetItemList);

    const DungeonType rowType = RowType(m_StageData);
    const bool costsOne = rowType == DungeonType::Normal || rowType == DungeonType::Elite || rowType == DungeonType::TribeDungeon;
    // Worked out before the server's value replaces the held one. With 30 held, a Normal, Elite or
    // TribeDungeon stage gives 29 and any other kind 30.
    GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell)) - (costsOne ? 1 : 0);
    if (hasWtBell) user.updateSeverPoint(MoneyType::WtBell, wtBell);
    if (info) user.update_SpDoyeonData(*info);

    // Without an experience value in the reply the gain is shown as +0, not as a difference from a
    // default.
    SetText(m_getExp, Gain(hasExp ? eng::SaturatingSub(exp, expBefore) : 0));
    // The gold must be summed before the loop below takes the gold entries out of the list.
    SetText(m_getGold, Gain(get_GetItemCount(MoneyType::Gold, 0)));
    // Gold is shown as text, so it gets no icon in the item row. Walking from the back keeps the
    // indices still to be visited valid after an erase.
    for (size_t i = m_GetItemList.size(); i-- > 0;)
        if (m_GetItemList[i].itemIconType() == MoneyType::Gold) m_GetItemList.erase(m_GetItemList.begin() + long(i));

    // The event marks.
    const ::StageEventData& ev = GameData::StageEventData;
    // The mark and the percentage are decided separately, the first by the event's flag and the
    // second by an amount above 0, so either can appear without the other.
    Show(m_EventExpIcon, ev.bAddExpEvent);
    Show(m_EventExpPer, ev.AddExpPer > 0);
    if (ev.AddExpPer > 0) {
        SetText(m_EventExpPer, StringFormat(TextData::StatInfoText[45], ev.AddExpPer));
        // Uses the width of the gain text, which is why that text is set first. A gain 60 wide
        // with a gap of 10 puts the percentage at x 70.
        PlaceLabel(m_EventExpPer, TextWidth(m_getExp) + EventTextGap, EventTextPos);
    }
    Show(m_EventGoldIcon, ev.bAddGoldEvent);
    Show(m_EventGoldPer, ev.AddGoldPer > 0);
    if (ev.AddGoldPer > 0) {
        SetText(m_EventGoldPer, StringFormat(TextData::StatInfoText[45], ev.AddGoldPer));
        PlaceLabel(m_EventGoldPer, TextWidth(m_getGold) + EventTextGap, EventTextPos);
    }

    // Both values are written if either was carried; the one that was not goes back in as the
    // value held before.
    if (hasLevel || hasExp) user.updatePlayerLvExp(int32_t(level), int32_t(exp));

    if (data.contains(JsonKey::GoblinShopTime))
        user.GoblinShopCloseTime(TimeManager::ParseExact(JsonDecode::toString(JsonKey::GoblinShopTime, data)));
    if (data.contains("BlackShopTime")) user.BlackMarketCloseTime(TimeManager::ParseExact(JsonDecode::toString("BlackShopTime", data)));
    if (data.contains(JsonKey::MonLst) && data[JsonKey::MonLst].is_array())
        for (const JsonValue& e : data[JsonKey::MonLst]) {
            if (!e.is_object()) continue;
            // Only collected here. set_PartyUnitList later matches these entries to the party by
            // hero and passes the levels and experience on to the account.
            m_UpUnitData.push_back(std::make_shared<UnitData>(JsonDecode::toInt("MonIdx", e), JsonDecode::toInt("MonExp", e),
                                                              JsonDecode::toInt("MonLv", e)));
        }
    if (data.contains("AchiLst") && data["AchiLst"].is_array())
        for (const JsonValue& e : data["AchiLst"])
            if (e.is_object())
                user.set_AchiData(JsonDecode::toInt("AchiIdx", e), JsonDecode::toInt("RwdAchiIdx", e), JsonDecode::toInt("ExeCnt", e));

    // The gamble offer: the later source of the boss drop wins.
    bool gamble = false;
    // The offer counts as absent when the key is missing.
    if (data.contains(JsonKey::RdChoCheck)) JsonDecode::TryToBool(data[JsonKey::RdChoCheck], gamble);
    if (gamble) {
        const int32_t maxRdCho = JsonDecode::toInt("MaxRdCho", data);
        m_RdColoLog = GambleData::ParseColorHistory(data.contains("RdChoList") ? JsonDecode::toString("RdChoList", data) : "");
        if (data.contains("BossDrop") && data["BossDrop"].is_object()) {
            const JsonValue& drop = data["BossDrop"];
            const std::pair<const char*, MoneyType> lists[] = {{"DrEquiLst", MoneyType::UpMtr},
                                                                {"DrPmtMtrLst", MoneyType::PmtMtr},
                                                                {"DrSoStnLst", MoneyType::SoStn},
                                                                {"DrEtcItLst", MoneyType::EtcIt},
                                                                {"Alchemys", MoneyType::Alchemy}};
            // Only the first entry of each list is used, read as [id, count]; empty or malformed
            // lists are passed over. With DrEquiLst [[501, 2]] and Alchemys [[7, 1]], item 7 with
            // count 1 is the stake, because Alchemys comes later in the table.
            for (const auto& [key, kind] : lists) {
                if (!drop.contains(key) || !drop[key].is_array() || drop[key].empty()) continue;
                const JsonValue& first = drop[key][0];
                if (!first.is_array() || first.size() < 2) continue;
                int32_t id = 0;
                int64_t count = 0;
                JsonDecode::TryToInt(first[0], id);
                JsonDecode::TryToLong(first[1], count);
                m_BossItem = GetItemData(kind, id, count, -1);
            }
            const std::pair<const char*, MoneyType> amounts[] = {
                {"DrGoBell", MoneyType::Gold}, {"DrClrTk", MoneyType::ClrTk}, {"DrAcmPwd", MoneyType::AlchemyPowder}};
            for (const auto& [key, kind] : amounts) {
                // A plain amount replaces an item found in the lists above, but only when it is
                // above 0; a drop that names an amount of 0 keeps the earlier item.
                const int64_t n = drop.contains(key) ? JsonDecode::toLong(key, drop) : 0;
                if (n > 0) m_BossItem = GetItemData(kind, 0, n, -1);
            }
            // The gamble's data is set up before set_GambleUI creates the panel.
            if (m_BossItem) GameData::GambleData = std::make_shared<::GambleData>(maxRdCho, m_RdColoLog, *m_BossItem);
        }
    }
    // An offer without a boss drop has nothing to stake: the rewards are shown as after no offer.
    if (m_BossItem) set_GambleUI();
    else set_ClearUI();

    if (worldOne) {
        const int32_t now = user.get_ClearWorldStarAchieveCount(DungeonType::Normal, 1);
        // Runs one check for each achievement gained: a count that went from 3 to 5 checks
        // "STAR_4" and "STAR_5". An unchanged count runs none.
        for (int32_t i = starAchievesBefore + 1; i <= now; ++i) TutoManager::instance().TutoLvUpCheck("STAR_" + std::to_string(i));
    }
    if (m_StageData.dungeonType() == DungeonType::Normal && m_StageData.worldNum() == 1)
        ThirdPartyManager::instance().sendFirstTimeExperience(m_StageData.stageNum() + kFirstTimeExperienceBase);
}

// The way out when the server refuses the stage's end: no gains are shown and the battle is
// released as with OK. Auto retry is stopped first, so that the series does not go on after a
// failed report.
void Result_Clear::receive_ResultDel(const JsonValue&) {
    if (GameData::bAutoRetry) UIManager::instance().stop_AutoRetry();
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
}

// ---- the gamble ----

void Result_Clear::set_GambleUI() {
    // Without a panel there can be no gamble, so the rewards are shown at once; otherwise the
    // player would be left with a hidden result.
    eng::Object* panel = tk::Layouts::Instantiate(Result_Gamble::LayoutPath);
    if (!panel) {
        set_ClearUI();
        return;
    }
    panel->transform().SetParent(&object()->transform(), false);
    panel->transform().setLocalPosition({0.f, 0.f, -30.f});
    m_ResultGamble = panel->GetComponent<Result_Gamble>();
    // The panel grows from nothing, and GambleUIStartDel is handed to the animation as the
    // callback that fills it.
    tk::ScaleTo::Play(panel, eng::Vector3::zero(), eng::Vector3::one(), 0.3f, tk::ValueCurve::Spring,
                      ui::Reply(this, &Result_Clear::GambleUIStartDel));
}

void Result_Clear::GambleUIStartDel() {
    Result_Gamble* g = m_ResultGamble.get();
    // The panel may be gone by the time the callback runs; the normal rewards are shown then.
    if (!g) {
        set_ClearUI();
        return;
    }
    // The panel reports back through GambleEnd_Del, with a list of items or with no value at all.
    g->set_ResultGamble(
        m_BossItem ? *m_BossItem : GetItemData(MoneyType::None, 0, 0, -1),
        ui::Reply(this, [](Result_Clear& s, std::optional<std::vector<GetItemData>> items) { s.GambleEnd_Del(std::move(items)); }));
}

void Result_Clear::GambleEnd_Del(std::optional<std::vector<GetItemData>> items) {
    // The reference is dropped first, so that backPopUp does not destroy a panel that has already
    // finished.
    m_ResultGamble.reset();
    if (!items) {
        set_ClearUI();
        return;
    }
    // Alchemy items join the list before set_ClearUI, which then makes icons for them. The other
    // winnings wait until after it, since set_BonusUI adds them to icons and labels that must
    // exist by then. It skips Alchemy, so nothing is counted twice.
    for (const GetItemData& item : *items)
        if (item.itemIconType() == MoneyType::Alchemy) m_GetItemList.push_back(item);
    set_ClearUI();
    for (const GetItemData& item : *items) set_BonusUI(item);
}

// ---- presenting ----

void Result_Clear::set_ClearUI() {
    // Shows the result and starts both clocks: set_StageClearStar resets the stars' time, and
    // set_GetItemList puts m_UIState on WaitGetItem. Each path after the reply ends here, with or
    // without a gamble.
    Show(m_ResultObj, true);
    set_StageClearStar();
    set_PartyUnitList();
    set_GetItemList();
    set_EventIcon();
    const StageTableData* row = Row(m_StageData);
    // Shows the stage's entry cost from the table, or 0 when the stage has no row.
    SetText(m_WtBell, std::to_string(row ? row->needPoint() : 0));
}

void Result_Clear::set_StageClearStar() {
    // Clamped to the star nodes found, so that the loops over m_aStar and the two flag lists stay
    // in range even for an unexpected star number.
    m_starCount = std::clamp(GameData::StageStarNum, 0, int32_t(m_aStar.size()));
    m_starTime = 0.f;
    m_starStarted.assign(size_t(m_starCount), false);
    m_starEnded.assign(size_t(m_starCount), false);
    for (int32_t i = 0; i < m_starCount; ++i) {
        tk::Sprite* star = m_aStar[size_t(i)].get();
        if (!star) continue;
        // The starting pose of the fly-in, three times the size and turned by 50 degrees. It is
        // set before a star becomes visible, so that no star flashes up in its final pose.
        star->transform().setLocalScale({3.f, 3.f, 3.f});
        star->transform().setLocalRotation(eng::Quaternion::Euler(0.f, 0.f, 50.f));
    }
    // The first star is shown at once; the others are switched on by UpdateStars when their turn
    // comes.
    if (m_starCount > 0)
        if (tk::Sprite* first = m_aStar[0].get()) first->object()->SetActive(true);
}

// The stars come in one after another: each scales from 3 to 1 and turns from 50° to 0° in
// effectTime, itemPunchTime after the one before; as each lands it rings and flashes.
void Result_Clear::UpdateStars() {
    if (m_starCount == 0) return;
    m_starTime += eng::Engine::instance().deltaTime();
    for (int32_t i = 0; i < m_starCount; ++i) {
        if (m_starEnded[size_t(i)]) continue;
        tk::Sprite* star = m_aStar[size_t(i)].get();
        // A star that no longer exists is marked as ended, so it is skipped from then on and the
        // others carry on.
        if (!star) {
            m_starEnded[size_t(i)] = true;
            continue;
        }
        // This star's own time, negative while it still waits. With an itemPunchTime of 0.2 the
        // third star starts after 0.4 seconds.
        const float t = m_starTime - itemPunchTime * float(i);
        if (t < 0.f) continue;
        if (!m_starStarted[size_t(i)]) {
            m_starStarted[size_t(i)] = true;
            star->object()->SetActive(true);
        }
        const float f = std::min(1.f, t / effectTime);
        // The size follows the eased curve while the turn below is linear. At f 0.25 the star is
        // still 2.97 times its size but already down to 37.5 degrees; at 0.5 it is at 2 and 25
        // degrees.
        const float s = 3.f + (1.f - 3.f) * EaseInOutQuint(f);
        star->transform().setLocalScale({s, s, s});
        star->transform().setLocalRotation(eng::Quaternion::Euler(0.f, 0.f, 50.f * (1.f - f)));
        if (f < 1.f) continue;
        // Set before the landing effects, which therefore play once per star.
        m_starEnded[size_t(i)] = true;
        SoundManager::instance().PlaySound(SoundIndex::Star_result);
        EffectManager& fx = EffectManager::instance();
        fx.addUIOneShotEffect("star_ui_StgClear", star->object(), {0.f, 0.f, -1.f});
        if (eng::Object* e = fx.addUIOneShotEffect("star_ui_00", star->object(), {0.f, 0.f, -1.f}))
            e->transform().setRotation(eng::Quaternion::identity());
        tk::PunchScale::Play(star->object(), {2.f, 2.f, 2.f}, 0.7f);
    }
}

void Result_Clear::set_PartyUnitList() {
    // Without a recorded party no hero icons are made and no hero experience is updated here.
    if (!GameData::battlePartyList) return;
    const std::vector<int32_t>& party = *GameData::battlePartyList;
    UserMain& user = UserMain::instance();
    for (size_t i = 0; i < party.size(); ++i) {
        eng::Object* o = tk::Layouts::Instantiate(StageClear_IconObj::LayoutPath);
        if (!o) break;
        o->transform().SetParent(m_UnitListTr.get() ? &m_UnitListTr->transform() : &object()->transform(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        // The place depends on the full party size, so empty slots (id 0) keep their gap in the
        // row.
        o->transform().setLocalPosition(get_PartyListItemPos(int32_t(i), int32_t(party.size())));
        auto* icon = o->GetComponent<StageClear_IconObj>();
        if (!icon) continue;
        m_aUnitList.emplace_back(icon);
        icon->set_Data(party[i], true);
        // The reply's list is outside input and comes in party order, one entry per hero; each
        // icon still takes the entry of its own hero, so that a missing or extra entry cannot
        // move experience onto another hero. A hero without an entry keeps its experience.
        if (party[i] == 0) continue;
        const auto up = std::find_if(m_UpUnitData.begin(), m_UpUnitData.end(),
                                     [id = party[i]](const std::shared_ptr<UnitData>& u) { return u && u->unitTableID() == id; });
        if (up == m_UpUnitData.end()) continue;
        // The icon gets the new experience while the account's hero still holds the old; the hero
        // is updated in the next step.
        icon->testExpIncrease((*up)->exp());
        if (UnitData* hero = user.get_UnitData(party[i])) hero->setUpdateExp((*up)->level(), (*up)->exp());
    }
}

// Lays the gained items out in a row, hidden, and starts the wait after which Update reveals them.
// For a TimeTower stage it also splits the skin bonus off into an icon of its own.
void Result_Clear::set_GetItemList() {
    const float w = getItemWid, g = getItemGap;
    const int32_t n = int32_t(m_GetItemList.size());
    tk::ScrollArea* area = m_GetItemListScrollableArea.get();
    const float visible = area ? area->visibleLength() : 0.f;
    // Up to five items are centred on 0; more start at the left edge of the visible part and run
    // on to the right. With w 90 and g 10, three items lie at -100, 0 and 100, while six in an
    // area of 480 start at 10 - 240 + 45 = -185.
    const float first = n <= 5 ? (w + g) * 0.5f - (w + g) * float(n) * 0.5f : g - visible * 0.5f + w * 0.5f;
    auto slot = [&](int32_t k) { return eng::Vector3{first + (w + g) * float(k), 0.f, 0.f}; };
    UIManager& ui = UIManager::instance();
    for (int32_t k = 0; k < n; ++k) {
        const GetItemData& item = m_GetItemList[size_t(k)];
        Item_IconObj* icon = ui.MakeItemIconObj(m_RewardListTr.get(), slot(k));
        // If an icon cannot be made the row ends here, but the icons already placed are still
        // shown.
        if (!icon) break;
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(item.itemIconType(), item.itemID());
        icon->set_HaveNum(item.itemCount());
        // Kept hidden until the GetItem step of Update switches the whole row on at once.
        icon->object()->SetActive(false);
        m_aItemList.emplace_back(icon);
    }
    float extra = 0.f;
    m_skinBonus = 0;
    if (m_StageData.dungeonType() == DungeonType::TimeTower) {
        // The bonus is already part of the GoBell count, so it is taken off the first GoBell icon
        // and shown separately: 50 with a bonus of 20 becomes 30, the plus marker, and 20. The
        // total on the screen stays the same.
        m_skinBonus = get_SkinPlusDia();
        if (m_skinBonus >= 1) {
            for (const auto& ref : m_aItemList)
                if (Item_IconObj* icon = ref.get(); icon && icon->type() == MoneyType::GoBell) {
                    icon->set_HaveNum(icon->have() - m_skinBonus);
                    break;
                }
            // The marker takes the slot after the last item and the bonus icon the one after that,
            // which makes the row two slots longer.
            if (eng::Object* marker = m_AddSkinIcon.get()) marker->transform().setLocalPosition(slot(n));
            if (Item_IconObj* bonus = ui.MakeItemIconObj(m_RewardListTr.get(), slot(n + 1))) {
                bonus->transform().setLocalScale(eng::Vector3::one());
                bonus->set_IconData(MoneyType::GoBell, 0);
                bonus->set_HaveNum(m_skinBonus);
                bonus->object()->SetActive(false);
                m_aItemList.emplace_back(bonus);
            }
            // One slot to the left centres the longer row.
            auto shift = [w, g](eng::Object* o) {
                if (!o) return;
                eng::Vector3 p = o->transform().localPosition();
                p.x -= w + g;
                o->transform().setLocalPosition(p);
            };
            for (const auto& ref : m_aItemList)
                if (Item_IconObj* icon = ref.get()) shift(icon->object());
            shift(m_AddSkinIcon.get());
            // Labels placed after this, such as those of set_BonusUI, lie at y and z 0 relative to
            // their parent.
            EventTextPos = eng::Vector3::zero();
            // Room for the two added slots, the marker and the bonus icon.
            extra = 2.f * (w + g);
        }
    }
    // The area scrolls sideways, so this holds the row's length along x. With w 90 and g 10, three
    // items need 310, or 510 with the skin bonus.
    if (area) area->contentHeight = extra + g + (w + g) * float(n);
    // Resets the clock as well, so the wait before the reveal starts now.
    set_UIState(UIState::WaitGetItem);
}

void Result_Clear::set_EventIcon() {
    const int32_t idx = EventManager::get_SysOpStgRwdIdx(m_StageData.dungeonType());
    // Index 0 means there is no event for this kind of dungeon, so no badge is set.
    if (idx == 0) return;
    // The clear result's badge stands upright.
    evtIconObj = EventManager::instance().set_SysOpEventIcon(idx, evtIconObj.get(), object(), kEventIconPos, eng::Vector3::one(),
                                                             eng::Vector3::zero());
}

// Adds one gamble winning to what is already on the screen. Gold goes into its own label beside
// the gain, Alchemy has been given an icon before, and anything else raises the number on the
// matching icon. It relies on set_ClearUI having made those icons.
void Result_Clear::set_BonusUI(const GetItemData& item) {
    // Winnings without an amount change nothing and play no animation.
    if (item.itemCount() < 1) return;
    switch (item.itemIconType()) {
        case MoneyType::Gold: {
            SetText(m_getBonusGold, Gain(item.itemCount()));
            Show(m_getBonusGold, true);
            PlaceLabel(m_getBonusGold, TextWidth(m_getGold), EventTextPos);
            // The bonus now stands where the percentage was, so the percentage moves behind both
            // texts: a gain 60 wide, a bonus of 40 and a gap of 10 put it at x 110.
            if (GameData::StageEventData.AddGoldPer > 0)
                PlaceLabel(m_EventGoldPer, EventTextGap + TextWidth(m_getGold) + TextWidth(m_getBonusGold), EventTextPos);
            if (tk::TextMesh* t = m_getBonusGold.get())
                tk::ScaleTo::Play(t->object(), eng::Vector3::zero(), eng::Vector3::one(), 0.5f, tk::ValueCurve::EaseInBounce);
            return;
        }
        case MoneyType::Alchemy: return;
        default: break;
    }
    // Both kind and id must match, and the first match takes the whole amount; a second icon of
    // the same item stays as it is.
    for (const auto& ref : m_aItemList) {
        Item_IconObj* icon = ref.get();
        if (!icon || icon->type() != item.itemIconType() || icon->tableID() != item.itemID()) continue;
        icon->set_HaveNum(eng::SaturatingAdd(icon->have(), item.itemCount()));
        // Only the number pops in, not the whole icon.
        if (eng::Object* count = icon->object()->Find(Item_IconObj::kHave))
            tk::ScaleTo::Play(count, eng::Vector3::zero(), eng::Vector3::one(), 0.5f, tk::ValueCurve::EaseInBounce);
        return;
    }
    // Reached when no icon matches; the winning is logged and the screen stays as it was.
    platform::Log::Error("Not Found GetItemList :" + std::to_string(int(item.itemIconType())) + " : " +
                         std::to_string(item.itemID()) + " : " + std::to_string(item.itemCount()));
}

// ---- per frame ----

void Result_Clear::Update() {
    // The stars run on their own clock, whatever step the items are in.
    UpdateStars();
    const float dt = eng::Engine::instance().deltaTime();
    switch (m_UIState) {
        case UIState::WaitGetItem:
            m_fRunTime += dt;
            // Leaves the row hidden for a good second after set_GetItemList before the reveal.
            if (m_fRunTime > 1.f) {
                m_UIState = UIState::GetItem;
                m_fRunTime = waitEndTime;
            }
            break;
        case UIState::GetItem: {
            // An empty row is passed over without the effect and the sound, but the steps still go
            // on, so auto retry works after a stage without items.
            if (!m_aItemList.empty()) {
                EffectManager::instance().addUIOneShotEffect("HorizonEffect", m_RewardListTr.get(), {0.f, 0.f, -10.f});
                SoundManager::instance().PlaySound(SoundIndex::Skill_levup);
            }
            for (const auto& ref : m_aItemList)
                if (Item_IconObj* icon = ref.get()) {
                    icon->object()->SetActive(true);
                    tk::PunchScale::Play(icon->object(), {2.f, 2.f, 2.f}, 0.5f);
                }
            // The plus marker is no item icon and is not in m_aItemList, so it has to be shown
            // separately, under the same conditions under which set_GetItemList placed it.
            if (m_StageData.dungeonType() == DungeonType::TimeTower && m_skinBonus >= 1)
                if (eng::Object* marker = m_AddSkinIcon.get()) {
                    marker->SetActive(true);
                    tk::PunchScale::Play(marker, {2.f, 2.f, 2.f}, 0.5f);
                }
            set_UIState(UIState::EndWait);
            break;
        }
        case UIState::EndWait:
            if (GameData::bAutoRetry) {
                TutoManager& tuto = TutoManager::instance();
                // The series ends once the count is past the limit, or when a tutorial is playing
                // or ready to start, which another run would get in the way of.
                if (GameData::nAutoRetryCount > kMaxAutoRetryCount || tuto.IsPlay() || tuto.CheckReadyTuto())
                    UIManager::instance().stop_AutoRetry();
                else
                    RetryBtnUI();
            }
            set_UIState(UIState::End);
            break;
        case UIState::None:
        case UIState::End: break;
    }
}

// ---- buttons ----

void Result_Clear::OkBtnUI() {
    UserMain& user = UserMain::instance();
    // Marks the step to a new world only if the next stage lies in a later world and has no star
    // yet; replaying the last stage of a world whose successor is already cleared does not set it.
    if (std::optional<StageData> next = user.get_NextStage(m_StageData))
        if (next->worldNum() > m_StageData.worldNum() && user.get_StageStarNum(next->stageIndex()) < 1) GameData::bNextWorld = true;
    // Read before the release, which closes this screen; the tutorial check below needs it.
    const int32_t stage = m_StageData.stageIndex();
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    if (GameData::bFirstClear) TutoManager::instance().TutoLvUpCheck(StringFormat("{0}_{1}", stage, "0"));
    // Uses the stage selected globally, since this runs after the release.
    if (GameData::SelectStage && GameData::SelectStage->dungeonType() == DungeonType::CtAtk)
        UIManager::instance().addUIMenu(UI_InfoType::UI_CtAtkStgLst);
}

void Result_Clear::RetryBtnUI() {
    // The release closes this screen; what the way on needs is read first.
    const DungeonType type = m_StageData.dungeonType();
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    UIManager& ui = UIManager::instance();
    // This kind goes back to its stage list instead of straight to the party screen.
    if (type == DungeonType::CtAtk) {
        ui.addUIMenu(UI_InfoType::UI_CtAtkStgLst);
        return;
    }
    if (IsSpecialKind(type)) {
        // The special kinds dismiss a screen before the info screen opens; the other kinds below
        // open it directly.
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::EliteStageInfoEnter);
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::EliteStageSetPartyEnter);
        return;
    }
    // Picks the elite or the normal pair of screens, so a TribeDungeon stage retries through the
    // elite ones.
    const bool elite = check_EliteUI(type);
    ui.addUIMenu(elite ? UI_InfoType::EliteStageInfoEnter : UI_InfoType::NormalStageInfoEnter);
    ui.Dismiss_UI();
    ui.addUIMenu(elite ? UI_InfoType::EliteStageSetPartyEnter : UI_InfoType::NormalStageSetPartyEnter);
}

void Result_Clear::NextBtnUI() {
    std::optional<StageData> next = UserMain::instance().get_NextStage(m_StageData);
    // With no next stage the press does nothing and the result stays open.
    if (!next) return;
    if (next->worldNum() > m_StageData.worldNum()) GameData::bNextWorld = true;
    // Taken from the stage just fought, and before the release closes this screen.
    const bool elite = check_EliteUI(m_StageData.dungeonType());
    BattleManager::instance().set_BattleState(BattleState::ReleaseBattle);
    Main::instance().set_State(MainState::EndGame);
    // Set after the release, which thus still runs with the fought stage selected, and before the
    // menu opens, so that it finds the new one.
    GameData::SelectStage = *next;
    UIManager& ui = UIManager::instance();
    // This test looks at the next stage's kind, while the choice between elite and normal goes by
    // the stage just fought.
    if (next->dungeonType() == DungeonType::CtAtk) ui.addUIMenu(UI_InfoType::UI_CtAtkStgLst);
    else ui.addUIMenu(elite ? UI_InfoType::EliteStageInfoEnter : UI_InfoType::NormalStageInfoEnter);
}

void Result_Clear::GameGuideUI() {
    PopUpManager::instance().addPopDialog(PopUpUI::GameGuidePopUp,
                                          PopupData(PopupType::Notice, "", "", ui::Reply(this, &Result_Clear::guidePopResult)));
}

void Result_Clear::guidePopResult(PopResult result, const PopupParam&) {
    // Yes leaves the screen the way OK does; any other answer just returns to the result.
    if (result == PopResult::Yes) OkBtnUI();
}

void Result_Clear::TouchDamageInfo() { PopUpManager::instance().addPopDialog(PopUpUI::DamageRankingPopUp, std::nullopt); }

// ---- helpers ----

int64_t Result_Clear::get_GetItemCount(MoneyType type, int32_t index) const {
    // Adds up every entry of the same kind and id; the sum stops at the type's limit instead of
    // wrapping around.
    int64_t n = 0;
    for (const GetItemData& item : m_GetItemList)
        if (item.itemIconType() == type && item.itemID() == index) n = eng::SaturatingAdd(n, item.itemCount());
    return n;
}

// Sums the Dia options of the skins the party's heroes own. Each owned skin counts, whether worn
// or not: one hero with two such skins of 5 and 10 adds 15.
int32_t Result_Clear::get_SkinPlusDia() const {
    if (!GameData::battlePartyList) return 0;
    const UserMain& user = UserMain::instance();
    int32_t bonus = 0;
    for (int32_t id : *GameData::battlePartyList) {
        // Empty slots have id 0, and heroes missing from the account or the table add nothing.
        if (id == 0) continue;
        const UnitData* hero = user.get_UnitData(id);
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(id);
        if (!hero || !row) continue;
        const auto& skins = row->getSkinList();
        // Starts at 1, so the first skin of the list gives no bonus.
        for (size_t k = 1; k < skins.size(); ++k)
            if (hero->haveSkinNum(int32_t(k)) && skins[k].optionType == SkinOptionType::Dia) bonus += skins[k].optionValue;
    }
    return bonus;
}

eng::Vector3 Result_Clear::get_PartyListItemPos(int32_t index, int32_t totalNum) const {
    // Centres the row on 0: with a gap of 100 three heroes stand at -100, 0 and 100, and a single
    // one at 0.
    return {UNITLIST_GAP * float(index) - UNITLIST_GAP * float(totalNum - 1) * 0.5f, 0.f, 0.f};
}

// CaptureDungeon and TribeDungeon have no screens of their own here and share those of Elite.
bool Result_Clear::check_EliteUI(DungeonType type) {
    return type == DungeonType::Elite || type == DungeonType::CaptureDungeon || type == DungeonType::TribeDungeon;
}

// Changes step and restarts the step's clock together, so that no step begins with time left over
// from the one before.
void Result_Clear::set_UIState(UIState state) {
    m_UIState = state;
    m_fRunTime = 0.f;
}

namespace {
// The registration is a side effect of initialising this constant at program start; its value is
// not read.
const bool kLayoutsAdded = AddScreenLayouts("stages/Result_Clear", &RegisterResultLayouts);
}  // namespace
