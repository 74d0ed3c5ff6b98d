/*
 * Drives one work room of the town and the hero models that walk in it. The panel derives its look
 * from the shared TownData: a work type chosen, taken back or collected goes into that data first,
 * then reset_TownData picks the state and shows or hides the parts for it. A working room runs its
 * two timers from Update and hands its party to LobbyRoomUnitCon, which requests one model per
 * frame and builds each when its asset arrives. Collecting sends a request, books the reply's
 * totals on the account and empties the room once the reward popup is confirmed.
 */
#include "social/town/screens/TownRoomObj.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include <algorithm>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "battle/units/UnitManager.h"
#include "data/MoneyType.h"
#include "data/rows/GuildTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/relay/screens/UIUnit_ElbaControl.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "social/town/TownManager.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kCountdownEvery = 5.f, kGuardEvery = 1.f;
// The yield sits beside the defence mark, or in the middle without it.
constexpr float kYieldBesideMark = 0.f, kYieldAlone = 50.f;

// The change from what is held to a new total, saturated: totals come from outside and may sit at
// either end of the range.
int64_t Change(int64_t total, int64_t held) {
    // A total of 120 against 100 held gives 20. INT64_MAX against -1 would be one past the top, so
    // it comes back as INT64_MAX; an overflow with the total below the held amount can only lie
    // past the lower end.
    int64_t out = 0;
    if (__builtin_sub_overflow(total, held, &out)) return total < held ? INT64_MIN : INT64_MAX;
    return out;
}

// Recurses because a model is a tree of objects. A null object or a negative layer ends the walk
// with nothing changed.
void SetLayerTree(eng::Object* o, int layer) {
    if (!o || layer < 0) return;
    o->setLayer(layer);
    for (eng::Object* child : o->children()) SetLayerTree(child, layer);
}

int32_t RewardEvent(TownType type) {
    switch (type) {
        case TownType::GoldMine: return int32_t(Con_Nomal_Idx::ALBA_REWARD_GOLD);
        case TownType::ExpMine: return int32_t(Con_Nomal_Idx::ALBA_REWARD_EXP);
        case TownType::EquipEnchantMine: return int32_t(Con_Nomal_Idx::ALBA_REWARD_REF);
        default: return 0;
    }
}

// Without a name the sprite keeps the picture it had.
void SetIcon(const eng::Ref<tk::Sprite>& sprite, const std::optional<std::string>& name) {
    if (name) ui::SetSprite(sprite, *name);
}

}  // namespace

// ================================================================ hero models

void LobbyRoomUnitCon::set_LobbyUnit(std::vector<int32_t> heroes, eng::Object* parent) {
    // The same party again (the panel re-derived its state) goes on where it was.
    if (m_bHasList && heroes == m_LobbyUnitList && m_UnitTr.get() == parent) {
        Load_LobbyUnit();
        return;
    }
    // Release also empties m_LobbyUnitList and lowers m_bHasList, so it has to run before the new
    // values are stored. The party came in by value and is not touched by that.
    Release();
    m_LobbyUnitList = std::move(heroes);
    m_UnitTr = parent;
    m_bHasList = true;
    Load_LobbyUnit();
}

// Leaves m_nLoadCnt alone: a half-read list continues at its next hero, and a fully read one is
// found complete at the next Update. Without a list the loader counts as finished at once.
void LobbyRoomUnitCon::Load_LobbyUnit() { m_bLoadCom = !m_bHasList; }

// Reads one list entry per frame to spread the loads. For {12, 0, 7} the first frame requests 12,
// the second passes over the 0, the third requests 7 and the fourth marks the list complete.
// Complete means that the entries were read, not that their models have arrived.
void LobbyRoomUnitCon::Update() {
    if (m_bLoadCom) return;
    if (m_nLoadCnt >= m_LobbyUnitList.size()) {
        m_bLoadCom = true;
        return;
    }
    const int32_t id = m_LobbyUnitList[m_nLoadCnt++];
    if (id == 0) return;
    const UnitData* hero = UserMain::instance().get_UnitData(id);
    if (!hero) {
        platform::Log::Warning("LobbyRoomUnitCon: hero " + std::to_string(id) + " is not the account's; not shown");
        return;
    }
    const std::string name = std::to_string(hero->assetID());
    // Noted before the request, because unitLoadComDel drops a name it does not find here, even if
    // the answer comes within the call. Two heroes with the same asset add the name twice, so each
    // LoadUnit is matched by one ReleaseAsset.
    m_AssetNameList.push_back(name);
    AssetManager::instance().LoadUnit(name, ui::Reply(this, &LobbyRoomUnitCon::unitLoadComDel));
}

void LobbyRoomUnitCon::unitLoadComDel(const std::string& name) {
    // A release in between gave the name back already.
    if (std::find(m_AssetNameList.begin(), m_AssetNameList.end(), name) == m_AssetNameList.end()) return;
    // A failed load is given back here and loses a single entry, so Release does not return it a
    // second time and the entry of another hero with the same asset stays.
    if (!AssetManager::instance().getAssetObject(name)) {
        platform::Log::Warning("LobbyRoomUnitCon: no model " + name + "; the room shows the others");
        AssetManager::instance().ReleaseAsset(name);
        m_AssetNameList.erase(std::find(m_AssetNameList.begin(), m_AssetNameList.end(), name));
        return;
    }
    eng::Object* parent = m_UnitTr.get() ? m_UnitTr.get() : object();
    const float n = float(m_UnitObjList.size());
    // The x is random within the walking range. The z depends on the models built so far, -100 for
    // the first, -200 for the second, -300 for the third, so no two share a depth.
    const eng::Vector3 pos{eng::Random::presentation().Range(kMinX, kMaxX), 0.f, -100.f * n - 100.f};
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, pos, {0.f, 0.f, 0.f}, &parent->transform(), TextData::GUILayer,
                                                              false, eng::SkinQuality::Bone1);
    // The name stays listed although no model came of it, so Release still gives the asset back.
    if (!model) return;
    SetLayerTree(model, eng::LayerMask::NameToLayer(TextData::GUILayer));
    m_UnitObjList.emplace_back(model);
    model->transform().setLocalScale({kModelScale, kModelScale, kModelScale});
    UIUnit_ElbaControl* animator = model->AddComponent<UIUnit_ElbaControl>();
    animator->set_UIElbaUnit(model, kMinX, kMaxX, true);
    m_UIUnit_ElbaControlList.emplace_back(animator);
}

void LobbyRoomUnitCon::reset_Ani() {
    for (const auto& a : m_UIUnit_ElbaControlList)
        if (UIUnit_ElbaControl* c = a.get(); c && c->obj()) c->set_AllRandState();
}

// A destroyed object can still be reachable while its destruction is pending, so it is left out as
// well as those already gone.
int LobbyRoomUnitCon::liveModels() const {
    int n = 0;
    for (const auto& m : m_UnitObjList)
        if (eng::Object* o = m.get(); o && !o->pendingDestroy()) ++n;
    return n;
}

// Gives back one load per listed name and forgets the party. With m_bHasList lowered, the same
// party passed again is loaded from the start, and an Update on the empty list just marks it
// complete.
void LobbyRoomUnitCon::Release() {
    for (const auto& m : m_UnitObjList)
        if (eng::Object* o = m.get()) eng::Object::Destroy(o);
    for (const std::string& name : m_AssetNameList) AssetManager::instance().ReleaseAsset(name);
    m_UnitObjList.clear();
    m_AssetNameList.clear();
    m_nLoadCnt = 0;
    m_bLoadCom = false;
    m_bHasList = false;
    m_LobbyUnitList.clear();
}

// Clearing the names keeps a load that answers afterwards from building a model.
void LobbyRoomUnitCon::OnDestroy() {
    for (const std::string& name : m_AssetNameList) AssetManager::instance().ReleaseAsset(name);
    m_AssetNameList.clear();
}

// ================================================================ room panel

void TownRoomObj::Awake() {
    // Parts are found by their path below this object, so the names must match the nodes that
    // BuildRoom creates. The hour captions can be filled here because they depend only on
    // m_MakeTimeArr.
    eng::Object* r = object();
    m_RoomBackImg = ui::Part<tk::Sprite>(r, "m_RoomBackImg");
    m_TitleText = ui::Part<tk::TextMesh>(r, "m_TitleText");
    m_TitleTextImg = ui::Part<tk::Sprite>(r, "m_TitleTextImg");
    m_TownTypeObj = ui::Part(r, "m_TownTypeObj");
    m_MakeObj = ui::Part(r, "m_MakeObj");
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        m_TownTypeBtn[i] = ui::Part<tk::TouchItem>(r, "m_TownTypeObj/m_TownTypeBtn" + n);
        m_MakeBtn[i] = ui::Part<tk::TouchItem>(r, "m_MakeObj/m_MakeBtn" + n);
        m_MakeObjImg[i] = ui::Part<tk::Sprite>(r, "m_MakeObj/m_MakeBtn" + n + "/m_MakeObjImg");
        m_MakeHourText[i] = ui::Part<tk::TextMesh>(r, "m_MakeObj/m_MakeBtn" + n + "/m_HourText");
        ui::Bind(m_TownTypeBtn[i], this, [i](TownRoomObj& p) { p.select_TownTypeBtnUI(int32_t(i)); });
        ui::Bind(m_MakeBtn[i], this, [i](TownRoomObj& p) { p.make_BtnUI(int32_t(i)); });
        ui::SetText(m_MakeHourText[i], StringFormat(TextData::TownText.get(18), m_MakeTimeArr[i]));
    }
    m_BackBtn = ui::Part<tk::TouchItem>(r, "m_BackBtn");
    m_EndTimeText = ui::Part<tk::TextMesh>(r, "m_EndTimeText");
    m_ComObj = ui::Part(r, "m_ComObj");
    m_MakeComBtn = ui::Part<tk::TouchItem>(r, "m_ComObj/m_MakeComBtn");
    m_ComItemObj = ui::Part(r, "m_ComObj/m_ComItemObj");
    m_ComImg = ui::Part<tk::Sprite>(r, "m_ComObj/m_ComItemObj/m_ComImg");
    m_ComDiaObj = ui::Part(r, "m_ComObj/m_ComDiaObj");
    m_LockObj = ui::Part(r, "m_LockObj");
    m_LockLevelText = ui::Part<tk::TextMesh>(r, "m_LockObj/m_LockLevelText");
    m_GuardObj = ui::Part(r, "m_GuardObj");
    m_GuardTimeText = ui::Part<tk::TextMesh>(r, "m_GuardObj/m_GuardTimeText");
    ChoiceInfoImg = ui::Part<tk::Sprite>(r, "ChoiceInfoImg");
    m_CenterTr = ui::Part(r, "m_CenterTr");
    m_TownUnitCon = r->GetComponent<LobbyRoomUnitCon>();
    ui::Bind(m_BackBtn, this, &TownRoomObj::backBtnUI);
    ui::Bind(m_MakeComBtn, this, &TownRoomObj::comBtnUI);
}

void TownRoomObj::set_TownRoom(std::shared_ptr<TownData> room, TownRoomMakeDel del) {
    // The title is read before the pointer is moved away below; a null room keeps the old title.
    if (room) ui::SetText(m_TitleText, StringFormat(TextData::TownText.get(17), room->townIndex()));
    m_MakeBtnDel = std::move(del);
    reset_TownData(std::move(room));
}

// Can be called again at any time to derive the state anew. The tests go by precedence: level
// lock, no work type, work not started, otherwise working, so a locked room looks locked whatever
// its data says. The pointer comes by value, so callers may pass m_TownData itself. Null data
// stops both timers and hides the guard part, and the other parts stay as they were.
void TownRoomObj::reset_TownData(std::shared_ptr<TownData> room) {
    m_TownData = std::move(room);
    ui::Show(m_GuardObj, false);
    m_bGuard = m_bCountdown = false;
    TownData* data = m_TownData.get();
    if (!data) return;
    TownManager& town = TownManager::instance();
    const TownType type = data->townType();

    // Table 29 is keyed by the room number here, not by the room's work type.
    const int32_t level = UserMain::instance().playerLv();
    const TownLimitTableData* limit = TableDataManager::instance().get_TownLimitTableData(TownType(data->townIndex()), level);
    if (!limit)
        platform::Log::Warning("TownRoomObj: no opening level for room " + std::to_string(data->townIndex()) + "; it stays open");
    LobbyRoomUnitCon* units = m_TownUnitCon.get();
    // Reaching the opening level is enough: with a userLevel of 10, level 9 is locked and level 10
    // is open.
    if (limit && level < limit->userLevel()) {
        m_State = State::Locked;
        if (units) units->Release();
        ui::SetSprite(m_RoomBackImg, TownManager::get_TownLockImg());
        ui::Show(m_TownTypeObj, false);
        ui::Show(m_MakeObj, false);
        ui::Show(m_ComObj, false);
        ui::Show(m_EndTimeText, false);
        ui::Show(m_BackBtn, false);
        ui::Show(m_LockObj, true);
        ui::SetText(m_LockLevelText, StringFormat(TextData::TownText.get(14), limit->userLevel()));
        m_bMake = false;
        return;
    }
    ui::SetSprite(m_RoomBackImg, TownManager::get_TownRoomBackImgName(type));
    SetIcon(m_TitleTextImg, TownManager::get_TownTitleImgIconName(type));
    ui::Show(m_LockObj, false);
    // Must come before the working branch, whose first TickCountdown may show the collect part
    // again through ShowDone.
    ui::Show(m_ComObj, false);
    if (type == TownType::Empty) {
        m_State = State::Empty;
        // Only a working room shows its party, so the models go here, as they do when the room is
        // locked or choosing hours.
        if (units) units->Release();
        ui::Show(m_TownTypeObj, true);
        ui::Show(m_MakeObj, false);
        ui::Show(m_EndTimeText, false);
        ui::Show(m_BackBtn, false);
        ui::Show(ChoiceInfoImg, true);
        ui::SetSprite(ChoiceInfoImg, "ImageText_257");
        m_bMake = false;
        return;
    }
    if (!data->bMake()) {
        m_State = State::HourChoice;
        if (units) units->Release();
        ui::Show(m_TownTypeObj, false);
        ui::Show(m_MakeObj, true);
        for (size_t i = 0; i < 3; ++i) SetIcon(m_MakeObjImg[i], TownManager::get_IconSpName(type, m_MakeTimeArr[i]));
        ui::Show(m_EndTimeText, false);
        ui::Show(m_BackBtn, true);
        ui::Show(ChoiceInfoImg, true);
        ui::SetSprite(ChoiceInfoImg, "ImageText_258");
        m_bMake = false;
        return;
    }
    m_State = State::Working;
    ui::Show(m_TownTypeObj, false);
    ui::Show(m_MakeObj, false);
    ui::Show(m_EndTimeText, true);
    ui::Show(m_BackBtn, false);
    ui::Show(ChoiceInfoImg, false);
    m_bMake = true;
    SetIcon(m_ComImg, TownManager::get_IconSpName(type, data->makeHour()));
    // Raised before the first tick, because TickCountdown lowers it again when the time is already
    // over; raised afterwards, it would keep a finished countdown running.
    m_bCountdown = true;
    TickCountdown();
    if (data->guardTime() > TimeManager::GameNow()) {
        ui::Show(m_GuardObj, true);
        m_bGuard = true;
        TickGuard();
    }
    // Runs on a plain refresh too; set_LobbyUnit recognises an unchanged party and keeps its
    // models.
    if (units) units->set_LobbyUnit(data->heroList(), m_CenterTr.get());
    (void)town;
}

void TownRoomObj::Update() {
    const float dt = eng::Engine::instance().deltaTime();
    // A wait shrinks only while its flag is up, since && skips the subtraction otherwise. The tick
    // refills the wait in full, so one long frame causes a single tick and no catching up.
    if (m_bCountdown && (m_fCountdownWait -= dt) <= 0.f) TickCountdown();
    if (m_bGuard && (m_fGuardWait -= dt) <= 0.f) TickGuard();
}

void TownRoomObj::TickCountdown() {
    m_fCountdownWait = kCountdownEvery;
    const TownData* data = m_TownData.get();
    if (!data) {
        m_bCountdown = false;
        return;
    }
    const eng::TimeSpan left = data->endTime() - TimeManager::GameNow();
    // Exactly zero left still counts as running. The end is noticed at a tick, so the collect part
    // can appear about five seconds late.
    if (left.totalMinutes() < 0.0) {
        ui::SetText(m_EndTimeText, StringFormat(TextData::TownText.get(0), "00:00"));
        ShowDone();
        m_bCountdown = false;
        return;
    }
    ui::SetText(m_EndTimeText, StringFormat(TextData::TownText.get(0), TimeManager::get_TimeSpanText(left)));
}

void TownRoomObj::TickGuard() {
    m_fGuardWait = kGuardEvery;
    const TownData* data = m_TownData.get();
    const eng::TimeSpan left = data ? data->guardTime() - TimeManager::GameNow() : eng::TimeSpan();
    if (!data || left.totalSeconds() < 0.0) {
        ui::SetText(m_GuardTimeText, "00:00:00");
        ui::Show(m_GuardObj, false);
        m_bGuard = false;
        return;
    }
    ui::SetText(m_GuardTimeText, StringFormat("{0:D2}:{1:D2}:{2:D2}", left.hours(), left.minutes(), left.seconds()));
}

// Adds the collect part to a working panel. The state stays Working and m_bMake stays true until
// reset_TownData runs on the emptied room.
void TownRoomObj::ShowDone() {
    const TownData* data = m_TownData.get();
    ui::Show(m_ComObj, true);
    rwdEvtIconObj = EventManager::instance().set_SysOpEventIcon(RewardEvent(data ? data->townType() : TownType::Empty),
                                                                rwdEvtIconObj.get(), ui::ObjectOf(m_ComObj), {110.f, 110.f, -5.f},
                                                                {1.f, 1.f, 1.f});
    const bool mark = data && data->defCount() >= 1;
    ui::Show(m_ComDiaObj, mark);
    if (eng::Object* yield = m_ComItemObj.get()) {
        eng::Vector3 p = yield->transform().localPosition();
        // Set in both cases, since this panel may have been shown done before with the other
        // position.
        p.x = mark ? kYieldBesideMark : kYieldAlone;
        yield->transform().setLocalPosition(p);
    }
}

// Lets go of the models only. The room data stays, so reset_TownData can bring the party back.
void TownRoomObj::Release() {
    if (LobbyRoomUnitCon* units = m_TownUnitCon.get()) units->Release();
}

void TownRoomObj::select_TownTypeBtnUI(int32_t index) {
    if (!m_TownData) return;
    // Buttons count from 0 and the work types they choose from 1, so button 2 chooses the type
    // with value 3.
    m_TownData->change_TownType(TownType(index + 1));
    reset_TownData(m_TownData);
}

void TownRoomObj::backBtnUI() {
    if (!m_TownData) return;
    m_TownData->change_TownType(TownType::Empty);
    reset_TownData(m_TownData);
}

// Hands the hours to the callback given to set_TownRoom and changes nothing here: index 2 gives 6
// hours.
void TownRoomObj::make_BtnUI(int32_t index) {
    if (index < 0 || index >= 3 || !m_MakeBtnDel) return;
    m_MakeBtnDel(*this, m_MakeTimeArr[size_t(index)]);
}

void TownRoomObj::comBtnUI() {
    NetManager& net = NetManager::instance();
    // A second tap while the request is open is ignored, so one collection is not asked for twice.
    if (!m_TownData || net.IsPending(NetRequest::AlbaReward)) return;
    net.Send_AlbaReward(m_TownData->townIndex(), ui::Reply(this, &TownRoomObj::Receive_AlbaReward));
}

std::vector<GetItemData> TownRoomObj::ApplyAlbaReward(const JsonValue& reply) {
    std::vector<GetItemData> rewards;
    UserMain& account = UserMain::instance();
    // Totals: only what lies above the held amount is a gain, so a reply applied twice pays once.
    for (const auto& [key, kind] : {std::pair{JsonKey::GoBell, MoneyType::GoBell}, std::pair{JsonKey::Gold, MoneyType::Gold}}) {
        const int64_t total = JsonDecode::toLong(key, reply);
        const int64_t held = account.playerPoint(kind);
        // With 100 held, a total of 120 gives a line of 20 and a new balance of 120. An equal or
        // lower total adds no line and leaves the account as it is.
        if (held < total) {
            rewards.emplace_back(kind, 0, Change(total, held), -1);
            account.updateSeverPoint(kind, total);
        }
    }
    if (const JsonValue* items = JsonDecode::toList(JsonKey::EtcItLst, reply))
        for (const JsonValue& row : *items) {
            // A malformed row costs only itself; the rows after it are still booked.
            if (!row.is_array() || row.size() < 2) {
                platform::Log::Warning("Receive_AlbaReward: an EtcItLst row that is no [item, count] pair is skipped");
                continue;
            }
            const int32_t id = JsonDecode::cellInt(row, 0);
            const int64_t count = JsonDecode::cellLong(row, 1);
            // The count is a total as well, so the change is taken before the held count is
            // updated: 5 held and 8 in the row give a line of 3. An unchanged count gives a line
            // of 0.
            rewards.emplace_back(MoneyType::EtcIt, id, Change(count, account.get_EtcItemCount(id)), -1);
            account.updateSeverPoint(MoneyType::EtcIt, id, count);
        }
    return rewards;
}

void TownRoomObj::Receive_AlbaReward(const JsonValue& reply) {
    SoundManager::instance().PlaySound(SoundIndex::Star_result);
    PopUpManager& popups = PopUpManager::instance();
    popups.rewardItemList() = ApplyAlbaReward(reply);
    // The popup may outlive this panel, so its callback shares ownership of the room data and asks
    // the Ref for the panel only when it closes.
    std::shared_ptr<TownData> room = m_TownData;
    eng::Ref<TownRoomObj> self(this);
    popups.addPopDialog(PopUpUI::RewardPopUp,
                        PopupData(PopupType::Notice, "", TextData::ElbaText.get(4), [self, room](PopResult result, const PopupParam&) {
                            if (result != PopResult::OK || !room) return;
                            // Emptied before the panel derives its state from it, and also when
                            // the panel is gone.
                            room->set_EmptyTownData();
                            if (TownRoomObj* me = self.get()) me->reset_TownData(room);
                            TownManager::instance().set_TownAlarm();
                        }));
}
