/*
 * Shows one tower floor in a panel and carries its action from the button press to the confirmed
 * popup. Set_ElbaInfo stores the floor and rebuilds the view. ElbaRoomClickDel then branches on
 * the floor's type, and for chests and blessings the server's reply comes back to a receive method
 * here. Each receive method fills the popup manager's shared reward list before it opens a popup
 * or starts the wait for one, and the popup's OK runs a PopupResult method that marks the floor
 * cleared. The m_bOpenAni flag and the screen's block hold off input while an opening plays.
 * Delayed steps hold weak references and test them after each wait.
 */
#include "modes/relay/screens/ElbaRoomInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/GetItemData.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Animation.h"
#include "engine/Render.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/ElbaRoomObj.h"
#include "modes/relay/screens/ElbaUI.h"
#include "modes/relay/screens/ElbaUnitIconObj.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/PopUpManager.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

ElbaManager& Elba() { return ElbaManager::instance(); }

constexpr const char* kRewardEffect = "RewardEffect";
constexpr const char* kHolyPlaceEffect = "HolyPlaceEffect";
constexpr const char* kComEffect = "ElbaComEffect";
constexpr const char* kHolyObj = "HolyPlaceObj";
constexpr const char* kShadow = "UIShadow";
constexpr const char* kHolyIdle = "HolyPlaceObj_Effect_Idle";
// The highest floor whose opened chest still shows its button: floor 29 keeps it, floor 30 hides
// it.
constexpr int32_t kTopFloorWithButton = 29;

// Gives the scale that cancels a parent's scale, axis by axis: a parent at 2 yields 0.5, so the
// child ends at 1 in the world. A zero axis yields 1 instead of a division by zero.
eng::Vector3 Inverse(const eng::Vector3& s) {
    return {s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f, s.z != 0.f ? 1.f / s.z : 1.f};
}

// Walks the whole subtree, because setLayer is applied to one object at a time. A null object or a
// negative layer changes nothing.
void SetLayerTree(eng::Object* o, int layer) {
    if (!o || layer < 0) return;
    o->setLayer(layer);
    for (eng::Object* child : o->children()) SetLayerTree(child, layer);
}

// A notice popup with its one OK answered by `ok`; a panel gone by then is left alone.
PopupData Notice(std::string title, std::string text, ElbaRoomInfo* owner, void (ElbaRoomInfo::*ok)()) {
    return PopupData(PopupType::Notice, std::move(title), std::move(text),
                     ui::Reply(owner, [ok](ElbaRoomInfo& p, PopResult r, const PopupParam&) {
                         // Any result other than OK calls nothing, so the floor is not marked
                         // cleared by it.
                         if (r == PopResult::OK) (p.*ok)();
                     }));
}

}  // namespace

void ElbaRoomInfo::Awake() {
    eng::Object* r = object();
    StartBtn = ui::Part<tk::TouchItem>(r, "MonsterObj/StartBtn");
    OpentBtn = ui::Part<tk::TouchItem>(r, "RewardAndBufObj/OpentBtn");
    m_OpenBtnText = ui::Part<tk::Sprite>(r, "RewardAndBufObj/OpentBtn/m_OpenBtnText");
    TitleText = ui::Part<tk::TextMesh>(r, "TitleText");
    RewardAndBufObj = ui::Part(r, "RewardAndBufObj");
    MonsterObj = ui::Part(r, "MonsterObj");
    BackImg = ui::Part<tk::Sprite>(r, "BackImg");
    InfoText = ui::Part<tk::TextMesh>(r, "RewardAndBufObj/InfoText");
    RewardParent = ui::Part(r, "RewardAndBufObj/RewardParent");
    MyMonParent = ui::Part(r, "MonsterObj/MyMonParent");
    EnemyMonParent = ui::Part(r, "MonsterObj/EnemyMonParent");
    MyNickName = ui::Part<tk::TextMesh>(r, "MonsterObj/MyNickName");
    EnemyNickName = ui::Part<tk::TextMesh>(r, "MonsterObj/EnemyNickName");
    MyPower = ui::Part<tk::TextMesh>(r, "MonsterObj/MyPower");
    EnemyPower = ui::Part<tk::TextMesh>(r, "MonsterObj/EnemyPower");
    // The labels are found by index, PowerTitle0 and PowerTitle1, and both carry the same caption.
    for (size_t i = 0; i < PowerTitle.size(); ++i) {
        PowerTitle[i] = ui::Part<tk::TextMesh>(r, "MonsterObj/PowerTitle" + std::to_string(i));
        ui::SetText(PowerTitle[i], TextData::RankBattleUIText.get(7));
    }
    // Both buttons share one handler. It decides by the floor's type, not by which button was
    // pressed, and Set_ElbaInfo shows at most one of the two.
    ui::Bind(StartBtn, this, &ElbaRoomInfo::ElbaRoomClickDel);
    ui::Bind(OpentBtn, this, &ElbaRoomInfo::ElbaRoomClickDel);
}

// Removes a completion effect that is still on screen. The routine animating it keeps its own
// reference and tests it before each step, so it finds nothing left to scale or destroy.
void ElbaRoomInfo::OnDestroy() {
    if (eng::Object* fx = m_ComEffect.get()) eng::Object::Destroy(fx);
    m_ComEffect = {};
}

// Builds one icon and centres the row of five on the parent: slot 0 lands at x -180, slot 2 at 0
// and slot 4 at 180. Without a parent the icon hangs on the panel itself. The result can be null,
// so callers test it before filling the icon.
ElbaUnitIconObj* ElbaRoomInfo::Create_UnitIcon(eng::Object* parent, int32_t slot) {
    eng::Object* o = tk::Layouts::Instantiate(ElbaUnitIconObj::kLayout);
    if (!o) return nullptr;
    o->SetParent(parent ? parent : object(), false);
    o->transform().setLocalScale({0.75f, 0.75f, 0.75f});
    o->transform().setLocalPosition({float(slot) * 90.f - 180.f, 0.f, -10.f});
    return o->GetComponent<ElbaUnitIconObj>();
}

// Empties a container from its last child backwards. The loop ends because each child is detached
// at once, which lowers childCount before the next test.
void ElbaRoomInfo::ChildLstAllDelete(eng::Object* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) {
        eng::Object* child = parent->GetChild(parent->childCount() - 1);
        // Unit icons get their Release call before they are destroyed; other children, such as a
        // chest, have no such step.
        if (auto* icon = child->GetComponent<ElbaUnitIconObj>()) icon->Release();
        // Out of the parent now: the panel is refilled in the same frame.
        child->SetParent(nullptr, false);
        eng::Object::Destroy(child);
    }
}

// Sums the strength of the party members that can still fight. With one hero worth 1000 plus 50
// and a second at zero health, the text reads 1050. The sum is 64-bit, so adding several heroes
// does not overflow.
void ElbaRoomInfo::SetUserPowerText() {
    UserMain& user = UserMain::instance();
    int64_t power = 0;
    for (int32_t id : user.get_PartyInfo(DungeonType::Elba)) {
        const UnitData* hero = user.get_UnitData(id);
        // The hero is tested first, so an id without a unit never reaches the state lookup.
        if (!hero || Elba().get_HeroElbaUnitData(id).hpPer() <= 0.f) continue;
        power += int64_t(hero->power()) + hero->get_UnitCombieBattlePoint();
    }
    ui::SetText(MyPower, std::to_string(power));
}

// Starts the opening on the model that Set_ElbaInfo placed. A holy place queues Idle behind its
// action so that it goes back to its resting loop, while a chest stays on its opening clip.
// Without a model or a floor nothing plays.
void ElbaRoomInfo::set_Open() {
    eng::Animation* ani = m_ObjAni.get();
    if (!ani || !m_ElbaData) return;
    if (m_ElbaData->elbaType() == ElbaType::HolyPlace) {
        ani->Play("Action1");
        ani->PlayQueued("Idle");
    } else if (m_ElbaData->elbaType() == ElbaType::Reward) {
        ani->Play("Open");
    }
}

// ---------------------------------------------------------------- showing a floor

void ElbaRoomInfo::Set_ElbaInfo(ElbaUI* screen, std::shared_ptr<ElbaData> floor) {
    // Lowering the flag here lets the button of the new floor work again; nothing else in this
    // class lowers it.
    m_bOpenAni = false;
    m_ElbaData = std::move(floor);
    elbaui = eng::Ref<ElbaUI>(screen);
    const ElbaData* data = m_ElbaData.get();
    // A missing floor is treated as a monster floor, so the panel falls back to the battle layout
    // with empty teams and floor number 0 in the title.
    const bool monster = !data || data->elbaType() == ElbaType::Monster;
    ui::Show(StartBtn, monster);
    ui::Show(MonsterObj, monster);
    ui::Show(OpentBtn, !monster);
    ui::Show(RewardAndBufObj, !monster);
    // All three containers are emptied whatever the new type is, since the previous floor may have
    // filled any of them.
    for (eng::Object* parent : {RewardParent.get(), EnemyMonParent.get(), MyMonParent.get()}) ChildLstAllDelete(parent);
    // These pointed into the content just removed. If the new model cannot be created they stay
    // empty, and set_Open then does nothing.
    m_Obj = {};
    m_ObjAni = {};
    ui::SetText(TitleText, StringFormat(TextData::ElbaText.get(10), data ? data->floorNum() : 0));
    if (!data) return;
    EffectManager& fx = EffectManager::instance();
    switch (data->elbaType()) {
        case ElbaType::Reward: {
            ui::SetSprite(BackImg, "Elba_05");
            eng::Object* chest = eng::Resources::Instantiate(ElbaRoomObj::kChestPath, RewardParent.get());
            if (chest) {
                chest->transform().setLocalPosition({0.f, -0.5f, 0.f});
                chest->transform().setLocalEulerAngles({10.f, 20.f, 0.f});
                SetLayerTree(chest, eng::LayerMask::NameToLayer(TextData::GUILayer));
                m_Obj = chest;
                m_ObjAni = chest->GetComponentInChildren<eng::Animation>(true);
                const int32_t stage = data->elbaStageIndex();
                // Chests of these five stages get the second texture on every material; the others
                // keep what the prefab came with. If the texture cannot be loaded, the chest also
                // stays as it is.
                if (stage == 3 || stage == 6 || stage == 9 || stage == 12 || stage == 13)
                    if (const eng::TexturePtr tex = eng::Resources::LoadTexture(StringFormat("{0}{1}", ElbaRoomObj::kChestTexForm, 2)))
                        for (eng::Renderer* r : chest->GetComponentsInChildren<eng::Renderer>(true))
                            for (const eng::MaterialPtr& m : r->materials())
                                if (m) m->SetTexture("_MainTex", tex);
            }
            ui::SetText(InfoText, TextData::ElbaText.get(13));
            ui::SetSprite(m_OpenBtnText, StringFormat("ButtonText_{0}", 185));
            // A chest that was already taken is shown open straight away: the clip is moved to its
            // fifth second and sampled at once, so the player does not see it open again.
            if (data->bCom()) {
                if (eng::Animation* ani = m_ObjAni.get()) {
                    ani->Play("Open");
                    if (eng::AnimationState* s = ani->state("Open")) {
                        s->time = 5.f;
                        ani->Sample();
                    }
                }
                // Floor 30 and above lose the button here. On lower cleared floors it stays
                // visible, but ElbaRoomClickDel ignores the press.
                if (data->floorNum() > kTopFloorWithButton) ui::Show(OpentBtn, false);
            }
            return;
        }
        case ElbaType::HolyPlace: {
            ui::SetSprite(BackImg, "Elba_06");
            // The model is a child of RewardParent, so the next Set_ElbaInfo removes it together
            // with its shadow and idle effect.
            eng::Object* holy = fx.addUIOneShotEffect(kHolyObj, RewardParent.get(), {0.f, -1.2f, 0.f});
            if (holy) {
                holy->transform().setLocalRotation(eng::Quaternion::identity());
                if (eng::Object* shadow = fx.addUIOneShotEffect(kShadow, holy, {0.f, 0.f, 0.f}))
                    shadow->transform().setLocalEulerAngles({280.f, 0.f, 0.f});
                if (eng::Object* idle = fx.addUIOneShotEffect(kHolyIdle, holy, {0.f, 0.f, 0.f})) {
                    // The idle effect is a child of the model and would inherit its scale. This
                    // must run after the model is parented, because lossyScale includes every
                    // ancestor.
                    idle->transform().setLocalScale(Inverse(holy->transform().lossyScale()));
                    idle->transform().setLocalRotation(DefineClass::Rotate180);
                }
                m_Obj = holy;
                m_ObjAni = holy->GetComponentInChildren<eng::Animation>(true);
            }
            ui::SetText(InfoText, TextData::ElbaText.get(12));
            ui::SetSprite(m_OpenBtnText, StringFormat("ButtonText_{0}", 108));
            return;
        }
        case ElbaType::Monster:
        case ElbaType::Max: break;
    }
    // The cast gives null when the floor carries no enemy team. The icons are still made, but they
    // stay unfilled and the enemy's name and power are not written.
    const auto* team = dynamic_cast<const ElbaMonsterData*>(data);
    ElbaManager& elba = Elba();
    // All five slots get an icon even for a smaller team. The slot number picks both the monster
    // and its carried state, so the two lists must keep the same order.
    for (int32_t s = 0; s < kSlots; ++s) {
        ElbaUnitIconObj* icon = Create_UnitIcon(EnemyMonParent.get(), s);
        if (icon && team && size_t(s) < team->monsterDataList().size())
            icon->set_ElbaUnitIcon(team->monsterDataList()[size_t(s)], elba.get_MonElbaUnitData(size_t(s)), nullptr);
    }
    UserMain& user = UserMain::instance();
    const std::vector<int32_t> party = user.get_PartyInfo(DungeonType::Elba);
    for (int32_t s = 0; s < kSlots; ++s) {
        ElbaUnitIconObj* icon = Create_UnitIcon(MyMonParent.get(), s);
        // The icon already exists at this point, so skipping leaves an empty frame in the slot
        // rather than a gap in the row.
        if (!icon || size_t(s) >= party.size()) continue;
        const UnitData* hero = user.get_UnitData(party[size_t(s)]);
        if (!hero) continue;
        const ElbaUnitData& state = elba.get_HeroElbaUnitData(hero->unitTableID());
        // A fallen hero keeps its slot but is not drawn, which agrees with the power total, where
        // it is left out as well.
        if (state.hpPer() > 0.f) icon->set_ElbaClickUnitIcon(*hero, state, nullptr);
    }
    ui::SetText(MyNickName, TextData::ElbaText.get(11));
    if (team) {
        ui::SetText(EnemyNickName, StringFormat("{0} {1}", StringFormat("Lv.{0}", team->userLevel()), team->userNick()));
        ui::SetText(EnemyPower, std::to_string(team->battlePoint()));
    }
    SetUserPowerText();
}

// ---------------------------------------------------------------- the floor's action

void ElbaRoomInfo::ElbaRoomClickDel() {
    // Turns presses away while a request is running, when no floor is set and when the floor is
    // already cleared. Repeated presses are normal here, so this test has to come before anything
    // is sent or opened.
    if (NetManager::instance().bConnecting || !m_ElbaData || m_ElbaData->bCom()) return;
    ElbaManager& elba = Elba();
    const ElbaData& floor = *m_ElbaData;
    // A floor other than the current one can be looked at but not played; its press only leads to
    // a notice.
    const bool other = floor.floorNum() != elba.currentFloor();
    PopUpManager& popups = PopUpManager::instance();
    // The notice names the floor below: pressing on floor 12 puts 11 into the text.
    const std::string notYet = StringFormat(TextData::ElbaText.get(6), floor.floorNum() - 1);
    switch (floor.elbaType()) {
        case ElbaType::HolyPlace:
            // The blessing's request goes out only after the animation, so during that wait
            // bConnecting alone would not stop a second start.
            if (m_bOpenAni) return;
            if (!other) OpenSntmBufAni();
            else popups.addPopDialog(PopUpUI::ElbaTextPopUp, PopupData(PopupType::Notice, notYet));
            return;
        case ElbaType::Reward:
            if (m_bOpenAni) return;
            if (!other) {
                // The opening flag is not raised here but in Recive_ElbaReward, so the chest stays
                // shut until the server has answered.
                NetManager::instance().Send_ElbaReward(floor.elbaStageIndex(), ui::Reply(this, &ElbaRoomInfo::Recive_ElbaReward));
                return;
            }
            {
                // Previews a chest that cannot be claimed yet. The list belongs to the popup
                // manager and is shared, so old entries are cleared before the floor's gold and
                // one entry of no kind are added. Nothing is credited to the player.
                auto& list = popups.rewardItemList();
                list.clear();
                const auto* reward = dynamic_cast<const ElbaRewardData*>(&floor);
                list.emplace_back(MoneyType::Gold, 0, reward ? reward->dropGold() : 0, -1);
                list.emplace_back(MoneyType::None, 0, 0, -1);
                popups.addPopDialog(PopUpUI::RewardPopUp, PopupData(PopupType::Notice, notYet));
            }
            return;
        case ElbaType::Monster:
        case ElbaType::Max:
            if (!other) {
                // The chosen floor is handed over through the manager, because addUIMenu is given
                // only the type of the screen.
                elba.selectElbaData(m_ElbaData);
                UIManager::instance().addUIMenu(UI_InfoType::ElbaEnterSetPartyUI);
            } else {
                popups.addPopDialog(PopUpUI::ElbaTextPopUp, PopupData(PopupType::Notice, notYet));
            }
            return;
    }
}

// ---------------------------------------------------------------- a reward room

void ElbaRoomInfo::Recive_ElbaReward(const JsonValue& reply) {
    // Books the claimed reward and collects the list for the popup. Input is blocked first, and
    // PopupResultReward lifts the block once the popup is confirmed.
    m_bOpenAni = true;
    if (ElbaUI* s = elbaui.get()) s->set_Block(true);
    PopUpManager& popups = PopUpManager::instance();
    auto& list = popups.rewardItemList();
    list.clear();
    UserMain& user = UserMain::instance();
    // Totals are the server's: the gain shown is what they add to what was held.
    for (const auto& [key, kind] : {std::pair{JsonKey::Gold, MoneyType::Gold}, std::pair{JsonKey::RedCo, MoneyType::RedCo}}) {
        // The gain must be worked out before the stored total is replaced. With 1200 held and a
        // total of 1500, the list shows 300. A total that did not rise is still stored but gets no
        // entry.
        const int64_t total = JsonDecode::toLong(key, reply);
        const int64_t gain = total - user.playerPoint(kind);
        user.updateSeverPoint(kind, total);
        if (gain > 0) list.emplace_back(kind, 0, gain, -1);
    }
    for (const auto& [key, kind] : {std::pair{JsonKey::PmtMtrLst, MoneyType::PmtMtr}, std::pair{JsonKey::UpMtrLst, MoneyType::UpMtr}}) {
        // A reply without this list is accepted, and the other kind of material is still read.
        const JsonValue* rows = JsonDecode::memberList(reply, key);
        if (!rows) continue;
        size_t read = 0;
        for (const JsonValue& row : *rows) {
            if (!row.is_array() || row.size() < 2) {
                platform::Log::Warning(std::string("Recive_ElbaReward: a ") + key + " row of fewer than two values is skipped");
                continue;
            }
            // Counts well-formed rows only, since short ones were skipped above. The first 64 are
            // taken and the 65th ends the loop for this kind.
            if (read++ == kMaxMaterialRows) {
                platform::Log::Warning(std::string("Recive_ElbaReward: ") + key + " rows past " +
                                       std::to_string(kMaxMaterialRows) + " are dropped");
                break;
            }
            const int32_t id = JsonDecode::cellInt(row, 0);
            // Clamping to the 32-bit range keeps the narrowing cast below from changing the value,
            // and a negative total becomes 0.
            const int64_t total = std::clamp<int64_t>(JsonDecode::cellLong(row, 1), 0, INT32_MAX);
            // Read before set_UpdateItemCount overwrites it: 9 held and a total of 12 lists 3.
            // Unlike the money above, each row read gets an entry whatever the difference.
            const int64_t held = user.get_ItemCount(kind, id);
            list.emplace_back(kind, id, total - held, -1);
            user.set_UpdateItemCount(kind, id, int32_t(total));
        }
    }
    ElbaRewardEffect();
}

// Opens the chest at once and shows the popup two seconds later, so that the opening can be seen
// first. The list was filled before this call and is what the claim gained.
void ElbaRoomInfo::ElbaRewardEffect() {
    if (ElbaUI* s = elbaui.get()) s->set_Block(true);
    SoundManager::instance().PlaySound(SoundIndex::in_success);
    set_Open();
    EffectManager::instance().addUIOneShotEffect(kRewardEffect, RewardParent.get(), {0.f, 100.f, 0.f});
    // The panel is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while this lambda object is gone after the statement.
    StartRoutine([](eng::Ref<ElbaRoomInfo> me) -> eng::Routine {
        co_await eng::WaitSeconds(kRewardSeconds);
        // The panel can be destroyed during the wait; the popup is then not opened.
        if (!me.get()) co_return;
        PopupData data = Notice("", TextData::ElbaText.get(4), me.get(), &ElbaRoomInfo::PopupResultReward);
        // Tells the reward popup that it shows a relay-tower reward.
        data.set_Object(int32_t(1));
        PopUpManager::instance().addPopDialog(PopUpUI::RewardPopUp, std::move(data));
    }(eng::Ref<ElbaRoomInfo>(this)));
}

// Compares object identity, not floor numbers, so the panel must hold the same shared object as
// the manager's list. An empty list has no last floor.
bool ElbaRoomInfo::LastFloor() const {
    const auto& floors = Elba().elbaDataList();
    return !floors.empty() && floors.back().get() == m_ElbaData.get();
}

// Must run after set_ComFloor, because it sends the screen to whatever floor the manager holds as
// current at that moment.
void ElbaRoomInfo::MoveOn() {
    ElbaManager& elba = Elba();
    ElbaUI* screen = elbaui.get();
    if (LastFloor()) {
        if (screen)
            if (SelectElbaImg* marker = screen->m_SelectElbaImg.get()) marker->set_Active(false);
    } else if (screen) {
        screen->set_Floor(elba.currentFloor(), true);
    }
}

void ElbaRoomInfo::PopupResultReward() {
    // The copy keeps the floor alive through the steps below, even if refreshing the screen gives
    // the panel another floor.
    std::shared_ptr<ElbaData> floor = m_ElbaData;
    if (!floor) return;
    // Decided before anything changes, because m_ElbaData may point to a different floor by the
    // time the result is needed.
    const bool last = LastFloor();
    Elba().set_ComFloor(floor.get());
    MoveOn();
    ElbaUI* screen = elbaui.get();
    // Leaves the chest in the tower view open as well, matching the panel.
    if (screen)
        if (ElbaRoomObj* room = screen->GetElbaRoomObj(floor.get())) room->set_EndAni(true);
    if (screen) {
        screen->Set_ElbaInfoWindow();
        // Lifts the block that was raised when the reward arrived.
        screen->set_Block(false);
    }
    if (last) ElbaComEffectAni();
}

// ---------------------------------------------------------------- a holy place

void ElbaRoomInfo::OpenSntmBufAni() {
    // Raised before anything else so that a further press cannot start a second blessing. The
    // request itself waits until the animation has had its 1.33 seconds.
    m_bOpenAni = true;
    if (ElbaUI* s = elbaui.get()) s->set_Block(true);
    SoundManager::instance().PlaySound(SoundIndex::in_success);
    set_Open();
    if (eng::Animation* ani = m_ObjAni.get()) {
        eng::Object* at = ani->object();
        // The effect hangs on the animated object, so its scale is set to cancel what it would
        // inherit.
        if (eng::Object* fx = EffectManager::instance().addUIOneShotEffect(kHolyPlaceEffect, at, {0.f, 0.f, 3.f}))
            fx->transform().setLocalScale(Inverse(at->transform().lossyScale()));
    }
    StartRoutine([](eng::Ref<ElbaRoomInfo> me) -> eng::Routine {
        co_await eng::WaitSeconds(kBlessingSeconds);
        ElbaRoomInfo* p = me.get();
        if (!p || !p->m_ElbaData) co_return;
        // The block is lifted just before sending; Receive_SntmBuf raises it again while it works
        // through the reply.
        if (ElbaUI* s = p->elbaui.get()) s->set_Block(false);
        NetManager::instance().Send_ElbaSntmBuf(p->m_ElbaData->elbaStageIndex(), ui::Reply(p, &ElbaRoomInfo::Receive_SntmBuf));
    }(eng::Ref<ElbaRoomInfo>(this)));
}

// Works in a fixed order: read the new hero states, book the granted heroes, pick the popup, and
// only then store the states. The floor is not marked cleared here; that waits for the popup's OK.
void ElbaRoomInfo::Receive_SntmBuf(const JsonValue& reply) {
    ElbaUI* screen = elbaui.get();
    if (screen) screen->set_Block(true);
    PopUpManager& popups = PopUpManager::instance();
    auto& list = popups.rewardItemList();
    list.clear();
    ElbaManager& elba = Elba();
    elba.set_CurrentElbaIndex(JsonDecode::memberInt(reply, JsonKey::ElbaIdx));

    std::map<int32_t, ElbaUnitData> states;
    if (const JsonValue* rows = JsonDecode::memberList(reply, JsonKey::MonStatus))
        for (const JsonValue& row : *rows) {
            // The length is tested before the row is turned into a state, so a short row is logged
            // and skipped while the remaining rows are still used.
            if (!row.is_array() || row.size() < ElbaUnitData::kHeroRowSize) {
                platform::Log::Warning("Receive_SntmBuf: a MonStatus row of " + std::to_string(row.is_array() ? row.size() : 0) +
                                       " values is skipped (9 expected)");
                continue;
            }
            // When an id appears twice, try_emplace keeps the first row and ignores the later one.
            states.try_emplace(JsonDecode::cellInt(row, ElbaUnitData::kHeroIdCell), row);
        }

    UserMain& user = UserMain::instance();
    if (const JsonValue* granted = JsonDecode::memberList(reply, JsonKey::MonLst)) {
        size_t read = 0;
        for (const JsonValue& entry : *granted) {
            // Counts each entry, including those skipped below for lack of a unit row: 15 are
            // looked at and the 16th ends the loop.
            if (read++ == kMaxGrantedHeroes) {
                platform::Log::Warning("Receive_SntmBuf: MonLst entries past " + std::to_string(kMaxGrantedHeroes) + " are dropped");
                break;
            }
            const int32_t id = JsonDecode::memberInt(entry, JsonKey::MonIdx);
            if (!TableDataManager::instance().Dic_UnitTable.find(id)) {
                platform::Log::Warning("Receive_SntmBuf: granted hero " + std::to_string(id) + " has no unit row; skipped");
                continue;
            }
            const int64_t stones = JsonDecode::memberLong(entry, JsonKey::SoStn);
            const int64_t gain = stones - user.get_UnitPiece(id);
            // The stone total tells the two cases apart. With 20 held, a total of 30 lists 10
            // stones for the hero; a total of 20 gives no gain, so the entry is taken as a new
            // hero. The held count must therefore be read before it is updated.
            if (gain < 1) {
                user.set_NewUnit(entry);
                list.emplace_back(MoneyType::Mon, id, 0, -1);
            } else {
                user.updateSeverPoint(MoneyType::SoStn, id, stones);
                list.emplace_back(MoneyType::SoStn, id, gain, -1);
            }
        }
    }

    const auto* holy = dynamic_cast<const ElbaHolyPlace*>(m_ElbaData.get());
    const ElbaBuffTableData* buff = holy ? TableDataManager::instance().get_ElbaBuffTableData(holy->elbaBuffIndex()) : nullptr;
    const std::string title = TextData::ElbaText.get(3);
    // Without a table row the type becomes None, so the branches below that read from buff run
    // only when it exists.
    const ElbaBuffType type = buff ? buff->elbaBuffType() : ElbaBuffType::None;
    switch (type) {
        case ElbaBuffType::FreePass:
            popups.addPopDialog(PopUpUI::ElbaTextPopUp, Notice(title, buff->infoText(), this, &ElbaRoomInfo::PopupResultFreePass));
            break;
        case ElbaBuffType::Revival: {
            std::vector<int32_t> revived;
            for (const auto& [id, state] : states) {
                auto known = elba.userElbaUnitDataDic().find(id);
                // A hero with no stored state counts as healthy and so is never reported as
                // revived. Only a change from zero health to above zero qualifies.
                const float now = known != elba.userElbaUnitDataDic().end() ? known->second.hpPer() : 1.f;
                if (now <= 0.f && state.hpPer() > 0.f) revived.push_back(id);
            }
            if (revived.empty()) {
                popups.addPopDialog(PopUpUI::ElbaTextPopUp,
                                    Notice(title, TextData::ElbaText.get(5), this, &ElbaRoomInfo::PopupResultSntmBuff));
            } else if (buff->value() != 0) {
                // The popup is to show the revived heroes alone, so entries from the granted list
                // are dropped. With two revived, the text receives 2.
                list.clear();
                for (int32_t id : revived) list.emplace_back(MoneyType::Mon, id, 0, -1);
                popups.addPopDialog(PopUpUI::RewardPopUp, Notice(title, StringFormat(buff->infoText(), int32_t(revived.size())), this,
                                                                 &ElbaRoomInfo::PopupResultSntmBuff));
            } else {
                popups.addPopDialog(PopUpUI::ElbaTextPopUp, Notice(title, buff->infoText(), this, &ElbaRoomInfo::PopupResultSntmBuff));
            }
            break;
        }
        case ElbaBuffType::GetHero:
            // The heroes shown come from the list that the loop over MonLst filled above.
            popups.addPopDialog(PopUpUI::RewardPopUp, Notice(title, buff->infoText(), this, &ElbaRoomInfo::PopupResultSntmBuff));
            break;
        case ElbaBuffType::RecoverHp:
        case ElbaBuffType::RecoverCoolTime:
            popups.addPopDialog(PopUpUI::ElbaTextPopUp,
                                Notice(title, StringFormat(buff->infoText(), buff->value()), this, &ElbaRoomInfo::PopupResultSntmBuff));
            break;
        case ElbaBuffType::None:
        case ElbaBuffType::Max:
            // The floor stays open: nothing here can confirm it.
            platform::Log::Warning("Receive_SntmBuf: blessing " + std::to_string(holy ? holy->elbaBuffIndex() : 0) +
                                   " has no buff of a known type (" + std::to_string(int(type)) + "); no popup");
            break;
    }
    // After the popup is made: the revived heroes were counted from the states before.
    for (const auto& [id, state] : states) elba.get_HeroElbaUnitData(id).refresh_ElbaUnitData(state);
    if (ElbaUI* s = elbaui.get()) s->set_Block(false);
}

// Clears the floor once the blessing's popup is confirmed. The local copy holds the floor while
// the screen refreshes and may replace the panel's own pointer.
void ElbaRoomInfo::PopupResultSntmBuff() {
    std::shared_ptr<ElbaData> floor = m_ElbaData;
    if (!floor) return;
    Elba().set_ComFloor(floor.get());
    MoveOn();
    if (ElbaUI* screen = elbaui.get()) screen->Set_ElbaInfoWindow();
}

void ElbaRoomInfo::PopupResultFreePass() {
    // The floor is cleared and the screen moved on first, so the free pass effect starts from the
    // updated state.
    PopupResultSntmBuff();
    if (ElbaUI* screen = elbaui.get()) screen->ElbaFreePassEffect();
}

// ---------------------------------------------------------------- the top floor

void ElbaRoomInfo::ElbaComEffectAni() {
    ui::Show(OpentBtn, false);
    // Only one completion effect exists at a time; an earlier one is removed before the new one is
    // stored.
    if (eng::Object* old = m_ComEffect.get()) eng::Object::Destroy(old);
    eng::Object* fx = EffectManager::instance().addUIOneShotEffect(kComEffect, object(), {0.f, 0.f, -100.f});
    m_ComEffect = fx;
    if (!fx) return;
    // Starts at zero size so the effect is not seen at full size before the growth begins.
    fx->transform().setLocalScale(eng::Vector3::zero());
    tk::ScaleTo::Play(fx, eng::Vector3::zero(), {1.f, 1.f, 1.f}, 0.5f, tk::ValueCurve::Spring);
    StartRoutine([](eng::Ref<eng::Object> effect) -> eng::Routine {
        // Half a second of growth plus 1.5 seconds at full size. With the shrink and the pause
        // after it, the effect is destroyed 3 seconds after it appeared.
        co_await eng::WaitSeconds(0.5f + 1.5f);
        if (eng::Object* e = effect.get()) tk::ScaleTo::Play(e, {1.f, 1.f, 1.f}, eng::Vector3::zero(), 0.5f, tk::ValueCurve::Spring);
        co_await eng::WaitSeconds(0.5f + 0.5f);
        if (eng::Object* e = effect.get()) eng::Object::Destroy(e);
    }(eng::Ref<eng::Object>(fx)));
}
