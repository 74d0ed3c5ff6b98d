/*
 * Turns a claimed reward into moving objects and takes each one off the field again. A claim is
 * first split into wait records, which Update hands one by one to make_FreeCompanyDropItem. That
 * step instantiates the coin or box template and starts its FreeCompanyItemCon. From there each
 * drop runs its own state machine in Step: throw, wobble, rest, flight to the reward icon. It
 * reads the mode's state from FreeCompanyManager_2 to learn when it may leave. On arrival it calls
 * back into set_RemoveAndGetItem, which drops the reference and destroys the object.
 */
#include "modes/free_company/FreeCompanyItemManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "data/text/TextData.h"
#include "data/rows/ItemIconData.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "platform/Log.h"
#include "toolkit/GUICamera.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/widgets/Item_IconObj.h"

namespace {

// One glow child per grade, 0 to 5. It has to stay one above FreeCompanyData::kMaxGrade, since
// FreeCompanyBoxEffect::set_Grade uses the grade as the child's index.
constexpr int32_t kBoxGrades = 6;

// Drops spawned since the field was last cleared (one field at a time).
int32_t s_spawned = 0;

// Accepts looks 0 to 2 only, because the value indexes kLooks unchecked. BuildDrop's loop is bound
// to the same three.
eng::MaterialPtr GradeMaterial(int32_t look) {
    static const eng::Color kLooks[] = {{0.62f, 0.45f, 0.25f, 1.f}, {0.55f, 0.62f, 0.75f, 1.f}, {0.95f, 0.78f, 0.2f, 1.f}};
    auto m = std::make_shared<eng::Material>(nullptr, "FreeCompanyBox_" + std::to_string(look));
    m->setColor(kLooks[look]);
    return m;
}

// Assembles a drop in code. The root carries the tag, the collider and the FreeCompanyItemCon
// together, because the battle's touch ray filters by kDropTag and then looks for the component on
// the collider's own object. The visible parts hang below it, so a box can hide its model and glow
// during its flight while the root goes on moving.
eng::Object* BuildDrop(eng::Object* parent, bool box) {
    eng::Object* o = eng::Object::Create(box ? "FreeCompanyBox" : "Gold_coin", parent);
    o->setTag(FreeCompanyItemManager::kDropTag);
    auto* col = o->AddComponent<eng::SphereCollider>();
    col->radius = box ? 4.f : 2.5f;
    auto* con = o->AddComponent<FreeCompanyItemCon>();
    con->itemObj = o;
    eng::Object* model = eng::Object::Create("Model", o);
    auto* r = model->AddComponent<eng::MeshRenderer>();
    r->setBounds({eng::Vector3::zero(), box ? eng::Vector3{6.f, 5.f, 5.f} : eng::Vector3{3.f, 3.f, 0.6f}});
    if (box) {
        auto* skinned = model->AddComponent<eng::SkinnedMeshRenderer>();
        skinned->setBounds(r->bounds());
        for (int look = 0; look < 3; ++look) con->m_GradeMat.push_back(GradeMaterial(look));
        skinned->setMaterial(con->m_GradeMat.front());
        eng::Object* glow = eng::Object::Create("BoxEffect", o);
        auto* fx = glow->AddComponent<FreeCompanyBoxEffect>();
        for (int g = 0; g < kBoxGrades; ++g) {
            eng::Object* child = eng::Object::Create("Grade" + std::to_string(g), glow);
            child->AddComponent<eng::ParticleSystem>();
            // Glows start switched off; set_Grade later lights the one that matches the box.
            child->SetActive(false);
            fx->m_EffectTr.emplace_back(child);
        }
        con->m_BoxEffect = fx;
    } else {
        auto gold = std::make_shared<eng::Material>(nullptr, "Gold_coin");
        gold->setColor({1.f, 0.84f, 0.f, 1.f});
        r->setMaterial(gold);
    }
    con->m_Model = model;
    return o;
}

}  // namespace

// ================================================================ box glow

void FreeCompanyBoxEffect::set_Grade(int32_t grade) {
    // Switches off every glow but the one at this index, so a reused effect never shows two. A
    // grade without a child, such as 6 or -1, leaves all of them dark.
    for (size_t i = 0; i < m_EffectTr.size(); ++i)
        if (eng::Object* o = m_EffectTr[i].get()) o->SetActive(int32_t(i) == grade);
}

// ================================================================ one drop

void FreeCompanyItemCon::set_Grade(int32_t grade) {
    m_nGrade = grade;
    // Two neighbouring grades share a material: 0 and 1 give look 0, 2 and 3 look 1, 4 and 5 look
    // 2. Negative grades count as 0, while grade 6 would give look 3, which three materials don't
    // hold, and falls back to look 0.
    size_t look = size_t(std::max(0, grade) / 2);
    if (look >= m_GradeMat.size()) {
        platform::Log::Warning("FreeCompanyItemCon: box grade " + std::to_string(grade) + " has no look; grade 0's shown");
        look = 0;
    }
    if (eng::Object* model = m_Model.get())
        if (auto* skinned = model->GetComponent<eng::SkinnedMeshRenderer>(); skinned && look < m_GradeMat.size())
            skinned->setMaterial(m_GradeMat[look]);
    // The glow gets the raw grade, not the halved look, so grades 2 and 3 share a material but
    // glow differently.
    if (FreeCompanyBoxEffect* fx = m_BoxEffect.get()) fx->set_Grade(grade);
}

// Multiplies the present start size, so calls add up: 0.5 applied twice leaves a quarter. Each
// glow is switched on while its particle systems are scaled and then put back as it was, which
// keeps the choice made by set_Grade. Coins have no box effect and return at once.
void FreeCompanyItemCon::set_ParticleScale(float scale) {
    FreeCompanyBoxEffect* fx = m_BoxEffect.get();
    if (!fx) return;
    for (const eng::Ref<eng::Object>& child : fx->m_EffectTr) {
        eng::Object* o = child.get();
        if (!o) continue;
        const bool was = o->activeSelf();
        o->SetActive(true);
        for (eng::ParticleSystem* p : o->GetComponentsInChildren<eng::ParticleSystem>(true)) p->startSize *= scale;
        o->SetActive(was);
    }
}

void FreeCompanyItemCon::set_UIAni() {
    if (!m_Ani) m_Ani = object()->GetComponentInChildren<eng::Animation>(true);
    if (eng::Animation* a = m_Ani.get()) a->Play("Drop");
}

// Puts the drop at its start and picks where it lands. The position is split in two: m_AddPos
// holds the start's x and z, while m_StartPos and m_EndPos describe the throw around that point.
// Step adds the parts again in each frame of the fall.
void FreeCompanyItemCon::set_ItemDropPos(const eng::Vector3& start, const eng::Vector3& drop, float fallTime,
                                         eng::Transform* parent, const GetItemData& item) {
    (void)drop;  // drops are thrown to a random spot of the camera's half of the field
    m_GetItemData = item;
    eng::Random& rnd = eng::Random::presentation();
    // The height varies by a quarter either way: a start.y of 8 gives 6 to 10. The absolute value
    // keeps the lower bound below the upper one for a negative height.
    const float y = rnd.Range(start.y - std::fabs(start.y) * 0.25f, start.y + std::fabs(start.y) * 0.25f);
    m_AddPos = {start.x, 0.f, start.z};
    if (parent) object()->transform().SetParent(parent, false);
    object()->transform().setLocalPosition(eng::Vector3{0.f, y, 0.f} + m_AddPos);
    m_StartPos = {0.f, y, 0.f};
    m_fEndTime = fallTime;
    m_fRunTime = 0.f;
    state = State::Drop;
    CameraManager* cam = CameraManager::instance();
    const float yaw = cam ? cam->mainCameraRot().eulerAngles().y : 0.f;
    // The direction spans half a turn from the camera's yaw: a yaw of 90 gives angles from 90 to
    // 270. Turning about the y axis leaves the height alone, so m_EndPos lies as high as
    // m_StartPos.
    rndAngle = rnd.Range(yaw, yaw + 180.f);
    const int32_t distance = rnd.Range(30, 45);
    QuatRotatePos = eng::Quaternion::Euler(0.f, rndAngle, 0.f);
    m_EndPos = m_StartPos + QuatRotatePos * eng::Vector3{0.f, 0.f, float(distance)};
    if (eng::Animation* a = object()->GetComponentInChildren<eng::Animation>(true)) {
        m_Ani = a;
        a->Play("Drop");
        // A drop with an animation falls for half a second whatever fallTime asked for.
        m_fEndTime = 0.5f;
    }
}

// Carries a point seen by the main camera into the GUI camera's space, by way of its screen
// position. Without a camera the point comes back unchanged.
eng::Vector3 FreeCompanyItemCon::guiPointOver(const eng::Vector3& world) const {
    CameraManager* cam = CameraManager::instance();
    if (!cam || !cam->mainCamera) return world;
    const eng::Vector3 screen = cam->mainCamera->WorldToScreenPoint(world);
    return cam->GUICameraScreenToWorldPoint({screen.x, screen.y});
}

// Starts the flight to the reward icon, called by Step after the rest or by a touch at any earlier
// moment. A drop already flying or destroyed ignores it, so repeated touches neither restart the
// flight nor make a second icon. Coins stay in the 3D world and boxes change over to GUI space,
// which is why the two branches work out their target differently.
void FreeCompanyItemCon::move_UIIcon(float waitTime) {
    (void)waitTime;
    if (state == State::MoveUI || state == State::Destroy) return;
    state = State::MoveUI;
    m_StartPos = object()->transform().position();
    m_fEndTime = 1.f;
    m_fRunTime = 0.f;
    eng::Object* icon = FreeCompanyManager_2::instance().rewardIcon();
    const eng::Vector3 iconPos = icon ? icon->transform().position() : eng::Vector3::zero();
    CameraManager* cam = CameraManager::instance();
    if (isGold()) {
        // Without both cameras the target is the coin's own place, so the next Step finds it in
        // range and collects it.
        movePos = m_StartPos;
        if (cam && cam->mainCamera && cam->GUICamera) {
            const eng::Vector3 vp = cam->GUICamera->WorldToViewportPoint(iconPos);
            // The icon lives in GUI space, so its viewport position is projected back through the
            // main camera at depth 120. The coin then ends up behind the icon on screen.
            movePos = cam->mainCamera->ViewportToWorldPoint({vp.x, vp.y, 120.f});
        }
        EffectManager::instance().showGetNumCount(guiPointOver(m_StartPos), int32_t(m_GetItemData.itemCount()));
        return;
    }
    if (eng::Object* model = m_Model.get()) model->SetActive(false);
    if (FreeCompanyBoxEffect* fx = m_BoxEffect.get()) fx->object()->SetActive(false);
    // The icon is a child of the drop, so moving the root carries it along. Its layer is changed
    // for the whole subtree, so the parts belong to the GUI layer too.
    if (!m_ItemIcon) {
        if (Item_IconObj* made = UIManager::instance().MakeItemIconObj(object(), eng::Vector3::zero())) {
            m_ItemIcon = made;
            made->set_IconData(ItemIconData(m_GetItemData.itemIconType(), m_GetItemData.itemID(),
                                            int32_t(m_GetItemData.itemCount())));
            made->hide_HaveNum(true);
            UtilMain::ChangeLayersRecursively(&made->transform(), eng::LayerMask::NameToLayer(TextData::GUILayer));
        }
    }
    // The order matters here: m_StartPos still holds the world position and must be converted
    // before the root is moved there. From this point both ends of the flight are GUI positions.
    object()->transform().setLocalRotation(eng::Quaternion::identity());
    m_StartPos = guiPointOver(m_StartPos);
    object()->transform().setPosition(m_StartPos);
    movePos = iconPos;
}

// Sets Destroy first, so a Step that still reaches this drop does nothing, then releases the icon
// before the root that carries it.
void FreeCompanyItemCon::ItemDestory() {
    state = State::Destroy;
    if (Item_IconObj* icon = m_ItemIcon.get()) icon->Release();
    m_ItemIcon = nullptr;
    eng::Object::Destroy(object());
}

void FreeCompanyItemCon::Update() { Step(eng::Engine::instance().deltaTime()); }

// Advances the drop by dt. A state change takes effect on the following call, because the switch
// runs one case per call.
void FreeCompanyItemCon::Step(float dt) {
    if (state == State::Destroy) return;
    eng::Transform& t = object()->transform();
    if (isGold()) t.setLocalRotation(t.localRotation() * eng::Quaternion::Euler(0.f, dt * goldRotateSpeed, 0.f));
    switch (state) {
        case State::Drop: {
            m_fRunTime += dt;
            // A fall time of zero or less counts as finished, which avoids a division by zero and
            // lands the drop on its first step.
            const float k = m_fEndTime > 0.f ? std::min(1.f, m_fRunTime / m_fEndTime) : 1.f;
            eng::Vector3 p = eng::Vector3::Lerp(m_StartPos, m_EndPos, k) + m_AddPos;
            if (!isGold()) p.y += kBoxLift;
            t.setLocalPosition(p);
            if (m_fRunTime > m_fEndTime) {
                // With the default fields this gives 0.01 off the peak per beat and 0.1 seconds a
                // beat: (1.05 - 1) / 5 and 0.5 / 5.
                effectMinScale = (effectMaxScale - effectOriScale) / float(effectTotalCount);
                effectSliceTime = effectTotalTime / float(effectTotalCount);
                currentScale = {1.f, 1.f, 1.f};
                effectCurrentCount = 0;
                m_fRunTime = 0.f;
                state = State::EndEffect;
            }
            break;
        }
        case State::EndEffect: {
            // Coins skip the wobble and go to rest on the next step.
            if (isGold()) {
                m_fRunTime = 0.f;
                state = State::End;
                break;
            }
            m_fRunTime += dt;
            const float k = std::min(1.f, m_fRunTime / effectSliceTime);
            // The peak shrinks with each beat: 1.05, 1.04, 1.03, 1.02, 1.01. Even beats stretch x
            // while y returns to 1, odd beats do the reverse, and each starts from the scale the
            // last one reached.
            const float peak = effectMaxScale - effectMinScale * float(effectCurrentCount);
            eng::Vector3 s = t.localScale();
            if (effectCurrentCount % 2 == 0) {
                s.x = currentScale.x + (peak - currentScale.x) * k;
                s.y = currentScale.y + (1.f - currentScale.y) * k;
            } else {
                s.x = currentScale.x + (1.f - currentScale.x) * k;
                s.y = currentScale.y + (peak - currentScale.y) * k;
            }
            t.setLocalScale(s);
            if (m_fRunTime >= effectSliceTime) {
                m_fRunTime = 0.f;
                currentScale = s;
                if (++effectCurrentCount >= effectTotalCount) {
                    // The last beat is an even one and ends with x at 1.01, so the scale is set to
                    // exactly 1 before the drop rests.
                    t.setLocalScale({1.f, 1.f, 1.f});
                    state = State::End;
                }
            }
            break;
        }
        case State::End: {
            m_fRunTime += dt;
            const FreeCompanyState mode = FreeCompanyManager_2::instance().freeCompanyState();
            // Drops wait while the result is shown. The clock goes on counting meanwhile, so one
            // that has lain for more than three seconds leaves on its first step after the mode
            // returns to the battle or reaches AllClear.
            if (m_fRunTime > kLieSeconds && (mode == FreeCompanyState::FreeCompanyBattle || mode == FreeCompanyState::AllClear)) {
                m_fRunTime = 0.f;
                move_UIIcon();
            }
            break;
        }
        case State::MoveUI: {
            m_fRunTime += dt;
            if (m_fRunTime > showTime) {
                // The drop holds still for showTime and then covers the way in what is left: with
                // 0.5 and 1, it is halfway at 0.75 seconds.
                const float k = std::min(1.f, (m_fRunTime - showTime) / (m_fEndTime - showTime));
                t.setPosition(eng::Vector3::Lerp(m_StartPos, movePos, k));
            }
            if (eng::Vector3::Distance(t.position(), movePos) < kCollectRange) {
                FreeCompanyManager_2::instance().itemManager().set_RemoveAndGetItem(this);
                state = State::Destroy;
            }
            break;
        }
        default: break;
    }
}

// ================================================================ manager

void FreeCompanyItemManager::RegisterDropPrefabs() {
    // A template already registered under the path is kept; the built one only fills a gap.
    if (!eng::Resources::HasPrefab(kGoldPath))
        eng::Resources::RegisterPrefab(kGoldPath, [](eng::Object* parent) { return BuildDrop(parent, false); });
    if (!eng::Resources::HasPrefab(kBoxPath))
        eng::Resources::RegisterPrefab(kBoxPath, [](eng::Object* parent) { return BuildDrop(parent, true); });
}

void FreeCompanyItemManager::init() {
    RegisterDropPrefabs();
    m_bInit = true;
}

// Empties the field and the queue. Live drops are set to Destroy before their objects go, so none
// of them starts a flight or reports itself as collected. The spawn counter restarts too, so the
// next field's names begin at Drop0. m_nCollected is left as it is.
void FreeCompanyItemManager::Release() {
    for (const eng::Ref<FreeCompanyItemCon>& ref : m_ItemList)
        if (FreeCompanyItemCon* item = ref.get()) {
            item->state = FreeCompanyItemCon::State::Destroy;
            eng::Object::Destroy(item->object());
        }
    m_ItemList.clear();
    m_FreeCompanyWaitItemList.clear();
    m_nWaitHead = 0;
    s_spawned = 0;
    m_fDropTime = m_fWaitTime = m_fDelayTime = 0.f;
    m_bInit = false;
}

// Number of equal coins for a sum: 4,999 gives 5, 5,000 and 12,999 give 10, 13,000 gives 15 and
// 100,000 gives 20.
int32_t FreeCompanyItemManager::get_GoldItemNum(int32_t gold) {
    if (gold > 99'999) return 20;
    if (gold > 12'999) return 15;
    if (gold < 5'000) return 5;
    return 10;
}

void FreeCompanyItemManager::set_FreeCompanyResultDropItem(const std::map<int32_t, std::vector<GetItemData>>& reward,
                                                           int32_t gold, const eng::Vector3& start, const eng::Vector3& drop,
                                                           float fallTime, float delay) {
    (void)delay;
    if (reward.empty()) return;
    auto queue = [&](int32_t grade, const GetItemData& item) {
        FreeCompanyWaitItemData w;
        w.m_nGradeNum = grade;
        // Copied into a fresh item with -1 as its last value, so the record keeps nothing of the
        // caller's list.
        w.m_ItemData = GetItemData(item.itemIconType(), item.itemID(), item.itemCount(), -1);
        w.m_vStartPos = start;
        w.m_vDropPos = drop;
        w.m_fFallTime = fallTime;
        m_FreeCompanyWaitItemList.push_back(std::move(w));
    };
    if (gold > 0) {
        const int32_t n = get_GoldItemNum(gold);
        // Equal shares plus one coin for the remainder keep the sum exact: 12,345 makes ten coins
        // of 1,234 and one of 5.
        for (int32_t i = 0; i < n; ++i) queue(0, GetItemData(MoneyType::Gold, 0, gold / n, -1));
        if (gold % n != 0) queue(0, GetItemData(MoneyType::Gold, 0, gold % n, -1));
    }
    // The map is ordered by grade, so boxes come out after the gold, from the lowest grade to the
    // highest.
    for (const auto& [grade, items] : reward)
        for (const GetItemData& item : items) queue(grade, item);
}

void FreeCompanyItemManager::Update(float dt) {
    if (m_nWaitHead >= m_FreeCompanyWaitItemList.size()) return;
    if (m_fDelayTime > 0.f) {
        m_fDelayTime -= dt;
        return;
    }
    m_fDropTime += dt;
    if (m_fDropTime < m_fWaitTime) return;
    m_fDropTime = 0.f;
    // Passed by reference into the queue itself, so the spawn must not add to the queue. The head
    // index moves instead of erasing the front, and the storage is cleared once the last record is
    // out.
    make_FreeCompanyDropItem(m_FreeCompanyWaitItemList[m_nWaitHead]);
    if (++m_nWaitHead >= m_FreeCompanyWaitItemList.size()) {
        m_FreeCompanyWaitItemList.clear();
        m_nWaitHead = 0;
    }
}

void FreeCompanyItemManager::make_FreeCompanyDropItem(const FreeCompanyWaitItemData& wait) {
    if (!m_bInit) init();
    const bool gold = wait.m_ItemData.itemIconType() == MoneyType::Gold;
    eng::Transform* parent = FreeCompanyManager_2::instance().dropParent();
    eng::Object* o = eng::Resources::Instantiate(gold ? kGoldPath : kBoxPath, parent ? parent->object() : nullptr);
    FreeCompanyItemCon* con = o ? o->GetComponent<FreeCompanyItemCon>() : nullptr;
    if (!con) {
        // A template without the component can't move or be collected, so its object is removed
        // instead of being left on the field.
        if (o) eng::Object::Destroy(o);
        return;
    }
    // Named by spawn order, so a touch (and a script) can pick one drop out of the spray.
    o->setName("Drop" + std::to_string(s_spawned++));
    // Has to run before the drop's first Step, since it sets the item that isGold looks at and
    // moves the state on from Init.
    con->set_ItemDropPos(wait.m_vStartPos, wait.m_vDropPos, wait.m_fFallTime, parent, wait.m_ItemData);
    if (!gold) con->set_Grade(wait.m_nGradeNum);
    m_ItemList.emplace_back(con);
}

void FreeCompanyItemManager::set_RemoveAndGetItem(FreeCompanyItemCon* item) {
    if (!item) return;
    SoundManager::instance().playFxSound(SoundIndex::In_count);
    if (eng::Object* icon = FreeCompanyManager_2::instance().rewardIcon())
        EffectManager::instance().addUIOneShotEffect("mercenary_01", icon, eng::Vector3::zero());
    // Also sweeps out references whose drop has already gone. The list entry goes before
    // ItemDestory, so the list doesn't keep a drop that is being destroyed.
    std::erase_if(m_ItemList, [item](const eng::Ref<FreeCompanyItemCon>& r) { return !r || r.get() == item; });
    ++m_nCollected;
    item->ItemDestory();
}
