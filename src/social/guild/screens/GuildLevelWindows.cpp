/*
 * Shows a guild's level, the effects of each level, the members' contributions to its experience
 * and the sources of that experience. The contribution window asks the server for the list, builds
 * one row per usable entry and opens the effects or sources window as a child of itself; a row
 * requests one member's breakdown and opens it under that same window. Windows are made through
 * MakeChild and then initialised by their opener, so part binding may be reached from Awake, Start
 * or Init and runs once. The builders at the end create the node names which the bindParts methods
 * look up, so the two must change together.
 */
#include "social/guild/screens/GuildLevelWindows.h"

#include "social/guild/screens/GuildScreenParts.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "social/guild/GuildManager.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/screens/UI_Guild.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"

using ui::Show;

namespace {

using guildparts::CellInt;
using guildparts::CellText;
using guildparts::Centred;
using guildparts::Text;
using guildparts::Trace;

// Builds a layout under a parent and returns its T component. The result is null when the layout
// cannot be built or carries no such component, so callers test it before initialising the window.
template <class T>
T* MakeChild(const char* layout, eng::Object* parent, eng::Vector3 at) {
    eng::Object* window = tk::Layouts::Instantiate(layout);
    if (!window) return nullptr;
    window->SetParent(parent, false);
    // Set after parenting, because the position is local to the parent; the negative depths passed
    // by callers bring the window in front of it.
    window->transform().setLocalPosition(at);
    return window->GetComponent<T>();
}

// The windows open under a card or a window wherever it stands on its screen: each stands in the
// middle of the view, in front of its opener.
void CentreOnView(eng::Object* window) {
    // The climb starts at the parent, so a window that is itself a UIBase is not taken for its own
    // screen.
    eng::Object* screen = window->parent();
    while (screen && !screen->GetComponent<UIBase>()) screen = screen->parent();
    // Without a screen above it the window stays where MakeChild put it.
    if (!screen) return;
    // World positions are used because the opener may stand off centre. Only x and y come from the
    // screen; the window keeps its own depth, which is what holds it in front of its opener.
    const eng::Vector3 at = window->transform().position();
    const eng::Vector3 middle = screen->transform().position();
    window->transform().setPosition({middle.x, middle.y, at.z});
}

// The row count serves as the top level, which relies on the table holding levels from 1 upwards
// without gaps.
int32_t LevelRows() { return static_cast<int32_t>(TableDataManager::instance().Dic_GuildLevelTable.size()); }

// The own guild's level is shown in this orange among white pages.
constexpr eng::Color kOwnLevelColour{0.9411765f, 0.6431373f, 0.10980392f, 1.f};

}  // namespace

// ================================================================ level effects

void UI_GuildBuffCheck::Awake() { bindParts(); }

// The flag is set at the first call, so later calls from Start, Init or a refresh cost nothing.
// Init depends on this, since an opener calls it straight after creating the window.
void UI_GuildBuffCheck::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    BtnExit = ui::Part<tk::TouchItem>(r, "BtnExit");
    BtnLeft = ui::Part<tk::TouchItem>(r, "BtnLeft");
    BtnRight = ui::Part<tk::TouchItem>(r, "BtnRight");
    TxtLevel = ui::Part<tk::TextMesh>(r, "TxtLevel");
    TxtGuildExpTitle = ui::Part(r, "TxtGuildExpTitle");
    TxtGuildExp = ui::Part<tk::TextMesh>(r, "TxtGuildExp");
    TxtGuildNeedExpTitle = ui::Part<tk::TextMesh>(r, "TxtGuildNeedExpTitle");
    // The label names run Eff0, Eff1 and so on, as BuildBuffCheck creates them under TxtEffList.
    for (int i = 0; i < kEffLabels; ++i) TxtEffList[i] = ui::Part<tk::TextMesh>(r, "TxtEffList/Eff" + std::to_string(i));
}

void UI_GuildBuffCheck::Start() {
    bindParts();
    ui::Bind(BtnExit, this, &UI_GuildBuffCheck::OnClick_Exit);
    ui::Bind(BtnLeft, this, &UI_GuildBuffCheck::OnClick_Left);
    ui::Bind(BtnRight, this, &UI_GuildBuffCheck::OnClick_Right);
}

// Opens on the guild's own level, or on level 1 when there is no guild record. The record has to
// be stored before the refresh, which compares the viewed level with it.
void UI_GuildBuffCheck::Init() {
    bindParts();
    CentreOnView(object());
    guildData = GuildManager::instance().myGuildData;
    viewLevel = guildData ? guildData->Level : 1;
    RefreshEffInfo();
}

void UI_GuildBuffCheck::OnClick_Exit() { eng::Object::Destroy(object()); }

// The level is not clamped here; RefreshEffInfo keeps it in range by hiding the arrow that would
// lead past an end.
void UI_GuildBuffCheck::OnClick_Left() {
    --viewLevel;
    RefreshEffInfo();
}

void UI_GuildBuffCheck::OnClick_Right() {
    ++viewLevel;
    RefreshEffInfo();
}

void UI_GuildBuffCheck::RefreshEffInfo() {
    bindParts();
    // With 20 table rows, level 20 hides the right arrow, and a viewed level equal to minLevel
    // hides the left one.
    Show(BtnLeft, minLevel < viewLevel);
    Show(BtnRight, viewLevel < LevelRows());
    RefreshLevelExp();
    const bool own = guildData && viewLevel == guildData->Level;
    const eng::Color colour = own ? kOwnLevelColour : eng::Color::white();
    // Every label is emptied first because pages differ in their number of effects; otherwise
    // lines of the previous level would remain below a shorter list.
    for (const eng::Ref<tk::TextMesh>& label : TxtEffList)
        if (tk::TextMesh* mesh = label.get()) {
            mesh->setText("");
            mesh->setColor(colour);
        }
    const GuildLevelTableData* row = TableDataManager::instance().GetGuildLevelData(viewLevel);
    std::string shown;
    if (row) {
        // The order of this list is the order on screen. Each entry names its own text table
        // because the wording is spread over two of them.
        const struct { float value; const TextTable& table; int id; } effects[] = {
            {row->PAtk(), TextData::GuildBuffText, 5},          {row->MAtk(), TextData::GuildBuffText, 6},
            {row->UserExp(), TextData::GuildLvText, 16},        {row->GldEncourangement(), TextData::GuildLvText, 17},
            {row->BlkCoin(), TextData::GuildLvText, 18},        {row->AtkSpdUp(), TextData::GuildBuffText, 9},
            {row->CoolTimeDown(), TextData::GuildBuffText, 10},
        };
        size_t next = 0;
        for (const auto& e : effects) {
            // An effect that is zero or negative takes no line, and next moves on only for a line
            // written, so the list closes up. If just PAtk and UserExp are positive, they land in
            // Eff0 and Eff1. Effects beyond the last label are dropped.
            if (!(e.value > 0.f) || next >= TxtEffList.size()) continue;
            const std::string line = "- " + StringFormat(e.table.get(e.id), e.value);
            ui::SetText(TxtEffList[next++], line);
            shown += " [" + line + "]";
        }
    }
    Trace("guild level effects: level " + std::to_string(viewLevel) + (own ? " own" : "") + shown);
}

// The guild's experience is the same on every page; only the level and the requirement follow the
// page viewed.
void UI_GuildBuffCheck::RefreshLevelExp() {
    ui::SetText(TxtLevel, StringFormat(TextData::GuildLvText.get(0), viewLevel));
    ui::SetLabel(TxtGuildExpTitle, TextData::GuildLvText.get(19));
    ui::SetText(TxtGuildExp, std::to_string(guildData ? guildData->Exp : 0));
    // The cost of reaching a level is stored with the level before it: page 5 shows NeedExp of row
    // 4. Level 1 has no row below, so its requirement line is hidden.
    const GuildLevelTableData* below = viewLevel > 1 ? TableDataManager::instance().GetGuildLevelData(viewLevel - 1) : nullptr;
    Show(TxtGuildNeedExpTitle, below != nullptr);
    if (below) ui::SetText(TxtGuildNeedExpTitle, StringFormat(TextData::GuildLvText.get(20), below->NeedExp()));
}

// ================================================================ contribution row

void ContributionRatioItem::Awake() { bindParts(); }

void ContributionRatioItem::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    TxtRanking = ui::Part<tk::TextMesh>(r, "TxtRanking");
    IconRanking = ui::Part<tk::Sprite>(r, "IconRanking");
    UserPicTrans = ui::Part(r, "UserPicTrans");
    TxtLevel = ui::Part<tk::TextMesh>(r, "TxtLevel");
    TxtNickname = ui::Part<tk::TextMesh>(r, "TxtNickname");
    TxtGetExp = ui::Part<tk::TextMesh>(r, "TxtGetExp");
    BtnDetailInfo = ui::Part<tk::TouchItem>(r, "BtnDetailInfo");
}

void ContributionRatioItem::Start() {
    bindParts();
    ui::Bind(BtnDetailInfo, this, &ContributionRatioItem::OnClick_DetailInfo);
}

// The icon came from UIManager, so the row gives it back through Release when it goes; a row that
// never showed a hero has none.
void ContributionRatioItem::OnDestroy() {
    if (Unit_IconObj* icon = unitIcon.get()) icon->Release();
}

// Copies one reply row into fields by cell position: 0 rank, 1 user id, 2 member index, 3
// nickname, 4 hero, 5 hero level, 6 team level, 7 experience. The parent is kept as the place
// where the breakdown window will open, which keeps that window out of the scrolled list.
void ContributionRatioItem::SetInfo(int32_t guildId, const JsonValue& row, eng::Object* parent) {
    bindParts();
    parentTr = eng::Ref<eng::Object>(parent);
    gldIdx = guildId;
    rank = CellInt(row, 0);
    // The user id is read as 64 bits, unlike the other numbers, and stays 0 when the row has no
    // second cell.
    int64_t id = 0;
    if (row.size() > 1) JsonDecode::TryToLong(row[1], id);
    userId = id;
    gldMemberIdx = CellInt(row, 2);
    nickName = CellText(row, 3);
    heroIndex = CellInt(row, 4);
    heroLevel = CellInt(row, 5);
    teamLevel = CellInt(row, 6);
    levelExp = CellInt(row, 7);
    // Nothing contributed, no place: whatever rank the server gave.
    if (levelExp < 1) rank = 0;
    // Comes last, as it draws from the fields just stored, including the corrected rank.
    SetUserInfo();
}

void ContributionRatioItem::SetUserInfo() {
    // Ranks 1 to 3 get a medal and everything else text, so exactly one of the two parts sharing
    // that spot is shown. Rank 0 falls to the text side.
    const bool medal = rank >= 1 && rank <= 3;
    Show(IconRanking, medal);
    Show(TxtRanking, !medal);
    if (medal) {
        // The medal sprites are numbered from 43: rank 1 gives CommonIcon_43 and rank 3 gives
        // CommonIcon_45.
        ui::SetSprite(IconRanking, StringFormat("CommonIcon_{0}", rank + 42));
    } else if (tk::TextMesh* text = TxtRanking.get()) {
        text->setText(rank == 0 ? std::string("-") : std::to_string(rank));
        // Five digits do not fit at full size: 9999 keeps scale 1, 10000 drops to 0.7.
        const float scale = rank > 9999 ? 0.7f : 1.f;
        text->transform().setLocalScale({scale, scale, 1.f});
    }
    // The icon shows the hero the member has dispatched now, as the guild record holds it.
    const GuildUserData* member = GuildManager::instance().myGuildData->get_GuildUserData(userId);
    // A member who is no longer in the guild record, or has no hero there, leaves this null and
    // the row goes without an icon.
    const UnitData* hero = member ? member->guildUnitData().unitData().get() : nullptr;
    if (member && hero && member->guildUnitData().tableId() != 0) {
        if (Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(UserPicTrans.get(), {0.f, 0.f, 0.f})) {
            unitIcon = eng::Ref<Unit_IconObj>(icon);
            icon->set_UnitData(*hero);
            // The icon's own touch area is switched off, so it does not take touches within the
            // row.
            if (eng::Object* touch = icon->touchObject()) touch->SetActive(false);
            icon->hide_Level(true);
            icon->hide_Effect();
        }
    }
    ui::SetText(TxtLevel, std::to_string(teamLevel));
    ui::SetText(TxtNickname, nickName);
    ui::SetText(TxtGetExp, StringFormat(TextData::GuildLvText.get(1), levelExp));
}

void ContributionRatioItem::OnClick_DetailInfo() {
    // The check is by request kind, not by row, so while one breakdown is on its way a tap on any
    // row is ignored and two windows cannot open over each other.
    if (NetManager::instance().IsPending(NetRequest::BldAclLvContributionView)) return;
    Trace("guild contribution: detail of " + nickName);
    NetManager::instance().Send_BldAclLvContributionView(gldIdx, gldMemberIdx,
                                                         ui::Reply(this, &ContributionRatioItem::ReceiveBldAclLvcontributionView));
}

// A reply without the GudMemExp list opens nothing. The nickname shown comes from the row, as the
// list is used for the values alone.
void ContributionRatioItem::ReceiveBldAclLvcontributionView(const JsonValue& data) {
    const JsonValue* list = JsonDecode::toList("GudMemExp", data);
    if (!list) return;
    auto* window = MakeChild<UI_GuildExpGetMethod>(UI_GuildExpGetMethod::kUserLayout, parentTr.get(), {0.f, 0.f, -1600.f});
    if (window) window->InitUserInfo(nickName, *list);
}

// ================================================================ contribution window

std::vector<const JsonValue*> ContributionRows(const JsonValue& data) {
    // The result points into the reply instead of copying it, so it may be used only while that
    // reply is alive; the caller below consumes it before returning.
    std::vector<const JsonValue*> out;
    const JsonValue* rows = JsonDecode::toList("GudMemLst", data);
    if (!rows) return out;
    // Counts every entry from 1, skipped ones included, so the number in the log matches the place
    // in the reply.
    size_t at = 0;
    for (const JsonValue& row : *rows) {
        ++at;
        // Checked here so that SetInfo can count on cells 0 to 7 being present; a short row is
        // left out without losing the others.
        if (!row.is_array() || row.size() < ContributionRatioItem::kCells) {
            platform::Log::Warning("UI_GuildContributionRatio: contribution row " + std::to_string(at) + " has under " +
                                   std::to_string(ContributionRatioItem::kCells) + " cells, skipped");
            continue;
        }
        // The limit counts accepted rows, not skipped ones. It is tested before adding, so a list
        // of exactly kMaxRows passes without a warning.
        if (out.size() >= UI_GuildContributionRatio::kMaxRows) {
            platform::Log::Warning("UI_GuildContributionRatio: more than " + std::to_string(UI_GuildContributionRatio::kMaxRows) +
                                   " contribution rows, the rest dropped");
            break;
        }
        out.push_back(&row);
    }
    return out;
}

void UI_GuildContributionRatio::Awake() { bindParts(); }

void UI_GuildContributionRatio::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    LvTr = ui::Part(r, "Head/LvTr");
    TxtLevel = ui::Part<tk::TextMesh>(r, "Head/LvTr/TxtLevel");
    ExpProgressBar = ui::Part<tk::ProgressBar>(r, "ExpProgressBar");
    ExpBarObj = ui::Part(r, "ExpProgressBar/ExpBarObj");
    TxtExp = ui::Part<tk::TextMesh>(r, "TxtExp");
    BtnGetExpMethod = ui::Part<tk::TouchItem>(r, "BtnGetExpMethod");
    BtnCheckBuff = ui::Part<tk::TouchItem>(r, "BtnCheckBuff");
    BtnExit = ui::Part<tk::TouchItem>(r, "BtnExit");
    ScrollObj = ui::Part<tk::ScrollArea>(r, "ScrollObj");
    ListTr = ui::Part(r, "ScrollObj/ListTr");
    // Tells the scroll area which node it moves; the rows are later parented to this ListTr.
    if (tk::ScrollArea* area = ScrollObj.get()) area->setContent(ListTr.get());
}

void UI_GuildContributionRatio::Start() {
    bindParts();
    ui::Bind(BtnGetExpMethod, this, &UI_GuildContributionRatio::OnClick_GetExpMethod);
    ui::Bind(BtnCheckBuff, this, &UI_GuildContributionRatio::OnClick_CheckBuff);
    ui::Bind(BtnExit, this, &UI_GuildContributionRatio::OnClick_Exit);
}

void UI_GuildContributionRatio::Init() {
    bindParts();
    CentreOnView(object());
    // Hidden until its list arrives.
    object()->SetActive(false);
    // Stored before the request goes out, because the reply handler reads the level from it.
    guildData = GuildManager::instance().myGuildData;
    NetManager::instance().Send_BldAclLvContributionList(ui::Reply(this, &UI_GuildContributionRatio::ReceiveBldAclLvContributionList));
}

// Clears the old rows, fills the head, builds the new rows, places them and only then shows the
// window, so a half-built list is never visible. Destroying the earlier rows first keeps a
// repeated reply from listing members twice.
void UI_GuildContributionRatio::ReceiveBldAclLvContributionList(const JsonValue& data) {
    for (const eng::Ref<ContributionRatioItem>& row : contributionRatioList)
        if (ContributionRatioItem* item = row.get()) eng::Object::Destroy(item->object());
    contributionRatioList.clear();
    SetGuildInfo(JsonDecode::toInt("GudLv", data), JsonDecode::toInt("GudExp", data));
    const int32_t guildId = JsonDecode::toInt("GudIdx", data);
    for (const JsonValue* row : ContributionRows(data)) MakeUserList(guildId, *row);
    SetMemberList();
    object()->SetActive(true);
    std::string rows;
    for (const eng::Ref<ContributionRatioItem>& ref : contributionRatioList)
        if (const ContributionRatioItem* item = ref.get())
            rows += " [" + (item->rank == 0 ? std::string("-") : std::to_string(item->rank)) + " " +
                    item->nickName + " " + std::to_string(item->levelExp) +
                    (item->unitIcon.get() ? " hero" : "") + "]";
    Trace("guild contribution: " + std::to_string(contributionRatioList.size()) + " rows" + rows);
}

void UI_GuildContributionRatio::SetGuildInfo(int32_t level, int32_t exp) {
    // The level and the bar are the guild record's since the lobby load; the reply's level only
    // tells whether the top level is reached.
    const int32_t own = guildData ? guildData->Level : 0;
    // The level text moves left once it has two digits, so that it stays centred on its badge:
    // level 9 stands at -9, level 10 at -47.39.
    if (eng::Object* lv = LvTr.get()) lv->transform().setLocalPosition(own < 10 ? eng::Vector3{-9.f, 0.f, -18.35f} : eng::Vector3{-47.39f, 0.f, -18.35f});
    ui::SetText(TxtLevel, std::to_string(own));
    const GuildLevelTableData* row = TableDataManager::instance().GetGuildLevelData(own);
    // An unknown level gives 0, which the bar below treats as empty instead of dividing by it.
    const int32_t needed = row ? row->NeedExp() : 0;
    // The experience comes from the reply, while the requirement is that of the record's level:
    // 300 of 1200 fills the bar to 0.25.
    if (tk::ProgressBar* bar = ExpProgressBar.get())
        bar->setValue(row && needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 0.f);
    // At zero experience the fill sprite is hidden altogether, not merely drawn at no length.
    Show(ExpBarObj, exp > 0);
    // At the top level the requirement is replaced by the MAX text, since there is no next level
    // to count towards.
    const bool top = level >= LevelRows();
    ui::SetText(TxtExp, std::to_string(exp) + "/" + (top ? std::string(TextDataShared::MAXStr) : std::to_string(needed)));
}

// Rows join the list in reply order, which is also their order on screen. The window itself is
// passed as the parent for breakdowns.
void UI_GuildContributionRatio::MakeUserList(int32_t guildId, const JsonValue& row) {
    auto* item = MakeChild<ContributionRatioItem>(ContributionRatioItem::kLayout, ListTr.get(), {0.f, 0.f, 0.f});
    if (!item) return;
    item->SetInfo(guildId, row, object());
    contributionRatioList.emplace_back(item);
}

// A list no taller than the view gets just 20 units of margin. A taller one also gets the view
// length minus the remainder: if the gap were 100 and the view 300, 4 rows would make 400 + 200 +
// 20 = 620. The work is done in whole numbers because of the remainder.
float UI_GuildContributionRatio::ContentLength(int n) {
    const int length = n * static_cast<int>(kRowGap);
    const int view = static_cast<int>(kViewLength);
    const int r = length > view ? view - (length % view) : 0;
    return static_cast<float>(length + r + 20);
}

void UI_GuildContributionRatio::SetMemberList() {
    int i = 0;
    // The index moves on only for rows that still exist, so a vanished one leaves no gap.
    for (const eng::Ref<ContributionRatioItem>& ref : contributionRatioList)
        if (ContributionRatioItem* item = ref.get()) item->transform().setLocalPosition(get_Position(i++));
    if (tk::ScrollArea* area = ScrollObj.get()) {
        // The height is set before the scroll is put back to the top, so the position is applied
        // to the new list and not the old one.
        area->contentHeight = ContentLength(static_cast<int>(contributionRatioList.size()));
        area->SetScroll(0.f);
    }
}

void UI_GuildContributionRatio::OnClick_GetExpMethod() {
    // Passing true selects the general guild view; the per-member view is reached through
    // InitUserInfo instead.
    if (auto* window = MakeChild<UI_GuildExpGetMethod>(UI_GuildExpGetMethod::kLayout, object(), {0.f, 0.f, -1550.f})) window->Init(true);
}

void UI_GuildContributionRatio::OnClick_CheckBuff() {
    if (auto* window = MakeChild<UI_GuildBuffCheck>(UI_GuildBuffCheck::kLayout, object(), {0.f, 0.f, -1550.f})) window->Init();
}

void UI_GuildContributionRatio::OnClick_Exit() {
    // Nothing of this window is used after Destroy. Unlike its child windows, which simply go,
    // this one also has UIManager bring the UI back in.
    eng::Object::Destroy(object());
    UIManager::instance().BringIn_UI();
}

// ================================================================ experience sources

void UI_GuildExpGetMethod::Awake() { bindParts(); }

// One component serves two layouts, the guild view and the member view, so both have to offer the
// same node names.
void UI_GuildExpGetMethod::bindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    BtnExit = ui::Part<tk::TouchItem>(r, "BtnExit");
    TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
    TxtUserInfo = ui::Part(r, "TxtUserInfo");
    for (int i = 0; i < kKinds; ++i) TxtTitleKindList[i] = ui::Part<tk::TextMesh>(r, "Kinds/Kind" + std::to_string(i));
    for (int i = 0; i < kRows; ++i) {
        const std::string row = "Rows/Row" + std::to_string(i) + "/";
        TxtClassficationList[i] = ui::Part(r, row + "Classification");
        TxtContentList[i] = ui::Part(r, row + "Content");
        TxtValueList[i] = ui::Part<tk::TextMesh>(r, row + "Value");
    }
}

void UI_GuildExpGetMethod::Start() {
    bindParts();
    // Bound afresh: one handler however often the window starts.
    ui::Bind(BtnExit, this, &UI_GuildExpGetMethod::OnClick_Exit);
}

void UI_GuildExpGetMethod::OnClick_Exit() { eng::Object::Destroy(object()); }

// Fills everything the two views share. The guild view has title text 2, a "1" in each value and
// no user line; the member view has title text 14, the user line and blank values for InitUserInfo
// to fill.
void UI_GuildExpGetMethod::Init(bool guildView) {
    bindParts();
    CentreOnView(object());
    ui::SetText(TxtTitle, TextData::GuildLvText.get(guildView ? 2 : 14));
    // Column headings are consecutive texts beginning at 3.
    for (int i = 0; i < kKinds; ++i) ui::SetText(TxtTitleKindList[i], TextData::GuildLvText.get(i + 3));
    // Runs parallel to contents below, so a row must be added or moved in both: row 0 pairs text 6
    // with 7, and row 2 pairs the world boss text 11 with guild text 10.
    const std::string classes[kRows] = {TextData::GuildLvText.get(6), TextData::GuildLvText.get(8), TextData::WorldBossText.get(11),
                                        TextData::GuildLvText.get(11), TextData::GuildUIText.get(121)};
    const int contents[kRows] = {7, 9, 10, 12, 13};
    for (int i = 0; i < kRows; ++i) {
        ui::SetLabel(TxtClassficationList[i], classes[i]);
        ui::SetLabel(TxtContentList[i], TextData::GuildLvText.get(contents[i]));
        ui::SetText(TxtValueList[i], guildView ? "1" : "");
    }
    Show(TxtUserInfo, !guildView);
}

void UI_GuildExpGetMethod::InitUserInfo(const std::string& nickName, const JsonValue& list) {
    // Has to come first, since Init blanks the value labels and would wipe values written before
    // it.
    Init(false);
    ui::SetLabel(TxtUserInfo, StringFormat(TextData::GuildLvText.get(15), nickName));
    std::string values;
    for (int i = 0; i < kRows; ++i) {
        // Cell 0 of the breakdown is not shown, so row 0 reads cell 1. A list of four cells fills
        // rows 0 to 2, and each later row logs a warning and keeps the blank from Init.
        const size_t cell = static_cast<size_t>(i) + 1;
        if (cell >= list.size()) {
            platform::Log::Warning("UI_GuildExpGetMethod: the breakdown has no cell " + std::to_string(cell) + ", left empty");
            continue;
        }
        std::string text;
        JsonDecode::TryToString(list[cell], text);
        ui::SetText(TxtValueList[i], text);
        values += " " + text;
    }
    Trace("guild contribution breakdown: " + nickName + values);
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// A window over what opened it: the mask keeps touches off the screen below.
eng::Object* Frame(const char* name, int w, int h, float backY = 0.f) {
    eng::Object* root = eng::Object::Create(name);
    // Lower z is nearer the viewer: the mask at 2 lies behind the panel at 1, and the builders
    // place their contents at -1 in front of both.
    Layouts::Button(root, "m_Mask", {0.f, 0.f, 2.f}, 1024.f, 640.f);
    Layouts::SpriteNode(root, "Back", "Common_WindowBack", {0.f, backY, 1.f}, w, h);
    return root;
}

eng::Object* BuildBuffCheck() {
    eng::Object* root = Frame("UI_GuildBuffCheck", 620, 470);
    Centred(root, "TxtLevel", {0.f, 190.f, -1.f}, 1.2f);
    Layouts::Button(root, "BtnLeft", {-250.f, 190.f, -1.f}, 56.f, 56.f, "Common_ArrowL");
    Layouts::Button(root, "BtnRight", {250.f, 190.f, -1.f}, 56.f, 56.f, "Common_ArrowR");
    FittingLabel(root, "TxtGuildExpTitle", {-270.f, 140.f, -1.f}, 240);
    Text(root, "TxtGuildExp", {0.f, 140.f, -1.f});
    Text(root, "TxtGuildNeedExpTitle", {-270.f, 108.f, -1.f}, 0.9f);
    eng::Object* list = Layouts::Node(root, "TxtEffList", {-270.f, 66.f, -1.f});
    // Labels step down 36 units each, so Eff2 stands 72 below the first.
    for (int i = 0; i < UI_GuildBuffCheck::kEffLabels; ++i)
        Text(list, "Eff" + std::to_string(i), {0.f, -36.f * static_cast<float>(i), 0.f}, 0.9f);
    Layouts::Button(root, "BtnExit", {0.f, -195.f, -1.f}, 160.f, 50.f, "ButtonText_Close");
    // The component goes on after its parts. bindParts looks them up once and then latches, so a
    // bind before the children exist would leave the references empty for good.
    root->AddComponent<UI_GuildBuffCheck>();
    return root;
}

eng::Object* BuildContribution() {
    eng::Object* root = Frame("UI_GuildContributionRatio", 900, 540, -32.f);
    eng::Object* head = Layouts::Node(root, "Head", {-330.f, 208.f, -1.f});
    Layouts::SpriteNode(head, "LevelBack", "Guild_LevelBack", {0.f, 0.f, 0.5f}, 80, 60);
    // Starts at the one-digit position; SetGuildInfo moves it once the level is known.
    eng::Object* lv = Layouts::Node(head, "LvTr", {-9.f, 0.f, -18.35f});
    Text(lv, "TxtLevel", {0.f, 0.f, 0.f}, 1.2f);
    eng::Object* bar = Layouts::SpriteNode(root, "ExpProgressBar", "Guild_ExpBack", {40.f, 214.f, -1.f}, 420, 22);
    // The fill has the same 420 by 22 size as its background, so a bar value of 1 covers it fully.
    tk::Sprite* fill = Layouts::SpriteNode(bar, "ExpBarObj", "Guild_ExpFill", {0.f, 0.f, -0.5f}, 420, 22)->GetComponent<tk::Sprite>();
    bar->AddComponent<tk::ProgressBar>()->setForeground(fill);
    Centred(root, "TxtExp", {40.f, 194.f, -1.f}, 0.8f);
    Layouts::Button(root, "BtnExit", {410.f, 206.f, -1.f}, 56.f, 56.f, "Common_Close");
    eng::Object* scroll = Layouts::Node(root, "ScrollObj", {0.f, -36.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 840.f;
    // The same constant that ContentLength pads to, so the visible height and the scroll length
    // stay in step.
    area->height = UI_GuildContributionRatio::kViewLength;
    eng::Object* list = Layouts::Node(scroll, "ListTr", {0.f, 0.f, 0.f});
    area->setContent(list);
    Layouts::Button(root, "BtnGetExpMethod", {-120.f, -274.f, -1.f}, 200.f, 40.f, "ButtonText_GuildExpGet");
    Layouts::Button(root, "BtnCheckBuff", {120.f, -274.f, -1.f}, 200.f, 40.f, "ButtonText_GuildBuff");
    root->AddComponent<UI_GuildContributionRatio>();
    return root;
}

eng::Object* BuildContributionRow() {
    eng::Object* root = eng::Object::Create("ContributionRatioItem");
    Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 820, 112);
    // Shares its position with TxtRanking; SetUserInfo shows one and hides the other. The sprite
    // named here is a starting one, replaced when a medal is due.
    Layouts::SpriteNode(root, "IconRanking", "CommonIcon_43", {-360.f, 0.f, -1.f}, 56, 56);
    Centred(root, "TxtRanking", {-360.f, 0.f, -1.f});
    eng::Object* pic = Layouts::Node(root, "UserPicTrans", {-260.f, 0.f, -1.f});
    // The scale sits on the holder, so a hero icon parented to it is shrunk to 0.8 with it.
    pic->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Text(root, "TxtLevel", {-180.f, 22.f, -1.f}, 0.8f);
    Text(root, "TxtNickname", {-180.f, -14.f, -1.f});
    Text(root, "TxtGetExp", {60.f, 0.f, -1.f});
    Layouts::Button(root, "BtnDetailInfo", {320.f, 0.f, -1.f}, 140.f, 50.f, "ButtonText_Info");
    root->AddComponent<ContributionRatioItem>();
    return root;
}

// The name is a parameter because both source windows are built from this one routine and differ
// only in the root's name.
eng::Object* BuildExpGetMethod(const char* name) {
    eng::Object* root = Frame(name, 900, 500, -20.f);
    Centred(root, "TxtTitle", {0.f, 205.f, -1.f}, 1.2f);
    Centred(root, "TxtUserInfo", {0.f, 172.f, -1.f});
    // One x per heading; the third, 330, is repeated for the Value labels below so the numbers
    // stand under their heading.
    const float columns[UI_GuildExpGetMethod::kKinds] = {-300.f, 40.f, 330.f};
    eng::Object* kinds = Layouts::Node(root, "Kinds", {0.f, 140.f, -1.f});
    for (int i = 0; i < UI_GuildExpGetMethod::kKinds; ++i) Centred(kinds, "Kind" + std::to_string(i), {columns[i], 0.f, 0.f}, 0.9f);
    eng::Object* rows = Layouts::Node(root, "Rows", {0.f, 90.f, -1.f});
    for (int i = 0; i < UI_GuildExpGetMethod::kRows; ++i) {
        eng::Object* row = Layouts::Node(rows, "Row" + std::to_string(i), {0.f, -60.f * static_cast<float>(i), 0.f});
        Layouts::SpriteNode(row, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 840, 54);
        FittingLabel(row, "Classification", {-400.f, 0.f, 0.f}, 200);
        FittingLabel(row, "Content", {-180.f, 0.f, 0.f}, 440);
        Centred(row, "Value", {330.f, 0.f, 0.f});
    }
    Layouts::Button(root, "BtnExit", {0.f, -228.f, -1.f}, 160.f, 44.f, "ButtonText_Close");
    root->AddComponent<UI_GuildExpGetMethod>();
    return root;
}

}  // namespace

// The two source windows share a builder that takes a name, so each is wrapped in a lambda that
// supplies it; the others register their builder directly.
void RegisterGuildLevelWindowLayouts() {
    Layouts::Register(UI_GuildBuffCheck::kLayout, &BuildBuffCheck);
    Layouts::Register(UI_GuildContributionRatio::kLayout, &BuildContribution);
    Layouts::Register(ContributionRatioItem::kLayout, &BuildContributionRow);
    Layouts::Register(UI_GuildExpGetMethod::kLayout, [] { return BuildExpGetMethod("UI_GuildExpGetMethod"); });
    Layouts::Register(UI_GuildExpGetMethod::kUserLayout, [] { return BuildExpGetMethod("UI_GuildUserExpGet"); });
}

namespace {
// Initialising this constant makes the AddScreenLayouts call during static initialisation, so no
// other code has to name these windows for their layouts to be added.
const bool kLayoutsAdded = AddScreenLayouts("guild/GuildLevelWindows", &RegisterGuildLevelWindowLayouts);
}  // namespace
