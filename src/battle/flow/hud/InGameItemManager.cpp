/*
 * Keeps the loot boxes on the field and counts loot into the HUD's gold and box counters. A drop
 * enters through make_InGameItem as a box in m_ItemList; get_AllItem sends the listed boxes to the
 * icon, and set_RemoveAndGetItem books a box and takes it off the list. Booking only raises a
 * total and starts a count-up, and Update moves the shown number there frame by frame.
 * init_InGameItemManager has to load the box template before a drop can make a box, and Release
 * lets go of boxes and template but leaves the counters as they are.
 */
#include "battle/flow/hud/InGameItemManager.h"

#include <algorithm>
#include <limits>

#include "battle/flow/GameUIControl.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/InGameItemControl.h"
#include "battle/units/UnitManager.h"
#include "data/CsMath.h"
#include "data/context/GameContext.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Camera.h"
#include "platform/Log.h"
#include "toolkit/GUICamera.h"
#include "ui/UIManager.h"

namespace {

GameContext::Member<InGameItemManager> g_member("InGameItemManager");

GameUIControl* Hud() { return UIManager::exists() ? UIManager::instance().GameUiCont() : nullptr; }

// Narrows by holding at the int range's ends: a count of 3,000,000,000 becomes 2,147,483,647
// instead of wrapping to a negative number.
int32_t ToCount(int64_t n) {
    return int32_t(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The HUD's icon is on the interface plane; the boxes fly in the battle's world. The icon's screen
// spot is taken back into the world in front of the main camera. Without the camera hub or either
// of its cameras the icon's own position is the goal.
eng::Vector3 IconWorldPoint(const eng::Vector3& iconPos) {
    const CameraManager* cameras = CameraManager::instance();
    const tk::GUICamera* gui = cameras ? cameras->GUICamera.get() : nullptr;
    const eng::Camera* main = cameras ? cameras->mainCamera.get() : nullptr;
    if (!gui || !main) return iconPos;
    eng::Vector3 viewport = gui->WorldToViewportPoint(iconPos);
    viewport.z = InGameItemManager::kIconDepth;
    return main->ViewportToWorldPoint(viewport);
}

// An add in the middle of a count-up starts from the number on show, so the counter doesn't jump.
// Idle at 100, adding 50 counts from 100 to 150; adding 30 more while 120 is shown counts from 120
// to 180 over a fresh full length.
void StartCount(bool& running, int32_t& total, int32_t shown, int32_t& pre, float& time, int32_t add) {
    pre = running ? shown : total;
    running = true;
    // The counts come from the server: held at the int range's ends rather than wrapped.
    total = cs::ClampToInt32(int64_t(total) + add);
    time = 0.f;
}

void StepCount(bool& running, int32_t total, int32_t& shown, int32_t pre, float& time, MoneyType type) {
    if (!running) return;
    const float length = InGameItemManager::m_fCountingAniTime;
    time = std::clamp(time + eng::Engine::instance().deltaTime(), 0.f, length);
    const bool done = time >= length;
    // The last step takes the total itself, so float rounding can't leave the counter beside it.
    // The difference is taken in 64 bits because two int ends lie further apart than an int holds.
    // From 100 to 300, 0.25 s of 0.5 s shows 200.
    shown = done ? total : cs::SaturateToInt32(float(pre) + float(int64_t(total) - pre) * (time / length));
    if (GameUIControl* hud = Hud()) hud->set_ItemText(type, shown);
    // Dropped only after the HUD has been given the final number.
    if (done) running = false;
}

}  // namespace

InGameItemManager& InGameItemManager::instance() { return g_member.get(); }

void InGameItemManager::init_InGameItemManager() {
    m_nGoldNum = m_nAniGoldNum = m_nPreGoldNum = 0;
    m_nBoxNum = m_nAniBoxNum = m_nPreBoxNum = 0;
    bGoldAni = bBoxAni = false;
    setLoadItemObject();
}

void InGameItemManager::setLoadItemObject() {
    InGameItemControl::RegisterBuiltInBox();
    m_pUnitItem = eng::Resources::LoadPrefab(kBoxPath);
    if (!m_pUnitItem) platform::Log::Warning(std::string("loot: no box template at ") + kBoxPath);
}

void InGameItemManager::make_InGameItem(const eng::Vector3& currentPos, const eng::Vector3& targetPos,
                                        const eng::Vector3& unitPos, float dropTime, const GetItemData& itemData) {
    if (!m_pUnitItem) {
        platform::Log::Warning("loot: a box was dropped without the box template; none is made");
        return;
    }
    eng::Transform* parent = UnitManager::instance().heroParent();
    eng::Object* obj = m_pUnitItem.Instantiate(parent ? parent->object() : nullptr);
    InGameItemControl* box = obj ? obj->GetComponent<InGameItemControl>() : nullptr;
    if (!box && obj) box = obj->AddComponent<InGameItemControl>();
    if (!box) {
        platform::Log::Warning("loot: the box template made nothing");
        return;
    }
    box->set_ItemDropPos(obj, currentPos, targetPos, unitPos, dropTime, parent, itemData);
    // Listed once it is placed: get_AllItem and Release reach boxes through this list alone.
    m_ItemList.emplace_back(box);
}

void InGameItemManager::get_Item(const GetItemData& itemData) {
    if (itemData.itemIconType() == MoneyType::Gold) add_Gold(ToCount(itemData.itemCount()));
    else add_Box(ToCount(itemData.itemCount()));
}

void InGameItemManager::add_Gold(int32_t addNum) {
    StartCount(bGoldAni, m_nGoldNum, m_nAniGoldNum, m_nPreGoldNum, m_fGoldAniTime, addNum);
}

void InGameItemManager::add_Box(int32_t addNum) {
    StartCount(bBoxAni, m_nBoxNum, m_nAniBoxNum, m_nPreBoxNum, m_fBoxAniTime, addNum);
}

void InGameItemManager::set_RemoveAndGetItem(InGameItemControl* item) {
    if (!item) return;
    // A copy, so the kind and count don't depend on the box while it is booked and taken down.
    const GetItemData data = item->itemData();
    get_Item(data);
    if (GameUIControl* hud = Hud()) hud->getItemEffect(data.itemIconType());
    const eng::Ref<InGameItemControl> ref(item);
    std::erase_if(m_ItemList, [&](const eng::Ref<InGameItemControl>& r) { return r == ref; });
    item->ItemDestory();
}

void InGameItemManager::get_AllItem() {
    const GameUIControl* hud = Hud();
    const eng::Vector3 icon = IconWorldPoint(hud ? hud->get_ItemIconPos(MoneyType::Equip) : eng::Vector3::zero());
    for (size_t i = 0; i < m_ItemList.size(); ++i) {
        InGameItemControl* box = m_ItemList[i].get();
        // A skipped entry still uses up its index, so the others keep their place in the queue:
        // the box at index 3 leaves after 0.15 s whether or not those before it are gone.
        if (!box || box->get_State() == InGameItemControl::State::MoveUI) continue;
        box->move_UIIcon(float(i) * kMoveWaitStep, icon);
    }
}

void InGameItemManager::Update() { update_NumCountAni(); }

void InGameItemManager::update_NumCountAni() {
    StepCount(bGoldAni, m_nGoldNum, m_nAniGoldNum, m_nPreGoldNum, m_fGoldAniTime, MoneyType::Gold);
    StepCount(bBoxAni, m_nBoxNum, m_nAniBoxNum, m_nPreBoxNum, m_fBoxAniTime, MoneyType::Equip);
}

void InGameItemManager::Release() {
    for (const eng::Ref<InGameItemControl>& r : m_ItemList)
        if (InGameItemControl* box = r.get()) eng::Object::Destroy(box->object());
    m_ItemList.clear();
    m_pUnitItem = eng::PrefabRef();
}
