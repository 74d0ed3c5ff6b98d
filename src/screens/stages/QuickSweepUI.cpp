/*
 * Builds a screen for sweeping elite and tribe stages, as columns of worlds that each hold a run
 * of stage rows. The screen picks the dungeon type and makes the columns, each column makes its
 * rows, and a row works out from UserMain whether its button sweeps, offers a reset or does
 * nothing. Refreshes run down the same path, so counts changed elsewhere show up without
 * rebuilding the list. A sweep is passed on through GameData's fields, which have to be filled
 * before the result screen opens. An entry reset goes through a popup and a server reply before
 * the row is refreshed.
 */
#include "screens/stages/QuickSweepUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DefineClass.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/ScreenParts.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

using ui::SetSprite;
using ui::SetText;
using ui::Show;

namespace {

// These numbers are put into TextData::ButtonText to form sprite names. This one marks an elite
// stage with no entries left, the next a stage still short of three stars.
constexpr int kCaptionNoCount = 27;
constexpr int kCaptionNotClear = 25;

std::string ButtonCaption(int n) { return StringFormat(TextData::ButtonText, n); }

// Counts line breaks plus one, so "a\nb" gives 2 and an empty text gives 1.
size_t LineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')) + 1; }

}  // namespace

// ---------------------------------------------------------------- stage row

void QuickSweepStageListItem::Awake() { Bind(); }

// The lookups run once, whichever of Awake and set_ListItem comes first. The paths have to match
// the node names in the registered layout.
void QuickSweepStageListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_ItemTr = ui::Node(root, "ItemTr");
    m_SweepBtn = ui::Find<tk::TouchItem>(root, "SweepBtn");
    m_BtnSliceSp = ui::Find<tk::SlicedSprite>(root, "SweepBtn/BtnSliceSp");
    m_SweepTextSp = ui::Find<tk::Sprite>(root, "SweepBtn/SweepTextSp");
    m_SweepText = ui::Find<tk::TextMesh>(root, "SweepBtn/SweepText");
    m_FontShadow = ui::Find<tk::TextMesh>(root, "SweepBtn/SweepText/FontShadow");
}

// A row can be destroyed while a finger is still on its button. Without this removal the input
// update would go on calling Touch_Move on a dead row.
void QuickSweepStageListItem::OnDestroy() {
    if (m_bMoveRegistered) tk::UIInput::RemoveInputUpdate(this);
    m_bMoveRegistered = false;
}

// Takes the first id that is not zero, so a list of 0, 0, 1203 gives 1203. The result is 0 when no
// table is set or when the list holds nothing but zeros.
int32_t QuickSweepStageListItem::get_monID() const {
    if (!m_StageTableData) return 0;
    for (int32_t id : m_StageTableData->aUnitPiece())
        if (id != 0) return id;
    return 0;
}

// The row keeps the table pointer rather than a copy, so the table has to outlive the row. A null
// table ends the setup before handlers, icon or button state are touched.
void QuickSweepStageListItem::set_ListItem(const StageTableData* stageTable) {
    Bind();
    m_StageTableData = stageTable;
    if (!stageTable) return;
    m_StageData = StageData(stageTable->stageIndex());
    // The handlers are added once per row. A second set would make one tap run Touch_Release
    // twice.
    if (!m_bWired) {
        m_bWired = true;
        if (tk::TouchItem* btn = m_SweepBtn.get()) {
            btn->AddPress(ui::Reply(this, &QuickSweepStageListItem::Touch_Down));
            btn->AddRelease(ui::Reply(this, &QuickSweepStageListItem::Touch_Release));
        }
    }
    // With no drop list there is no unit to show. NotClear makes SweepBtnUI ignore taps, and
    // hiding both captions leaves the button blank; refresh_Count returns early for such a row, so
    // this state stays.
    if (stageTable->aUnitPiece().empty()) {
        platform::Log::Warning("Not Found Unit Piece:" + std::to_string(stageTable->stageIndex()));
        m_BtnState = BtnState::NotClear;
        Show(m_SweepText, false);
        Show(m_SweepTextSp, false);
        return;
    }
    if (Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ItemTr.get(), eng::Vector3::zero())) {
        // The scale is relative to ItemTr, which the layout shrinks to 0.6, so the icon ends up at
        // that size.
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(MoneyType::SoStn, get_monID());
        icon->hide_HaveNum(true);
        m_ItemIcon = icon;
    }
    refresh_Count();
}

// Recomputes the button state from UserMain and redraws caption and background to match. It runs
// at setup, on each column refresh and after a reset reply, so it has to set up either caption
// kind from whatever was shown before.
void QuickSweepStageListItem::refresh_Count() {
    // A row without its drop list stays inert.
    if (!m_StageTableData || m_StageTableData->aUnitPiece().empty()) return;
    UserMain& user = UserMain::instance();
    const int32_t index = m_StageData.stageIndex();
    const bool tribe = m_StageData.dungeonType() == DungeonType::TribeDungeon;
    // Stars are checked before entries: below three stars the row is NotClear however many entries
    // remain, and m_nEnterCount is left as it was.
    if (user.get_StageStarNum(index) < 3) {
        m_BtnState = BtnState::NotClear;
    } else {
        const int32_t max = tribe ? DefineClass::MAX_TRIBEENTERNUM : DefineClass::MAX_ELITENUM;
        // UserMain holds the entries used, while the row keeps those left. With a maximum of 3 and
        // 1 used, 2 are left and the state is Sweep; with 3 used, 0 are left and it is NoCount.
        m_nEnterCount = max - user.get_EliteTribeStageEnterCount(index);
        m_BtnState = m_nEnterCount < 1 ? BtnState::NoCount : BtnState::Sweep;
    }
    auto showLabel = [this] {
        Show(m_SweepTextSp, false);
        Show(m_SweepText, true);
        tk::TextMesh* label = m_SweepText.get();
        if (!label) return;
        const std::string text = StringFormat(TextData::StageUIText.get(11), m_nEnterCount);
        label->setText(text);
        // Up to two lines keep the label's own font size. A third line switches to
        // kLongCaptionFont, and the text is set again after the size has changed.
        if (LineCount(text) > 2) {
            label->setFontSize(kLongCaptionFont);
            label->setText(text);
        }
        resizeText.clear();
        // Splits the caption at its line breaks and keeps empty pieces: "a\n\nb" gives "a", "" and
        // "b". The last piece has no break after it, which is what ends the loop.
        for (size_t at = 0;;) {
            const size_t nl = text.find('\n', at);
            resizeText.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
            if (nl == std::string::npos) break;
            at = nl + 1;
        }
        // The shadow copies the label's own text, not the local string, so the two match even if
        // the label alters what it was given.
        SetText(m_FontShadow, label->text());
    };
    auto showSprite = [this](int caption) {
        Show(m_SweepText, false);
        Show(m_SweepTextSp, true);
        SetSprite(m_SweepTextSp, ButtonCaption(caption));
    };
    auto background = [this](const char* sprite, const eng::Color& color) {
        if (tk::SlicedSprite* bg = m_BtnSliceSp.get()) {
            bg->setSpriteName(sprite);
            bg->setColor(color);
        }
    };
    switch (m_BtnState) {
        case BtnState::Sweep:
            showLabel();
            background("CommonButton_eOn", eng::Color::white());
            break;
        case BtnState::NoCount:
            // A used-up tribe row goes on showing its count, because reset_Count does nothing for
            // tribe stages. An elite row shows the caption sprite, and tapping it leads to the
            // reset popup.
            if (tribe) showLabel();
            else showSprite(kCaptionNoCount);
            background("CommonButton_eOn", eng::Color::gray());
            break;
        case BtnState::NotClear:
            showSprite(kCaptionNotClear);
            background("CommonButton_Disable", eng::Color::white());
            break;
    }
}

// A press only starts a possible tap. Touch_Move then follows the pointer through the input update
// until the release, so that dragging the list from a button doesn't trigger it.
void QuickSweepStageListItem::Touch_Down() {
    bTouch = true;
    touchStartPos = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &QuickSweepStageListItem::Touch_Move));
    m_bMoveRegistered = true;
}

void QuickSweepStageListItem::Touch_Move() {
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    // Only sideways movement counts, the direction in which the list scrolls. Once cancelled, the
    // tap stays cancelled, even if the pointer returns to where it started.
    if (std::fabs(p.x - touchStartPos.x) >= kDragCancel) bTouch = false;
}

void QuickSweepStageListItem::Touch_Release() {
    // The update is removed first, before the tap is acted on, so it is gone whatever SweepBtnUI
    // goes on to open.
    tk::UIInput::RemoveInputUpdate(this);
    m_bMoveRegistered = false;
    // The release's own pointer counts too: a drag may end within the frame it moved.
    Touch_Move();
    if (bTouch) SweepBtnUI();
    bTouch = false;
}

void QuickSweepStageListItem::SweepBtnUI() {
    switch (m_BtnState) {
        case BtnState::Sweep: OpenSweepUI(); break;
        case BtnState::NoCount: reset_Count(); break;
        case BtnState::NotClear: break;
    }
}

bool QuickSweepStageListItem::check_ClearTkCount(int32_t useCount) {
    // A count of 0 is checked as ten tickets. OpenSweepUI is reached only in the Sweep state,
    // where the count is at least 1, so there the real number is used.
    return UserMain::instance().checkPlayerPoint(MoneyType::ClrTk, useCount == 0 ? 10 : useCount);
}

// The conditions run from unlocks to costs: the first normal world, the VIP right, the tickets,
// then the bells. The first one that fails ends the attempt, so the player sees one message at a
// time.
void QuickSweepStageListItem::OpenSweepUI() {
    UserMain& user = UserMain::instance();
    PopUpManager& pop = PopUpManager::instance();
    if (!user.check_1WorldClear(DungeonType::Normal)) {
        pop.addTimePopDialog(TextData::PopUpText.get(50));
        return;
    }
    const VIPTableData* vip = TableDataManager::instance().get_VIPTableData(user.VIPLv());
    if (!vip || !vip->open10Sweep()) {
        pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(TextData::PopUpText.get(61)));
        return;
    }
    if (!check_ClearTkCount(m_nEnterCount)) return;
    const int32_t need = m_StageTableData ? m_StageTableData->needPoint() : 0;
    // A sweep uses all remaining entries at once, so the cost is that of every run: 12 points per
    // entry with 3 entries left needs 36.
    if (!user.checkPlayerPoint(MoneyType::WtBell, need * m_nEnterCount)) return;
    Call_SweepUI(m_nEnterCount);
}

void QuickSweepStageListItem::Call_SweepUI(int32_t ticketNum) {
    // While an earlier sweep request is still pending, another tap must not overwrite the GameData
    // fields or open a second result screen.
    if (NetManager::instance().IsPending(NetRequest::ClrTk)) return;
    GameData::UseTicketNum = ticketNum;
    GameData::SelRequestData.reset();
    // Stage, ticket number and the cleared request data are all in place before addUIMenu, since
    // the menu call itself is given nothing but the screen type.
    GameData::SelectStage = m_StageData;
    UIManager::instance().addUIMenu(UI_InfoType::ResultSweep);
    UserMain& user = UserMain::instance();
    user.set_DungeonEnterCount(m_StageData.dungeonType(), m_StageData.worldIndex(),
                               user.get_EliteTribeStageEnterCount(m_StageData.stageIndex()) - GameData::UseTicketNum);
}

// The price depends on how often this stage has already been reset, so it has to be asked for
// before a new reset is counted. Without a shop row it is 0, which is why reset_Count stops
// earlier when that row is absent.
int32_t QuickSweepStageListItem::get_EliteResetGobell(int32_t stageIndex) const {
    const ShopTableData* shop = TableDataManager::instance().get_ShopTableData(ShopType::RsElCnt);
    return shop ? shop->get_ResetNum(UserMain::instance().EliteStgResetCnt(stageIndex)) : 0;
}

// Decides whether a reset may be offered, and sends nothing itself. The request goes out from
// resetPopResult once the player has agreed. Tribe stages have no reset and leave at once.
void QuickSweepStageListItem::reset_Count() {
    if (m_StageData.dungeonType() == DungeonType::TribeDungeon) return;
    const TableDataManager& tables = TableDataManager::instance();
    UserMain& user = UserMain::instance();
    PopUpManager& pop = PopUpManager::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::RsElCnt);
    const VIPTableData* vip = tables.get_VIPTableData(user.VIPLv());
    if (!shop || !vip) {
        platform::Log::Warning("QuickSweepUI: no elite reset shop row or VIP row");
        pop.addAlertPopDialog(TextData::StageUIText.get(26));
        return;
    }
    // The shop row's VIP level is checked before the number of resets, so a player below it is
    // told which level opens the feature.
    if (user.VIPLv() < shop->openVIPLv()) {
        pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(TextData::PopUpText.get(7), shop->openVIPLv())));
        return;
    }
    const int32_t index = m_StageData.stageIndex();
    // The allowance comes from the player's VIP row: with 3 resets allowed and 1 used, 2 are left
    // and the popup shows 2.
    const int32_t left = vip->resetElite() - user.EliteStgResetCnt(index);
    if (left < 1) {
        // Below the top VIP level the guide popup is shown, with the present allowance. At the top
        // level there is nothing higher to point to, so a plain alert appears instead.
        if (user.VIPLv() >= tables.MaxVIPLv) {
            pop.addAlertPopDialog(TextData::StageUIText.get(26));
        } else {
            const std::string what = StringFormat(TextData::StatInfoText[0], TextData::GlovalText.get(23), TextData::GlovalText.get(24));
            pop.addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(TextData::PopUpText.get(8), what, vip->resetElite())));
        }
        return;
    }
    pop.addPopDialog(PopUpUI::NormalPop,
                     PopupData(PopupType::Choise, "",
                               StringFormat(TextData::PopUpText.get(90), TextData::GlovalText.get(23), get_EliteResetGobell(index), left),
                               ui::Reply(this, &QuickSweepStageListItem::resetPopResult)));
}

// Runs when the popup closes; any answer but Yes leaves everything as it was. The pending check
// keeps a second reset from being sent before the first is answered.
void QuickSweepStageListItem::resetPopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    if (NetManager::instance().IsPending(NetRequest::RsDgnCnt)) return;
    const int32_t index = m_StageData.stageIndex();
    // The price is worked out again here rather than carried over from the popup, so it follows
    // the reset count at the moment of the answer.
    if (!UserMain::instance().checkPlayerPoint(MoneyType::GoBell, get_EliteResetGobell(index))) return;
    NetManager::instance().SendEliteEnterReset(index, ui::Reply(this, &QuickSweepStageListItem::receiveCntResetDel));
}

void QuickSweepStageListItem::receiveCntResetDel(const JsonValue& reply) {
    // The reply has to reach UserMain first, because refresh_Count reads the entries from there.
    // In the other order the row would redraw its old state.
    UserMain::instance().reset_ElitStageEnterCount(m_StageData.stageIndex(), reply);
    refresh_Count();
}

void QuickSweepStageListItem::Release() {
    if (Item_IconObj* icon = m_ItemIcon.get()) icon->Release();
}

// ---------------------------------------------------------------- world column

void QuickSweepWorldListItem::Awake() {
    m_WorldText = ui::Find<tk::TextMesh>(object(), "WorldText");
    m_StartTr = ui::Node(object(), "StartTr");
}

// Makes one row per stage in the order of the world's stage list. The loop index sets each row's
// height, so a row that can't be made leaves a gap and the others keep their places.
void QuickSweepWorldListItem::set_ListItem(const WorldTableData* worldTable) {
    m_WorldTable = worldTable;
    if (!worldTable) return;
    SetText(m_WorldText, worldTable->worldName());
    const TableDataManager& tables = TableDataManager::instance();
    const std::vector<int32_t> stages = tables.get_WorldStageList(worldTable->dungeonType(), worldTable->worldNum());
    for (size_t i = 0; i < stages.size(); ++i) make_StageListItem(tables.get_StageTableData(stages[i]), int32_t(i));
}

void QuickSweepWorldListItem::make_StageListItem(const StageTableData* stageTable, int32_t index) {
    eng::Object* o = tk::Layouts::Instantiate(QuickSweepStageListItem::LayoutPath);
    if (!o) return;
    // Named by the stage, so that a row is found by what it sweeps.
    if (stageTable) o->setName("Stage" + std::to_string(stageTable->stageIndex()));
    if (eng::Object* tr = m_StartTr.get()) o->transform().SetParent(&tr->transform(), false);
    o->transform().setLocalScale(eng::Vector3::one());
    // Rows hang downwards from StartTr: index 0 sits on it and index 2 lies two GAP_Y below.
    o->transform().setLocalPosition({0.f, -GAP_Y * float(index), 0.f});
    auto* row = o->GetComponent<QuickSweepStageListItem>();
    if (!row) return;
    row->set_ListItem(stageTable);
    m_SweepStageList.emplace_back(row);
}

void QuickSweepWorldListItem::Refresh() {
    // The list holds references that may have lost their row, so each one is checked before use.
    for (const auto& ref : m_SweepStageList)
        if (QuickSweepStageListItem* row = ref.get()) row->refresh_Count();
}

void QuickSweepWorldListItem::Release() {
    for (const auto& ref : m_SweepStageList)
        if (QuickSweepStageListItem* row = ref.get()) row->Release();
}

// ---------------------------------------------------------------- screen

void QuickSweepUI::Awake() { Bind(); }

void QuickSweepUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_BackBtn = ui::Find<tk::TouchItem>(root, kBackBtn);
    m_EliteBtn = ui::Find<tk::TouchItem>(root, kEliteBtn);
    m_TribeBtn = ui::Find<tk::TouchItem>(root, kTribeBtn);
    m_EliteBtnImg = ui::Find<tk::Sprite>(root, std::string(kEliteBtn) + "/Img");
    m_TribeBtnImg = ui::Find<tk::Sprite>(root, std::string(kTribeBtn) + "/Img");
    m_ScrollArea = ui::Find<tk::ScrollArea>(root, "ScrollArea");
    m_ListTr = ui::Node(root, "ScrollArea/ListTr");
    m_TitleText = ui::Find<tk::TextMesh>(root, "TitleText");
    m_SweepTicketNumText = ui::Find<tk::TextMesh>(root, "SweepTicketNumText");
}

// The first call wires the buttons and builds the elite list. Later calls only refresh the counts,
// which keeps the chosen tab and the scroll position when the player returns from another screen.
void QuickSweepUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    if (m_bInit) {
        refreshValue();
        return;
    }
    m_bInit = true;
    const tk::ScrollArea* area = m_ScrollArea.get();
    // The x of the first column's centre: from the middle of the area back to its left edge, then
    // in by the margin and half a column. A visible length of 980 gives SE_GAP - 490 + GAP_X / 2.
    // It has to be set before the list is built, as init_List places columns from it.
    START_X = SE_GAP - (area ? area->visibleLength() : 0.f) * 0.5f + GAP_X * 0.5f;
    SetText(m_TitleText, TextData::StageUIText.get(10));
    ui::Bind(m_BackBtn, this, &QuickSweepUI::backBtnUI);
    ui::Bind(m_EliteBtn, this, &QuickSweepUI::EliteBtnUI);
    ui::Bind(m_TribeBtn, this, &QuickSweepUI::TribeBtnUI);
    // Called directly and not through EliteBtnUI, whose check would skip the build if
    // m_DungeonType already held Elite.
    set_DungeonTypeBtn(DungeonType::Elite);
}

void QuickSweepUI::refreshValue() {
    UIBase::refreshValue();
    for (const auto& ref : m_SweepWorldList)
        if (QuickSweepWorldListItem* column = ref.get()) column->Refresh();
    set_TicketText();
}

void QuickSweepUI::set_TicketText() {
    SetText(m_SweepTicketNumText, StringFormat(TextData::X_Num, UserMain::instance().playerPoint(MoneyType::ClrTk)));
}

void QuickSweepUI::EliteBtnUI() {
    // Tapping the tab already shown does nothing, which spares a rebuild and keeps the scroll
    // position.
    if (m_DungeonType != DungeonType::Elite) set_DungeonTypeBtn(DungeonType::Elite);
}

void QuickSweepUI::TribeBtnUI() {
    if (m_DungeonType != DungeonType::TribeDungeon) set_DungeonTypeBtn(DungeonType::TribeDungeon);
}

void QuickSweepUI::set_DungeonTypeBtn(DungeonType type) {
    m_DungeonType = type;
    if (type == DungeonType::TribeDungeon) {
        SetSprite(m_TribeBtnImg, "CommonButton_nOn");
        SetSprite(m_EliteBtnImg, "CommonButton_nOff");
    } else if (type == DungeonType::Elite) {
        SetSprite(m_EliteBtnImg, "CommonButton_nOn");
        SetSprite(m_TribeBtnImg, "CommonButton_nOff");
    }
    init_List(type);
}

// Replaces the whole list. The old columns are released first, then one column is made for each
// world of the type, in the order of the world dictionary.
void QuickSweepUI::init_List(DungeonType dungeonType) {
    Release();
    ++m_nListBuilds;
    int32_t made = 0;
    for (const auto& [index, world] : TableDataManager::instance().get_WorldTableDic()) {
        if (world.dungeonType() != dungeonType) continue;
        eng::Object* o = tk::Layouts::Instantiate(QuickSweepWorldListItem::LayoutPath);
        // If the layout can't be made, the loop ends, but the scroll length and ticket text are
        // still set for the columns made so far.
        if (!o) break;
        o->setName("World" + std::to_string(index));
        if (eng::Object* tr = m_ListTr.get()) o->transform().SetParent(&tr->transform(), false);
        o->transform().setLocalScale(eng::Vector3::one());
        o->transform().setLocalPosition({START_X + GAP_X * float(made), 0.f, 0.f});
        auto* column = o->GetComponent<QuickSweepWorldListItem>();
        if (!column) continue;
        // The column stores this pointer, so the world entry has to stay in place for as long as
        // the column lives.
        column->set_ListItem(&world);
        m_SweepWorldList.emplace_back(column);
        // Counts finished columns only. Worlds of another type don't raise it, so the columns
        // stand side by side without gaps.
        ++made;
    }
    if (tk::ScrollArea* area = m_ScrollArea.get()) {
        // The area scrolls sideways, so this field carries the length along x: 4 columns give four
        // GAP_X plus a margin at each end. The scroll then returns to the start, since the old
        // offset belonged to another list.
        area->contentHeight = GAP_X * float(made) + SE_GAP * 2.f;
        area->SetScroll(0.f);
    }
    set_TicketText();
}

void QuickSweepUI::backBtnUI() {
    UIManager& ui = UIManager::instance();
    // This screen is released before the UI manager brings in the one to show next.
    ui.release_UI();
    ui.BringIn_UI();
}

void QuickSweepUI::backPopUp() {
    UIBase::backPopUp();
    Release();
}

void QuickSweepUI::Release() {
    ui::ReleaseRows(m_SweepWorldList);
}

// ---------------------------------------------------------------- layouts

void RegisterQuickSweepLayouts() {
    using tk::Layouts;
    Layouts::RegisterDefault(UIManager::LayoutPath(UI_InfoType::QuickSweepUI), [] {
        eng::Object* root = eng::Object::Create("QuickSweepUI");
        Layouts::SpriteNode(root, "Back", "Common_Back_Full", {0.f, 0.f, 5.f}, 1280, 800);
        Layouts::Caption(root, "TitleText", {0.f, 295.f, -1.f});
        Layouts::Button(root, QuickSweepUI::kBackBtn, {-460.f, 285.f, -1.f}, 80.f, 60.f, "Common_Back");
        for (const char* tab : {QuickSweepUI::kEliteBtn, QuickSweepUI::kTribeBtn}) {
            // Compared as a string, because comparing the two pointers would test addresses and
            // not the text.
            const bool elite = std::string(tab) == QuickSweepUI::kEliteBtn;
            eng::Object* b = Layouts::Button(root, tab, {elite ? -330.f : -180.f, 240.f, -1.f}, 140.f, 50.f,
                                             elite ? "ButtonText_Elite" : "ButtonText_Tribe");
            // Both tabs start with the off image; set_DungeonTypeBtn lights the chosen one when
            // the screen first comes in.
            Layouts::SpriteNode(b, "Img", "CommonButton_nOff", {0.f, 0.f, 0.5f}, 140, 50);
        }
        Layouts::SpriteNode(root, "TicketIcon", "CommonIcon_26", {400.f, 240.f, -1.f}, 40, 40);
        Layouts::Label(root, "SweepTicketNumText", {460.f, 240.f, -1.f});
        eng::Object* scroll = Layouts::Node(root, "ScrollArea", {0.f, -45.f, -1.f});
        auto* area = scroll->AddComponent<tk::ScrollArea>();
        area->horizontal = true;
        area->width = 980.f;
        area->height = 500.f;
        // Columns are parented to ListTr, so making it the content is what lets them move with the
        // scroll.
        area->setContent(Layouts::Node(scroll, "ListTr"));
        // Added after the child nodes, because Bind looks them up only once and would keep empty
        // references to nodes made later.
        root->AddComponent<QuickSweepUI>();
        return root;
    });
    Layouts::RegisterDefault(QuickSweepWorldListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("QuickSweepWorldListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 2.f}, 280, 490);
        Layouts::Caption(root, "WorldText", {0.f, 225.f, -1.f});
        Layouts::Node(root, "StartTr", {0.f, 175.f, -1.f});
        root->AddComponent<QuickSweepWorldListItem>();
        return root;
    });
    Layouts::RegisterDefault(QuickSweepStageListItem::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("QuickSweepStageListItem");
        eng::Object* item = Layouts::Node(root, "ItemTr", {-85.f, 0.f, -1.f});
        item->transform().setLocalScale({0.6f, 0.6f, 0.6f});
        eng::Object* btn = Layouts::Button(root, "SweepBtn", {45.f, 0.f, -1.f}, 150.f, 56.f);
        eng::Object* bg = Layouts::Node(btn, "BtnSliceSp", {0.f, 0.f, 0.5f});
        auto* sliced = bg->AddComponent<tk::SlicedSprite>();
        sliced->setSpriteName("CommonButton_eOn");
        sliced->SetDimensions(150, 56);
        // Starts hidden, since refresh_Count shows either this sprite or the text label, never
        // both.
        Layouts::SpriteNode(btn, "SweepTextSp", "", {0.f, 0.f, -0.5f}, 110, 30)->SetActive(false);
        eng::Object* label = Layouts::Caption(btn, "SweepText", {0.f, 0.f, -0.5f});
        Layouts::Caption(label, "FontShadow", {1.f, -1.f, 0.1f});
        root->AddComponent<QuickSweepStageListItem>();
        return root;
    });
}

namespace {
// Initialising this constant hands the registration function over during static initialisation, so
// nothing else here has to call it.
const bool kLayoutsAdded = AddScreenLayouts("stages/QuickSweepUI", &RegisterQuickSweepLayouts);
}  // namespace
