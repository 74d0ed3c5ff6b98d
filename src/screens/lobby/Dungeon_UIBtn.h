#pragma once
// The floating plate over a content building of the lobby (and of the content map): the content's
// title, the lock mark with its level while locked, the building's effect while open, the alarm
// badge when something waits there and the event badge while one of its content events runs. The
// owning screen places it once (setBtn) and refreshes it (updateBtn); which screen a building
// opens is the owner's business.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
namespace tk {
class Sprite;
class TextMesh;
}  // namespace tk

enum class DungeonMapType : int32_t {
    TimeTower = 0,
    Market = 1,
    EquipDungeon = 2,
    Elba = 3,
    DayDungeon = 4,
    RankBattle = 5,
    Alchemy = 6,
    Warden = 7,
    NetMode = 8,
    ServerWorldBoss = 9,
    DrawItem = 10,
    Guild = 11,
    Max = 12,
};

class Dungeon_UIBtn : public eng::Component {
public:
    // The plate's parts, by the names Awake binds: "Back" and "Title" (sprites), "Lock" with its
    // "LvText", "Alram" and "Event" (the event badge may be left out).
    static eng::Object* Build(eng::Object* parent);

    void Awake() override;
    void Update() override;

    // Pins the plate over the anchor's first child and names its building; a missing anchor or
    // child is logged and the plate stays where it is.
    void setBtn(eng::Transform* anchor, eng::Object* effect, int32_t type);
    // 0: open; n >= 1: locked until player level n.
    void updateBtn(int32_t lockLevel);
    void Check_AlramIcon();
    bool get_CheckEventEnable() const;

    DungeonMapType mapType() const { return static_cast<DungeonMapType>(type); }

    eng::Ref<tk::Sprite> m_backSprite, m_titleText;
    eng::Ref<eng::Object> m_pLockObj;
    eng::Ref<tk::TextMesh> m_lockLvText;
    // The building the plate belongs to: what the camera's touch test compares against.
    eng::Ref<eng::Object> UIObj;
    eng::Transform* m_Trans = nullptr;
    eng::Vector3 m_pos;
    eng::Ref<eng::Object> m_pEffObj;
    eng::Ref<eng::Object> AlramIcon, EventIcon;
    int32_t type = 0;
    float m_nCheckTime = 0.f;

private:
    void PinToCamera();
    bool m_bPinned = false;
};
