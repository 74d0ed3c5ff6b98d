#pragma once
// One world page of the world map: its background picture (loaded when the page is made, given
// back when it is released) and one stage icon per slot of its layout. On Elite, Capture and Tribe
// pages the boss slots of the Normal world carry that type's stages in table order; the other
// slots stay inert path marks.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/stages/StageObj.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
}

class WorldObj : public eng::Component {
public:
    // "UI_RH/WorldMapUI/WorldObj_" and the world number.
    static constexpr const char* kLayoutPrefix = "UI_RH/WorldMapUI/WorldObj_";
    static constexpr const char* kBack = "Back";
    static constexpr const char* kSlots = "Slots";
    // Tutorial targets of the stage icons: this plus the stage index.
    static constexpr int32_t kTutoIdBase = 10000;
    static constexpr int32_t kDefaultSlots = 12;

    static std::string LayoutPath(int32_t worldNum);
    // Registers pages 1 to MAX_WORLDNUM with `slots` slots each unless a page is already there.
    static void RegisterLayouts(int32_t slots = kDefaultSlots);
    // A page layout of `slots` slots on a grid (the benchmark's big pages use it too).
    static eng::Object* BuildPage(int32_t worldNum, int32_t slots);
    // The background picture number of a (type, world).
    static int32_t BackgroundNumber(DungeonType dungeonType, int32_t worldNum);

    void Awake() override;
    void OnDestroy() override;

    void set_WorldObj(DungeonType dungeonType, int32_t worldNum, StageEventDel del);
    void Release();
    void Refresh_ExtraReward();
    void texLoadComDel(const std::string& name);

    const std::vector<eng::Ref<StageObj>>& aStageObj() const { return m_aStageObj; }
    // The icon of a stage on this page, or none.
    StageObj* StageIcon(int32_t stageIndex) const;
    int32_t worldNum() const { return m_nWorldNum; }
    DungeonType dungeonType() const { return m_DungeonType; }
    bool released() const { return m_bRelease; }
    const std::string& textureName() const { return m_sTexName; }
    int32_t slotCount() const { return int32_t(m_aSlot.size()); }

private:
    void Bind();

    bool m_bBound = false;
    bool m_bRelease = false;
    int32_t m_nWorldNum = 0;
    DungeonType m_DungeonType = DungeonType::Normal;
    std::string m_sTexName;
    eng::Ref<tk::Sprite> m_BackSprite;
    std::vector<eng::Ref<eng::Object>> m_aSlot;
    std::vector<eng::Ref<StageObj>> m_aStageObj;
};
