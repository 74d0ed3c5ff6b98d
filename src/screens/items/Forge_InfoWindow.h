#pragma once
// The forge panel inside the equipment window: the hero's unlocked equipment slots (one selected),
// the reinforce level the picked materials reach, the exp bar, the gold price with the VIP and
// team-skill discount, and a list of materials five to a line, drawn by a small pool of line
// groups that are moved and refilled as the list scrolls. Reinforcing sends EquiRef (509).
//
// Every rule handles promotion materials, equipment materials and etc items; the list itself
// holds the forge's etc items (ids 16 to 31).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MoneyType.h"
#include "data/rows/ItemIconData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tk {
class ProgressBar;
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class EquipmentData;
class Equipment_IconObj;
class Equipment_InfoWindow;
class Item_IconObj;
class TextLabel;
class UnitData;

// One line of five material icons of the forge list.
class ItemIconScrollGroup : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/ItemIconScrollGroup";
    static constexpr int kIcons = 5;
    static constexpr int kTutoMat = 70;
    static constexpr int32_t kTutoMatId = 18;

    void Initialize(int32_t line);
    // Shows rows [0, rows.size()) of the line (at most five); the other icons hide.
    void update_ItemList(const ItemIconData* rows, size_t count, const std::function<void(Item_IconObj*)>& click,
                         const std::function<void(Item_IconObj*)>& minus);
    void reset_ItemList();
    void release_ItemList();
    Item_IconObj* get_Item(int32_t tableId, MoneyType type) const;

    int32_t m_nListIndex = 0;
    eng::Ref<eng::Object> m_ListTr;
    std::vector<eng::Ref<Item_IconObj>> m_ItemList;
};

// Material rows: grade, then kind, then held count, all descending; then table id ascending.
struct ItemIconDataCompare {
    static int Compare(const ItemIconData& x, const ItemIconData& y);
    bool operator()(const ItemIconData& x, const ItemIconData& y) const { return Compare(x, y) < 0; }
};

class Forge_InfoWindow : public eng::Component {
public:
    static constexpr int kSlots = 6;
    static constexpr int kTutoReinforce = 71;
    static constexpr float kEffectWait = 0.7f;
    static constexpr int32_t kForgeFirstId = 16, kForgeLastId = 31;
    static constexpr int32_t kTutoForgeItem = 17;

    void Start() override;
    void Update() override;

    // Opens on the piece `window` is about; a release on another slot's icon makes that the window's.
    void InitForge(Equipment_InfoWindow& window);
    void close_Forge();
    void Release();

    // ---- slot icons ----
    void set_SelectUnitEquipment();
    void make_EquipmentIcon(int32_t slot);
    void setSelectEquipItem();
    void EquipmentSelect(Equipment_IconObj* pressed);
    void EquipmentSelectRelease(Equipment_IconObj* released);

    // ---- materials ----
    void make_MatList();
    void Init_InfiniteScroll();
    void set_MatList();
    void update_ItemIconList(int32_t group, int32_t line);
    void UpdateListGraphics();
    void listItemMove(int32_t lineA, int32_t lineB);
    void PlusForgeMat(Item_IconObj* icon);
    void MinusForgeMat(Item_IconObj* icon);
    void ResetForgeMat();
    void check_DeleteMatData();

    // ---- gauge and price ----
    void set_EquipmentEXPGauge();
    int32_t check_LvUp(int32_t exp);
    int32_t calc_NeedGold(int32_t exp, bool bSalePrice) const;
    static int32_t get_ItemExp(const ItemIconData& row);
    int32_t get_LeftMaxExp(const EquipmentData& equip) const;
    void set_OriPrice(int32_t price);
    void set_ActiveOriPrice(bool active);
    void MaxBtnUI();
    // The discount percent of the player: VIP level's plus the team skill's.
    static int32_t DiscountPercent();

    // ---- reinforcing ----
    void ReinforceEquipment_Gold();
    void ReceiveReinforceDel(const JsonValue& reply);
    eng::Routine StartReinforceEffect(std::vector<std::pair<MoneyType, int32_t>> list);

    std::vector<ItemIconData>& MatDataList() { return m_MatDataList; }
    std::vector<eng::Ref<ItemIconScrollGroup>>& MatGroupList() { return m_MatGroupList; }
    // The exp picked now (the sum over the rows of unit exp × selected count).
    int32_t selectedExp() const;
    // True while the last reinforcement's effect routine runs.
    bool effectRunning() const { return m_bEffect; }

    // ---- fields, in the game's order ----
    eng::Ref<Equipment_InfoWindow> m_Window;
    UnitData* m_SelectUnitData = nullptr;
    EquipmentData* m_SelectEquipData = nullptr;
    eng::Ref<Equipment_IconObj> m_SelectEquip;
    eng::Ref<Equipment_IconObj> m_EffectEquip;
    int32_t m_nNeedGold = 0;
    eng::Ref<tk::TextMesh> m_GuideText;
    std::vector<eng::Ref<Equipment_IconObj>> m_EquipList;
    std::array<eng::Ref<eng::Object>, kSlots> m_EquipListTr;
    eng::Ref<eng::Object> m_EquipSelectBorder, m_Content;
    eng::Ref<tk::TextMesh> m_ContentText;
    eng::Ref<tk::ProgressBar> m_ExpBar;
    eng::Ref<tk::Sprite> m_ExpBarSprite;
    eng::Ref<tk::TextMesh> m_ExpText;
    eng::Ref<tk::TouchItem> m_ReinforceGold, m_MaxBtn;
    eng::Ref<tk::TextMesh> m_NeedGold;
    eng::Ref<eng::Object> m_OriPriceObj, m_PriceObj;
    eng::Ref<tk::TextMesh> m_OriNeedGold;
    eng::Ref<tk::ScrollArea> m_Scroll;
    eng::Ref<eng::Object> m_ListTr;
    eng::Ref<tk::TextMesh> m_MatListNullText;
    std::vector<ItemIconData> m_MatDataList;
    std::vector<eng::Ref<ItemIconScrollGroup>> m_MatGroupList;
    int32_t maxVisibleListItem = 0;
    bool m_bUpDateScroll = false;
    int32_t m_nFirstVisibleItemIndex = 0;
    float m_nScrollOffset = 0.f;
    int32_t m_nNowVisibleIndex = 0;
    float EQUIP_START_X = -175.f;
    float EQUIP_TERM = 70.f;
    float MAT_TERM = 90.f;
    eng::Ref<Equipment_IconObj> downEquip;
    bool bSelect = false;
    eng::Vector3 borderPos{0.f, 0.f, -10.f};
    eng::Vector3 listGroubPos{0.f, 0.f, -1.f};
    eng::Vector3 pricePos;
    int32_t currentUpgradeNum = 0;
    std::vector<std::vector<int32_t>> ReinforcePmtMtrList, ReinforceUpMtrList, ReinforceEtcItList;

private:
    void Bind();
    int32_t NeedExp(int32_t level) const;
    int32_t GoldPerExp(int32_t level) const;
    int32_t MaxLevel() const;
    void SetBar(float ratio);
    static int64_t HeldCount(const ItemIconData& row);
    std::string m_expScratch;
    int32_t m_shownLevel = -1;  // the level the content text shows; -1 after the maximum's text
    bool m_bBound = false;
    bool m_bStarted = false;
    bool m_bEffect = false;
    float m_lastScroll = 0.f;
};

void RegisterForgeLayouts();
// The forge panel "Forge" under the equipment window's body, hidden.
eng::Object* BuildForgePanel(eng::Object* parent);
