/*
 * Animates an already decided plunder as a small state machine driven by Update: load, start,
 * fight, a short pause, then the reward popup. BringIn takes the battle data held by TownManager
 * and fills the room views once; each view hands its heroes and enemies to the TownBattleUnitCon
 * on the same object and reports that stage's loading and end back to the screen. Skipping jumps
 * to the same end state as a finished fight. The builders at the bottom create the node trees that
 * the Awake and initPopUp lookups search by name, so names and paths must change together.
 */
#include "social/town/screens/TownBattleUI.h"

#include <algorithm>
#include <string>

#include "battle/flow/hud/HudParts.h"
#include "battle/units/ComponentType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "social/town/TownManager.h"
#include "social/town/screens/TownBattleUnitCon.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/TextReSize.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

// Taken by BringIn and refreshValue; CloseMove falls back to its own object when this is empty.
eng::Ref<TownBattleUI> TownBattleUI::instance;

// ================================================================ room view

void TownBattleRoomObj::Awake() {
    // These names mirror the nodes made in BuildRoom. The unit stage is looked up on this same
    // object, and the methods below do without it when it is absent.
    eng::Object* r = object();
    m_TownBattleUnitCon = r->GetComponent<TownBattleUnitCon>();
    m_CenterTr = ui::Part(r, "m_CenterTr");
    m_LockObj = ui::Part(r, "m_LockObj");
    m_TitleTextImg = ui::Part<tk::Sprite>(r, "m_TitleTextImg");
    m_RoomBackImg = ui::Part<tk::Sprite>(r, "m_RoomBackImg");
    MakeIconImg = ui::Part<tk::Sprite>(r, "MakeIconImg");
    m_LockLevelText = ui::Part<tk::TextMesh>(r, "m_LockObj/m_LockLevelText");
    m_EnemyBattlePointText = ui::Part<tk::TextMesh>(r, "m_EnemyBattlePointText");
    m_MyBattlePointText = ui::Part<tk::TextMesh>(r, "m_MyBattlePointText");
    CenterTitleText = ui::Part<tk::TextMesh>(r, "CenterTitleText");
}

// Fills the view from one battle slot. A null slot counts as type Empty with enemy power 0, while
// the title, the player's own power and the player's heroes still come from townIndex. The slot
// pointer is kept, not copied, because result() and set_BattleData read it later.
void TownBattleRoomObj::set_TownBattleRoom(const TownBattleData* slot, int32_t townIndex) {
    m_TownBattleData = slot;
    TownManager& town = TownManager::instance();
    const TownType type = slot ? slot->townType() : TownType::Empty;
    ui::SetLabel(CenterTitleText, StringFormat(TextData::TownText.get(17), townIndex));
    if (auto icon = TownManager::get_TownTitleImgIconName(type)) ui::SetSprite(MakeIconImg, *icon);
    const int32_t teamLevel = town.townBattleUserData().userTeamLevel();
    // The limit row is looked up with the room index cast to TownType, not with the slot's own
    // type, and with the opponent's team level rather than the player's.
    const TownLimitTableData* limit = TableDataManager::instance().get_TownLimitTableData(TownType(townIndex), teamLevel);
    ui::SetText(m_EnemyBattlePointText, std::to_string(slot ? slot->enemyBattlePoint() : 0));
    ui::SetText(m_MyBattlePointText, std::to_string(town.get_TownBattlePointForIndex(townIndex)));
    // Locked only when the row asks for more than the opponent has: a row level of 20 against team
    // level 15 locks the room and shows 20, while an equal level leaves it open. Without a row the
    // room is never locked.
    if (limit && limit->userLevel() > teamLevel) {
        set_LockRoom(limit->userLevel());
    } else {
        switch (type) {
            case TownType::Mercenary:
            // Mercenary rooms share the empty look, without the title image, but the background is
            // still chosen by their own type.
            case TownType::Empty: set_EmptyRoom(type); break;
            case TownType::GoldMine:
            case TownType::ExpMine:
            case TownType::EquipEnchantMine: set_Room(type); break;
            default: break;  // an unknown kind keeps the layout's look
        }
    }
    // The player's own heroes of the room with the same index; a room the town lacks has none.
    std::vector<const UnitData*> heroes;
    if (const auto own = town.get_UserTownData(townIndex))
        for (int32_t id : own->heroList())
            if (id != 0)
                if (const UnitData* hero = UserMain::instance().get_UnitData(id)) heroes.push_back(hero);
    // Points into the slot's own monster list, so it stays valid only as long as the slot does;
    // null when there is no slot or the slot has no list.
    const std::vector<UnitData>* enemies = slot && slot->monList() ? &*slot->monList() : nullptr;
    if (TownBattleUnitCon* units = m_TownBattleUnitCon.get()) units->set_TownUnit(enemies, std::move(heroes), m_CenterTr.get());
}

// This method, set_EmptyRoom and set_Room each set both the title image and the lock, so a view
// filled a second time keeps nothing of its earlier look.
void TownBattleRoomObj::set_LockRoom(int32_t level) {
    ui::SetSprite(m_RoomBackImg, TownManager::get_TownLockImg());
    ui::Show(m_TitleTextImg, false);
    ui::Show(m_LockObj, true);
    ui::SetText(m_LockLevelText, std::to_string(level));
}

void TownBattleRoomObj::set_EmptyRoom(TownType type) {
    ui::SetSprite(m_RoomBackImg, TownManager::get_TownRoomBackImgName(type));
    ui::Show(m_TitleTextImg, false);
    ui::Show(m_LockObj, false);
}

void TownBattleRoomObj::set_Room(TownType type) {
    ui::SetSprite(m_RoomBackImg, TownManager::get_TownRoomBackImgName(type));
    ui::Show(m_TitleTextImg, true);
    ui::Show(m_LockObj, false);
}

// Starts the stage's fight after startDelay with the outcome already fixed by result(). The screen
// calls it only for rooms whose result is not None; the others get set_NoneBattle.
void TownBattleRoomObj::set_BattleData(float startDelay) {
    if (TownBattleUnitCon* units = m_TownBattleUnitCon.get()) units->set_BattleData(startDelay, result(), m_TownBattleData);
}

void TownBattleRoomObj::set_NoneBattle() {
    if (TownBattleUnitCon* units = m_TownBattleUnitCon.get()) units->set_NoneBattle();
}

TownBattleRoomState TownBattleRoomObj::get_TownBattleRoomState() const {
    const TownBattleUnitCon* units = m_TownBattleUnitCon.get();
    return units ? units->state() : TownBattleRoomState::None;
}

// A room without a stage counts as loaded, so it cannot hold up the screen's Init state.
bool TownBattleRoomObj::bLoadCom() const {
    const TownBattleUnitCon* units = m_TownBattleUnitCon.get();
    return !units || units->bLoadCom();
}

void TownBattleRoomObj::Release() {
    if (TownBattleUnitCon* units = m_TownBattleUnitCon.get()) units->Release();
}

// ================================================================ screen

void TownBattleUI::Awake() {
    eng::Object* r = object();
    // BuildScreen makes no Room0, so entry 0 stays null. That keeps array index and room index
    // equal, and it is why loops over this array test each entry before use.
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i)
        if (eng::Object* room = r->Find("Rooms/Room" + std::to_string(i))) m_TownRoomObjArr[size_t(i)] = room->GetComponent<TownBattleRoomObj>();
    // The rooms that move: room index k at entry k - 1.
    for (int32_t i = 1; i < TownBattleUserData::kSlots; ++i) RoomObjLst.emplace_back(r->Find("Rooms/Room" + std::to_string(i)));
    m_PlayerInfoArr[0] = ui::Part<PvPPlayerInfo>(r, "m_PlayerInfo0");
    m_PlayerInfoArr[1] = ui::Part<PvPPlayerInfo>(r, "m_PlayerInfo1");
    SkipBtn = ui::Part<tk::TouchItem>(r, "SkipBtn");
    ReceiveBtn = ui::Part<tk::TouchItem>(r, "ReceiveBtn");
    m_ItemTr = ui::Part(r, "RewardPanel/Items/m_ItemTr");
    // Both lists get one entry per slot, so position k in either of them is the reward of room
    // index k. set_Init relies on this.
    for (int32_t k = 0; k < TownBattleUserData::kSlots; ++k) {
        const std::string reward = "RewardPanel/Items/m_ItemTr/Reward" + std::to_string(k);
        RewardIconLst.push_back(ui::Part<tk::Sprite>(r, reward + "/Icon"));
        RewardTextLst.push_back(ui::Part<tk::TextMesh>(r, reward + "/Count"));
    }
}

TownBattleRoomObj* TownBattleUI::room(int32_t index) const {
    if (index < 0 || index >= int32_t(m_TownRoomObjArr.size())) return nullptr;
    return m_TownRoomObjArr[size_t(index)].get();
}

// Climbs two levels from m_ItemTr, through Items to RewardPanel. Putting another node between them
// in BuildScreen would make this show or hide the wrong object.
eng::Object* TownBattleUI::RewardPanel() const {
    eng::Object* items = m_ItemTr.get() ? m_ItemTr.get()->parent() : nullptr;
    return items ? items->parent() : nullptr;
}

void TownBattleUI::ShowRewardPanel(bool on) { ui::Show(RewardPanel(), on); }

void TownBattleUI::BringIn() {
    UIBase::BringIn();
    instance = this;
    UIManager& ui = UIManager::instance();
    ui.hide_TopUI(true);
    ui.hide_BotBtn(true);
    // The home positions are read again on every BringIn, before the early return below, because
    // CloseMove sends the rooms back to them.
    m_RoomPosLst.clear();
    for (const auto& room : RoomObjLst) m_RoomPosLst.push_back(room.get() ? room.get()->transform().localPosition() : eng::Vector3::zero());
    // Everything below runs once per screen object; a later BringIn neither restarts the replay
    // nor binds the buttons again.
    if (m_bInit) return;
    m_bInit = true;
    // The loading cover stays up until Update finds every room stage loaded.
    ui.showLoading(true);
    set_Init();
    set_TownBattleState(TownBattleState::Init);
    ui::Bind(ReceiveBtn, this, &TownBattleUI::Touch_ReceiveBtn);
    ui::Bind(SkipBtn, this, &TownBattleUI::SkipBtnUI);
}

void TownBattleUI::refreshValue() {
    UIBase::refreshValue();
    instance = this;
}

// The room stages are released before the base class closes the screen.
void TownBattleUI::backPopUp() {
    Release();
    UIBase::backPopUp();
}

void TownBattleUI::Release() {
    for (const auto& ref : m_TownRoomObjArr)
        if (TownBattleRoomObj* room = ref.get()) room->Release();
}

void TownBattleUI::set_Init() {
    TownManager& town = TownManager::instance();
    // A pointer into TownManager's data, not a copy, as are the slots handed to the rooms below.
    m_TownBattleUserData = &town.townBattleUserData();
    const TownBattleUserData& rival = *m_TownBattleUserData;
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i)
        if (TownBattleRoomObj* view = room(i)) view->set_TownBattleRoom(rival.townBattleData(i), i);
    // Banner 0 is the opponent, shown as the Monster side; banner 1 is the player, shown as the
    // Hero side.
    if (PvPPlayerInfo* them = m_PlayerInfoArr[0].get())
        them->setPlayer(rival.userNickName(), TeamType::Monster, rival.userRepMonIndex(), rival.userOutLineNum());
    const UserMain& account = UserMain::instance();
    if (PvPPlayerInfo* me = m_PlayerInfoArr[1].get()) me->setPlayer(account.playerNickName(), TeamType::Hero, account.RepMonIdx(), account.FrmIdx());
    for (size_t k = 0; k < RewardIconLst.size(); ++k) {
        const TownBattleData* slot = rival.townBattleData(int32_t(k));
        tk::Sprite* icon = RewardIconLst[k].get();
        if (!slot) {
            // The icon's parent is the whole Reward node, so hiding it removes the count as well.
            // The remaining rewards keep their places and do not close the gap.
            if (icon) ui::Show(icon->object()->parent(), false);
            continue;
        }
        if (auto name = TownManager::get_TownTitleImgIconName(slot->townType())) ui::SetSprite(icon, *name);
        // Points are keyed by room index, and a room missing from the map shows 0.
        const auto& points = town.rewardPointLst();
        const auto found = points.find(int32_t(k));
        ui::SetText(k < RewardTextLst.size() ? RewardTextLst[k] : eng::Ref<tk::TextMesh>(), std::to_string(found == points.end() ? 0 : found->second));
    }
    ShowRewardPanel(false);
}

// Entering End also hides the skip button, so a finished replay cannot be skipped again. The
// one-line townBattleState setter in the class changes only the value and leaves the button alone.
void TownBattleUI::set_TownBattleState(TownBattleState state) {
    m_TownBattleState = state;
    if (state == TownBattleState::End) ui::Show(SkipBtn, false);
}

// Each call handles one state, so a transition takes effect on the next frame. None and Result
// fall to the default and do nothing.
void TownBattleUI::Update() {
    switch (m_TownBattleState) {
        case TownBattleState::Init: {
            const bool loaded = std::all_of(m_TownRoomObjArr.begin(), m_TownRoomObjArr.end(), [](const auto& ref) {
                const TownBattleRoomObj* view = ref.get();
                return !view || view->bLoadCom();
            });
            if (!loaded) break;
            UIManager& ui = UIManager::instance();
            ui.loadingCancle();
            ui.showLoading(false);
            set_TownBattleState(TownBattleState::Start);
            break;
        }
        case TownBattleState::Start: {
            // Counts only the rooms that really fight, so unfought rooms add no waiting time. With
            // rooms 1 and 3 fought, room 1 starts at 0 seconds and room 3 at 4, not 8.
            int32_t fought = 0;
            TownBattleUnitCon* previous = nullptr;
            for (const auto& ref : m_TownRoomObjArr) {
                TownBattleRoomObj* view = ref.get();
                if (!view) continue;
                if (view->result() == TownBattleResult::None) {
                    view->set_NoneBattle();
                    continue;
                }
                view->set_BattleData(m_fStartDelay * float(fought));
                if (TownBattleUnitCon* units = view->unitCon()) {
                    // Links each fighting stage to the one that fought before it. The first keeps
                    // null, and unfought rooms are left out of the chain, so room 3 follows room 1
                    // directly when room 2 has no fight.
                    units->BeforeFloor = previous;
                    units->Screen = eng::Ref<TownBattleUI>(this);
                    previous = units;
                }
                ++fought;
            }
            set_TownBattleState(TownBattleState::Battle);
            break;
        }
        case TownBattleState::Battle: {
            // Missing views and unfought rooms count as finished. If no room fights at all, this
            // holds on the first check and the screen goes straight on to the rewards.
            const bool ended = std::all_of(m_TownRoomObjArr.begin(), m_TownRoomObjArr.end(), [](const auto& ref) {
                const TownBattleRoomObj* view = ref.get();
                return !view || view->result() == TownBattleResult::None || view->get_TownBattleRoomState() == TownBattleRoomState::End;
            });
            if (!ended) break;
            CloseMove();
            ShowRewardPanel(true);
            set_TownBattleState(TownBattleState::End);
            break;
        }
        case TownBattleState::End:
            // Time is counted only in End, which gives CloseMove's half-second animation room to
            // finish before the popup opens after more than one second.
            m_fRunTime += eng::Engine::instance().deltaTime();
            if (m_fRunTime > kEndPause) {
                // Moving to Result before opening the popup makes sure it is added only once,
                // since this case no longer runs on later frames.
                set_TownBattleState(TownBattleState::Result);
                PopUpManager::instance().addPopDialog(
                    PopUpUI::TownAttackResultPopUp,
                    PopupData(PopupType::Notice, "", "", "", ui::Reply(this, &TownBattleUI::PopupResultTownAttack)));
            }
            break;
        default: break;
    }
}

// Brings all rooms back to full scale and to their home positions over kCloseTime, after a normal
// end as well as after a skip.
void TownBattleUI::CloseMove() {
    TownBattleUI* screen = instance.get() ? instance.get() : this;
    for (size_t i = 0; i < screen->RoomObjLst.size(); ++i) {
        eng::Object* room = screen->RoomObjLst[i].get();
        if (!room) continue;
        // A room without a stored home stays where it is and only has its scale reset.
        eng::Vector3 home = i < screen->m_RoomPosLst.size() ? screen->m_RoomPosLst[i] : room->transform().localPosition();
        // Entry 1 is room index 2, the middle one, because entry k - 1 holds room k. It ends 400
        // units lower in z than its home, while its neighbours return exactly.
        if (i == 1) home = home + eng::Vector3{0.f, 0.f, -400.f};
        TransAni::Scale(room)->set(eng::Vector3::one(), kCloseTime);
        TransAni::position(room)->set(home, kCloseTime);
    }
}

void TownBattleUI::SkipBtnUI() {
    // Skipping is refused in None and Init, while the stages may still be loading.
    if (int32_t(m_TownBattleState) > int32_t(TownBattleState::Init)) BattleSkip();
}

// Leaves the screen as the normal end of Battle does: rooms back home, reward panel shown, state
// End. Update then opens the result popup after the usual pause.
void TownBattleUI::BattleSkip() {
    CloseMove();
    for (const auto& ref : m_TownRoomObjArr) {
        TownBattleRoomObj* view = ref.get();
        if (!view) continue;
        TownBattleUnitCon* units = view->unitCon();
        if (!units) continue;
        // Only fought rooms get a result image, but every stage is set to End, including those
        // without a fight.
        if (view->result() != TownBattleResult::None) units->ShowResultImg();
        // Straight to the end: no sound and no effect of a room's own ending.
        units->state(TownBattleRoomState::End);
    }
    ShowRewardPanel(true);
    set_TownBattleState(TownBattleState::End);
}

void TownBattleUI::Touch_ReceiveBtn() {
    // Ignored while the rooms are fighting; the player has to wait for the end or skip first.
    if (m_TownBattleState == TownBattleState::Battle) return;
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.BringIn_UI();
    ui.refreshMenuControl();
}

// The popup needs a reply target, but its answer changes nothing here: the state stays Result, and
// the receive button leaves the screen.
void TownBattleUI::PopupResultTownAttack(PopResult, const PopupParam&) {}

// ================================================================ result popup

void TownAttackResultPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    m_TitleText = ui::Part<tk::TextMesh>(root, "m_TitleText");
    m_InfoText = ui::Part<tk::TextMesh>(root, "m_InfoText");
    m_ScrollArea = ui::Part<tk::ScrollArea>(root, "m_ScrollArea");
    m_ItemTr = ui::Part(root, "m_ScrollArea/Content/m_ItemTr");
    m_OkBtn = ui::Part<tk::TouchItem>(root, "m_OkBtn");
    ui::Bind(m_OkBtn, this, [](TownAttackResultPopControl& p) { p.TouchOkButton(); });
    m_GetItemList.clear();
    ui::SetText(m_TitleText, TextData::TownText.get(8));
    ui::SetText(m_InfoText, TextData::TownText.get(9));
    const auto& gains = TownManager::instance().getItemDataList();
    const float w = m_fItemWid, g = m_fItemGap;
    const size_t n = gains.size();
    // With no gains the info text is moved down to y -70 and its wording replaced; the icon loop
    // below then has nothing to do.
    if (n == 0) {
        if (tk::TextMesh* info = m_InfoText.get()) info->object()->transform().setLocalPosition({0.f, -70.f, 0.f});
        ui::SetText(m_InfoText, TextData::GlovalText.get(47));
    } else {
        const tk::ScrollArea* area = m_ScrollArea.get();
        const float visible = area ? area->visibleLength() : 0.f;
        // Up to five icons are centred on 0: three of them, at a step of 100, sit at -100, 0 and
        // 100. From six on, the row starts one gap inside the left edge of the visible area; with
        // a visible length of 560 the first centre is 10 - 280 + 45 = -225, and the rest is
        // reached by scrolling.
        const float first = n <= 5 ? (w + g) * 0.5f - (w + g) * float(n) * 0.5f : g - visible * 0.5f + w * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            Item_IconObj* icon = UIManager::instance().MakeItemIconObj(m_ItemTr.get() ? m_ItemTr.get() : root,
                                                                       {first + (w + g) * float(i), 0.f, 0.f});
            // Positions come from i, so an icon that could not be made leaves its place empty
            // instead of shifting the others.
            if (!icon) continue;
            icon->set_IconData(gains[i].itemIconType(), gains[i].itemID(), nullptr, -1, false);
            icon->set_HaveNum(gains[i].itemCount());
            m_GetItemList.emplace_back(icon);
        }
    }
    // The area scrolls sideways, so contentHeight holds a width here: one leading gap plus a step
    // of 100 per icon, which is 610 for six.
    if (tk::ScrollArea* area = m_ScrollArea.get()) area->contentHeight = g + (w + g) * float(n);
}

void TownAttackResultPopControl::Release() {
    // The icons made in initPopUp are released before the popup itself.
    for (const auto& ref : m_GetItemList)
        if (Item_IconObj* icon = ref.get()) icon->Release();
    PopupControl::Release();
}

// Centres a row with no gap between icons, unlike the spacing in initPopUp: for a total of three
// it gives x = -90, 0 and 90.
eng::Vector3 TownAttackResultPopControl::get_Pos(int index, int total) const {
    const float w = m_fItemWid;
    return {w * float(index) + (w * 0.5f - w * float(total) * 0.5f), 0.f, 0.f};
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// One room, 300 x 300 view units: the background, the title and type icon on top, the lock, both
// sides' power at the bottom, the stage's centre and its stamp.
eng::Object* BuildRoom(eng::Object* parent, int32_t index, eng::Vector3 pos) {
    eng::Object* root = Layouts::Node(parent, "Room" + std::to_string(index), pos);
    Layouts::SpriteNode(root, "m_RoomBackImg", "Lab_Bg_01", {0.f, 0.f, 2.f}, 300, 300);
    Layouts::SpriteNode(root, "TitleBack", "Common_LabelBack", {0.f, 128.f, 1.f}, 220, 40);
    Layouts::SpriteNode(root, "m_TitleTextImg", "CommonIcon_130", {-88.f, 128.f, 0.f}, 32, 32);
    Layouts::SpriteNode(root, "MakeIconImg", "CommonIcon_130", {88.f, 128.f, 0.f}, 32, 32);
    Layouts::Caption(root, "CenterTitleText", {0.f, 128.f, 0.f});
    Layouts::Node(root, "m_CenterTr", {0.f, -60.f, -2.f});
    Layouts::SpriteNode(root, "EnemyPowerBack", "Common_LabelBack", {-75.f, -128.f, 1.f}, 130, 36);
    Layouts::Caption(root, "m_EnemyBattlePointText", {-75.f, -128.f, 0.f});
    Layouts::SpriteNode(root, "MyPowerBack", "Common_LabelBack", {75.f, -128.f, 1.f}, 130, 36);
    Layouts::Caption(root, "m_MyBattlePointText", {75.f, -128.f, 0.f});
    eng::Object* lock = Layouts::Node(root, "m_LockObj", {0.f, 0.f, -3.f});
    Layouts::SpriteNode(lock, "Icon", "Common_Lock", {0.f, 30.f, 0.f}, 64, 76);
    Layouts::Caption(lock, "m_LockLevelText", {0.f, -40.f, 0.f});
    lock->SetActive(false);
    Layouts::SpriteNode(root, "m_ResultImg", "WinTextImg", {0.f, 0.f, -8.f}, 220, 90)->SetActive(false);
    // The stage is added before TownBattleRoomObj, whose Awake looks for it on this object.
    root->AddComponent<TownBattleUnitCon>();
    root->AddComponent<TownBattleRoomObj>();
    return root;
}

// A player's banner: the icon at the left, the name beside it.
void BuildBanner(eng::Object* root, const char* name, eng::Vector3 pos) {
    eng::Object* panel = Layouts::Node(root, name, pos);
    Layouts::SpriteNode(panel, "Back", "Common_LabelBack", {20.f, 0.f, 0.5f}, 300, 70);
    eng::Object* icon = Layouts::Node(panel, "m_UserIconTrans", {-95.f, 0.f, -0.5f});
    icon->transform().setLocalScale({0.6f, 0.6f, 1.f});
    eng::Object* nick = Layouts::Label(panel, "m_userName", {-40.f, 0.f, -0.5f});
    // Limits the name to a width of 170 so that a long one stays within the 300-wide banner.
    nick->AddComponent<TextReSize>()->m_nMaxWidth = 170;
    panel->AddComponent<PvPPlayerInfo>();
}

eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("TownBattleUI_RH");
    Layouts::SpriteNode(root, "Back", "Lab_Back", {0.f, 0.f, 10.f}, 1024, 640);
    BuildBanner(root, "m_PlayerInfo0", {-330.f, 270.f, -5.f});
    BuildBanner(root, "m_PlayerInfo1", {330.f, 270.f, -5.f});
    eng::Object* rooms = Layouts::Node(root, "Rooms", {0.f, 20.f, 0.f});
    // Room index 0 has no view: the replay's rooms are 1 to 3.
    for (int32_t i = 1; i < TownBattleUserData::kSlots; ++i) BuildRoom(rooms, i, {float(i - 2) * 320.f, 0.f, 0.f});
    eng::Object* panel = Layouts::Node(root, "RewardPanel", {-120.f, -262.f, -6.f});
    Layouts::SpriteNode(panel, "Back", "Common_LabelBack", {0.f, 0.f, 0.5f}, 460, 80);
    eng::Object* items = Layouts::Node(panel, "Items", {0.f, 0.f, 0.f});
    eng::Object* tr = Layouts::Node(items, "m_ItemTr", {0.f, 0.f, 0.f});
    for (int32_t k = 0; k < TownBattleUserData::kSlots; ++k) {
        // Four rewards at a step of 110 sit at -165, -55, 55 and 165, centred on the panel.
        eng::Object* reward = Layouts::Node(tr, "Reward" + std::to_string(k), {-165.f + 110.f * float(k), 0.f, 0.f});
        Layouts::SpriteNode(reward, "Icon", "CommonIcon_130", {-25.f, 0.f, 0.f}, 44, 44);
        Layouts::Label(reward, "Count", {5.f, 0.f, 0.f});
    }
    eng::Object* skip = Layouts::Button(root, "SkipBtn", {430.f, -262.f, -6.f}, 120.f, 56.f);
    Layouts::SpriteNode(skip, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 120, 56);
    Layouts::SpriteNode(skip, "Text", "ButtonText_Skip", {0.f, 0.f, -0.5f}, 100, 30);
    eng::Object* receive = Layouts::Button(root, "ReceiveBtn", {290.f, -262.f, -6.f}, 140.f, 56.f);
    Layouts::SpriteNode(receive, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 140, 56);
    Layouts::SpriteNode(receive, "Text", "ButtonText_Receive", {0.f, 0.f, -0.5f}, 120, 30);
    // Added last, once all the nodes its Awake searches for are in place.
    root->AddComponent<TownBattleUI>();
    return root;
}

eng::Object* BuildResultPopup() {
    eng::Object* root = eng::Object::Create("TownAttackResultPopUp");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 1.f}, 640, 400);
    Layouts::Caption(root, "m_TitleText", {0.f, 160.f, -1.f});
    Layouts::Caption(root, "m_InfoText", {0.f, 100.f, -1.f});
    eng::Object* area = Layouts::Scroll(root, "m_ScrollArea", "Content", {0.f, -10.f, -1.f}, 560.f, 120.f);
    // Makes the list scroll sideways, which the row of icons and the content length in initPopUp
    // assume.
    area->GetComponent<tk::ScrollArea>()->horizontal = true;
    Layouts::Node(area->Find("Content"), "m_ItemTr", {0.f, 0.f, 0.f});
    eng::Object* ok = Layouts::Button(root, "m_OkBtn", {0.f, -150.f, -1.f}, 160.f, 60.f);
    Layouts::SpriteNode(ok, "Back", "CommonButton_nOn", {0.f, 0.f, 0.5f}, 160, 60);
    Layouts::SpriteNode(ok, "Text", "ButtonText_OK", {0.f, 0.f, -0.5f}, 100, 30);
    root->AddComponent<TownAttackResultPopControl>();
    return root;
}

}  // namespace

// Ties each layout path to its builder. The popup's path comes from PopUpManager, so it follows
// the PopUpUI value and is not spelled out here.
void RegisterTownBattleLayouts() {
    Layouts::Register(TownBattleUI::kLayout, &BuildScreen);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::TownAttackResultPopUp), &BuildResultPopup);
}

namespace {
// Exists for its initialiser, which hands the registration function to AddScreenLayouts during
// static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("town/TownBattleUI", &RegisterTownBattleLayouts);
}  // namespace
