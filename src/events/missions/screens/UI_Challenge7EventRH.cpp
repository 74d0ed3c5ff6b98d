/*
 * Shows the day-by-day reward missions of two mission types and lets the player claim them in
 * order. MissionManager owns the mission lists; the day cells and the list row keep only a mission
 * type and index and look the mission up again whenever they need its state. A tap on a cell or on
 * the reward button ends in Claim, which sends one request for the first claimable mission. The
 * reply marks that mission Complete, books the reward through ApplyChallengeReward and refreshes
 * the cells. Challenge7ListItem is a separate row form with its own request and reply, sharing the
 * same lists and reward code. The layouts at the end supply the named nodes that the binding code
 * looks up.
 */
#include "events/missions/screens/UI_Challenge7EventRH.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/MissionTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "events/missions/MissionManager.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/TopUIControl.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

constexpr const char* kClaimableEffect = "UI_Ch_Line_6";
constexpr const char* kListClaimableEffect = "UI_Line_1";
constexpr int kFirstClaimStep = 63;
constexpr float kRowGap = 140.f;

// Rewards shown as an item icon; every other kind shows its currency sprite and a tooltip.
bool ShowsItemIcon(MoneyType type) {
    // A kind not named here falls to the sprite form, which draws from
    // TextData::UserPointSpriteName and has a tooltip.
    switch (type) {
        case MoneyType::SoStn:
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::MTRPMTMTR:
        case MoneyType::EtcIt:
        case MoneyType::FixedGatchaTicket: return true;
        default: return false;
    }
}

// Returns false and leaves out untouched when the reply is not an object or lacks the key. The
// contains test has to come first: reply is const, so indexing cannot create the missing entry.
bool ReadLong(const JsonValue& reply, const char* key, int64_t& out) {
    if (!reply.is_object() || !reply.contains(key)) return false;
    return JsonDecode::TryToLong(reply[key], out);
}

// Linear search by mission index. The pointer leads into the manager's own vector, so use it at
// once and don't store it: a change to the list's size can invalidate it. Null means the type has
// no list here or the mission is not in it.
MissionData* FindMission(MissionType type, int32_t idx) {
    std::vector<MissionData>* list = Challenge7MissionList(type);
    if (!list) return nullptr;
    for (MissionData& m : *list)
        if (m.idx() == idx) return &m;
    return nullptr;
}

}  // namespace

// Hands out the manager's own vector, not a copy, so a state written through it is seen by every
// view of the list. Types other than these two give null, which callers must test.
std::vector<MissionData>* Challenge7MissionList(MissionType type) {
    MissionManager& missions = MissionManager::instance();
    if (type == MissionType::Challenge7) return &missions.m_Challenge7MissionList;
    if (type == MissionType::ComeBackUserReward) return &missions.m_ComeBackUserMsnMissionList;
    return nullptr;
}

// Reads all three reward fields before changing anything, so a reply lacking one leaves the
// account untouched and returns false. Otherwise it updates the held amount, shows the gain, then
// applies the optional bell, level and experience values.
bool ApplyChallengeReward(const JsonValue& reply) {
    int64_t type = 0, id = 0, total = 0;
    if (!ReadLong(reply, JsonKey::ItTp, type) || !ReadLong(reply, JsonKey::ItIdx, id) || !ReadLong(reply, JsonKey::ItNum, total)) {
        platform::Log::Warning("GetMissionReward: the reply names no reward; nothing applied");
        return false;
    }
    UserMain& user = UserMain::instance();
    const auto kind = MoneyType(int32_t(type));
    const auto item = int32_t(id);
    // "ItNum" is the new total, which for gold runs past 32 bits.
    const int64_t held = user.get_ItemCount(kind, item);
    // The held amount had to be read before this call stores the new total, since the popup shows
    // the difference. With 500 held and a total of 700, the popup gets 200.
    const bool material = user.updateSeverPoint(kind, item, total);
    UIManager& ui = UIManager::instance();
    ui.make_GetItemPopup(GetItemData(kind, item, total - held, -1));
    // Keeps the bell count as it stands before the reply's own WtBell total is applied below.
    GameData::PreTeamWtBell = int32_t(user.playerPoint(MoneyType::WtBell));
    int64_t wtBell = 0, level = 0, exp = 0;
    if (ReadLong(reply, JsonKey::WtBell, wtBell)) user.updateSeverPoint(MoneyType::WtBell, wtBell);
    // Level and experience are applied only as a pair; a reply with just one of them changes
    // neither.
    if (ReadLong(reply, JsonKey::UserLv, level) && ReadLong(reply, JsonKey::UserExp, exp))
        user.updatePlayerLvExp(int32_t(level), int32_t(exp));
    ui.updatePlayerInfo(TopUIControl::UpdateUserInfo::All);
    // Runs last, when the points and the level already hold their new values.
    if (material) user.check_ActiveActionAllUnit();
    return true;
}

// ================================================================ a day

void Challenge7ListItemRH::BindParts() {
    // Both Start and set_ListItem call this, and either may come first; the flag makes the lookup
    // happen once.
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_DayText = ui::Part<tk::TextMesh>(r, "DayText");
    m_ItemCountText = ui::Part<tk::TextMesh>(r, "ItemCountText");
    m_ItemTypeIcon = ui::Part<tk::Sprite>(r, "ItemTypeIcon");
    m_ItemTr = ui::Part(r, "ItemTr");
    m_ItemTouchEvent = ui::Part<tk::TouchItem>(r, "ItemTouchEvent");
    m_CheckIcon = ui::Part(r, "CheckIcon");
    // These four are looked up as optional. BuildDay makes no TxtItemName node, for example, so
    // code using them must cope with an empty reference.
    ArrowImg = ui::Optional<tk::Sprite>(r, "ArrowImg");
    TriaActiveImg = ui::Optional<tk::Sprite>(r, "TriaActiveImg");
    GetbackImg = ui::Optional<tk::Sprite>(r, "GetbackImg");
    TxtItemName = ui::Optional<tk::TextMesh>(r, "TxtItemName");
}

// The tap claims, while press and release open and close the tooltip. The handlers are added here
// and not in set_ListItem, so filling a cell again does not add them twice.
void Challenge7ListItemRH::Start() {
    BindParts();
    if (tk::TouchItem* t = m_ItemTouchEvent.get()) {
        ui::Bind(t, this, &Challenge7ListItemRH::TouchBtnUI);
        t->AddPress(ui::Reply(this, &Challenge7ListItemRH::DownBtnUI));
        t->AddRelease(ui::Reply(this, &Challenge7ListItemRH::ReleaseBtnUI));
    }
}

void Challenge7ListItemRH::OnDestroy() { ReleaseIcon(); }

// Searches on each call because the cell stores no pointer; null when the mission is no longer in
// the list.
MissionData* Challenge7ListItemRH::missionData() const { return FindMission(m_Type, m_nMissionIdx); }

// Fills in what stays fixed for a mission: day, reward and amount. The check mark, effect and
// arrow follow the state and are set by update_MissionState, which must be called afterwards.
void Challenge7ListItemRH::set_ListItem(MissionType type, const MissionData& mission, int32_t index, bool lastRow,
                                        Delegate_Int del) {
    BindParts();
    m_Type = type;
    m_nMissionIdx = mission.idx();
    m_nIndex = index;
    m_Del = std::move(del);
    // The old icon and tooltip data go first, so a refilled cell cannot keep the previous reward's
    // icon or open its tooltip.
    ReleaseIcon();
    m_InfoItemData.reset();
    const MissionTableData* row = mission.table();
    const int32_t day = MissionIndex::mainOf(mission.idx());
    ui::SetText(m_DayText, StringFormat(TextData::EventUIText.get(4), day));
    ui::Show(m_DayText, !lastRow);
    // The names follow entry 18, which the screen uses for its bottom text: day 1 reads entry 19
    // and day 7 entry 25.
    if (TxtItemName) ui::SetText(TxtItemName, TextData::EventUIText.get(18 + day));
    // Without a table row the reward is unknown, so the cell shows neither sprite nor amount. The
    // item icon was already released above.
    if (!row) {
        ui::Show(m_ItemTypeIcon, false);
        ui::SetText(m_ItemCountText, "");
        return;
    }
    const MoneyType kind = row->moneyType();
    if (ShowsItemIcon(kind)) {
        m_ItemIcon = UIManager::instance().MakeItemIconObj(m_ItemTr.get(), {0.f, 0.f, 0.f});
        if (m_ItemIcon) {
            m_ItemIcon->transform().setLocalScale(eng::Vector3::one());
            m_ItemIcon->set_IconData(kind, row->rewardIdx());
            // The cell has its own amount text and its own touch area, so the icon's number and
            // collider are turned off.
            m_ItemIcon->hide_HaveNum(true);
            m_ItemIcon->collideOn(false);
        }
        ui::Show(m_ItemTypeIcon, false);
    } else {
        ui::Show(m_ItemTypeIcon, true);
        // The modulo keeps the index inside the name array. A kind beyond its end wraps round to
        // an earlier sprite name instead of reading out of bounds.
        ui::SetSprite(m_ItemTypeIcon, TextData::UserPointSpriteName[size_t(kind) % TextData::UserPointSpriteName.size()]);
        // Only sprite rewards set this, so DownBtnUI opens a tooltip for them and not for item
        // icons.
        m_InfoItemData = GetItemData(kind, row->rewardIdx(), 1, -1);
    }
    const int32_t count = row->rewardNum();
    ui::SetText(m_ItemCountText, std::to_string(count));
    if (tk::TextMesh* text = m_ItemCountText.get()) {
        eng::Vector3 scale = eng::Vector3::one();
        // Amounts up to and including kSmallCount keep full size, those between the two limits
        // take the first scale, and kSmallerCount and above take the second. The scale is written
        // every time, so a refilled cell loses its old one.
        if (count > kSmallCount) scale = count < kSmallerCount ? DefineClass::g0_8Vectro : DefineClass::g0_7Vector;
        text->transform().setLocalScale(scale);
    }
}

// Redraws the state-dependent parts. rewardIndex is the list position of the first claimable
// mission, or -1 for none. A mission that cannot be found is treated as Close.
void Challenge7ListItemRH::update_MissionState(int32_t rewardIndex) {
    const MissionData* mission = missionData();
    const MissionSta sta = mission ? mission->sta() : MissionSta::Close;
    ui::Show(m_CheckIcon, sta == MissionSta::Complete);
    if (sta == MissionSta::Complete) {
        // The arrow's present name picks its finished form: Event_12_1, which the layout gives day
        // 7, becomes Event_12, and Event_12_0 becomes Event_13. Testing for Event_12 as well keeps
        // day 7 unchanged when this runs again.
        if (tk::Sprite* arrow = ArrowImg.get())
            arrow->setSpriteName(arrow->spriteName() == "Event_12_1" || arrow->spriteName() == "Event_12" ? "Event_12" : "Event_13");
        ui::Show(TriaActiveImg, true);
        ui::SetSprite(GetbackImg, "Event_11");
    }
    // Just the first claimable cell carries the effect; a later cell that is also Clear gets none.
    // The check on m_MyEffect stops repeated updates from stacking effects.
    if (sta == MissionSta::Clear && rewardIndex == m_nIndex) {
        if (!m_MyEffect && m_ItemTr)
            m_MyEffect = eng::Ref<eng::Object>(
                EffectManager::instance().addUIOneShotEffect(kClaimableEffect, m_ItemTr.get(), {0.f, 0.f, -2.f}));
    } else if (eng::Object* effect = m_MyEffect.get()) {
        eng::Object::Destroy(effect);
        m_MyEffect = {};
    }
}

void Challenge7ListItemRH::TouchBtnUI() {
    const MissionData* mission = missionData();
    if (!mission || mission->sta() != MissionSta::Clear) return;
    // Calls a copy of the delegate, so the function stays alive even if the call leads to this
    // cell being refilled and m_Del replaced.
    if (Delegate_Int del = m_Del) del(m_nIndex);
}

void Challenge7ListItemRH::DownBtnUI() {
    if (m_InfoItemData) UIManager::instance().make_ItemInfo(*m_InfoItemData, object());
}

void Challenge7ListItemRH::ReleaseBtnUI() { UIManager::instance().release_ItemInfo(); }

// Does nothing when there is no icon, so the refill, the screen's backPopUp and OnDestroy can each
// call it in any order.
void Challenge7ListItemRH::ReleaseIcon() {
    if (!m_ItemIcon) return;
    m_ItemIcon->Release();
    m_ItemIcon = nullptr;
}

// ================================================================ the list form

void Challenge7ListItem::BindParts() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    ItemIconTrans = ui::Part(r, "ItemIconTrans");
    dayLabel = ui::Part<tk::TextMesh>(r, "dayLabel");
    missionLabel = ui::Part<tk::TextMesh>(r, "missionLabel");
    missionProcessText = ui::Part<tk::TextMesh>(r, "missionProcessText");
    btn_command = ui::Part<tk::TouchItem>(r, "btn_command");
    btn_sprite = ui::Part<tk::Sprite>(r, "btn_command/Label");
    btn_backSprite = ui::Part<tk::Sprite>(r, "btn_command/Back");
    completeObj = ui::Part(r, "completeObj");
}

// Same lookup as in the day cell: fetched anew each time, null when the mission is gone.
MissionData* Challenge7ListItem::m_pData() const { return FindMission(m_Type, m_nMissionIdx); }

void Challenge7ListItem::set_ListItem(MissionType type, const MissionData& mission) {
    BindParts();
    m_Type = type;
    m_nMissionIdx = mission.idx();
    // The row can be filled repeatedly, but its button is bound on the first fill only.
    if (!m_bWired) {
        m_bWired = true;
        ui::Bind(btn_command, this, &Challenge7ListItem::Click_Btn);
    }
    // The icon is created once and then given new data, unlike the day cell, which releases and
    // rebuilds its icon.
    if (!m_pRewardItemIcon && ItemIconTrans)
        m_pRewardItemIcon = UIManager::instance().MakeItemIconObj(ItemIconTrans.get(), {0.f, 0.f, 0.f});
    const MissionTableData* row = mission.table();
    if (m_pRewardItemIcon && row) {
        m_pRewardItemIcon->set_IconData(row->moneyType(), row->rewardIdx());
        m_pRewardItemIcon->set_HaveNum(row->rewardNum());
    }
    ui::SetText(dayLabel, StringFormat(TextData::EventUIText.get(4), MissionIndex::mainOf(mission.idx())));
    const std::string* text = row ? row->missionText() : nullptr;
    ui::SetText(missionLabel, text ? *text : std::string());
    const bool progress = row && row->uiShow();
    ui::Show(missionProcessText, progress);
    // The count is capped at the goal, so 7 done out of 5 is written with 5 and 5. progress
    // already implies that row is not null.
    if (progress)
        ui::SetText(missionProcessText, StringFormat(TextData::StatInfoText[11], std::min(mission.Count(), row->GlCount()), row->GlCount()));
    update_State();
}

// Derives the whole button look from the mission's current state, so it can be called after any
// change. A missing mission counts as Close and shows the lock.
void Challenge7ListItem::update_State() {
    const MissionData* mission = m_pData();
    const MissionSta sta = mission ? mission->sta() : MissionSta::Close;
    ui::Show(completeObj, sta == MissionSta::Complete);
    ui::Show(btn_sprite, sta != MissionSta::Complete);
    switch (sta) {
        case MissionSta::Close: ui::SetSprite(btn_sprite, TextData::getSpriteName(TextData::ButtonText, "Lock")); break;
        case MissionSta::Clear: ui::SetSprite(btn_sprite, TextData::getSpriteName(TextData::ButtonText, 124)); break;
        case MissionSta::Open: ui::SetSprite(btn_sprite, TextData::getSpriteName(TextData::ButtonText, 135)); break;
        // The label is already hidden for Complete, so its sprite needs no change.
        case MissionSta::Complete: break;
    }
    const bool lit = sta == MissionSta::Open || sta == MissionSta::Clear;
    if (tk::Sprite* back = btn_backSprite.get()) back->setColor(lit ? eng::Color::white() : DefineClass::DisableColor);
    // Open and Clear look equally lit, but only Clear accepts a touch.
    if (tk::TouchItem* b = btn_command.get()) b->setEnabled(sta == MissionSta::Clear);
    if (sta == MissionSta::Clear) {
        if (!m_CompleteEffect)
            m_CompleteEffect = eng::Ref<eng::Object>(
                EffectManager::instance().addUIOneShotEffect(kListClaimableEffect, object(), {242.f, 0.f, -10.f}));
    } else if (eng::Object* effect = m_CompleteEffect.get()) {
        eng::Object::Destroy(effect);
        m_CompleteEffect = {};
    }
}

void Challenge7ListItem::Click_Btn() {
    const MissionData* mission = m_pData();
    if (!mission || mission->sta() != MissionSta::Clear) return;
    NetManager& net = NetManager::instance();
    // One reward request at a time: a second tap is dropped while a claim is pending, including
    // one sent by the screen, as both test the same request kind.
    if (net.IsPending(NetRequest::GetMissionReward)) return;
    net.GetMissionReward(m_nMissionIdx, ui::Reply(this, &Challenge7ListItem::reciveMissionReward), nullptr);
}

void Challenge7ListItem::reciveMissionReward(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    // The new state must be stored before update_State, which reads it back from the list to show
    // the check mark and remove the effect.
    if (MissionData* mission = m_pData()) mission->sta(MissionSta::Complete);
    MissionManager::instance().updateChallengeDay();
    update_State();
    ApplyChallengeReward(reply);
}

void Challenge7ListItem::OnDestroy() {
    if (m_pRewardItemIcon) m_pRewardItemIcon->Release();
    m_pRewardItemIcon = nullptr;
}

// ================================================================ the screen

void UI_Challenge7EventRH::BringIn() {
    UIBase::BringIn();
    // Binding and list choice happen on the first call only. Without this return, coming back to
    // the screen would take another entry from the queue.
    if (m_bInit) return;
    m_bInit = true;
    eng::Object* r = object();
    TitleTextImg = ui::Part<tk::Sprite>(r, "TitleTextImg");
    m_BackBtn = ui::Part<tk::TouchItem>(r, "BackBtn");
    BottomBox = ui::Part(r, "BottomBox");
    m_RewardBtn = ui::Part<tk::TouchItem>(r, "BottomBox/RewardBtn");
    BottomText = ui::Part<tk::TextMesh>(r, "BottomBox/BottomText");
    GetRewardPaticle = ui::Optional<eng::ParticleSystem>(r, "GetRewardPaticle");
    // Cells are collected in day order, so position i in the mission list is drawn by the node
    // Day(i + 1).
    for (int i = 0; i < m_nMaxListNum; ++i)
        if (eng::Ref<Challenge7ListItemRH> row = ui::Part<Challenge7ListItemRH>(r, "Day" + std::to_string(i + 1))) m_ChallengeList.push_back(row);

    std::deque<MissionType>& queue = MissionManager::instance().EventPopupType;
    if (queue.empty()) {
        // The lobby names the list before it opens the screen; without one there is nothing to show.
        platform::Log::Warning("UI_Challenge7EventRH: opened without a list to show; closed");
        UIManager::instance().TouchBackUIBtn();
        return;
    }
    msntype = queue.front();
    // Each opening uses up one entry; any others stay queued for later openings.
    queue.pop_front();
    ui::SetSprite(TitleTextImg, msntype == MissionType::Challenge7 ? "ImageText_49" : "ImageText_335");
    ui::SetText(BottomText, TextData::EventUIText.get(18));
    ui::Bind(m_BackBtn, this, [](UI_Challenge7EventRH&) { UIManager::instance().TouchBackUIBtn(); });
    ui::Bind(m_RewardBtn, this, &UI_Challenge7EventRH::Click_RewardBtn);
    init();
}

void UI_Challenge7EventRH::init() {
    const std::vector<MissionData>* list = Challenge7MissionList(msntype);
    if (list) {
        const Delegate_Int click = ui::Reply(this, &UI_Challenge7EventRH::Click_ListItem);
        for (size_t i = 0; i < list->size(); ++i) {
            // Missions beyond the available cells are logged and not shown.
            if (i >= m_ChallengeList.size()) {
                platform::Log::Error("Over List");
                break;
            }
            if (Challenge7ListItemRH* row = m_ChallengeList[i].get())
                row->set_ListItem(msntype, (*list)[i], int32_t(i), int32_t(i) + 1 == m_nMaxListNum, click);
        }
    }
    // Must run before Check_RecvnBtnActive, which relies on the m_nRewardIndex found here.
    update_ListItem();
    Check_RecvnBtnActive();
}

// Finds the lowest Clear position, then passes it to every cell. States Complete, Clear, Clear,
// Open give 1; a list with no Clear mission gives -1.
void UI_Challenge7EventRH::update_ListItem() {
    m_nRewardIndex = -1;
    if (const std::vector<MissionData>* list = Challenge7MissionList(msntype))
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].sta() == MissionSta::Clear) {
                m_nRewardIndex = int32_t(i);
                break;
            }
    for (const eng::Ref<Challenge7ListItemRH>& ref : m_ChallengeList)
        if (Challenge7ListItemRH* row = ref.get()) row->update_MissionState(m_nRewardIndex);
}

// The button is visible only while something can be claimed. The tutorial check runs when the
// first mission of the Challenge7 list is the one waiting.
void UI_Challenge7EventRH::Check_RecvnBtnActive() {
    ui::Show(m_RewardBtn, m_nRewardIndex >= 0);
    if (m_nRewardIndex == 0 && msntype == MissionType::Challenge7) TutoManager::instance().TutoStoryStartCheck("Challenge7_PopOpen");
}

void UI_Challenge7EventRH::Click_RewardBtn() { Claim(m_nRewardIndex); }

void UI_Challenge7EventRH::Click_ListItem(int32_t index) { Claim(index); }

void UI_Challenge7EventRH::Claim(int32_t index) {
    // Claims go in list order: with positions 1 and 2 both Clear, a tap on 2 is ignored until 1 is
    // claimed. The negative test is needed because -1 would equal m_nRewardIndex when nothing is
    // claimable.
    if (index < 0 || index != m_nRewardIndex) return;
    const std::vector<MissionData>* list = Challenge7MissionList(msntype);
    if (!list || size_t(index) >= list->size()) return;
    NetManager& net = NetManager::instance();
    if (net.IsPending(NetRequest::GetMissionReward)) return;
    // Remembers which mission was requested, as the reply handler needs the position and
    // m_nRewardIndex can be recomputed in the meantime.
    m_nClaimIndex = index;
    net.GetMissionReward((*list)[size_t(index)].idx(), ui::Reply(this, &UI_Challenge7EventRH::reciveMissionReward), nullptr);
}

void UI_Challenge7EventRH::reciveMissionReward(const JsonValue& reply) {
    const int32_t p = m_nClaimIndex;
    // Cleared straight away, so a reply with no claim behind it stops at the check below. The list
    // is fetched and its size tested again because time has passed since the request.
    m_nClaimIndex = -1;
    std::vector<MissionData>* list = Challenge7MissionList(msntype);
    if (p < 0 || !list || size_t(p) >= list->size()) return;
    if (p == 0) ThirdPartyManager::instance().sendFirstTimeExperience(kFirstClaimStep);
    SoundManager::instance().PlaySound(SoundIndex::Menu_buy);
    (*list)[size_t(p)].sta(MissionSta::Complete);
    MissionManager::instance().updateChallengeDay();
    ApplyChallengeReward(reply);
    // The message comes after a delay, by which time the screen may be hidden, so the callback
    // checks that it is still active.
    if (p == 0)
        Invoke(ui::Reply(this,
                         [](UI_Challenge7EventRH& s) {
                             if (s.object()->activeInHierarchy()) PopUpManager::instance().addTimePopDialog(TextData::PopUpText.get(43));
                         }),
               kFirstDayMessageDelay);
    // From here on m_nRewardIndex is the next claimable position, no longer the one just claimed.
    // The particle, the button and the closing test below all use the new value.
    update_ListItem();
    const int32_t r = m_nRewardIndex;
    if (eng::ParticleSystem* particle = GetRewardPaticle.get()) {
        // Where the day just claimed stood (the row before the next claimable one).
        const Challenge7ListItemRH* claimed = r >= 1 && size_t(r - 1) < m_ChallengeList.size() ? m_ChallengeList[size_t(r - 1)].get() : nullptr;
        if (const eng::Object* item = claimed ? claimed->m_ItemTr.get() : nullptr) {
            eng::Vector3 at = item->transform().position();
            // Smaller z lies in front in these layouts, so the burst is drawn over the cell.
            at.z -= 100.f;
            particle->transform().setPosition(at);
        } else {
            // With no such cell, for instance when nothing is left to claim, the burst plays at
            // the position the layout gave it.
            particle->transform().setLocalPosition({0.f, 0.f, -100.f});
        }
        particle->Play();
    }
    Check_RecvnBtnActive();
    platform::Log::Info("m_nRewardIndex : " + std::to_string(r));
    // The last available claim closes the screen without a tap on the back button.
    if (r == -1) Close();
}

// Takes this screen and its popups down before bringing in the one below, so that BringIn_UI acts
// on the screen underneath.
void UI_Challenge7EventRH::Close() {
    UIManager& ui = UIManager::instance();
    ui.release_UI();
    ui.set_ActiveBackImg(false);
    PopUpManager::instance().releaseAllPopUp();
    // The screen below comes back (its arrival checks run again).
    ui.BringIn_UI();
}

// The icons are released when the screen is backed out of; a later OnDestroy of a cell then finds
// nothing left to release.
void UI_Challenge7EventRH::backPopUp() {
    UIBase::backPopUp();
    for (const eng::Ref<Challenge7ListItemRH>& ref : m_ChallengeList)
        if (Challenge7ListItemRH* row = ref.get()) row->ReleaseIcon();
}

// ================================================================ layouts

namespace {

// The child names are the contract with Challenge7ListItemRH::BindParts, so rename them in both
// places. The triangle and check mark start hidden until update_MissionState shows them.
eng::Object* BuildDay(eng::Object* parent, int day, float x) {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(parent, "Day" + std::to_string(day), {x, 5.f, -1.f});
    Layouts::SpriteNode(root, "GetbackImg", "Event_10", {0.f, 0.f, 0.5f}, 130, 300);
    Layouts::Caption(root, "DayText", {0.f, 120.f, -1.f});
    Layouts::SpriteNode(root, "ArrowImg", day == 7 ? "Event_12_1" : "Event_12_0", {0.f, 80.f, -0.5f}, 110, 24);
    Layouts::SpriteNode(root, "TriaActiveImg", "Event_14", {0.f, -130.f, -0.5f}, 30, 16)->SetActive(false);
    eng::Object* item = Layouts::Node(root, "ItemTr", {0.f, 10.f, -1.f});
    item->transform().setLocalScale({0.8f, 0.8f, 1.f});
    Layouts::SpriteNode(root, "ItemTypeIcon", "CommonIcon_3", {0.f, 10.f, -1.f}, 64, 64);
    Layouts::Caption(root, "ItemCountText", {0.f, -70.f, -1.f});
    Layouts::SpriteNode(root, "CheckIcon", "Event_Check", {0.f, 10.f, -3.f}, 70, 70)->SetActive(false);
    Layouts::Button(root, "ItemTouchEvent", {0.f, 0.f, -4.f}, 120.f, 280.f);
    root->AddComponent<Challenge7ListItemRH>();
    return root;
}

}  // namespace

void RegisterChallenge7Layouts() {
    using tk::Layouts;
    Layouts::Register(UIManager::LayoutPath(UI_InfoType::Challenge7), [] {
        eng::Object* root = eng::Object::Create("UI_Challenge7Event");
        // Between the top and the bottom bars, which stay shown over the lobby.
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -5.f, 2.f}, 1000, 470);
        Layouts::SpriteNode(root, "TitleTextImg", "ImageText_49", {0.f, 195.f, -1.f}, 300, 50);
        Layouts::Button(root, "BackBtn", {460.f, 195.f, -1.f}, 60.f, 50.f, "Common_Close");
        // Centres the seven cells on day 4: day 1 stands at -420, day 4 at 0 and day 7 at 420.
        for (int day = 1; day <= 7; ++day) BuildDay(root, day, kRowGap * float(day - 4));
        eng::Object* bottom = Layouts::Node(root, "BottomBox", {0.f, -200.f, -1.f});
        Layouts::Label(bottom, "BottomText", {-470.f, 0.f, -1.f});
        eng::Object* claim = Layouts::Button(bottom, "RewardBtn", {390.f, 0.f, -1.f}, 180.f, 56.f);
        Layouts::SpriteNode(claim, "Back", "CommonButton_02_off", {0.f, 0.f, 0.5f}, 180, 56);
        Layouts::SpriteNode(claim, "Label", "ButtonText_124", {0.f, 0.f, -0.5f}, 120, 30);
        Layouts::Node(root, "GetRewardPaticle", {0.f, 0.f, -100.f})->AddComponent<eng::ParticleSystem>();
        root->AddComponent<UI_Challenge7EventRH>();
        return root;
    });
    // The row form has its own layout key and is built independently of the screen. Its node names
    // must match Challenge7ListItem::BindParts, including the Label and Back nodes under
    // btn_command.
    Layouts::Register(Challenge7ListItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("Challenge7ListItem");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 0.5f}, 640, 110);
        Layouts::Node(root, "ItemIconTrans", {-260.f, 0.f, -1.f});
        Layouts::Label(root, "dayLabel", {-200.f, 35.f, -1.f});
        Layouts::Label(root, "missionLabel", {-200.f, 0.f, -1.f});
        Layouts::Label(root, "missionProcessText", {-200.f, -35.f, -1.f});
        eng::Object* btn = Layouts::Button(root, "btn_command", {242.f, 0.f, -1.f}, 150.f, 56.f);
        Layouts::SpriteNode(btn, "Back", "CommonButton_02_off", {0.f, 0.f, 0.5f}, 150, 56);
        Layouts::SpriteNode(btn, "Label", "ButtonText_135", {0.f, 0.f, -0.5f}, 110, 30);
        Layouts::SpriteNode(root, "completeObj", "Event_Check", {242.f, 0.f, -2.f}, 60, 60)->SetActive(false);
        root->AddComponent<Challenge7ListItem>();
        return root;
    });
}

namespace {
// The constant exists for its initialiser, which hands the registration function to
// AddScreenLayouts during static initialisation.
const bool kLayoutsAdded = AddScreenLayouts("events/UI_Challenge7Event", &RegisterChallenge7Layouts);
}  // namespace
