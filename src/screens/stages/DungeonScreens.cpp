/*
 * Runs the daily and equipment dungeon lists and the level window opened from them. A list
 * requests its dungeon data once, gives each entry its world row when the reply arrives, then
 * ticks the entries about once a second to switch them between open and closed. Tapping an open
 * entry opens Dungeon_SelectLevel with the type and entry number; tapping a level there checks
 * player level and entries left, then sets GameData::SelectStage and adds the stage info menu.
 * Entry counts live in UserMain, where both screens read them under the first world of a group.
 * The screens save their type and world in GameData::UISaveQueue for a later rebuild.
 */
#include "screens/stages/DungeonScreens.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/StageData.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/stages/UI_DungeonMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {

using dungeons::FirstWorld;
using dungeons::WorldIndex;


// The first world of a group stands for the whole group: its row supplies the schedule and the
// info text. The result is null when the table has no such world, and callers must check for that.
const WorldTableData* FirstWorldRow(DungeonType type, int32_t group) {
    return TableDataManager::instance().get_WorldTableData(WorldIndex(type, FirstWorld(group)));
}

// Entries stand in a row across the screen; the art is this client's own.
eng::Object* BuildList(const char* layoutName, UI_InfoType kind, int entries) {
    eng::Object* root = eng::Object::Create(layoutName);
    tk::Layouts::Caption(root, "Title", {0.f, 280.f, -1.f}, TextData::UIInfoText.get(int(kind)));
    // Entries stand 300 apart: the first three are at x -300, 0 and 300. Their order matters,
    // since DungeonListScreen::Awake collects the children in turn and set_Data uses the position
    // as the group number.
    for (int k = 0; k < entries; ++k)
        DungeonListItem::Build(root, "Dungeon" + std::to_string(k), {-300.f + 300.f * float(k), -20.f, -1.f});
    return root;
}

eng::Object* BuildDaily() {
    eng::Object* root = BuildList("Dungeon_Daily", UI_InfoType::DailyDungeon, Dungeon_Daily::kEntries);
    // Added after the entries, so that they exist when the screen's Awake looks for them.
    root->AddComponent<Dungeon_Daily>();
    return root;
}

eng::Object* BuildEquipment() {
    eng::Object* root = BuildList("Dungeon_Equipment", UI_InfoType::EquipDungeon, Dungeon_Equipment::kEntries);
    tk::Layouts::Label(root, "TxtShareCount", {0.f, -250.f, -1.f});
    root->AddComponent<Dungeon_Equipment>();
    return root;
}

eng::Object* BuildSelectLevel() {
    eng::Object* root = eng::Object::Create("Dungeon_SelectLevel");
    // The masks around the panel and its out button all lead back to the list.
    // They fill the view's strips left, right and above the 900 x 560 panel.
    tk::Layouts::Button(root, "m_OutMaskBtnL", {-481.f, 0.f, 1.f}, 62.f, 640.f);
    // A width of 62 centred on 481 covers x from 450 to 512, starting right at the edge of the 900
    // wide panel. The top button likewise covers y from 280 to 320, above the 560 high panel.
    tk::Layouts::Button(root, "m_OutMaskBtnR", {481.f, 0.f, 1.f}, 62.f, 640.f);
    tk::Layouts::Button(root, "m_OutPosBtn", {0.f, 300.f, 1.f}, 1024.f, 40.f);
    tk::Layouts::SpriteNode(root, "Panel", "Common_Panel", {0.f, 0.f, 0.5f}, 900, 560);
    tk::Layouts::Button(root, "m_Btn_Out", {410.f, 240.f, -1.f}, 60.f, 60.f, "Common_Close");
    tk::Layouts::SpriteNode(root, "m_TimeTitleTextImg", "ImageText_61", {0.f, 240.f, -1.f}, 300, 50);
    tk::Layouts::Label(root, "m_SelectLevelText", {0.f, 190.f, -1.f});
    tk::Layouts::Caption(root, "m_InfoText", {0.f, -150.f, -1.f});
    eng::Object* view = tk::Layouts::Node(root, "m_ScrollArea", {0.f, 20.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    area->width = Dungeon_SelectLevel::kVisibleLength;
    area->height = 280.f;
    area->horizontal = true;
    // Must stay a child of m_ScrollArea: Awake finds it by the path "m_ScrollArea/m_LevelBtnTrans"
    // and makes it the scrolled content.
    tk::Layouts::Node(view, "m_LevelBtnTrans", {0.f, -20.f, -1.f});
    tk::Layouts::Label(root, "m_EnterCountText", {-100.f, -200.f, -1.f});
    tk::Layouts::Button(root, "m_ResetBtn", {120.f, -200.f, -1.f}, 140.f, 56.f, "Common_Reset");
    tk::Layouts::SpriteNode(root, "m_RsTkIcon", "CommonIcon_14", {80.f, -200.f, -2.f}, 32, 32);
    tk::Layouts::Label(root, "m_RsTkCnt", {150.f, -200.f, -2.f});
    root->AddComponent<Dungeon_SelectLevel>();
    return root;
}

eng::Object* BuildLevelItem() {
    eng::Object* o = SelectLevelBtn::Build(nullptr);  // a root of its own until placed
    // reset_Scroll finds this label by name and writes the level's required player level into it.
    tk::Layouts::Caption(o, "m_LevelText", {0.f, -100.f, -1.f});
    return o;
}

}  // namespace

// ---------------------------------------------------------------- entry

eng::Object* DungeonListItem::Build(eng::Object* parent, const std::string& name, eng::Vector3 at) {
    eng::Object* root = tk::Layouts::Node(parent, name, at);
    tk::Layouts::SpriteNode(root, "m_BackImg", "Dungeon_Back", {}, 280, 400);
    tk::Layouts::SpriteNode(root, "m_TextImg", "Dungeon_Text", {0.f, 150.f, -1.f}, 220, 60);
    tk::Layouts::SpriteNode(root, "ImgTxtOpen", "ImageText_73", {0.f, 90.f, -1.f}, 160, 40);
    tk::Layouts::Button(root, "m_EnterBtn", {0.f, 0.f, -2.f}, 280.f, 400.f);
    tk::Layouts::Label(root, "m_EnterInfoText", {0.f, -140.f, -3.f});
    tk::Layouts::SpriteNode(root, "CloseImgObj", "Dungeon_Close", {0.f, 0.f, -3.f}, 280, 400);
    tk::Layouts::Label(root, "TxtOpenCount", {0.f, -175.f, -3.f});
    root->AddComponent<DungeonListItem>();
    return root;
}

void DungeonListItem::Awake() {
    eng::Object* root = object();
    m_TextImg = ui::Optional<tk::Sprite>(root, "m_TextImg");
    m_BackImg = ui::Optional<tk::Sprite>(root, "m_BackImg");
    ImgTxtOpen = ui::Optional<tk::Sprite>(root, "ImgTxtOpen");
    m_EnterBtn = ui::Optional<tk::TouchItem>(root, "m_EnterBtn");
    m_EnterInfoText = ui::Optional<tk::TextMesh>(root, "m_EnterInfoText");
    TxtOpenCount = ui::Optional<tk::TextMesh>(root, "TxtOpenCount");
    if (eng::Object* close = root->Find("CloseImgObj")) CloseImgObj = close;
    // The count, the closed cover and the open/closed sign stay hidden until set_Active knows the
    // state, so an entry shows neither before its data arrives.
    if (TxtOpenCount) TxtOpenCount->object()->SetActive(false);
    if (CloseImgObj) CloseImgObj->SetActive(false);
    if (ImgTxtOpen) ImgTxtOpen->object()->SetActive(false);
}

void DungeonListItem::Start() {
    if (m_EnterBtn) m_EnterBtn->AddClick(ui::Reply(this, &DungeonListItem::pop_SelectLevelWindow));
    if (m_EnterInfoText) m_EnterInfoText->setText("");
}

// entry is the group number within the list, not a world number; FirstWorld turns it into one
// where a table or count is looked up.
void DungeonListItem::set_DungeonData(const WorldTableData* world, DungeonType type, int32_t entry) {
    m_pWorldData = world;
    m_Type = type;
    m_nWorld = entry;
    checkDungeon();
}

void DungeonListItem::checkDungeon() {
    // MinValue means "not worked out yet". Clearing both times makes the next OnUpdate compute the
    // one that fits the new state.
    openTime = closeTime = eng::DateTime::MinValue;
    if (!m_pWorldData) return;
    bool open = TimeManager::instance()->checkDayWeekHourBit(m_pWorldData->weekValue(), m_pWorldData->hourValue());
    // Daily and equipment dungeons each have an event that opens them outside their schedule.
    // Other types get -1, which skips the event lookup. An event can only open an entry; its
    // absence never closes one that the schedule has open.
    const int32_t allOpen = m_Type == DungeonType::Daily   ? int32_t(Con_Nomal_Idx::WKDGN_ALLOPEN)
                            : m_Type == DungeonType::Equip ? int32_t(Con_Nomal_Idx::EQPDGN_ALLOPEN)
                                                           : -1;
    if (allOpen >= 0 && EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, allOpen)) open = true;
    set_Active(open);
}

void DungeonListItem::set_Active(bool open) {
    m_bIsOpen = open;
    const eng::Color tint = open ? eng::Color::white() : DefineClass::DisableColor;
    if (m_TextImg) m_TextImg->setColor(tint);
    if (m_BackImg) m_BackImg->setColor(tint);
    if (ImgTxtOpen) {
        ImgTxtOpen->object()->SetActive(true);
        ImgTxtOpen->setSpriteName(open ? "ImageText_73" : "ImageText_313");
    }
    if (TxtOpenCount) TxtOpenCount->object()->SetActive(open);
    // Refreshed on each change of state, although the count is visible only while the entry is
    // open.
    reset_EnterCount();
    if (CloseImgObj) CloseImgObj->SetActive(!open);
}

void DungeonListItem::reset_EnterCount() {
    if (!TxtOpenCount) return;
    // Reads the count stored for the group's first world, the same key that reset_EnterCountText
    // and ResetDungeonReceive use.
    const int32_t left = UserMain::instance().get_DungeonEnterCount(WorldIndex(m_Type, FirstWorld(m_nWorld)));
    TxtOpenCount->setText(StringFormat(TextData::ElbaText.get(1), left));
}

void DungeonListItem::OnUpdate() {
    if (!m_pWorldData) return;
    TimeManager& clock = *TimeManager::instance();
    const int week = m_pWorldData->weekValue(), hour = m_pWorldData->hourValue();
    // A reference, so the time computed below is stored in the member and kept for later ticks. An
    // open entry waits for its closing time, a closed one for its opening time.
    eng::DateTime& next = m_bIsOpen ? closeTime : openTime;
    if (next == eng::DateTime::MinValue) {
        next = m_bIsOpen ? clock.checkDayWeekHourCloseTime(week, hour) : clock.checkDayWeekHourOpenTime(week, hour);
    } else if (clock.Now() >= next) {
        // The awaited moment has come, so the schedule is read again. This clears both times, and
        // the next tick computes the new target.
        checkDungeon();
    }
    // Chooses by m_bIsOpen again instead of using next, because checkDungeon may just have
    // switched the state.
    set_DungeonInfo(m_bIsOpen ? closeTime : openTime);
}

void DungeonListItem::set_DungeonInfo(eng::DateTime time) {
    if (m_EnterInfoText) m_EnterInfoText->setText(TimeManager::instance()->getCountDownText(time));
}

void DungeonListItem::pop_SelectLevelWindow() {
    if (!m_pWorldData) return;
    if (m_bIsOpen) {
        GameData::SelectedDungeonType = int32_t(m_Type);
        // Remembered in the list so that its Save_UI can store which entry was opened.
        if (DungeonListScreen* list = m_List.get()) list->m_nOpenedWorld = m_nWorld;
        UIManager::instance().Open<Dungeon_SelectLevel>({m_Type, m_nWorld});
        return;
    }
    // A closed equipment dungeon answers a tap with its world's info text; closed entries of other
    // types ignore the tap.
    if (m_Type != DungeonType::Equip) return;
    if (const WorldTableData* row = FirstWorldRow(DungeonType::Equip, m_nWorld))
        PopUpManager::instance().addAlertPopDialog(row->worldInfo());
}

// ---------------------------------------------------------------- lists

void DungeonListScreen::Awake() {
    m_DungeonList.clear();
    for (eng::Object* child : object()->children())
        if (auto* entry = child->GetComponent<DungeonListItem>()) {
            // Gives the entry a way back to its list, used in pop_SelectLevelWindow.
            entry->m_List = this;
            m_DungeonList.push_back(entry);
        }
}

void DungeonListScreen::BringIn() {
    UIBase::BringIn();
    UIManager& ui = UIManager::instance();
    ui.SetTopUserKind(TopUIType::GoBell_Gold_WtBell);
    ui.hide_BotBtn(true);
    // The flag is set when the request goes out, not when the reply comes, so showing the screen
    // again never sends a second one. Later showings call refreshAgain instead.
    if (!m_bRequested) {
        m_bRequested = true;
        NetManager::instance().Send_GetDgnLst(dungeonType(), ui::Reply(this, &DungeonListScreen::recive_GetDgnLst));
    } else {
        refreshAgain();
    }
    EventManager::instance().set_SysOpEventDicIcon(eventKinds(), dic_evtIconObj, object(), eventIconPos(),
                                                   tk::TextAnchor::UpperLeft, eng::Vector3::one());
}

void DungeonListScreen::recive_GetDgnLst(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    // Must come before set_Data, because the entries read their remaining counts from UserMain
    // while they are being set up.
    user.set_DungeonData(data);
    set_Data();
    user.reset_LobbyDungeonEnterCount(dungeonType());
    UIManager::instance().refreshMenuControl();
}

void DungeonListScreen::set_Data() {
    for (size_t k = 0; k < m_DungeonList.size(); ++k) {
        DungeonListItem* entry = m_DungeonList[k].get();
        if (!entry) continue;
        const WorldTableData* row = FirstWorldRow(dungeonType(), int32_t(k));
        // An entry whose group has no world row is hidden, so the layout may hold more entries
        // than the table fills.
        entry->object()->SetActive(row != nullptr);
        if (row) entry->set_DungeonData(row, dungeonType(), int32_t(k));
    }
}

void DungeonListScreen::Update() {
    // Counts down by the frame time and lets the entries run only once it falls below zero, then
    // starts again from 1. This keeps schedule checks and countdown texts from being redone every
    // frame.
    m_nRefreshTime -= eng::Engine::instance().deltaTime();
    if (m_nRefreshTime >= 0.f) return;
    for (const eng::Ref<DungeonListItem>& ref : m_DungeonList)
        if (DungeonListItem* entry = ref.get()) entry->OnUpdate();
    m_nRefreshTime = 1.f;
}

void DungeonListScreen::Save_UI() {
    // The two numbers are the dungeon type and the opened entry, in the order in which Load_UI
    // reads them back.
    m_SaveFormData = UISaveForm(screenType(), 0, 6, {}, {GameData::SelectedDungeonType, m_nOpenedWorld}, {}, {});
    GameData::UISaveQueue.set(screenType(), m_SaveFormData);
}

void DungeonListScreen::Load_UI() {
    const UISaveForm* form = GameData::UISaveQueue.find(screenType());
    if (form && form->IndexList.size() >= 2) {
        GameData::SelectedDungeonType = form->IndexList[0];
        m_nOpenedWorld = form->IndexList[1];
    }
}

std::vector<Con_Nomal_Idx> Dungeon_Daily::eventKinds() const {
    return {Con_Nomal_Idx::WEEK_DGN_REWARD, Con_Nomal_Idx::WKDGN_ENTERCNT, Con_Nomal_Idx::WKDGN_ALLOPEN};
}

void Dungeon_Equipment::Awake() {
    DungeonListScreen::Awake();
    TxtShareCount = ui::Optional<tk::TextMesh>(object(), "TxtShareCount");
    if (TxtShareCount) TxtShareCount->setText(TextData::UIInfoText.get(102));
}

std::vector<Con_Nomal_Idx> Dungeon_Equipment::eventKinds() const {
    return {Con_Nomal_Idx::EQUIP_DGN_REWARD, Con_Nomal_Idx::EQPDGN_ENTERCNT, Con_Nomal_Idx::EQPDGN_ALLOPEN};
}

// Only the counts are read again when the list returns, since they may have changed in the level
// window. Opening and closing is left to OnUpdate.
void Dungeon_Equipment::refreshAgain() {
    for (const eng::Ref<DungeonListItem>& ref : m_DungeonList)
        if (DungeonListItem* entry = ref.get()) entry->reset_EnterCount();
}

// ---------------------------------------------------------------- level select

namespace {

// What a dungeon type needs for a reset of its entry count: the currency that pays for it, and the
// event whose icon is shown with the count.
struct ResetTicket {
    MoneyType ticket;
    Con_Nomal_Idx countEvent;
};

std::optional<ResetTicket> TicketOf(DungeonType type) {
    switch (type) {
        case DungeonType::Daily: return ResetTicket{MoneyType::RsWkDgnCnt, Con_Nomal_Idx::WKDGN_ENTERCNT};
        case DungeonType::Equip: return ResetTicket{MoneyType::RsEquiDgnCnt, Con_Nomal_Idx::EQPDGN_ENTERCNT};
        case DungeonType::TimeTower: return ResetTicket{MoneyType::RsTmTwrCnt, Con_Nomal_Idx::TIMETOWER_ENTERCNT};
        // No ticket means that the type cannot be reset: reset_EnterCountText then hides the
        // button and ResetEnterCount returns at once.
        default: return std::nullopt;
    }
}

}  // namespace

void Dungeon_SelectLevel::Awake() {
    eng::Object* root = object();
    m_ScrollArea = ui::Optional<tk::ScrollArea>(root, "m_ScrollArea");
    if (eng::Object* t = root->Find("m_ScrollArea/m_LevelBtnTrans")) m_LevelBtnTrans = t;
    if (m_ScrollArea && m_LevelBtnTrans) {
        m_ScrollArea->horizontal = true;
        m_ScrollArea->setContent(m_LevelBtnTrans.get());
    }
    m_EnterCountText = ui::Optional<tk::TextMesh>(root, "m_EnterCountText");
    m_RsTkCnt = ui::Optional<tk::TextMesh>(root, "m_RsTkCnt");
    m_InfoText = ui::Optional<tk::TextMesh>(root, "m_InfoText");
    m_SelectLevelText = ui::Optional<tk::TextMesh>(root, "m_SelectLevelText");
    m_ResetBtn = ui::Optional<tk::TouchItem>(root, "m_ResetBtn");
    m_RsTkIcon = ui::Optional<tk::Sprite>(root, "m_RsTkIcon");
    m_TimeTitleTextImg = ui::Optional<tk::Sprite>(root, "m_TimeTitleTextImg");
    if (m_ResetBtn) m_ResetBtn->AddClick(ui::Reply(this, &Dungeon_SelectLevel::ResetEnterCount));
    // All four ways out share one handler, and a layout that lacks one of them still works with
    // the rest.
    for (const char* out : {"m_Btn_Out", "m_OutPosBtn", "m_OutMaskBtnL", "m_OutMaskBtnR"})
        if (auto b = ui::Optional<tk::TouchItem>(root, out)) b->AddClick(ui::Reply(this, &Dungeon_SelectLevel::OutEvent));
}

void Dungeon_SelectLevel::BringIn() {
    UIBase::BringIn();
    transform().setLocalPosition({0.f, 0.f, -1200.f});
    if (std::optional<Args> args = takeOpenArgs<Args>()) {
        m_Type = args->type;
        m_nWorld = args->world;
    } else if (!m_bInit) {
        // Rebuilt after a battle it is brought in without arguments, before its Load_UI, while its
        // saved form is still queued: the form names the world.
        if (const UISaveForm* form = GameData::UISaveQueue.find(kInfoType); form && form->IndexList.size() >= 2) {
            m_Type = DungeonType(form->IndexList[0]);
            m_nWorld = form->IndexList[1];
        }
    }
    // Both calls depend on m_Type and m_nWorld, so they must follow the choice of arguments or
    // saved form above.
    set_DungeonData();
    reset_EnterCountText();
    // The level buttons are built on the first showing only. Later showings refresh the texts and
    // keep the buttons and the scroll position.
    if (!m_bInit) reset_Scroll();
    m_bInit = true;
}

void Dungeon_SelectLevel::refreshValue() {
    UIBase::refreshValue();
    set_DungeonData();
    reset_EnterCountText();
}

void Dungeon_SelectLevel::set_DungeonData() {
    if (m_SelectLevelText) m_SelectLevelText->setText(TextData::StageUIText.get(49));
    const WorldTableData* row = FirstWorldRow(m_Type, m_nWorld);
    if (m_InfoText) m_InfoText->setText(row ? row->worldInfo() : std::string());
    // Each type has its own run of title images: daily entry 2 gives ImageText_63, equipment entry
    // 0 gives ImageText_64. For other types title stays -1 and the image is left as it is.
    int32_t title = -1;
    if (m_Type == DungeonType::Daily) title = m_nWorld + 61;
    else if (m_Type == DungeonType::Equip) title = m_nWorld + 64;
    else if (m_Type == DungeonType::TimeTower) title = m_nWorld + 55;
    if (title >= 0 && m_TimeTitleTextImg) m_TimeTitleTextImg->setSpriteName("ImageText_" + std::to_string(title));
}

// Besides the label this refreshes m_nEnterCount, which click_Del checks before it lets the player
// in. It must therefore run after any change to the stored counts or tickets.
void Dungeon_SelectLevel::reset_EnterCountText() {
    UserMain& user = UserMain::instance();
    m_nEnterCount = user.get_DungeonEnterCount(WorldIndex(m_Type, FirstWorld(m_nWorld)));
    if (m_EnterCountText) m_EnterCountText->setText(StringFormat(TextData::ElbaText.get(1), m_nEnterCount));
    const std::optional<ResetTicket> ticket = TicketOf(m_Type);
    if (ticket) {
        if (m_RsTkIcon)
            m_RsTkIcon->setSpriteName(m_Type == DungeonType::TimeTower ? std::string("CommonIcon_117")
                                                                       : TextDataShared::UserPointSpriteName[size_t(ticket->ticket)]);
        EventManager::instance().set_SysOpEventDicIcon({ticket->countEvent}, dic_evtIconObj, object(), {10.f, -194.f, -10.f},
                                                       tk::TextAnchor::MiddleCenter, eng::Vector3::one());
    }
    // A type without a ticket counts as having 0, which hides the reset button below.
    const int64_t tickets = ticket ? user.playerPoint(ticket->ticket) : 0;
    if (m_RsTkCnt) m_RsTkCnt->setText(std::to_string(tickets));
    if (m_ResetBtn) m_ResetBtn->object()->SetActive(tickets >= 1);
    if (m_EnterCountText) {
        eng::Vector3 p = m_EnterCountText->transform().localPosition();
        // Makes room for the reset button at x 120; without the button the count moves to the
        // centre.
        p.x = tickets >= 1 ? -100.f : 0.f;
        m_EnterCountText->transform().setLocalPosition(p);
    }
}

// Positions are measured from the middle of the view. Button 0 is centred half a gap in from the
// left edge, and each further button stands one GAP_X to the right.
eng::Vector3 Dungeon_SelectLevel::get_ListItemPos(int32_t index) {
    const float visible = m_ScrollArea ? m_ScrollArea->visibleLength() : kVisibleLength;
    listItemPos.x = float(GAP_X / 2) - visible * 0.5f + float(index * GAP_X);
    return listItemPos;
}

void Dungeon_SelectLevel::reset_Scroll() {
    // The objects are destroyed before the list is cleared, since the list is what leads to them.
    for (const eng::Ref<SelectLevelBtn>& ref : m_SelectLevelBtnList)
        if (SelectLevelBtn* b = ref.get()) eng::Object::Destroy(b->object());
    m_SelectLevelBtnList.clear();
    TableDataManager& tables = TableDataManager::instance();
    UserMain& user = UserMain::instance();
    m_lastStarred = 0;
    for (int32_t i = 0; i < kMaxLevels; ++i) {
        const int32_t stage = dungeons::LevelStage(m_Type, m_nWorld, i);
        // The first stage missing from the table ends the list, so levels after a gap in the
        // numbering would not appear.
        if (!tables.get_StageTableData(stage)) break;
        eng::Object* item = tk::Layouts::Instantiate(kItemLayout);
        if (!item) break;
        item->setName("Level" + std::to_string(i));
        if (m_LevelBtnTrans) item->SetParent(m_LevelBtnTrans.get(), false);
        item->transform().setLocalPosition(get_ListItemPos(i));
        auto* button = item->GetComponent<SelectLevelBtn>();
        m_SelectLevelBtnList.push_back(button);
        button->set_Init(i, ui::Reply(this, &Dungeon_SelectLevel::click_Del));
        // The required player level is taken from the world of this very stage, not from the
        // group's first world, so it can differ from button to button.
        const WorldTableData* world = tables.get_WorldTableData(WorldIndex(m_Type, StageData(stage).worldNum()));
        if (auto text = ui::Optional<tk::TextMesh>(item, "m_LevelText"))
            text->setText(StringFormat("Lv.{0}", world ? world->enterLevel() : 0));
        // Ends up as the highest level with at least one star, or 0 if there is none; the scroll
        // is centred on it below.
        if (user.get_StageStarNum(stage) > 0) m_lastStarred = i;
    }
    if (!m_ScrollArea) return;
    const float content = float(GAP_X) * float(m_SelectLevelBtnList.size());
    m_ScrollArea->contentHeight = content;
    const float visible = m_ScrollArea->visibleLength();
    // When the buttons fit there is nothing to scroll; a share past either end is clamped.
    const float range = content - visible;
    float value = 0.f;
    if (range > 0.f)
        value = std::clamp((float(GAP_X) * 0.5f + float(m_lastStarred * GAP_X) - visible * 0.5f) / range, 0.f, 1.f);
    m_ScrollArea->SetScroll(value * m_ScrollArea->maxScroll());
}

float Dungeon_SelectLevel::scrollValue() const {
    // Also covers content that fits the view, where maxScroll is 0 and the division would fail.
    if (!m_ScrollArea || m_ScrollArea->maxScroll() <= 0.f) return 0.f;
    return m_ScrollArea->scrollPos() / m_ScrollArea->maxScroll();
}

void Dungeon_SelectLevel::click_Del(int32_t index) {
    // Neighbouring levels are 64 apart: in group 0, level 0 adds 65 to the type's base and level 2
    // adds 193. The result has to match dungeons::LevelStage, which reset_Scroll used for the
    // button's label and stars.
    const int32_t stage = int32_t(m_Type) * 4096 + (dungeons::kWorldsPerGroup * m_nWorld + index) * 64 + 65;
    const WorldTableData* world = TableDataManager::instance().get_WorldTableData(WorldIndex(m_Type, StageData(stage).worldNum()));
    PopUpManager& popups = PopUpManager::instance();
    const int32_t need = world ? world->enterLevel() : 0;
    // Level comes before entry count, so a player who lacks both is told about the level.
    if (UserMain::instance().playerLv() < need) {
        popups.addTimePopDialog(StringFormat(TextData::StageUIText.get(13), need));
        return;
    }
    if (m_nEnterCount < 1) {
        popups.addTimePopDialog(TextData::StageUIText.get(26));
        return;
    }
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.Dismiss_UI();
    GameData::SelRequestData.reset();
    // Set before the menu is added, so the chosen stage is already in place when the stage info
    // screen comes up.
    GameData::SelectStage = StageData(stage);
    const DungeonType type = GameData::SelectStage->dungeonType();
    // Daily, equipment and time tower stages share the elite stage info screen; all other types
    // get the normal one.
    const bool elite = type == DungeonType::Elite || type == DungeonType::Daily || type == DungeonType::Equip ||
                       type == DungeonType::TimeTower;
    ui.addUIMenu(elite ? UI_InfoType::EliteStageInfoEnter : UI_InfoType::NormalStageInfoEnter);
}

void Dungeon_SelectLevel::ResetEnterCount() {
    const std::optional<ResetTicket> ticket = TicketOf(m_Type);
    if (!ticket) return;
    PopUpManager& popups = PopUpManager::instance();
    // Checked again at the tap, because the button's visibility only reflects the ticket count at
    // the last refresh.
    if (UserMain::instance().playerPoint(ticket->ticket) < 1) {
        popups.addTimePopDialog(TextData::PopUpText.get(67), true);
        return;
    }
    popups.addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, std::string(), TextData::PopUpText.get(68),
                                                      ui::Reply(this, &Dungeon_SelectLevel::ResetPopupResult)));
}

void Dungeon_SelectLevel::ResetPopupResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    // Stops a second confirmation from sending another reset while the first is still unanswered.
    if (NetManager::instance().IsPending(NetRequest::RsSpcDgnCnt)) return;
    // Groups are 512 apart here, which is eight steps of 64: entry 2 adds 1024 to the type's base.
    NetManager::instance().Send_ResetDungeonCnt(m_Type, int32_t(m_Type) * 4096 + m_nWorld * 512,
                                                ui::Reply(this, &Dungeon_SelectLevel::ResetDungeonReceive));
}

void Dungeon_SelectLevel::ResetDungeonReceive(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    if (const JsonValue* goods = JsonDecode::toList("Goods", data))
        for (const JsonValue& pair : *goods) {
            int32_t kind = 0;
            int64_t total = 0;
            // Entries are pairs of money kind and amount. An unreadable one is logged and skipped,
            // and the rest of the reply is still applied.
            if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], kind) || !JsonDecode::TryToLong(pair[1], total)) {
                platform::Log::Warning("RsSpcDgnCnt: skipped an unreadable Goods entry: " + JsonDump(pair));
                continue;
            }
            user.updateSeverPoint(MoneyType(kind), total);
        }
    if (const JsonValue* counts = JsonDecode::toList("StgCnt", data))
        for (const JsonValue& pair : *counts) {
            int32_t index = 0, left = 0;
            if (!pair.is_array() || pair.size() < 2 || !JsonDecode::TryToInt(pair[0], index) || !JsonDecode::TryToInt(pair[1], left)) {
                platform::Log::Warning("RsSpcDgnCnt: skipped an unreadable StgCnt entry: " + JsonDump(pair));
                continue;
            }
            const DungeonType type = StageData(index).dungeonType();
            // One count serves all groups of a daily or equipment dungeon, so it is written to the
            // first world of each group until the table has no further row. Other types store it
            // under the index from the reply.
            if (type == DungeonType::Daily || type == DungeonType::Equip) {
                TableDataManager& tables = TableDataManager::instance();
                for (int32_t g = 0; g < kMaxGroups; ++g) {
                    const int32_t world = WorldIndex(type, FirstWorld(g));
                    if (!tables.get_WorldTableData(world)) break;
                    user.set_DungeonEnterCount(type, world, left);
                }
            } else {
                user.set_DungeonEnterCount(type, index, left);
            }
        }
    PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(69), true);
    // Must follow the updates above, as it reads tickets and entry count back from UserMain.
    reset_EnterCountText();
    user.reset_LobbyDungeonEnterCount(m_Type);
}

// Releases this window first and then brings in the screen below it. A list that was kept has
// already sent its request, so it takes the refreshAgain path in BringIn.
void Dungeon_SelectLevel::OutEvent() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
    ui.refreshMenuControl();
}

void Dungeon_SelectLevel::Save_UI() {
    m_SaveFormData = UISaveForm(UI_InfoType::Dungeon_SelectLevel, 0, 6, {},
                                {int32_t(m_Type), m_nWorld}, {}, {});
    GameData::UISaveQueue.set(UI_InfoType::Dungeon_SelectLevel, m_SaveFormData);
}

void Dungeon_SelectLevel::Load_UI() {
    const UISaveForm* form = GameData::UISaveQueue.find(UI_InfoType::Dungeon_SelectLevel);
    if (form && form->IndexList.size() >= 2) {
        // Also restores the shared dungeon type, which BringIn does not set when it reads the same
        // form.
        GameData::SelectedDungeonType = form->IndexList[0];
        m_Type = DungeonType(form->IndexList[0]);
        m_nWorld = form->IndexList[1];
    }
}

void RegisterDungeonLayouts() {
    tk::Layouts::RegisterDefault(Dungeon_Daily::kLayout, &BuildDaily);
    tk::Layouts::RegisterDefault(Dungeon_Equipment::kLayout, &BuildEquipment);
    tk::Layouts::RegisterDefault(Dungeon_SelectLevel::kLayout, &BuildSelectLevel);
    tk::Layouts::RegisterDefault(Dungeon_SelectLevel::kItemLayout, &BuildLevelItem);
}

namespace {
// The constant exists for its initialiser, which hands the register function to AddScreenLayouts
// during static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("stages/DungeonScreens", &RegisterDungeonLayouts);
}  // namespace
