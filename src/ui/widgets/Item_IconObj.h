#pragma once
// The item icon: one widget for everything the player can own (currencies, tickets, heroes, soul
// stones, materials, equipment, alchemy stones, mail icons). A (kind, id) pair becomes a grade
// frame, an image (a fixed sprite or a sprite from a collection loaded on demand), an owned count
// and marks. A press shows the item tooltip until the release or until the press drifts 20 units
// vertically (a scroll); a release that is still a tap calls the tap callback; a counting icon
// (one with a minus callback) repeats its tap callback while held and shows no tooltip.
//
// Each fill that loads a collection takes one reference that only Release gives back: an owner
// calls Release before re-filling and before destroying the icon.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/ItemIconData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class SlicedSprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class TextLabel;
class TextReSize;
class AlchemyData;
class Item_IconObj;

using ItemIcon_ClickDel = std::function<void(Item_IconObj*)>;

enum class OptionArrowDir : int32_t { UP = 0, DOWN = 1, HIDE = 2 };

class Item_IconObj : public eng::Component {
public:
    // Part names the icon binds when it wakes; optional parts may be missing.
    static constexpr const char* kBorder = "Border";
    static constexpr const char* kBorderBack = "BorderBack";
    static constexpr const char* kIcon = "Icon";
    static constexpr const char* kItemIconSprite = "ItemIconSprite";
    static constexpr const char* kEternityStone = "EternityStoneIcon";
    static constexpr const char* kBossMark = "BossMark";
    static constexpr const char* kUnitPiece = "UnitPieceIcon";
    static constexpr const char* kEquipPiece = "EquipPieceIcon";
    static constexpr const char* kHave = "Have";
    static constexpr const char* kTableIdxText = "TableIdxText";
    static constexpr const char* kItemName = "ItemName";
    static constexpr const char* kMonType = "MonTypeIcon";
    static constexpr const char* kJobType = "JobTypeIcon";
    static constexpr const char* kCollider = "Collider";
    static constexpr const char* kGachaNameObj = "GachaNameObj";
    static constexpr const char* kGachaName = "GachaNameObj/GachaName";
    static constexpr const char* kGachaNameBack = "GachaNameObj/GachaNameBack";
    static constexpr const char* kReward = "RewardImg";
    static constexpr const char* kAlchemyInfo = "AlchemyInfoObj";
    static constexpr const char* kSelect = "IconSelectObj";
    static constexpr const char* kUpDn = "OptionUpDn";
    static constexpr const char* kFixedTribe = "FixedTribe";
    static constexpr const char* kForgeOption = "ForgeOption";
    static constexpr const char* kMinusBtn = "ForgeOption/MinusBtn";
    static constexpr const char* kSelectCount = "ForgeOption/SelectCount";
    // Alchemy option slots: "AlchemyInfoObj/OptionIcon{i}" and "AlchemyInfoObj/OptionValue{i}".
    static constexpr int kOptionSlots = 2;

    static constexpr float kHoldFirst = 0.3f;
    static constexpr float kHoldRepeat = 0.1f;
    static constexpr float kScrollDrift = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- fills ----
    void set_IconData(MoneyType type, int32_t tableID, ItemIcon_ClickDel del, int32_t alchemyTypeNSlot, bool myFlag);
    void set_IconData(MoneyType type, int32_t tableID);
    void set_IconData(const ItemIconData& data);
    void set_IconData(const ItemIconData& data, ItemIcon_ClickDel del);
    void set_IconData(const ItemIconData& data, ItemIcon_ClickDel del, bool isUnit);

    void set_HaveNum(int64_t count);
    void set_FixedGatchaHaveNum(const std::string& text);
    void hide_HaveNum(bool hide);
    void set_SelectCount(int32_t count);
    void update_ServerHaveNum();
    void ReinforceMatInitialize();

    // ---- touch ----
    void collideOn(bool on);
    void set_TouchDel(ItemIcon_ClickDel down, ItemIcon_ClickDel release);
    void set_MinusBtnEvent(ItemIcon_ClickDel del);
    void Touch_Down();
    void Touch_Release();

    // ---- marks and effects ----
    void set_BossIcon(bool on);
    void ShowRewardImg(bool on);
    void SelectIconView(bool on);
    void SetChallengeTowerMyTeam();
    void set_MonTypeIcon();
    void SetJobTypeIcon();
    void GlowEffectOn(bool small);
    void set_FrameEffect();
    void set_GachaName(bool onTop);
    void OptionCompareArrow(OptionArrowDir dir);

    // Gives back the collection reference of the last fill; a load that completes later is ignored.
    void Release();

    // ---- read-only properties ----
    MoneyType type() const { return m_IconType; }
    int32_t tableID() const { return m_nTableID; }
    int32_t grade() const { return m_nGrade; }
    int64_t have() const { return m_nHave; }
    bool isUnit() const { return m_bIsUnit; }
    // Requires a record (0 without one).
    int32_t evolNum() const { return m_ItemData ? m_ItemData->evol() : 0; }
    const std::string& ItemName() const { return itemName; }
    bool bTouch() const { return m_bTouch; }
    bool IsAlchemyPopupInfoView() const { return isAlchemyPopupInfoView; }
    void IsAlchemyPopupInfoView(bool on) { isAlchemyPopupInfoView = on; }
    const std::string& iconAssetName() const { return m_sIconAssetName; }
    const std::optional<ItemIconData>& itemData() const { return m_ItemData; }

    // ---- fields, in the game's order ----
    std::optional<ItemIconData> m_ItemData;
    MoneyType m_IconType = MoneyType::None;
    int32_t m_nTableID = 0;
    int32_t m_nGrade = 0;
    int64_t m_nHave = 0;
    bool m_bIsUnit = false;
    ItemIcon_ClickDel m_ClickDel, m_TouchDownDel, m_TouchReleaseDel;
    eng::Ref<tk::Sprite> m_Icon;
    eng::Ref<tk::SlicedSprite> m_Border, m_BorderBack;
    eng::Ref<tk::Sprite> m_BossMark, itemIconSprite, EternityStoneIconSprite;
    eng::Ref<eng::Object> m_UnitPieceIcon, m_EquipPieceIcon;
    eng::Ref<tk::TextMesh> m_Have, m_TableIdxText;
    eng::Ref<TextLabel> m_ItemName;
    std::string itemName;
    eng::Ref<tk::Sprite> MonTypeIcon, JobTypeIcon;
    eng::Ref<tk::TouchItem> m_Collider;
    eng::Ref<TextLabel> m_GachaName;
    eng::Ref<tk::SlicedSprite> m_GachaNameBack;
    eng::Ref<eng::Object> m_GachaNameObj;
    std::string m_sIconAssetName;
    bool m_bReleaseAsset = false;
    eng::Ref<eng::Object> m_GlowEffect, ImgReward, AlchemyInfoObj;
    std::vector<eng::Ref<tk::Sprite>> ImgOptionIcons;
    std::vector<eng::Ref<TextReSize>> TxtOptionValue;
    eng::Ref<eng::Object> IconSelectObj;
    eng::Ref<tk::Sprite> IconAlchemyOptionUpDn;
    int32_t alchemyTypeNSlot = -1;
    bool m_bMyFlag = false;
    bool isAlchemyPopupInfoView = false;
    eng::Ref<tk::Sprite> ImgFixedTribe;
    bool m_bTouch = false;
    float m_DownTime = 0.f;
    eng::Vector3 touchStartPos;
    eng::Ref<eng::Object> m_ForgeOption;
    eng::Ref<tk::TouchItem> m_Btn_Minus;
    eng::Ref<tk::TextMesh> m_SelectCount;
    ItemIcon_ClickDel m_MinusDel;

private:
    void Bind();
    void set_bTouch(bool on);
    void Touch_Move();
    void MinusBtnDownEvent();
    void MinusBtnEvent();
    void Touch_MinusBtnUpdate();
    void Subscribe(int& id, void (Item_IconObj::*fn)());
    void Unsubscribe(int& id);

    void SetNormalFrame(int32_t n);
    void SetPieceFrame(int32_t n);
    void WriteHaveLabel();
    void set_LoadImg();
    void LoadCollection(MoneyType collection, bool isEquip);
    void textureCompDel(const std::string& assetName);
    void ShowFixedSprite(const std::string& name);
    void RemoveScalePulse();
    std::shared_ptr<AlchemyData> get_alchemysData() const;
    void set_alchemysIcon();

    int32_t m_nHeroGroup = 0;
    bool m_bBound = false;
    bool m_bTouchBound = false;
    bool m_bMinusBound = false;
    int m_moveListener = 0;
    int m_minusListener = 0;
};
