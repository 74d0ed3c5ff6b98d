/*
 * Draws the rooms of the tower view, the monster models inside them and the animated marker, and
 * registers the prefabs they use. A room is set up by set_ElbaRoom, and load_ElbaUnit afterwards
 * hands the monster team to the unit component, which requests one model per frame from Update.
 * Loaded assets are counted by name and given back in Release, which also stops late load
 * callbacks from adding models. The marker runs on its own and steps back and forth through its
 * sprite frames.
 */
#include "modes/relay/screens/ElbaRoomObj.h"

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/InGameItemControl.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/relay/screens/UIUnit_ElbaControl.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "toolkit/ValueAnim.h"
#include "ui/ScreenParts.h"

namespace {

constexpr const char* kHolyObj = "HolyPlaceObj";
constexpr const char* kHolyIdle = "HolyPlaceObj_Effect_Idle";
constexpr const char* kShadow = "UIShadow";

void SetLayerTree(eng::Object* o, int layer) {
    if (!o || layer < 0) return;
    o->setLayer(layer);
    for (eng::Object* child : o->children()) SetLayerTree(child, layer);
}

}  // namespace

// ================================================================ room units

void ElbaRoomUnitCon::make_UIUnit(const std::vector<UnitData>* team, bool currentFloor) {
    // Only the pointer is kept, so the team must outlive the loading. load_ElbaUnit passes a list
    // that belongs to the floor data its room holds.
    m_ElbaUnitList = team;
    m_bCurrent = currentFloor;
    m_nLoadCnt = 0;
    m_bLoadCom = false;
}

// Handles at most one team member per frame, which spreads the load requests out. A missing team
// or the end of the list finishes the job, and later frames return at once.
void ElbaRoomUnitCon::Update() {
    if (m_bLoadCom) return;
    const std::vector<UnitData>* team = m_ElbaUnitList;
    if (!team || m_nLoadCnt >= team->size()) {
        m_bLoadCom = true;
        return;
    }
    // The carried states belong to the current floor's team only.
    const auto& states = ElbaManager::instance().monElbaUnitDataList();
    // A monster already beaten on the current floor gets no model. The size test comes first
    // because the state list may be shorter than the team.
    if (m_bCurrent && m_nLoadCnt < states.size() && states[m_nLoadCnt].hpPer() <= 0.f) {
        ++m_nLoadCnt;
        return;
    }
    const std::string name = std::to_string((*team)[m_nLoadCnt].assetID());
    // Noted before the load is requested, so Release gives back this name even if no model ever
    // comes of it.
    m_AssetNameList.push_back(name);
    ++m_nLoadCnt;
    AssetManager::instance().LoadUnit(name, ui::Reply(this, &ElbaRoomUnitCon::unitLoadComDel));
}

void ElbaRoomUnitCon::unitLoadComDel(const std::string& name) {
    // A load can finish after the room was released; its assets have been given back by then, so
    // no model may be built from them.
    if (m_bReleased) return;
    if (!AssetManager::instance().getAssetObject(name)) {
        platform::Log::Warning("ElbaRoomUnitCon: no model " + name + "; the room shows the others");
        return;
    }
    eng::Object* parent = m_UnitTr.get() ? m_UnitTr.get() : object();
    // The position uses the number of models built so far, not the team index, so a skipped or
    // failed monster leaves no gap in depth.
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, get_Pos(int32_t(m_UnitObjList.size())), {0.f, 180.f, 0.f},
                                                              &parent->transform(), TextData::GUILayer, false, eng::SkinQuality::Bone1);
    if (!model) return;
    SetLayerTree(model, eng::LayerMask::NameToLayer(TextData::GUILayer));
    m_UnitObjList.emplace_back(model);
    model->transform().setLocalScale({kModelScale, kModelScale, kModelScale});
    UIUnit_ElbaControl* animator = model->AddComponent<UIUnit_ElbaControl>();
    animator->set_UIElbaUnit(model, m_MinX, m_MaxX, false);
    m_UIUnit_ElbaControlList.emplace_back(animator);
}

// Picks a random x within the walking range and a separate depth per model: index 0 sits at one
// step of addZ, index 1 at two.
eng::Vector3 ElbaRoomUnitCon::get_Pos(int32_t i) const {
    return {eng::Random::presentation().Range(m_MinX, m_MaxX), m_MinY, addZ * float(i) + addZ};
}

// Models may have been destroyed while their entries remain, so both the control and its object
// are tested before use.
void ElbaRoomUnitCon::reset_Ani() {
    for (const auto& a : m_UIUnit_ElbaControlList)
        if (UIUnit_ElbaControl* c = a.get(); c && c->obj()) c->set_AllRandState();
}

void ElbaRoomUnitCon::set_DieAll() {
    for (const auto& a : m_UIUnit_ElbaControlList)
        if (UIUnit_ElbaControl* c = a.get(); c && c->obj()) c->set_Die();
}

// Leaves out models already marked for destruction, which can still be reached through their
// references.
int ElbaRoomUnitCon::liveModels() const {
    int n = 0;
    for (const auto& m : m_UnitObjList)
        if (eng::Object* o = m.get(); o && !o->pendingDestroy()) ++n;
    return n;
}

// Runs once; later calls return at the flag. Names are kept one per request, so two monsters with
// the same model are released twice, matching their two loads. Setting m_bLoadCom stops Update
// from asking for more.
void ElbaRoomUnitCon::Release() {
    if (m_bReleased) return;
    m_bReleased = true;
    m_bLoadCom = true;
    for (const std::string& name : m_AssetNameList) AssetManager::instance().ReleaseAsset(name);
    m_AssetNameList.clear();
}

// Covers a room that is destroyed without an explicit Release; after one, this does nothing.
void ElbaRoomUnitCon::OnDestroy() { Release(); }

// ================================================================ room

void ElbaRoomObj::Awake() {
    eng::Object* root = object();
    m_ElbaBtn = ui::Part<tk::TouchItem>(root, "m_ElbaBtn");
    m_CenterTr = ui::Part(root, "m_CenterTr");
    m_RoomBackImg = ui::Part<tk::Sprite>(root, "m_RoomBackImg");
    m_FloorText = ui::Part<tk::TextMesh>(root, "m_FloorText");
    m_UserInfoObj = ui::Part(root, "m_UserInfoObj");
    m_NickNameText = ui::Part<tk::TextMesh>(root, "m_UserInfoObj/m_NickNameText");
    m_BattlePointText = ui::Part<tk::TextMesh>(root, "m_UserInfoObj/m_BattlePointText");
    m_ClearImgObj = ui::Part(root, "m_ClearImgObj");
    m_ElbaRoomUnitCon = root->GetComponent<ElbaRoomUnitCon>();
    // Models are placed under the background image, so they move with it. If the image is missing,
    // the unit component falls back to its own object.
    if (ElbaRoomUnitCon* con = m_ElbaRoomUnitCon.get()) con->m_UnitTr = ui::ObjectOf(m_RoomBackImg);
    ui::Bind(m_ElbaBtn, this, &ElbaRoomObj::ElbaBtnUI);
}

void ElbaRoomObj::ElbaBtnUI() {
    // The handler is empty until set_ElbaRoom has stored one, and a press before that is ignored.
    if (m_ClickDel) m_ClickDel(*this);
}

// Dresses the room for its kind and stores the floor and the click handler. The floor may be null:
// the number is then shown as 0 and the room counts as not cleared. Models are not loaded here;
// load_ElbaUnit must follow for that.
void ElbaRoomObj::set_ElbaRoom(ElbaType kind, std::shared_ptr<ElbaData> floor, ElbaRoomClickDel click) {
    m_ElbaData = std::move(floor);
    m_ElbaType = kind;
    ElbaData* data = m_ElbaData.get();
    EffectManager& fx = EffectManager::instance();
    eng::Object* center = m_CenterTr.get();
    switch (kind) {
        case ElbaType::HolyPlace: {
            ui::Show(m_UserInfoObj, false);
            eng::Object* holy = fx.addUIOneShotEffect(kHolyObj, center, {0.f, -1.2f, 0.f});
            if (holy) {
                holy->transform().setLocalRotation(eng::Quaternion::identity());
                if (eng::Object* shadow = fx.addUIOneShotEffect(kShadow, holy, {0.f, 0.f, 0.f}))
                    shadow->transform().setLocalEulerAngles({280.f, 0.f, 0.f});
                if (eng::Object* idle = fx.addUIOneShotEffect(kHolyIdle, holy, {0.f, 0.f, 0.f})) {
                    const eng::Vector3 s = holy->transform().lossyScale();
                    // Cancels the scale inherited from the model, with 1 standing in for a zero
                    // axis: a world scale of 0.5 gives the idle effect 2.
                    idle->transform().setLocalScale({s.x != 0.f ? 1.f / s.x : 1.f, s.y != 0.f ? 1.f / s.y : 1.f,
                                                     s.z != 0.f ? 1.f / s.z : 1.f});
                    idle->transform().setLocalRotation(DefineClass::Rotate180);
                }
                m_Obj = holy;
                m_ObjAni = holy->GetComponentInChildren<eng::Animation>(true);
            }
            break;
        }
        case ElbaType::Reward: {
            ui::Show(m_UserInfoObj, false);
            eng::Object* chest = eng::Resources::Instantiate(kChestPath, center);
            if (chest) {
                chest->transform().setLocalPosition({0.f, -0.5f, 0.f});
                chest->transform().setLocalScale({1.f, 1.f, 1.f});
                chest->transform().setLocalEulerAngles({10.f, 20.f, 0.f});
                SetLayerTree(chest, eng::LayerMask::NameToLayer(TextData::GUILayer));
                m_Obj = chest;
                m_ObjAni = chest->GetComponentInChildren<eng::Animation>(true);
                const int32_t stage = data ? data->elbaStageIndex() : 0;
                const bool second = stage == 3 || stage == 6 || stage == 9 || stage == 12 || stage == 13;
                // The name is recorded for both variants, but only the second is loaded and
                // applied; the first is what the prefab already wears.
                m_ChestTex = StringFormat("{0}{1}", kChestTexForm, second ? 2 : 1);
                if (second)
                    if (const eng::TexturePtr tex = eng::Resources::LoadTexture(m_ChestTex))
                        for (eng::Renderer* r : chest->GetComponentsInChildren<eng::Renderer>(true))
                            for (const eng::MaterialPtr& m : r->materials())
                                if (m) m->SetTexture("_MainTex", tex);
            }
            // Puts the lid in the right state at once, so a chest taken earlier appears open as
            // soon as the room is built.
            set_EndAni(data && data->bCom());
            // The icon already held is passed in and the returned one is stored, so setting up the
            // room again goes through the same icon.
            evtIconObj = EventManager::instance().set_SysOpEventIcon(int32_t(Con_Nomal_Idx::ELBA_REWARD), evtIconObj.get(), object(),
                                                                     {67.f, 174.f, -401.f}, {1.5f, 1.5f, 1.5f});
            break;
        }
        case ElbaType::Monster:
        case ElbaType::Max: {
            ui::Show(m_UserInfoObj, true);
            const auto* monster = dynamic_cast<const ElbaMonsterData*>(data);
            // The cast guards the details: a floor without monster data shows the info box but
            // leaves its texts untouched.
            if (monster) set_UserInfo(monster->userLevel(), monster->userNick(), monster->battlePoint());
            ui::Show(m_ClearImgObj, data && data->bCom());
            break;
        }
    }
    // The background follows from the kind's number plus 4: a kind of value 1 gives Elba_05.
    ui::SetSprite(m_RoomBackImg, StringFormat("{0}{1}", "Elba_0", int(kind) + 4));
    ui::SetText(m_FloorText, StringFormat(TextData::ElbaText.get(0), data ? data->floorNum() : 0));
    m_ClickDel = std::move(click);
}

void ElbaRoomObj::set_UserInfo(int32_t level, const std::string& nick, int32_t battlePoint) {
    ui::SetText(m_NickNameText, StringFormat("{0} {1}", StringFormat("Lv.{0}", level), nick));
    ui::SetText(m_BattlePointText, StringFormat("{0} {1}", TextData::RankBattleUIText.get(7), battlePoint));
}

void ElbaRoomObj::load_ElbaUnit(bool currentFloor) {
    // Needs the floor stored by set_ElbaRoom; any other kind of floor fails the cast and loads
    // nothing.
    const auto* monster = dynamic_cast<const ElbaMonsterData*>(m_ElbaData.get());
    ElbaRoomUnitCon* con = m_ElbaRoomUnitCon.get();
    // A cleared room shows its mark and no models.
    if (!monster || !con || monster->bCom()) return;
    con->make_UIUnit(&monster->monsterDataList(), currentFloor);
}

// Puts a room back into its resting look: a chest returns to open or closed by its cleared flag,
// and monsters get a new random state. A holy place is left alone.
void ElbaRoomObj::reset_Ani() {
    if (m_ElbaType == ElbaType::Reward)
        set_EndAni(m_ElbaData && m_ElbaData->bCom());
    else if (m_ElbaType == ElbaType::Monster)
        if (ElbaRoomUnitCon* con = m_ElbaRoomUnitCon.get()) con->reset_Ani();
}

// Open jumps to the fifth second of the clip and samples it at once, so no movement is seen;
// closed plays its clip normally. Rooms without an animated model are skipped.
void ElbaRoomObj::set_EndAni(bool open) {
    eng::Animation* ani = m_ObjAni.get();
    if (!ani) return;
    if (open) {
        ani->Play("Open");
        if (eng::AnimationState* s = ani->state("Open")) {
            s->time = 5.f;
            ani->Sample();
        }
    } else {
        ani->Play("Close");
    }
}

void ElbaRoomObj::set_Com(bool cleared) {
    // The flag is written before the mark is looked up, so the floor data is right even when the
    // room has no mark to show.
    if (m_ElbaData) m_ElbaData->bCom(cleared);
    eng::Object* mark = m_ClearImgObj.get();
    if (!mark) return;
    // Shrunk before it is made active, so the mark grows from nothing and does not flash at full
    // size first.
    mark->transform().setLocalScale({0.f, 0.f, 0.f});
    mark->SetActive(true);
    tk::ScaleTo::Play(mark, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.5f, tk::ValueCurve::Spring);
}

void ElbaRoomObj::set_DieAll() {
    if (ElbaRoomUnitCon* con = m_ElbaRoomUnitCon.get()) con->set_DieAll();
}

void ElbaRoomObj::Release() {
    if (ElbaRoomUnitCon* con = m_ElbaRoomUnitCon.get()) con->Release();
}

// ================================================================ marker

void SelectElbaImg::Awake() {
    m_SelectImg = object()->GetComponentInChildren<tk::SlicedSprite>(true);
    m_SpNameArr.clear();
    // Numbers up to 9 get a leading zero, so 9 becomes 09 and 10 stays 10, and both ends of the
    // range are included.
    for (int32_t n = m_nMinNum; n <= m_nMaxNum; ++n)
        m_SpNameArr.push_back(StringFormat("{0}{1}", m_sSpName, n <= 9 ? "0" + std::to_string(n) : std::to_string(n)));
    m_fRunTime = 0.f;
    m_nAniIndex = 0;
    m_nDir = 1;
    m_bRun = true;
    if (tk::SlicedSprite* s = m_SelectImg.get(); s && !m_SpNameArr.empty()) s->setSpriteName(m_SpNameArr[0]);
}

void SelectElbaImg::Update() {
    if (!m_bRun) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    // Subtracting the frame time keeps the remainder: with a frame time of 0.1 and 0.12 on the
    // clock, 0.02 counts toward the next step. At most one step is taken per Update, however long
    // the frame was.
    if (m_fRunTime >= m_fFrameShowTime) {
        add_AniIndex();
        m_fRunTime -= m_fFrameShowTime;
    }
}

// Runs the frames forward and back without showing an end frame twice. With four frames the index
// goes 0, 1, 2, 3, 2, 1, 0, 1: stepping to 4 turns round at 2, and stepping to -1 turns round at
// 1.
void SelectElbaImg::add_AniIndex() {
    const int32_t frames = int32_t(m_SpNameArr.size());
    if (frames == 0) return;
    m_nAniIndex += m_nDir;
    if (m_nAniIndex >= frames) {
        m_nAniIndex = frames - 2;
        m_nDir = -1;
    } else if (m_nAniIndex < 0) {
        m_nAniIndex = 1;
        m_nDir = 1;
    }
    if (m_nAniIndex < 0) m_nAniIndex = 0;
    if (tk::SlicedSprite* s = m_SelectImg.get()) s->setSpriteName(m_SpNameArr[size_t(m_nAniIndex)]);
}

void SelectElbaImg::set_Active(bool on) { object()->SetActive(on); }

// ================================================================ resources

void RegisterElbaRoomResources() {
    using tk::Layouts;
    // The chest is the battle's box.
    InGameItemControl::RegisterBuiltInBox();
    // The tower-completion banner the floor panel grows and shrinks.
    const std::string done = TextData::UIEffectPath("ElbaComEffect");
    // Registers only when the name is free, so calling this again keeps the existing prefab.
    if (!eng::Resources::HasPrefab(done))
        eng::Resources::RegisterPrefab(done, [](eng::Object* parent) {
            eng::Object* obj = eng::Object::Create("ElbaComEffect", parent);
            Layouts::SpriteNode(obj, "Banner", "Elba_Complete", {0.f, 0.f, -1.f}, 400, 160);
            return obj;
        });
    const std::string holy = TextData::UIEffectPath(kHolyObj);
    if (!eng::Resources::HasPrefab(holy))
        eng::Resources::RegisterPrefab(holy, [](eng::Object* parent) {
            eng::Object* obj = eng::Object::Create(kHolyObj, parent);
            Layouts::SpriteNode(obj, "Holy", "HolyPlaceObj", {0.f, 70.f, -2.f}, 140, 150);
            auto* ani = obj->AddComponent<eng::Animation>();
            // The clip names are the ones ElbaRoomInfo::set_Open plays, so the two must change
            // together. Idle loops, because it is queued behind the blessing and has to last until
            // the floor changes.
            ani->AddClip("Idle", 2.f, eng::WrapMode::Loop);
            // The blessing, as long as the panel waits before claiming it.
            ani->AddClip("Action1", 1.33f, eng::WrapMode::Once);
            return obj;
        });
}
