/*
 * Builds the capture stage screen, its ranking rows and the member popup from code, and fills them
 * from two server replies. Layout builders create named nodes, and each component's Awake or
 * initPopUp finds them again by path, so a node name has to match in both places. On the screen,
 * BringIn sends the request, the reply replaces the stored ranking data, and set_Data turns it
 * into texts and rows; switching tabs afterwards only shows or hides rows that already exist.
 * Entry counts live in GuildManager rather than in the screen, so the command button and the count
 * line read the same numbers. The popup joins the reply's capture counts to the player's guild
 * members, sorts a copy and builds one row per member.
 */
#include "screens/stages/UI_CaptureStgInfo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/GuildTables.h"
#include "data/rows/ShopType.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/stages/CaptureReset.h"
#include "ui/ScreenParts.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using tk::Layouts;

// Wraps the result of a path lookup under root. A path that finds nothing gives an empty Ref
// instead of failing, which is why later code tests many refs before using them.
template <class T>
eng::Ref<T> RefOf(eng::Object* root, std::string_view path) {
    T* c = ui::Find<T>(root, path);
    return c ? eng::Ref<T>(c) : eng::Ref<T>();
}

// Formats a clock part with at least two digits: 7 gives "07", 12 gives "12", and a negative value
// is raised to 0 first and gives "00".
std::string D2(int v) {
    std::string s = std::to_string(std::max(v, 0));
    return s.size() < 2 ? "0" + s : s;
}

// The member popup takes its world from the globally selected stage, not from the screen that
// opened it. With no stage selected the index is 0.
int32_t SelectedWorldIndex() { return GameData::SelectStage ? GameData::SelectStage->worldIndex() : 0; }

// The art is this client's own: a panel with the guild block and buff on the left, the ranking
// list on the right, the command button and the entries left below.
eng::Object* BuildScreen() {
    // The node names and nesting here are what UI_CaptureStgInfo::Awake looks up, so renaming or
    // moving a node means changing its path there too. The component is added last, once the nodes
    // it searches for exist.
    eng::Object* root = eng::Object::Create("UI_CaptureStgInfo");
    // The panel sits low enough that its top row clears the top bar; the bottom bar is hidden here.
    Layouts::SpriteNode(root, "Panel", "Common_Panel", {0.f, -40.f, 0.5f}, 920, 560);
    Layouts::Caption(root, "m_TitleText", {0.f, 210.f, -1.f});
    Layouts::Label(root, "m_LeftTime", {270.f, 210.f, -1.f});
    Layouts::Button(root, "m_OutBtn", {420.f, 210.f, -1.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "m_CaptureInfoBtn", {-420.f, 210.f, -1.f}, 50.f, 50.f, "Common_Info");
    eng::Object* guild = Layouts::Node(root, "m_CaptureGuildObj", {-330.f, 130.f, -1.f});
    Layouts::Label(guild, "m_CaptureGuildTitle", {0.f, 0.f, 0.f});
    Layouts::Label(guild, "m_CaptureGuildName", {0.f, -36.f, 0.f});
    Layouts::Label(guild, "m_IncomeBlkTitle", {0.f, -80.f, 0.f});
    Layouts::Label(guild, "m_IncomBlkNumText", {0.f, -116.f, 0.f});
    Layouts::Label(root, "m_CaptureBuffTitle", {-330.f, -40.f, -1.f});
    Layouts::Label(root, "m_CaptureBuffInfoText", {-330.f, -80.f, -1.f});
    Layouts::Button(root, "m_CaptureUserInfoBtn", {-330.f, -150.f, -1.f}, 200.f, 50.f, "ButtonText_Member");
    // Each tab draws its background in a child called Sp, which set_Rank swaps between the eOn and
    // eOff sprites. The starting pair matches the default RankType::Current.
    eng::Object* week = Layouts::Button(root, "m_WeekRankBtn", {80.f, 160.f, -1.f}, 180.f, 50.f);
    Layouts::SpriteNode(week, "Sp", "CommonButton_eOn", {0.f, 0.f, 0.5f}, 180, 50);
    eng::Object* pre = Layouts::Button(root, "m_PreWeekRankBtn", {280.f, 160.f, -1.f}, 180.f, 50.f);
    Layouts::SpriteNode(pre, "Sp", "CommonButton_eOff", {0.f, 0.f, 0.5f}, 180, 50);
    Layouts::Label(root, "m_RankTitle", {30.f, 110.f, -1.f});
    Layouts::Label(root, "m_GuildNameTitle", {180.f, 110.f, -1.f});
    Layouts::Label(root, "m_CountTitle", {350.f, 110.f, -1.f});
    eng::Object* view = Layouts::Node(root, "m_ScrollArea", {180.f, -10.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    // The view is 200 high and rows are spaced 40 apart, so five rows fit before the list has to
    // scroll.
    area->width = 460.f;
    area->height = 200.f;
    Layouts::Node(view, "m_Content", {0.f, 0.f, 0.f});
    Layouts::Label(root, "m_LeftCountTitle", {-140.f, -240.f, -1.f});
    Layouts::Label(root, "m_LeftCountText", {40.f, -240.f, -1.f});
    eng::Object* cmd = Layouts::Button(root, "m_CmdBtn", {300.f, -240.f, -1.f}, 200.f, 60.f);
    // Starts with the enter caption, the same sprite set_EnterCount picks while an entry is left.
    // The price node below shares the button and is hidden in that state.
    Layouts::SpriteNode(cmd, "m_CmdImgText", "ButtonText_5", {0.f, 0.f, -1.f}, 120, 40);
    eng::Object* price = Layouts::Node(cmd, "m_ResetPriceObj", {40.f, 0.f, -1.f});
    Layouts::SpriteNode(price, "m_ResetMoneyType", "CommonIcon_1", {0.f, 0.f, 0.f}, 30, 30);
    Layouts::Label(price, "m_ResetPriceText", {40.f, 0.f, 0.f});
    root->AddComponent<UI_CaptureStgInfo>();
    return root;
}

eng::Object* BuildGuildRow() {
    eng::Object* root = eng::Object::Create("CaptureGuildRnkListItem");
    // The backing is 38 high against a row step of RankListItemHei, 40, which leaves a gap of 2
    // between neighbouring rows.
    Layouts::SpriteNode(root, "m_BackImg", "Common_ListBack", {0.f, 0.f, 0.5f}, 440, 38);
    Layouts::Label(root, "m_RankText", {-150.f, 0.f, -1.f});
    Layouts::Label(root, "m_GuildNameText", {0.f, 0.f, -1.f});
    Layouts::Label(root, "m_EnterCountText", {170.f, 0.f, -1.f});
    root->AddComponent<CaptureGuildRnkListItem>();
    return root;
}

eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("CaptureUserInfoPopup");
    Layouts::SpriteNode(root, "Back", "CommonBG_Popup", {0.f, 0.f, 1.f}, 700, 520);
    // The three headings are numbered from 0 because initPopUp builds their names from a loop
    // index.
    Layouts::Label(root, "m_TitleText0", {-200.f, 220.f, -1.f});
    Layouts::Label(root, "m_TitleText1", {60.f, 220.f, -1.f});
    Layouts::Label(root, "m_TitleText2", {220.f, 220.f, -1.f});
    Layouts::Button(root, "m_OutBtn", {320.f, 230.f, -1.f}, 60.f, 60.f, "Common_Close");
    eng::Object* view = Layouts::Node(root, "m_ScrollList", {0.f, 0.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = 660.f;
    // With LIST_HEI at 100, a height of 400 shows four member rows at once.
    area->height = 400.f;
    Layouts::Node(view, "m_Content", {0.f, 0.f, 0.f});
    root->AddComponent<CaptureUserInfoPopup>();
    return root;
}

eng::Object* BuildMemberRow() {
    eng::Object* root = eng::Object::Create("CaptureUserRankListItem");
    Layouts::SpriteNode(root, "m_BackDeco", "Common_ListBack", {0.f, 0.f, 0.5f}, 640, 96);
    Layouts::Label(root, "m_RankNumText", {-280.f, 0.f, -1.f});
    // The icon sits at the same position as m_RankNumText. set_ListItem shows one and hides the
    // other, so they do not overlap in use.
    Layouts::SpriteNode(root, "m_RankIcon", "CommonIcon_43", {-280.f, 0.f, -1.f}, 48, 48);
    Layouts::Node(root, "m_UnitIconTr", {-200.f, 0.f, -1.f});
    Layouts::Label(root, "m_NickName", {-60.f, 0.f, -1.f});
    Layouts::Label(root, "m_EnterCount", {80.f, 0.f, -1.f});
    Layouts::Label(root, "m_ContributePerText", {220.f, 0.f, -1.f});
    root->AddComponent<CaptureUserRankListItem>();
    return root;
}

}  // namespace

void RegisterCaptureStgInfoLayouts() {
    // The list rows are registered under the same kLayout constants that MakeRow and
    // Receive_GetOcptGudMem instantiate. The popup instead uses the path PopUpManager derives from
    // its PopUpUI value.
    Layouts::RegisterDefault(UI_CaptureStgInfo::kLayout, &BuildScreen);
    Layouts::RegisterDefault(CaptureGuildRnkListItem::kLayout, &BuildGuildRow);
    Layouts::RegisterDefault(CaptureUserRankListItem::kLayout, &BuildMemberRow);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::CaptureUserInfoPopup), &BuildPopup);
}

// ---------------------------------------------------------------- ranking rows

std::optional<CaptureGuildRankData> CaptureGuildRankData::FromRow(const JsonValue& row) {
    CaptureGuildRankData d;
    // The array and length tests come first, so the indexing after them stays in range. The order
    // is rank, guild index, clear count, name: [2, 15, 9, "Abc"] reads as rank 2, guild 15, 9
    // clears. Columns past the fourth are ignored, and a wrong type in one of the four rejects the
    // row.
    if (!row.is_array() || row.size() < 4 || !JsonDecode::TryToInt(row[0], d.m_nRank) ||
        !JsonDecode::TryToInt(row[1], d.m_nGuildIndex) || !JsonDecode::TryToInt(row[2], d.m_nClearCount) || !row[3].is_string())
        return std::nullopt;
    d.m_sGuildName = row[3].get<std::string>();
    return d;
}

void CaptureGuildRnkListItem::Awake() {
    eng::Object* root = object();
    m_RankText = RefOf<tk::TextMesh>(root, "m_RankText");
    m_GuildNameText = RefOf<tk::TextMesh>(root, "m_GuildNameText");
    m_EnterCountText = RefOf<tk::TextMesh>(root, "m_EnterCountText");
    m_BackImg = RefOf<tk::Sprite>(root, "m_BackImg");
}

// rankNum is the rank to print, while index is the row's place in its list and only decides the
// striping.
void CaptureGuildRnkListItem::set_Data(int32_t guildIndex, int32_t rankNum, int32_t clearCnt, const std::string& name,
                                       int32_t index) {
    m_nGuildIndex = guildIndex;
    // Rank 0 stands for no rank and is printed as a minus sign.
    ui::SetText(m_RankText, rankNum == 0 ? std::string(TextDataShared::Minus) : std::to_string(rankNum));
    ui::SetText(m_EnterCountText, std::to_string(clearCnt));
    ui::SetText(m_GuildNameText, name);
    // Even places, starting with 0, show the backing and odd ones hide it, which gives alternate
    // stripes.
    ui::Show(m_BackImg, index % 2 == 0);
}

void CaptureGuildRnkListItem::set_BackColor(eng::Color color) {
    // Forces the backing on, since set_Data may have hidden it for an odd index. Calling set_Data
    // after this would apply the striping again.
    ui::Show(m_BackImg, true);
    if (tk::Sprite* s = m_BackImg.get()) s->setColor(color);
}

// ---------------------------------------------------------------- screen

void UI_CaptureStgInfo::Awake() {
    eng::Object* root = object();
    // Pairs each text member with its path from the root. Nested labels need their parent's name
    // in front, as with m_CmdBtn/m_ResetPriceObj/m_ResetPriceText. A new label needs an entry here
    // as well as a node in BuildScreen.
    for (auto [ref, name] : std::initializer_list<std::pair<eng::Ref<tk::TextMesh>*, const char*>>{
             {&m_TitleText, "m_TitleText"},
             {&m_LeftTime, "m_LeftTime"},
             {&m_CaptureGuildTitle, "m_CaptureGuildObj/m_CaptureGuildTitle"},
             {&m_CaptureGuildName, "m_CaptureGuildObj/m_CaptureGuildName"},
             {&m_IncomeBlkTitle, "m_CaptureGuildObj/m_IncomeBlkTitle"},
             {&m_IncomBlkNumText, "m_CaptureGuildObj/m_IncomBlkNumText"},
             {&m_CaptureBuffTitle, "m_CaptureBuffTitle"},
             {&m_CaptureBuffInfoText, "m_CaptureBuffInfoText"},
             {&m_RankTitle, "m_RankTitle"},
             {&m_GuildNameTitle, "m_GuildNameTitle"},
             {&m_CountTitle, "m_CountTitle"},
             {&m_LeftCountTitle, "m_LeftCountTitle"},
             {&m_LeftCountText, "m_LeftCountText"},
             {&m_ResetPriceText, "m_CmdBtn/m_ResetPriceObj/m_ResetPriceText"}})
        *ref = RefOf<tk::TextMesh>(root, name);
    if (eng::Object* o = ui::Node(root, "m_CaptureGuildObj")) m_CaptureGuildObj = o;
    if (eng::Object* o = ui::Node(root, "m_ScrollArea/m_Content")) m_Content = o;
    if (eng::Object* o = ui::Node(root, "m_CmdBtn/m_ResetPriceObj")) m_ResetPriceObj = o;
    m_ScrollArea = RefOf<tk::ScrollArea>(root, "m_ScrollArea");
    // The scroll area moves this content node, and MakeRow parents the ranking rows to it, so the
    // rows scroll together.
    if (m_ScrollArea && m_Content) m_ScrollArea->setContent(m_Content.get());
    m_OutBtn = RefOf<tk::TouchItem>(root, "m_OutBtn");
    m_CaptureInfoBtn = RefOf<tk::TouchItem>(root, "m_CaptureInfoBtn");
    m_CaptureUserInfoBtn = RefOf<tk::TouchItem>(root, "m_CaptureUserInfoBtn");
    m_CmdBtn = RefOf<tk::TouchItem>(root, "m_CmdBtn");
    m_WeekRankBtn = RefOf<tk::TouchItem>(root, "m_WeekRankBtn");
    m_PreWeekRankBtn = RefOf<tk::TouchItem>(root, "m_PreWeekRankBtn");
    m_WeekRankBtnSp = RefOf<tk::Sprite>(root, "m_WeekRankBtn/Sp");
    m_PreWeekRankBtnSp = RefOf<tk::Sprite>(root, "m_PreWeekRankBtn/Sp");
    m_CmdImgText = RefOf<tk::Sprite>(root, "m_CmdBtn/m_CmdImgText");
    m_ResetMoneyType = RefOf<tk::Sprite>(root, "m_CmdBtn/m_ResetPriceObj/m_ResetMoneyType");
}

void UI_CaptureStgInfo::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_BlkCo);
    ui.hide_BotBtn(true);
    // Handlers are bound and the stage is taken on the first bring-in only. Coming back later
    // keeps the stage this screen was opened for, even if another one has been selected globally
    // in the meantime.
    if (!m_bInit) {
        m_bInit = true;
        ui::Bind(m_OutBtn, this, &UI_CaptureStgInfo::backBtnUI);
        ui::Bind(m_CmdBtn, this, &UI_CaptureStgInfo::TouchCmdBtn);
        ui::Bind(m_CaptureInfoBtn, this, &UI_CaptureStgInfo::TouchCaptureInfoBtn);
        ui::Bind(m_WeekRankBtn, this, &UI_CaptureStgInfo::TouchWeekRankBtn);
        ui::Bind(m_PreWeekRankBtn, this, &UI_CaptureStgInfo::TouchPreWeekRankBtn);
        ui::Bind(m_CaptureUserInfoBtn, this, &UI_CaptureStgInfo::TouchCaptureUserInfoBtn);
        m_StageData = GameData::SelectStage;
    } else {
        // On a return the entry count may have changed, so it is redrawn at once from
        // GuildManager. The remaining texts keep their old values until the new reply arrives.
        set_EnterCount();
    }
    // Receive_OcptRkLst fills the screen, while Result_Del, passed as the second callback, goes
    // back instead. Without a stage the request carries world index 0.
    NetManager::instance().Send_OcptRkLst(m_StageData ? m_StageData->worldIndex() : 0,
                                          ui::Reply(this, &UI_CaptureStgInfo::Receive_OcptRkLst),
                                          ui::Reply(this, &UI_CaptureStgInfo::Result_Del));
}

void UI_CaptureStgInfo::Update() {
    // Refreshes the countdown about once per m_fCheckTime. The timer restarts from zero and drops
    // any excess, so frames of 0.3 s refresh at 1.2 s. That does not make the countdown drift,
    // because set_LeftTime recomputes it from the clock each time.
    m_fWaitRunTime += eng::Engine::instance().deltaTime();
    if (m_fWaitRunTime < m_fCheckTime) return;
    m_fWaitRunTime = 0.f;
    set_LeftTime();
}

void UI_CaptureStgInfo::backBtnUI() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
}

void UI_CaptureStgInfo::Result_Del(const JsonValue&) { backBtnUI(); }

void UI_CaptureStgInfo::ReadRows(const JsonValue& reply, const char* key, std::vector<CaptureGuildRankData>& into) {
    // The rows sit two levels down, under the given key and then under "Data". If either level is
    // missing, nothing is added. Rows are appended, so the caller has to empty the vector
    // beforehand.
    const JsonValue* list = JsonDecode::toDic(key, reply);
    const JsonValue* rows = list ? JsonDecode::toList("Data", *list) : nullptr;
    if (!rows) return;
    into.reserve(rows->size());
    for (const JsonValue& row : *rows) {
        // One bad row is logged and left out while the others still load, so the list can be
        // shorter than the reply.
        if (std::optional<CaptureGuildRankData> d = CaptureGuildRankData::FromRow(row)) into.push_back(std::move(*d));
        else platform::Log::Warning(std::string("OcptRkLst: skipped an unreadable ") + key + " row: " + JsonDump(row));
    }
}

void UI_CaptureStgInfo::Receive_OcptRkLst(const JsonValue& reply) {
    // Clears the old rows and ranking data first. ReadRows appends, so without this each return to
    // the screen would add the same guilds again.
    Release();
    m_CaptureGuildIndex = JsonDecode::toInt("OcptGudIdx", reply);
    m_nIncomeBlkNum = JsonDecode::toInt("AdBlkCo", reply);
    m_nMyGuildRank = JsonDecode::toInt("MyOcptRkVw", reply);
    m_nMyGuildClearCnt = JsonDecode::toInt("MyStgClrCnt", reply);
    GuildManager& guild = GuildManager::instance();
    // These two counts go to the shared GuildManager, where set_EnterCount and TouchCmdBtn read
    // dayCaptureCtn.
    guild.dayCaptureCtn = JsonDecode::toInt("OcptCnt", reply);
    guild.rsCaptureCtn = JsonDecode::toInt("RsOcptCnt", reply);
    // Both weeks are read before set_Data, because it builds the rows of both tabs in one pass.
    ReadRows(reply, "OcptRkLst", m_CurrentWeekRank);
    ReadRows(reply, "LastOcptRkLst", m_PreWeekRank);
    set_Data();
}

void UI_CaptureStgInfo::set_Data() {
    // The selected stage only supplies an index here; the title comes from the stage table. A
    // missing stage or table row gives an empty title.
    const StageTableData* stage = m_StageData ? TableDataManager::instance().get_StageTableData(m_StageData->stageIndex()) : nullptr;
    ui::SetText(m_TitleText, stage ? stage->stageName() : std::string());
    ui::SetText(m_CaptureGuildTitle, TextData::GuildUIText.get(116));
    ui::SetText(m_CaptureBuffTitle, TextData::GuildUIText.get(117));
    ui::SetText(m_IncomeBlkTitle, TextData::GuildUIText.get(119));
    ui::SetText(m_RankTitle, TextData::RankBattleUIText.get(3));
    ui::SetText(m_GuildNameTitle, TextData::GuildUIText.get(38));
    ui::SetText(m_CountTitle, TextData::GuildUIText.get(118));
    // The buff and the holding guild are looked up by worldNum, whereas the network requests use
    // worldIndex. The two are separate values and should not be swapped.
    const int32_t world = m_StageData ? m_StageData->worldNum() : 0;
    // A capture world is expected to carry a buff row; without one the line stays empty.
    if (const GuildBuffTableData* buff = TableDataManager::instance().get_GuildBuffTable(world)) {
        ui::SetText(m_CaptureBuffInfoText, StringFormat(TextData::GuildBuffText.get(int(buff->guildBuffType())), buff->buffValue()));
    } else {
        platform::Log::Warning("UI_CaptureStgInfo: no guild buff row for capture world " + std::to_string(world));
        ui::SetText(m_CaptureBuffInfoText, std::string());
    }
    const CaptureGuildData* holder = GuildManager::instance().get_CaptureGuild(world);
    // The holder's name and the income are children of this node, so hiding it removes both when
    // no guild holds the world. Their texts are therefore set only when there is a holder.
    ui::Show(m_CaptureGuildObj, holder != nullptr);
    if (holder) {
        ui::SetText(m_CaptureGuildName, holder->captureGuildName());
        ui::SetText(m_IncomBlkNumText, std::to_string(m_nIncomeBlkNum));
    }
    set_LeftTime();
    // Rows have to exist before set_Rank, which hides those of the other tab and measures the list
    // by counting them.
    make_RankListItem();
    set_Rank();
    set_EnterCount();
}

void UI_CaptureStgInfo::set_LeftTime() {
    m_CheckSpanTime = GuildManager::instance().captureResetTime - TimeManager::GameNow();
    const eng::TimeSpan& s = m_CheckSpanTime;
    // The choice rests on the whole span: 36 hours is 1.5 days and takes the form with a day
    // count, while 23 hours takes the plain clock. Once the reset time has passed the span is
    // negative, which also takes the plain clock, and D2 turns negative parts into "00".
    if (s.totalDays() < 1.0)
        m_sTimeText = StringFormat(TextDataShared::TimeInfoText, D2(s.hours()), D2(s.minutes()), D2(s.seconds()));
    else
        m_sTimeText = StringFormat(TextDataShared::TimeInfoTextDay, s.days(), TextData::TimeText.get(8), D2(s.hours()),
                                   D2(s.minutes()), D2(s.seconds()));
    ui::SetText(m_LeftTime, m_sTimeText);
}

eng::Vector3 UI_CaptureStgInfo::get_ListItemPos(int32_t index) const {
    // Slots run downwards from START_Y in steps of 40: slot 0 is at y 66, slot 1 at 26 and slot 2
    // at -14.
    return {m_vListItemPos.x, float(START_Y - index * RankListItemHei), m_vListItemPos.z};
}

CaptureGuildRnkListItem* UI_CaptureStgInfo::MakeRow(eng::Vector3 at) {
    // Returns null if the layout cannot be created or has no row component, and callers skip such
    // a row. Without a content node the row is parented to the screen itself.
    eng::Object* o = Layouts::Instantiate(CaptureGuildRnkListItem::kLayout);
    if (!o) return nullptr;
    o->SetParent(m_Content.get() ? m_Content.get() : object(), false);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(eng::Vector3::one());
    return o->GetComponent<CaptureGuildRnkListItem>();
}

void UI_CaptureStgInfo::make_RankListItem() {
    // A second fill of the same lists replaces their rows rather than stacking more.
    DestroyRows();
    m_CurrentWeekRankListItem.reserve(m_CurrentWeekRank.size());
    for (size_t i = 0; i < m_CurrentWeekRank.size(); ++i) {
        const CaptureGuildRankData& d = m_CurrentWeekRank[i];
        // Slot 0 of this week's tab is kept for the player's own guild, so the ranked guilds start
        // at slot 1. Striping still uses i, so the first ranked guild has a backing.
        if (CaptureGuildRnkListItem* row = MakeRow(get_ListItemPos(int32_t(i) + 1))) {
            row->set_Data(d.m_nGuildIndex, d.m_nRank, d.m_nClearCount, d.m_sGuildName, int32_t(i));
            m_CurrentWeekRankListItem.push_back(row);
        }
    }
    m_PreWeekRankListItem.reserve(m_PreWeekRank.size());
    for (size_t i = 0; i < m_PreWeekRank.size(); ++i) {
        const CaptureGuildRankData& d = m_PreWeekRank[i];
        // Last week's tab has no row for the player's guild, so its list starts at slot 0.
        if (CaptureGuildRnkListItem* row = MakeRow(get_ListItemPos(int32_t(i)))) {
            row->set_Data(d.m_nGuildIndex, d.m_nRank, d.m_nClearCount, d.m_sGuildName, int32_t(i));
            m_PreWeekRankListItem.push_back(row);
        }
    }
    const std::shared_ptr<GuildData>& mine = GuildManager::instance().myGuildData;
    // This row is made whatever the ranking holds, and nothing checks whether the guild is also
    // listed below, so it can appear twice. A player without a guild gets index 0 and an empty
    // name.
    m_MyGuildRankItem = MakeRow(get_ListItemPos(0));
    if (m_MyGuildRankItem) {
        m_MyGuildRankItem->set_Data(mine ? mine->guildIndex : 0, m_nMyGuildRank, m_nMyGuildClearCnt, mine ? mine->name : std::string(), 0);
        // The colour has to follow set_Data, which sets the backing's visibility itself.
        m_MyGuildRankItem->set_BackColor(eng::Color::green());
    }
}

float UI_CaptureStgInfo::contentLength() const {
    // Counts the rows that were made, not the data entries. Ten ranked guilds plus the player's
    // own give 11 * 40 + 47 = 487 for this week, and ten guilds give 447 for last week.
    const size_t rows = m_RankType == RankType::Current ? m_CurrentWeekRankListItem.size() + (m_MyGuildRankItem ? 1 : 0)
                                                        : m_PreWeekRankListItem.size();
    return float(rows) * float(RankListItemHei) + 47.f;
}

void UI_CaptureStgInfo::set_Rank() {
    // Draws the tab held in m_RankType, so callers set that first. Both lists stay in memory and
    // only their visibility changes, so a switch needs no request and no new rows.
    const bool current = m_RankType == RankType::Current;
    ui::SetSprite(m_WeekRankBtnSp, current ? "CommonButton_eOn" : "CommonButton_eOff");
    ui::SetSprite(m_PreWeekRankBtnSp, current ? "CommonButton_eOff" : "CommonButton_eOn");
    for (const eng::Ref<CaptureGuildRnkListItem>& ref : m_CurrentWeekRankListItem)
        if (CaptureGuildRnkListItem* row = ref.get()) ui::Show(row->object(), current);
    if (m_MyGuildRankItem) ui::Show(m_MyGuildRankItem->object(), current);
    for (const eng::Ref<CaptureGuildRnkListItem>& ref : m_PreWeekRankListItem)
        if (CaptureGuildRnkListItem* row = ref.get()) ui::Show(row->object(), !current);
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // The height is updated for the new tab before scrolling to the top, since the two lists
        // can differ in length.
        area->contentHeight = contentLength();
        area->SetScroll(0.f);
    }
}

void UI_CaptureStgInfo::set_EnterCount() {
    // Called after a ranking reply, on a return to the screen and after an entry reset, so it sets
    // both button states in full and relies on nothing left from the previous one.
    const GuildManager& guild = GuildManager::instance();
    ui::SetText(m_LeftCountTitle, TextData::UnitUIText.get(33));
    ui::SetText(m_LeftCountText, StringFormat(TextDataShared::StatInfoText[11], guild.dayCaptureCtn, DefineClass::MAX_CAPTURECNT));
    // TouchCmdBtn makes the same test to choose between entering and offering a reset. Change both
    // together, or the caption will not match what the button does.
    if (guild.dayCaptureCtn >= 1) {
        ui::Show(m_ResetPriceObj, false);
        ui::SetSprite(m_CmdImgText, StringFormat("ButtonText_{0}", 5));
        // Undoes the shift made by the reset state below, where the caption moves to x -26 to make
        // room for the price.
        if (tk::Sprite* s = m_CmdImgText.get()) s->transform().setLocalPosition(DefineClass::gUIZFrontPos);
        return;
    }
    ui::Show(m_ResetPriceObj, true);
    ui::SetSprite(m_CmdImgText, StringFormat("ButtonText_{0}", 27));
    if (tk::Sprite* s = m_CmdImgText.get()) s->transform().setLocalPosition(m_ResetImgTextPos);
    // The modulo keeps the index inside the sprite name table: with 10 names, type 12 would pick
    // name 2. If the shop has no reset row, the icon keeps its current sprite.
    if (const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::CaptureDungeonReset))
        ui::SetSprite(m_ResetMoneyType, TextDataShared::UserPointSpriteName[size_t(shop->resetType()) % TextDataShared::UserPointSpriteName.size()]);
    ui::SetText(m_ResetPriceText, std::to_string(get_ResetPrice()));
}

int32_t UI_CaptureStgInfo::get_ResetPrice() const { return stageui::CaptureResetPrice(); }

void UI_CaptureStgInfo::TouchCmdBtn() {
    if (GuildManager::instance().dayCaptureCtn >= 1) {
        StageStart();
        return;
    }
    // Starts a chain of callbacks: the offer's answer reaches resetPopResult, a Yes sends the
    // request, and its reply reaches receiveCntResetDel, which redraws the count.
    stageui::OfferCaptureReset(ui::Reply(this, &UI_CaptureStgInfo::resetPopResult));
}

void UI_CaptureStgInfo::resetPopResult(PopResult result, const PopupParam&) {
    // Any answer but Yes ends the chain here, with nothing sent and the screen unchanged.
    if (result != PopResult::Yes) return;
    stageui::SendCaptureReset(ui::Reply(this, &UI_CaptureStgInfo::receiveCntResetDel));
}

void UI_CaptureStgInfo::receiveCntResetDel(const JsonValue& reply) {
    // The reply is applied before the redraw, because set_EnterCount reads the shared count and
    // not the reply.
    stageui::ApplyCaptureCountReset(reply);
    set_EnterCount();
}

void UI_CaptureStgInfo::StageStart() {
    UIManager& ui = UIManager::instance();
    ui.Dismiss_UI();
    // Puts this screen's own copy back as the global selection before the next screen is added,
    // since the selection may have changed after the first BringIn.
    GameData::SelectStage = m_StageData;
    ui.addUIMenu(UI_InfoType::EliteStageInfoEnter);
}

void UI_CaptureStgInfo::TouchCaptureInfoBtn() { UIManager::instance().addUIMenu(UI_InfoType::CaptureWorld_Rule); }

void UI_CaptureStgInfo::TouchCaptureUserInfoBtn() {
    // No data is passed along; the popup finds its world through SelectedWorldIndex.
    PopUpManager::instance().addPopDialog(PopUpUI::CaptureUserInfoPopup, std::nullopt);
}

void UI_CaptureStgInfo::TouchWeekRankBtn() {
    // Touching the tab already shown does nothing, so the list keeps its scroll position.
    if (m_RankType == RankType::Current) return;
    m_RankType = RankType::Current;
    set_Rank();
}

void UI_CaptureStgInfo::TouchPreWeekRankBtn() {
    if (m_RankType == RankType::PreWeek) return;
    m_RankType = RankType::PreWeek;
    set_Rank();
}

void UI_CaptureStgInfo::DestroyRows() {
    // Refs whose row no longer exists are skipped. The ranking data is left alone, so
    // make_RankListItem can call this and then rebuild from the same vectors; Release is the one
    // that clears the data too.
    for (const eng::Ref<CaptureGuildRnkListItem>& ref : m_CurrentWeekRankListItem)
        if (CaptureGuildRnkListItem* row = ref.get()) eng::Object::Destroy(row->object());
    for (const eng::Ref<CaptureGuildRnkListItem>& ref : m_PreWeekRankListItem)
        if (CaptureGuildRnkListItem* row = ref.get()) eng::Object::Destroy(row->object());
    if (m_MyGuildRankItem) eng::Object::Destroy(m_MyGuildRankItem->object());
    m_MyGuildRankItem = nullptr;
    m_CurrentWeekRankListItem.clear();
    m_PreWeekRankListItem.clear();
}

void UI_CaptureStgInfo::Release() {
    DestroyRows();
    m_CurrentWeekRank.clear();
    m_PreWeekRank.clear();
}

// ---------------------------------------------------------------- member popup

int CaptureUserDataCompare::Compare(const GuildUserData& x, const GuildUserData& y) {
    // Equal counts return 0, so operator() is false both ways, as a sort comparator requires. For
    // counts 5 and 3 the result is -1, which puts 5 first.
    if (x.m_nCaptureCount == y.m_nCaptureCount) return 0;
    return x.m_nCaptureCount > y.m_nCaptureCount ? -1 : 1;
}

int32_t CaptureUserInfoPopup::SharePercent(int32_t count, int32_t sum) {
    // The zero test avoids a division by zero when nobody has captured. Rounding up means any
    // positive count shows at least 1 percent, and shares can add up to more than 100: three
    // members with one capture each get 34 apiece, 102 together. Using double keeps the
    // multiplication from overflowing int32_t.
    if (sum == 0) return 0;
    return int32_t(std::ceil(double(count) * 100.0 / double(sum)));
}

void CaptureUserInfoPopup::initPopUp(std::optional<PopupData>) {
    eng::Object* root = object();
    m_OutBtn = RefOf<tk::TouchItem>(root, "m_OutBtn");
    // The cast makes the object match the class that declares TouchOkButton, so both arguments
    // name the same type.
    ui::Bind(m_OutBtn, static_cast<PopupControl*>(this), &PopupControl::TouchOkButton);
    for (int i = 0; i < 3; ++i) m_TitleText[i] = RefOf<tk::TextMesh>(root, "m_TitleText" + std::to_string(i));
    m_ScrollList = RefOf<tk::ScrollArea>(root, "m_ScrollList");
    if (eng::Object* o = ui::Node(root, "m_ScrollList/m_Content")) m_Content = o;
    if (m_ScrollList && m_Content) m_ScrollList->setContent(m_Content.get());
    // Sets the headings and sends the request. The popup comes up with an empty list, and the rows
    // are added when the reply arrives.
    _init();
    BringIn();
}

void CaptureUserInfoPopup::_init() {
    ui::SetText(m_TitleText[0], TextData::GuildUIText.get(2));
    ui::SetText(m_TitleText[1], TextData::GuildUIText.get(118));
    ui::SetText(m_TitleText[2], TextData::GuildUIText.get(111));
    NetManager::instance().Send_GetOcptGudMem(SelectedWorldIndex(), ui::Reply(this, &CaptureUserInfoPopup::Receive_GetOcptGudMem));
}

void CaptureUserInfoPopup::Receive_GetOcptGudMem(const JsonValue& reply) {
    // Captures keyed by the member's slot in the guild list. Repeated slots are added up, so [3,
    // 2] and [3, 1] give slot 3 a count of 3.
    std::map<int32_t, int32_t> counts;
    int32_t sum = 0;
    if (const JsonValue* list = JsonDecode::toList("OcptMemLst", reply))
        for (const JsonValue& pair : *list) {
            int32_t slot = 0, count = 0;
            // Type and length are checked before the two values are read. Negative counts are
            // refused as well, as they would distort the sum and every share taken from it.
            if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], slot) || !JsonDecode::TryToInt(pair[1], count) ||
                count < 0) {
                platform::Log::Warning("GetOcptGudMem: skipped an unreadable OcptMemLst entry: " + JsonDump(pair));
                continue;
            }
            counts[slot] += count;
        }
    std::shared_ptr<GuildData> guild = GuildManager::instance().myGuildData;
    // Only the guild's own members count, so a slot the guild no longer has moves no share.
    if (guild)
        for (GuildUserData& member : guild->guildUserList) {
            // Writes the count into the shared guild data. A member missing from the reply is set
            // to 0, so a count left from an earlier request does not survive.
            const auto it = counts.find(member.m_nGuildListIndex);
            member.m_nCaptureCount = it == counts.end() ? 0 : it->second;
            sum += member.m_nCaptureCount;
        }
    // Removes rows left from an earlier reply, each one letting go of its hero icon before its
    // object is destroyed. This comes before m_SortedMembers is replaced, because the rows point
    // into that vector.
    for (const eng::Ref<CaptureUserRankListItem>& ref : m_CaptureUserRankList) {
        CaptureUserRankListItem* row = ref.get();
        if (!row) continue;
        row->Release();
        eng::Object::Destroy(row->object());
    }
    m_CaptureUserRankList.clear();
    // Sorting a copy leaves the guild's own member order untouched. Rows keep pointers to these
    // elements, so the vector must not be resized or reordered while they are shown.
    m_SortedMembers = guild ? guild->guildUserList : std::vector<GuildUserData>();
    // The stable sort keeps members with equal counts in guild list order, so ties do not change
    // places between openings.
    std::stable_sort(m_SortedMembers.begin(), m_SortedMembers.end(), CaptureUserDataCompare());
    for (size_t k = 0; k < m_SortedMembers.size(); ++k) {
        eng::Object* o = Layouts::Instantiate(CaptureUserRankListItem::kLayout);
        if (!o) break;
        o->SetParent(m_Content.get() ? m_Content.get() : object(), false);
        // Rows go down in steps of 100 from y 150: 150, 50, -50 and so on.
        o->transform().setLocalPosition({m_vListItemPos.x, float(START_Y - LIST_HEI * int(k)), m_vListItemPos.z});
        o->transform().setLocalScale(eng::Vector3::one());
        auto* row = o->GetComponent<CaptureUserRankListItem>();
        const GuildUserData& member = m_SortedMembers[k];
        // The rank is simply the sorted place plus one, so tied members get successive ranks.
        // Counts 4, 2 and 0 have a sum of 6 and give shares of 67, 34 and 0.
        row->set_ListItem(int32_t(k), member, int32_t(k) + 1, SharePercent(member.m_nCaptureCount, sum), member.m_nCaptureCount);
        m_CaptureUserRankList.push_back(row);
    }
    // Thirty members give 40 + 30 * 100 = 3040.
    if (tk::ScrollArea* area = m_ScrollList.get()) area->contentHeight = float(TITLE_HEI + LIST_HEI * int(m_SortedMembers.size()));
}

void CaptureUserInfoPopup::Release() {
    // The flag is set before the base class is called, so a repeated or nested call returns at
    // once and the rows are released a single time.
    if (m_bReleased) return;
    m_bReleased = true;
    PopupControl::Release();
    for (const eng::Ref<CaptureUserRankListItem>& ref : m_CaptureUserRankList)
        if (CaptureUserRankListItem* row = ref.get()) row->Release();
}

void CaptureUserRankListItem::Awake() {
    eng::Object* root = object();
    m_ContributePerText = RefOf<tk::TextMesh>(root, "m_ContributePerText");
    m_EnterCount = RefOf<tk::TextMesh>(root, "m_EnterCount");
    m_RankNumText = RefOf<tk::TextMesh>(root, "m_RankNumText");
    m_NickName = RefOf<tk::TextMesh>(root, "m_NickName");
    m_RankIcon = RefOf<tk::Sprite>(root, "m_RankIcon");
    if (eng::Object* o = ui::Node(root, "m_UnitIconTr")) m_UnitIconTr = o;
    if (eng::Object* o = ui::Node(root, "m_BackDeco")) m_BackDeco = o;
}

void CaptureUserRankListItem::set_ListItem(int32_t index, const GuildUserData& member, int32_t rank, int32_t perNum, int32_t enterCnt) {
    // Keeps a pointer and no copy, so the caller's member must outlive the row; the popup's
    // m_SortedMembers provides that.
    m_GuildUserData = &member;
    ui::Show(m_BackDeco, index % 2 == 0);
    ui::SetText(m_NickName, member.m_sUserNick);
    const std::shared_ptr<UnitData>& hero = member.m_GuildUnitData.m_UnitData;
    // A member with no hero, or with a table id of 0 or less, gets no icon and the slot stays
    // empty.
    if (hero && hero->unitTableID() > 0 && m_UnitIconTr) {
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), eng::Vector3::zero())) {
            icon->set_UnitData(*hero);
            // The icon serves as a plain portrait here: touch is switched off, and the level and
            // effect are hidden.
            if (tk::TouchItem* t = icon->m_UnitIconObj.get()) t->setEnabled(false);
            if (tk::TextMesh* level = icon->m_Level.get()) ui::Show(level->object(), false);
            icon->hide_Effect();
            m_UnitIcon = eng::Ref<Unit_IconObj>(icon);
        }
    }
    // Tested before the top three, so a member without captures gets a minus sign even in second
    // or third place, as happens when a single member has captured.
    if (enterCnt == 0) {
        ui::Show(m_RankIcon, false);
        ui::Show(m_RankNumText, true);
        ui::SetText(m_RankNumText, TextDataShared::Minus);
    } else if (rank >= 1 && rank <= 3) {
        ui::Show(m_RankIcon, true);
        // Ranks 1 to 3 map to CommonIcon_43 to CommonIcon_45.
        ui::SetSprite(m_RankIcon, StringFormat("CommonIcon_{0}", rank + 42));
        ui::Show(m_RankNumText, false);
    } else {
        ui::Show(m_RankIcon, false);
        ui::Show(m_RankNumText, true);
        ui::SetText(m_RankNumText, std::to_string(rank));
    }
    ui::SetText(m_EnterCount, std::to_string(enterCnt));
    ui::SetText(m_ContributePerText, StringFormat(TextDataShared::StatInfoText[3], perNum));
}

void CaptureUserRankListItem::Release() {
    // Clearing the ref after releasing the icon makes a second call harmless.
    if (Unit_IconObj* icon = m_UnitIcon.get()) icon->Release();
    m_UnitIcon = eng::Ref<Unit_IconObj>();
}

namespace {
// The initialiser is there for its side effect: it registers the layouts during static
// initialisation, so no startup code has to name this screen.
const bool kLayoutsAdded = AddScreenLayouts("stages/UI_CaptureStgInfo", &RegisterCaptureStgInfoLayouts);
}  // namespace
