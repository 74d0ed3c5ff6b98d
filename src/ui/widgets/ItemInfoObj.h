#pragma once
// The two companions of the item icon, both built from item icons:
// - InfoObj: the item tooltip (icon, name, level requirement, owned count, sell price and a few
//   description or option lines), placed next to the touched icon and kept on screen; below the
//   icon when it would pass the top.
// - GetItemInfoObj: the floating notice of received items: rows of six icons that pop, wait, fly
//   up and go away after 2 seconds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
}  // namespace tk
namespace eng {
class Object;
}
class TextLabel;
class TextReSize;
class Item_IconObj;

class InfoObj : public eng::Component {
public:
    static constexpr const char* kIconTr = "ItemIconTr";
    static constexpr const char* kBack = "BackImgSlice";
    static constexpr const char* kOptionBack = "OptionBackSlice";
    static constexpr const char* kGoldIcon = "GoldIcon";
    static constexpr const char* kName = "ItemName";
    static constexpr const char* kHaveNum = "ItemHaveNum";
    static constexpr const char* kLimitLevel = "LimitLevel";
    static constexpr const char* kSellPrice = "SellPrice";
    // Description lines: "OptionBackSlice/ItemInfoText{i}".
    static constexpr int kLines = 4;

    void Awake() override;

    // Places the tooltip over its own icon anchor.
    void set_InfoObj(const GetItemData& data);
    // Places it next to `anchor` (the touched icon).
    void set_InfoObj(const GetItemData& data, eng::Object* anchor);
    void Release();
    // The name of equipment row group × 128 + type × 16 + grade; none without such a row.
    static std::optional<std::string> get_EquipmentName(int32_t group, int32_t type, int32_t grade);

    float wid() const { return m_fTotalWid; }
    float hei() const { return m_fTotalHei; }
    const std::optional<GetItemData>& getItemData() const { return m_GetItemData; }
    void getItemData(GetItemData data) { m_GetItemData = std::move(data); }
    Item_IconObj* itemIcon() const;
    int optionNum() const { return m_nOptionNum; }

    MoneyType m_MoneyType = MoneyType::None;
    std::optional<GetItemData> m_GetItemData;
    eng::Ref<eng::Object> m_ItemIconTr;
    eng::Ref<tk::SlicedSprite> m_BackImgSlice, m_OptionBackSlice;
    eng::Ref<tk::Sprite> m_GoldIconSp;
    eng::Ref<TextReSize> m_ItemNameText;
    eng::Ref<tk::TextMesh> m_ItemHaveNumText, m_LimitLevel, m_SellPriceText;
    std::vector<eng::Ref<TextLabel>> m_ItemInfoText;
    eng::Ref<Item_IconObj> m_ItemIconObj;
    int32_t m_nOptionNum = 0;
    float m_fTotalWid = 0.f, m_fTotalHei = 0.f;
    float m_fBackMinHei = 80.f;
    float m_fOptionBackMinHei = 38.f;
    float m_fOptionHei = 25.f;
    eng::Vector3 m_vHaveNumTextPos;
    eng::Ref<eng::Object> m_Trans;

private:
    void Bind();
    void Fill(const GetItemData& data);
    void set_BackImgSize();
    void SetLine(int32_t line, const std::string& text);
    void Place(eng::Object* anchor);
    bool m_bBound = false;
};

class GetItemInfoObj : public eng::Component {
public:
    static constexpr const char* kIconTr = "ItemIconTr";
    static constexpr const char* kInfoText = "InfoText";
    static constexpr const char* kBack = "BackImg";
    static constexpr float kPopTime = 0.5f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void set_InfoObj(const std::vector<GetItemData>& list, float z);
    void Release();

    static eng::Vector3 get_Pos(int32_t index, int32_t total);
    static float get_WidSize(int32_t total);
    static float get_HeiSize(int32_t total);

    float runTime() const { return m_fRunTime; }
    void runTime(float t) { m_fRunTime = t; }
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_ItemIconObjList; }

    eng::Ref<eng::Object> m_ItemIconTr;
    eng::Ref<TextLabel> m_InfoText;
    eng::Ref<tk::SlicedSprite> m_BackImg;
    float minWid = 400.f;
    std::vector<eng::Ref<Item_IconObj>> m_ItemIconObjList;
    float m_fEndTime = 2.f;
    float m_fRunTime = 0.f;

private:
    void Bind();
    bool m_bBound = false;
    bool m_bDone = false;
};
