#pragma once
// The battle's loot. Gold goes to the HUD's gold counter at the kill; any other drop becomes a box
// on the battlefield (InGameItemControl) that flies to the HUD's box icon when the round is won
// and adds its pieces (1, or the rest of a death's drop past the box bound) to the box counter on
// arrival. Both counters count up to their new value over half a
// second. They exist only for display: what the player receives comes from the mode's end reply.
#include <cstdint>
#include <vector>

#include "data/rows/GetItemData.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

class InGameItemControl;

class InGameItemManager {
public:
    static InGameItemManager& instance();

    static constexpr const char* kBoxPath = "Effect/Etc/Tresure_Box_01";
    // Length of a count-up.
    static constexpr float m_fCountingAniTime = 0.5f;
    // Boxes leave for the HUD this far apart, in list order; the icon's point is taken at this
    // depth in front of the main camera.
    static constexpr float kMoveWaitStep = 0.05f;
    static constexpr float kIconDepth = 50.f;
    // Boxes one death sets flying; the last carries the pieces beyond, so the counter still adds
    // the whole count.
    static constexpr int32_t kMaxBoxesPerDeath = 30;

    // Counters, shown values, start values and count-up flags to 0 (the count-up times stay), then
    // the box template.
    void init_InGameItemManager();
    void setLoadItemObject();
    // One box under the heroes' parent node; nothing without the template (logged).
    void make_InGameItem(const eng::Vector3& currentPos, const eng::Vector3& targetPos, const eng::Vector3& unitPos,
                         float dropTime, const GetItemData& itemData);
    // Gold to the gold count-up, anything else to the box count-up, by its count.
    void get_Item(const GetItemData& itemData);
    void add_Gold(int32_t addNum);
    void add_Box(int32_t addNum);
    // An arrived box: counted, the HUD's icon pulses, the box goes.
    void set_RemoveAndGetItem(InGameItemControl* item);
    // Every box not already in flight leaves for the HUD's box icon.
    void get_AllItem();
    void Update();
    // Every box destroyed and the template dropped.
    void Release();

    // The live boxes in the order they were made (one destroyed elsewhere reads as gone).
    const std::vector<eng::Ref<InGameItemControl>>& itemList() const { return m_ItemList; }
    bool hasItemTemplate() const { return bool(m_pUnitItem); }

    int32_t goldNum() const { return m_nGoldNum; }
    void goldNum(int32_t v) { m_nGoldNum = v; }
    int32_t aniGoldNum() const { return m_nAniGoldNum; }
    void aniGoldNum(int32_t v) { m_nAniGoldNum = v; }
    int32_t preGoldNum() const { return m_nPreGoldNum; }
    void preGoldNum(int32_t v) { m_nPreGoldNum = v; }
    float goldAniTime() const { return m_fGoldAniTime; }
    void goldAniTime(float v) { m_fGoldAniTime = v; }
    int32_t boxNum() const { return m_nBoxNum; }
    void boxNum(int32_t v) { m_nBoxNum = v; }
    int32_t aniBoxNum() const { return m_nAniBoxNum; }
    void aniBoxNum(int32_t v) { m_nAniBoxNum = v; }
    int32_t preBoxNum() const { return m_nPreBoxNum; }
    void preBoxNum(int32_t v) { m_nPreBoxNum = v; }
    float boxAniTime() const { return m_fBoxAniTime; }
    void boxAniTime(float v) { m_fBoxAniTime = v; }

    bool bGoldAni = false;
    bool bBoxAni = false;

private:
    void update_NumCountAni();

    eng::PrefabRef m_pUnitItem;
    std::vector<eng::Ref<InGameItemControl>> m_ItemList;
    int32_t m_nGoldNum = 0, m_nAniGoldNum = 0, m_nPreGoldNum = 0;
    float m_fGoldAniTime = 0.f;
    int32_t m_nBoxNum = 0, m_nAniBoxNum = 0, m_nPreBoxNum = 0;
    float m_fBoxAniTime = 0.f;
};
