/*
 * Runs the raid room in which members gather, choose heroes and get ready before the fight.
 * RaidManager holds the room's state; the socket events for joining and leaving call DataSetting,
 * which reads that state afresh and brings member cards, buttons and countdown in line with it.
 * The buttons mostly send requests and leave the result to the next DataSetting. Once the room is
 * in LOAD_WAIT, DataSetting sends the start call, and Update waits for both a delay and the reply
 * before StartLoading moves on to the battle. BringIn registers the socket callbacks and backPopUp
 * clears them.
 */
#include "modes/raid/screens/RealRaidEnterUI.h"

#include <string>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/raid/RaidManager.h"
#include "modes/raid/screens/RealRaidChatting_Window.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TextInput.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"

namespace {
RaidManager& Raid() { return RaidManager::instance(); }

// RaidText indexes.
constexpr int32_t kNoHeroText = 0, kInvitePromptText = 2, kStartAloneText = 6, kKickAskText = 7, kOutText = 8,
                  kOpenAskText = 10, kWarningText = 22;
constexpr int32_t kHeroLevelForm = 16;  // StatInfoText "Lv.{0}"
constexpr const char* kInviteTitle = "ImageText_297";
// The second unit animation name: the members stand in their idle loop.
constexpr size_t kStandAni = 1;
const eng::Color kMyName{1.f, 0.9f, 0.2f, 1.f};

// Gives null for an index out of range as well as for an empty slot, so callers need one test. The
// pointer is borrowed from RoomUser and should not be kept across a room update.
const RaidUserData* SlotUser(int32_t slot) {
    if (slot < 0 || slot >= RaidManager::kSlotCount) return nullptr;
    return Raid().RoomUser[size_t(slot)].get();
}

// A unit whose table id is 0 counts as no hero.
bool HasHero(const RaidUserData* user) { return user && user->unit() && user->unit()->unitTableID() != 0; }
}  // namespace

// ================================================================ member

void RealRaidEnterListItem::Awake() { Bind(); }

// The lookups run once, by the names and paths that BuildMember gives the parts; renaming a part
// there means changing it here.
void RealRaidEnterListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_MasterMark = ui::Part(r, "m_MasterMark");
    m_NickText = ui::Part<tk::TextMesh>(r, "m_NickText");
    m_LevelText = ui::Part<tk::TextMesh>(r, "m_LevelText");
    m_StateText = ui::Part<tk::TextMesh>(r, "m_StateText");
    m_HeroInfoObj = ui::Part(r, "m_HeroInfoObj");
    m_HeroLevelText = ui::Part<tk::TextMesh>(r, "m_HeroInfoObj/m_HeroLevelText");
    m_JobIcon = ui::Part<tk::Sprite>(r, "m_HeroInfoObj/m_JobIcon");
    m_ReadyMark = ui::Part(r, "m_ReadyMark");
    m_Effect = ui::Part(r, "m_Effect");
    m_UnitObjTr = ui::Part(r, "m_UnitObjTr");
    m_HeroChangeBtn = ui::Part<tk::TouchItem>(r, "m_HeroChangeBtn");
    m_KickBtn = ui::Part<tk::TouchItem>(r, "m_KickBtn");
    // The handler reads the callback and slot when touched, so this one binding stays right when
    // set_ListItem replaces them.
    ui::Bind(m_HeroChangeBtn, this, [](RealRaidEnterListItem& s) {
        if (s.m_HeroChangeDel) s.m_HeroChangeDel(s.m_nRaidIndex);
    });
    ui::Bind(m_KickBtn, this, [](RealRaidEnterListItem& s) {
        if (s.m_KickDel) s.m_KickDel(s.m_nRaidIndex);
    });
}

// Fills the card from the member's current data and may be called again on every room update. The
// slot passed in decides whether the card is the master's or the player's own, and it is also the
// value given to both callbacks.
void RealRaidEnterListItem::set_ListItem(const std::shared_ptr<RaidUserData>& user, int32_t slot, SlotDel heroChange,
                                         SlotDel kick) {
    Bind();
    m_RaidUserData = user;
    m_nRaidIndex = slot;
    m_HeroChangeDel = std::move(heroChange);
    m_KickDel = std::move(kick);
    if (!user) return;
    const RaidManager& raid = Raid();
    m_bRoomMaster = slot == raid.RoomMasterIdx;
    m_bMy = slot == raid.MyUnitIndex;
    ui::Show(m_MasterMark, m_bRoomMaster);
    if (tk::TextMesh* nick = m_NickText.get()) nick->setColor(m_bMy ? kMyName : eng::Color::white());
    ui::SetText(m_NickText, user->NickName());
    ui::SetText(m_LevelText, StringFormat(TextDataShared::StatInfoText[kHeroLevelForm], user->UserLevel()));
    // The state text and the hero parts exclude each other: one flag shows the hero info and glow,
    // its opposite shows the text.
    const bool hero = HasHero(user.get());
    ui::Show(m_StateText, !hero);
    ui::Show(m_HeroInfoObj, hero);
    ui::Show(m_Effect, hero);
    if (hero) {
        const UnitData* unit = user->unit();
        ui::SetText(m_HeroLevelText, StringFormat(TextDataShared::StatInfoText[kHeroLevelForm], unit->level()));
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(unit->unitTableID());
        // Without a table row the icon keeps the sprite it had.
        if (row) ui::SetSprite(m_JobIcon, StringFormat(TextDataShared::JobTypeIcon, int32_t(row->attackType)));
        RefreshModel(unit->assetID());
    } else {
        ReleaseModel();
        ui::SetText(m_StateText, TextData::RaidText.get(kNoHeroText));
    }
    m_bReady = user->ReadyFlg;
    ui::Show(m_ReadyMark, m_bReady);
    if (m_bReady && !hero) platform::Log::Error("Ready Error : m_bReady == true && raidUserData.unit == null");
    // Only the player's own card offers the change, and only until the player is ready, so a ready
    // member has to cancel first.
    ui::Show(m_HeroChangeBtn, m_bMy && !m_bReady);
}

// An unchanged asset returns at once, so a room update neither reloads the model nor plays the
// sound again.
void RealRaidEnterListItem::RefreshModel(int32_t assetId) {
    if (assetId == m_nUnitAssetID) return;
    SoundManager::instance().PlaySound(SoundIndex::equip);
    // The old model goes before the new id and name are stored, because ReleaseModel clears both
    // fields and releases the asset by the stored name.
    ReleaseModel();
    m_nUnitAssetID = assetId;
    // The name must be stored before the load is requested, as unitLoadComDel compares its answer
    // with it.
    m_sUnitAssetName = std::to_string(assetId);
    AssetManager::instance().LoadUnit(m_sUnitAssetName, ui::Reply(this, &RealRaidEnterListItem::unitLoadComDel));
}

void RealRaidEnterListItem::unitLoadComDel(const std::string& name) {
    // An answer for a hero the member has since changed (or let go) is not shown.
    if (name != m_sUnitAssetName || m_UnitObj) return;
    // Without the anchor or a model the card simply stays without a figure; the asset name is
    // kept, so ReleaseModel still gives the asset back.
    eng::Object* anchor = m_UnitObjTr.get();
    if (!anchor) return;
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, eng::Vector3::zero(), DefineClass::Rotate180.eulerAngles(),
                                                              &anchor->transform(), TextData::GUILayer, false);
    if (!model) {
        platform::Log::Warning("raid room: no model for asset " + name);
        return;
    }
    if (eng::Animation* ani = model->GetComponentInChildren<eng::Animation>()) ani->PlayQueued(TextData::Unit_AniName[kStandAni]);
    m_UnitObj = model;
}

// Destroys the model and gives back the asset that RefreshModel asked for, even if the load has
// not been answered yet. Clearing the name makes a repeated call skip the release, and makes a
// late answer fail the name test in unitLoadComDel.
void RealRaidEnterListItem::ReleaseModel() {
    if (eng::Object* model = m_UnitObj.get()) eng::Object::Destroy(model);
    m_UnitObj = {};
    m_nUnitAssetID = 0;
    if (m_sUnitAssetName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sUnitAssetName);
    m_sUnitAssetName.clear();
}

// ================================================================ room

void RealRaidEnterUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_RightBtnTr = ui::Part(r, "m_RightBtnTr");
    m_LeftBtnTr = ui::Part(r, "m_LeftBtnTr");
    m_ReadyBtn = ui::Part<tk::TouchItem>(r, "m_RightBtnTr/m_ReadyBtn");
    m_ReadyBtnBack = ui::Part<tk::Sprite>(r, "m_RightBtnTr/m_ReadyBtn/m_ReadyBtnBack");
    m_ReadyBtnText = ui::Part<tk::TextMesh>(r, "m_RightBtnTr/m_ReadyBtn/m_ReadyBtnText");
    m_ReadyCancelBtn = ui::Part<tk::TouchItem>(r, "m_RightBtnTr/m_ReadyCancelBtn");
    m_StartBtn = ui::Part<tk::TouchItem>(r, "m_RightBtnTr/m_StartBtn");
    m_OutBtn = ui::Part<tk::TouchItem>(r, "m_LeftBtnTr/m_OutBtn");
    m_InviteBtn = ui::Part<tk::TouchItem>(r, "m_InviteBtn");
    m_RoomChangeBtn = ui::Part<tk::TouchItem>(r, "m_LockObj/m_RoomChangeBtn");
    m_LockObj = ui::Part(r, "m_LockObj");
    m_UnitObjTr = ui::Part(r, "m_UnitObjTr");
    m_WarningText = ui::Part<tk::TextMesh>(r, "m_WarningText");
    m_Chatting = ui::Part<RealRaidChatting_Window>(r, "RealRaidChatting_Window");
}

// The bar at the top is hidden on each call, while buttons, stage index and socket callbacks are
// set up only on the first.
void RealRaidEnterUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager::instance().hide_TopUI(true);
    if (m_bInit) return;
    m_bInit = true;
    ui::Bind(m_ReadyBtn, this, &RealRaidEnterUI::TouchReady);
    ui::Bind(m_ReadyCancelBtn, this, &RealRaidEnterUI::TouchReadyCancel);
    ui::Bind(m_StartBtn, this, &RealRaidEnterUI::TouchStart);
    ui::Bind(m_OutBtn, this, &RealRaidEnterUI::OutBtnUI);
    ui::Bind(m_InviteBtn, this, &RealRaidEnterUI::TouchInvite);
    ui::Bind(m_RoomChangeBtn, this, &RealRaidEnterUI::TouchRoomChange);
    m_nStageIndex = Raid().RaidStageIndex;
    NetSockets& socket = NetSockets::instance();
    // Joining and leaving share one handler because DataSetting reads the whole room from
    // RaidManager and needs no details of the event.
    socket.AddEventCall(NETKIND::MATCH_SET_USER, ui::Reply(this, &RealRaidEnterUI::DataSetting));
    socket.AddEventCall(NETKIND::ROOM_OUT, ui::Reply(this, &RealRaidEnterUI::DataSetting));
    socket.AddEventCall(NETKIND::RAID_ROOM_FORCE_OUT, ui::Reply(this, &RealRaidEnterUI::KickOutEvent));
}

// Undoes the registrations of BringIn and lets the chat clear its own, so later room events no
// longer reach this screen. It also releases the cards' models, whose assets would otherwise stay
// held.
void RealRaidEnterUI::backPopUp() {
    UIBase::backPopUp();
    NetSockets& socket = NetSockets::instance();
    // A room already in LOAD_WAIT is not left here; RefusedCbrStart sends the room-out itself for
    // that case.
    if (Raid().roomState != RoomState::LOAD_WAIT) socket.SendRoomOut();
    socket.AddEventCall(NETKIND::MATCH_SET_USER, nullptr);
    socket.AddEventCall(NETKIND::ROOM_OUT, nullptr);
    socket.AddEventCall(NETKIND::RAID_ROOM_FORCE_OUT, nullptr);
    if (RealRaidChatting_Window* chat = m_Chatting.get()) chat->Release();
    for (const eng::Ref<RealRaidEnterListItem>& item : m_RaidUserListItem)
        if (RealRaidEnterListItem* member = item.get()) member->ReleaseModel();
}

// The shared way out for the button, an empty room, a kick and the time-out. m_bLeft lets only the
// first of them through, since a second one would step back one more screen. During LOAD_WAIT the
// request is ignored.
void RealRaidEnterUI::OutBtnUI() {
    if (Raid().roomState == RoomState::LOAD_WAIT || m_bLeft) return;
    m_bLeft = true;
    UIManager::instance().TouchBackUIBtn();
}

// The central refresh. It can run any number of times: cards are reused, and the start request and
// the countdown each have a guard against being started twice.
void RealRaidEnterUI::DataSetting() {
    RaidManager& raid = Raid();
    if (raid.ConnectCount == 0) return OutBtnUI();
    if (raid.MyUnitIndex == raid.RoomMasterIdx) m_bRoomMaster = true;
    const bool secret = raid.roomState == RoomState::SECRET_ROOM;
    ui::Show(m_LockObj, m_bRoomMaster && secret);
    ui::Show(m_InviteBtn, m_bRoomMaster && secret);
    // The master of a secret room has the button rows at their full distance, others have them 90
    // units nearer the middle. The button at x 380 thus stands at 380 or at 290.
    if (eng::Object* right = m_RightBtnTr.get())
        right->transform().setLocalPosition(m_bRoomMaster && secret ? eng::Vector3::zero() : eng::Vector3{-90.f, 0.f, 0.f});
    if (eng::Object* left = m_LeftBtnTr.get())
        left->transform().setLocalPosition(m_bRoomMaster && secret ? eng::Vector3::zero() : eng::Vector3{90.f, 0.f, 0.f});

    int32_t ready = 0;
    // Goes through all slots and not just the first ConnectCount, because a member leaving can
    // open a gap in the middle.
    for (int32_t i = 0; i < RaidManager::kSlotCount; ++i) {
        const std::shared_ptr<RaidUserData>& user = raid.RoomUser[size_t(i)];
        eng::Ref<RealRaidEnterListItem>& item = m_RaidUserListItem[size_t(i)];
        if (!user) {
            if (RealRaidEnterListItem* gone = item.get()) {
                // The card holds a loaded asset, so it is released before the card is destroyed.
                gone->ReleaseModel();
                eng::Object::DestroyImmediate(gone->object());
            }
            item = {};
            continue;
        }
        // A card is created only for a newly filled slot. Keeping the existing one preserves its
        // model, which RefreshModel can then leave alone.
        if (!item) {
            eng::Object* o = tk::Layouts::Instantiate(RealRaidEnterListItem::kLayout);
            if (!o) continue;
            o->setName("RealRaidEnterListItem_" + std::to_string(i));
            if (eng::Object* parent = m_UnitObjTr.get()) o->transform().SetParent(&parent->transform(), false);
            // The place follows from the slot index, so the other cards do not move when someone
            // leaves.
            o->transform().setLocalPosition({START_X + GAP_X * float(i), 0.f, 0.f});
            item = o->GetComponent<RealRaidEnterListItem>();
        }
        RealRaidEnterListItem* member = item.get();
        if (!member) continue;
        member->set_ListItem(user, i, ui::Reply(this, &RealRaidEnterUI::HeroChange), ui::Reply(this, &RealRaidEnterUI::KickUser));
        // The master can remove any member but not themselves.
        ui::Show(member->m_KickBtn, m_bRoomMaster && i != raid.MyUnitIndex);
        if (user->ReadyFlg) ++ready;
    }

    const RaidUserData* mine = SlotUser(raid.MyUnitIndex);
    const bool myHero = HasHero(mine);
    if (m_bRoomMaster) {
        platform::Log::Debug("RaidManager.instance.RoomUser : " + std::to_string(int(raid.ConnectCount)));
        platform::Log::Debug("RaidManager.instance.RoomUser Length : " + std::to_string(raid.RoomUser.size()));
        platform::Log::Debug("RaidManager.instance.MyUnitIndex : " + std::to_string(raid.MyUnitIndex));
        // The master needs a hero, and all others must be ready; the -1 leaves the master out.
        // With 4 connected, 3 ready flags are enough, and a master alone passes with 0 >= 0.
        ui::Show(m_StartBtn, myHero && ready >= int32_t(raid.ConnectCount) - 1);
        ui::Show(m_ReadyBtn, false);
        ui::Show(m_ReadyCancelBtn, false);
        ui::Show(m_OutBtn, true);
    } else {
        ui::Show(m_StartBtn, false);
        m_bReady = mine && mine->ReadyFlg;
        ui::Show(m_OutBtn, !m_bReady);
        ui::Show(m_ReadyBtn, !m_bReady);
        ui::Show(m_ReadyCancelBtn, m_bReady);
        // Without a hero the button stays visible, but it is disabled and its sprite and label
        // turn grey.
        if (tk::TouchItem* b = m_ReadyBtn.get()) b->setEnabled(myHero);
        const eng::Color tint = myHero ? eng::Color::white() : eng::Color::gray();
        if (tk::Sprite* back = m_ReadyBtnBack.get()) back->setColor(tint);
        if (tk::TextMesh* label = m_ReadyBtnText.get()) label->setColor(tint);
    }

    if (raid.roomState == RoomState::LOAD_WAIT) {
        // Further room updates can arrive while the room waits to load; the flag keeps the start
        // call to one.
        if (m_bSendStart) return;
        m_bSendStart = true;
        // Starts the wait that Update counts down; loading begins only when it has run out and the
        // reply has arrived.
        m_fStartDelayTime = START_DELAYTIME;
        const RealRaidTableData* row = TableDataManager::instance().get_RealRaidTableData(m_nStageIndex);
        if (!row) platform::Log::Warning("raid: no real-raid row " + std::to_string(m_nStageIndex) + " for the start");
        // If the stage has no table row the call still goes out, with 0 for both the level and the
        // world.
        NetManager::instance().Send_CbrStart(row ? row->enterUserLevel() : 0, row ? row->worldNum() : 0,
                                             ui::Reply(this, &RealRaidEnterUI::ReceiveCbrStart),
                                             ui::Reply(this, &RealRaidEnterUI::RefusedCbrStart));
        ui::Show(m_WarningText, false);
        // Stops the ready countdown, which could otherwise take the master out of a room that is
        // already starting.
        m_fTimeOutCount = 0.f;
        ui::Show(m_StartBtn, false);
        return;
    }
    if (ready > 3) {
        // Starts the countdown only if none is running, so another update with four or more ready
        // does not set it back to full. Falling to three or fewer cancels it.
        if (m_fTimeOutCount <= 0.f) {
            m_fTimeOutCount = kMasterTimeOut;
            ui::Show(m_WarningText, true);
        }
    } else {
        m_fTimeOutCount = 0.f;
        ui::Show(m_WarningText, false);
    }
}

// Only notes that the reply is here; Update makes the move to loading once the delay is over. The
// free count is updated only if the reply carries it.
void RealRaidEnterUI::ReceiveCbrStart(const JsonValue& data) {
    m_bReceiveStart = true;
    if (JsonDecode::has(data, "CbrFreCnt")) UserMain::instance().set_RealraidFreeCnt(JsonDecode::toInt("CbrFreCnt", data));
}

// Leaves without OutBtnUI, which does nothing in LOAD_WAIT, the state in which the start call was
// sent. The room-out is sent here because backPopUp omits it in that state. It still respects and
// sets m_bLeft.
void RealRaidEnterUI::RefusedCbrStart(const JsonValue&) {
    NetSockets::instance().SendRoomOut();
    if (m_bLeft) return;
    m_bLeft = true;
    UIManager::instance().TouchBackUIBtn();
}

// Two timers share this method: the start delay comes first and returns while it runs, so the
// ready countdown moves only when no start is pending.
void RealRaidEnterUI::Update() {
    if (!m_bInit) return;
    const float dt = eng::Engine::instance().deltaTime();
    if (m_fStartDelayTime > 0.f) {
        m_fStartDelayTime -= dt;
        if (m_fStartDelayTime > 0.f) return;
        // When the delay ends without a reply, it is set to kRetryDelay and the reply is looked
        // for again after that time, as often as needed. The timer is never left at 0 here, as
        // that would end the waiting.
        if (m_bReceiveStart) return StartLoading();
        m_fStartDelayTime = kRetryDelay;
        return;
    }
    if (m_fTimeOutCount <= 0.f) return;
    m_fTimeOutCount -= dt;
    if (m_fTimeOutCount > 0.f) {
        // The cast drops the fraction: 9.7 seconds left shows as 9, and the last second shows as
        // 0.
        ui::SetText(m_WarningText, StringFormat(TextData::RaidText.get(kWarningText), int32_t(m_fTimeOutCount)));
        return;
    }
    m_fTimeOutCount = 0.f;
    ui::Show(m_WarningText, false);
    // When the time is up, only the master leaves the room; for the others just the warning
    // disappears.
    if (!m_bRoomMaster) return;
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, TextData::RaidText.get(kOutText)));
    OutBtnUI();
}

// Hands the members to the battle and saves the UI before release_AllUI takes the screens down.
// After that call nothing here touches this screen's own members.
void RealRaidEnterUI::StartLoading() {
    m_fStartDelayTime = 0.f;
    BattleManager::instance().set_RealRaidUnit(Raid().RoomUser);
    UIManager& ui = UIManager::instance();
    ui.save_UI();
    ui.showLoading(true);
    ui.release_AllUI();
    Main::instance().set_State(MainState::LoadRealRaid);
}

// Only sends the wish. The card and the buttons change when DataSetting next reads ReadyFlg from
// the room.
void RealRaidEnterUI::TouchReady() {
    if (!HasHero(SlotUser(Raid().MyUnitIndex))) return;
    NetSockets::instance().SendReadyFlag(true);
}

// Once the room waits to load, being ready can no longer be taken back.
void RealRaidEnterUI::TouchReadyCancel() {
    if (Raid().roomState == RoomState::LOAD_WAIT) return;
    NetSockets::instance().SendReadyFlag(false);
}

void RealRaidEnterUI::TouchStart() {
    RaidManager& raid = Raid();
    if (raid.roomState == RoomState::LOAD_WAIT) return;
    if (raid.ConnectCount > 0) {
        // The master starts the raid by sending the same ready flag as the other members; the
        // button is hidden at once so that it is not pressed twice.
        NetSockets::instance().SendReadyFlag(true);
        ui::Show(m_StartBtn, false);
        return;
    }
    PopUpManager::instance().addTimePopDialog(StringFormat(TextData::RaidText.get(kStartAloneText), 1));
}

void RealRaidEnterUI::TouchRoomChange() {
    if (Raid().roomState != RoomState::SECRET_ROOM) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, "", TextData::RaidText.get(kOpenAskText), [](PopResult r, const PopupParam&) {
            // The state is tested again on the answer, because the room may have opened or begun
            // to load while the dialog was up.
            if (r == PopResult::Yes && Raid().roomState == RoomState::SECRET_ROOM)
                NetSockets::instance().ReceiveRaidRoomRecruit();
        }));
}

void RealRaidEnterUI::TouchInvite() {
    if (Raid().roomState == RoomState::LOAD_WAIT) return;
    PopupData data(PopupType::Notice, kInviteTitle, TextData::RaidText.get(kInvitePromptText));
    data.setTextCheckDel([](const std::string& name, PopupTextCheckReturn reply) {
        // An empty name returns without calling reply, and nothing is sent. For other names the
        // reply is given right after sending, without waiting for the invited player.
        if (name.empty()) return;
        NetSockets::instance().SendFriendInvite(name);
        if (reply) reply(true);
    });
    PopUpManager::instance().addPopDialog(PopUpUI::RealRaidInvitePopUp, std::move(data));
}

// Cards of other members pass their slot here too if touched, so the call is ignored unless it is
// the player's own.
void RealRaidEnterUI::HeroChange(int32_t slot) {
    if (slot != Raid().MyUnitIndex) return;
    UIManager::instance().addUIMenu(UI_InfoType::RealRaidHeroChangeUI);
}

// The dialog keeps the slot and the user id, not the pointer, since the member may leave before
// the answer. If slot 2 has meanwhile gone to someone with another id, the comparison fails and
// the newcomer is not removed.
void RealRaidEnterUI::KickUser(int32_t slot) {
    const RaidUserData* user = SlotUser(slot);
    if (!user) return;
    m_nKickUserIndex = slot;
    const int32_t userId = user->UserID;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, "", StringFormat(TextData::RaidText.get(kKickAskText), user->NickName()),
                  [slot, userId](PopResult r, const PopupParam&) {
                      const RaidUserData* still = SlotUser(slot);
                      if (r == PopResult::Yes && still && still->UserID == userId) NetSockets::instance().SendRaidRoomForceOut(userId);
                  }));
}

// Handles the player's own removal: the notice is queued, RaidInit runs and then the screen is
// left. If a room update with ConnectCount 0 follows, m_bLeft prevents a second step back.
void RealRaidEnterUI::KickOutEvent() {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Notice, TextData::RaidText.get(kOutText)));
    NetSockets::instance().RaidInit();
    OutBtnUI();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// Builds one member card. Smaller z lies further in front: the card's back is at 3, the glow at 1,
// the texts at -1 and the model at -40. Parts that depend on the member start inactive, and
// set_ListItem or DataSetting shows them.
eng::Object* BuildMember() {
    eng::Object* root = eng::Object::Create("RealRaidEnterListItem");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 3.f}, 190, 330);
    eng::Object* master = Layouts::SpriteNode(root, "m_MasterMark", "RaidRoom_Master", {-70.f, 143.f, -1.f}, 32, 32);
    master->SetActive(false);
    Layouts::Caption(root, "m_NickText", {0.f, 138.f, -1.f});
    Layouts::Caption(root, "m_LevelText", {0.f, 108.f, -1.f});
    // The hero stands on the glow, in front of the card; the anchor's scale sizes the model to it.
    eng::Object* model = Layouts::Node(root, "m_UnitObjTr", {0.f, -30.f, -40.f});
    model->transform().setLocalScale({10.f, 10.f, 10.f});
    eng::Object* effect = Layouts::SpriteNode(root, "m_Effect", "RaidRoom_HeroGlow", {0.f, 25.f, 1.f}, 130, 120);
    effect->SetActive(false);
    Layouts::Caption(root, "m_StateText", {0.f, 25.f, -1.f});
    eng::Object* hero = Layouts::Node(root, "m_HeroInfoObj", {0.f, -60.f, -1.f});
    Layouts::SpriteNode(hero, "m_JobIcon", "JobType_1", {-50.f, 0.f, 0.f}, 32, 32);
    Layouts::Caption(hero, "m_HeroLevelText", {15.f, 0.f, 0.f});
    hero->SetActive(false);
    eng::Object* ready = Layouts::SpriteNode(root, "m_ReadyMark", "RaidRoom_Ready", {0.f, -95.f, -1.f}, 120, 30);
    ready->SetActive(false);
    eng::Object* change = Layouts::Button(root, "m_HeroChangeBtn", {0.f, -135.f, -1.f}, 160.f, 40.f, "ButtonText_RaidHeroChange");
    change->SetActive(false);
    // Sits in the upper right corner, opposite the master mark at x -70, and one unit in front of
    // the texts.
    eng::Object* kick = Layouts::Button(root, "m_KickBtn", {70.f, 143.f, -2.f}, 32.f, 32.f, "Common_Close");
    kick->SetActive(false);
    // Added once all children exist, since Bind finds them by name a single time.
    root->AddComponent<RealRaidEnterListItem>();
    return root;
}

// Builds the room screen with its conditional buttons inactive, so none of them shows before the
// first DataSetting has chosen. The paths here must match those in RealRaidEnterUI::Bind.
eng::Object* BuildRoom() {
    eng::Object* root = eng::Object::Create("RealRaidEnterUI");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 6.f}, 1040, 600);
    Layouts::Node(root, "m_UnitObjTr", {0.f, 100.f, 0.f});
    eng::Object* lock = Layouts::SpriteNode(root, "m_LockObj", "RaidRoom_Lock", {-470.f, 292.f, -1.f}, 40, 40);
    // As a child of the lock sign, this button appears and disappears with it.
    Layouts::Button(lock, "m_RoomChangeBtn", {0.f, 0.f, -0.5f}, 40.f, 40.f);
    lock->SetActive(false);
    eng::Object* invite = Layouts::Button(root, "m_InviteBtn", {420.f, 270.f, -1.f}, 150.f, 44.f, "ButtonText_RaidInvite");
    invite->SetActive(false);
    eng::Object* warning = Layouts::Caption(root, "m_WarningText", {0.f, -90.f, -1.f});
    warning->SetActive(false);
    // Starts at the inner position that DataSetting uses for everyone but the master of a secret
    // room; the left row mirrors it with +90.
    eng::Object* right = Layouts::Node(root, "m_RightBtnTr", {-90.f, 0.f, 0.f});
    // Ready, cancel and start share the place at (380, -250); DataSetting shows at most one of
    // them at a time. This one is assembled from separate parts so that its sprite and label can
    // be tinted.
    eng::Object* readyBtn = Layouts::Node(right, "m_ReadyBtn", {380.f, -250.f, -1.f});
    auto* touch = readyBtn->AddComponent<tk::TouchItem>();
    touch->width = 170.f;
    touch->height = 52.f;
    Layouts::SpriteNode(readyBtn, "m_ReadyBtnBack", "ButtonText_RaidReady", {0.f, 0.f, 0.5f}, 170, 52);
    Layouts::Caption(readyBtn, "m_ReadyBtnText", {0.f, 0.f, -0.5f});
    readyBtn->SetActive(false);
    Layouts::Button(right, "m_ReadyCancelBtn", {380.f, -250.f, -1.f}, 170.f, 52.f, "ButtonText_RaidReadyCancel")->SetActive(false);
    Layouts::Button(right, "m_StartBtn", {380.f, -250.f, -1.f}, 170.f, 52.f, "ButtonText_RaidStart")->SetActive(false);
    eng::Object* left = Layouts::Node(root, "m_LeftBtnTr", {90.f, 0.f, 0.f});
    Layouts::Button(left, "m_OutBtn", {-380.f, -250.f, -1.f}, 170.f, 52.f, "ButtonText_RaidOut");
    // The room chat between the leave and ready rows.
    eng::Object* chat = Layouts::Node(root, "RealRaidChatting_Window", {0.f, -200.f, 0.f});
    Layouts::SpriteNode(chat, "Back", "Common_RowBack", {0.f, 0.f, 1.f}, 330, 170);
    eng::Object* view = Layouts::Node(chat, "m_ScrollArea", {0.f, 22.f, -1.f});
    auto* area = view->AddComponent<tk::ScrollArea>();
    // Leaves 10 units on each side of a chat row 300 wide.
    area->width = 320.f;
    area->height = 110.f;
    area->setContent(Layouts::Node(view, "m_Tr", {0.f, 0.f, 0.f}));
    eng::Object* field = Layouts::Node(chat, "m_InputText", {-20.f, -60.f, -1.f});
    auto* input = field->AddComponent<tk::TextInput>();
    input->width = 270.f;
    input->height = 40.f;
    Layouts::SpriteNode(field, "InputBack", "Common_InputBox", {0.f, 0.f, 0.5f}, 270, 40);
    Layouts::Label(field, "Label", {-125.f, 10.f, -0.5f});
    Layouts::Button(chat, "m_SendBtn", {140.f, -60.f, -1.f}, 50.f, 40.f, "Common_Send");
    // The chat component has to be on its node before the room's Bind looks for it there.
    chat->AddComponent<RealRaidChatting_Window>();
    root->AddComponent<RealRaidEnterUI>();
    return root;
}

}  // namespace

// Both layouts are registered together because the room creates its member cards by layout name
// while it is open.
void RegisterRealRaidEnterLayouts() {
    Layouts::Register(RealRaidEnterListItem::kLayout, &BuildMember);
    Layouts::Register(RealRaidEnterUI::kLayout, &BuildRoom);
}

namespace {
// Nothing reads the value; the initialiser is there to pass the registration function on at
// start-up.
const bool kLayoutsAdded = AddScreenLayouts("raid/RealRaidEnterUI", &RegisterRealRaidEnterLayouts);
}  // namespace
