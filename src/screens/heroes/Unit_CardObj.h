#pragma once
// A card of the hero list: the portrait, name with its grade colour and suffix, job type, the six
// promotion-material slots of an owned hero, the piece count and bar of a hero not owned yet and,
// once enough pieces are held, the summon marker and button. A tap opens the hero main screen for
// an owned hero, the soul-stone window for any other; a press that drifts 20 units vertically is
// a scroll. Cards of heroes never met carry only their table row.
#include <array>
#include <cstdint>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/account/UpgradeUnitMatData.h"

namespace eng {
class Object;
}
namespace tk {
class ProgressBar;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;
class Unit_IconObj;
class UnitData;
class UnitTableData;
enum class PopResult : int32_t;
class PopupParam;

class Unit_CardObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/UnitUI/Unit_CardObj";
    static constexpr int kMatSlots = 6;
    static constexpr float kScrollDrift = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_UnitData(UnitData* data, bool isHave);
    void set_UnitData(const UnitTableData* row);
    void Refresh();
    bool check_Chanage() const;
    void setUnitCardPosLine(const eng::Vector3& pos, int line);
    void set_TribeIcon(bool on);
    void Release();

    void EquipMatTouchDownDel();
    void Touch_Down();
    void Touch_Move();
    void Touch_Release();
    void Touch_Summon();
    void SummonUnitPopResult(PopResult result, const PopupParam& param);
    void ReceiveUnitSummon(const JsonValue& data);

    int32_t tableID() const;

    // ---- fields, in the game's order ----
    eng::Ref<eng::Object> m_UnitCardObj;
    eng::Ref<Unit_IconObj> m_UnitIcon;
    eng::Ref<eng::Object> m_UnitIconTr;
    eng::Ref<eng::Object> m_UnitFrameEffect;
    eng::Ref<tk::TextMesh> m_UnitName;
    eng::Ref<tk::Sprite> m_UnitNameBack;
    eng::Ref<eng::Object> m_UnitNameBack2;
    eng::Ref<tk::Sprite> m_UnitType;
    eng::Ref<tk::Sprite> m_UnitBack;
    eng::Ref<tk::ProgressBar> m_SoStoneBar;
    eng::Ref<tk::TextMesh> m_HaveSoStone;
    std::array<eng::Ref<eng::Object>, kMatSlots> m_aMat{};
    std::array<eng::Ref<tk::Sprite>, kMatSlots> m_aSp_MatPlus{};
    std::array<eng::Ref<Item_IconObj>, kMatSlots> m_MatList{};  // the icon shown in each slot, or none
    std::array<UpgradeMatState, kMatSlots> m_aMatState{};
    bool m_bRefreshFlg = false;
    eng::Ref<eng::Object> m_Alarm;
    eng::Ref<tk::TextMesh> m_SummonText;
    eng::Ref<eng::Object> m_SummonBtn;
    UnitData* m_Data = nullptr;
    const UnitTableData* m_TableData = nullptr;
    bool m_bIsHave = false;
    int32_t m_nUpgreadeNum = 0;
    int32_t m_nEvolutionNum = -1;
    bool bTouch = false;
    eng::Vector3 touchStartPos;
    bool bItemIconTouch = false;
    int Line = 0;

private:
    void Bind();
    void set_UnitCard();
    void make_UnitIcon();
    void set_UnitTitleColor();
    void set_UnitName();
    void set_PieceView();
    void set_UpgradeMatState(bool owned);
    void DestroyMatIcon(size_t slot);
    void DestroyMatIcons();
    bool m_bBound = false;
    bool m_bTouchBound = false;
    int m_moveListener = 0;
};

// The card's layout, unless one is registered there.
void RegisterUnitCardLayout();
