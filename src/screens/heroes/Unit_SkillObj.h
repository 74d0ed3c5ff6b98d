#pragma once
// One skill row of the skills tab: the skill of one slot of the selected hero with its level,
// the gold price of the next level and the two level-up buttons (once, and as far as the skill
// points allow). The row owns the level rules and the level-up request (MonSkLvUp); after a
// confirmed level-up it calls back into the tab.
#include <cstdint>
#include <functional>
#include <string>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class PopupParam;
class SkillTableData;
class TextLabel;
enum class PopResult : int32_t;
class Unit_SkillObj;

using SkillIcon_ClickDel = std::function<void(bool on, Unit_SkillObj* row)>;
using SkillUpBtn_ClickDel = std::function<void(int32_t slot, const std::string& text)>;

class Unit_SkillObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/Unit_SkillObj";
    // Button types of the press tracking.
    static constexpr int kOnce = 1;
    static constexpr int kMax = 2;
    // A vertical drag this long turns the press into a scroll of the list.
    static constexpr float kDragCancel = 20.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_SkillData(int32_t slot, bool open, SkillIcon_ClickDel iconDel, SkillUpBtn_ClickDel upDel);
    void refresh();
    void check_SkillOpen(bool open, bool effect);
    void set_SkillLock(bool lock);
    void calc_SkillMaxUp();
    void Release();

    bool check_SkillLvUp(int32_t level) const;
    int32_t calc_SkillLvUpPrice(int32_t level) const;
    void set_Data();
    void set_SkillObjState(bool open);
    void SkillLvUp(int32_t count, int32_t price);
    void skillLvUpPopResult(PopResult result, const PopupParam& param);
    void receive_SkillLvUpResult(const JsonValue& data);
    void skillTextureCompDel(const std::string& name);

    void Touch_Down(int buttonType);
    void Touch_Move();
    void Touch_Release(int buttonType);
    void SkillInfo();
    void SkillIconDown();
    void SkillIconRelease();

    // The gold price of the next level from a shifted level n: each entry (K, V) of the price
    // table adds V for every step from K up to n.
    static int64_t PriceAt(int32_t shiftedLevel);

    int32_t m_nUnitIndex = 0;
    const SkillTableData* m_Data = nullptr;
    int32_t m_nSkillLv = 0;
    int32_t m_nSkillUpPrice = 0;
    int32_t m_nSkillSlotIndex = 0;
    eng::Ref<tk::Sprite> m_SkillIcon;
    eng::Ref<TextLabel> m_SkillName;
    eng::Ref<tk::TextMesh> m_SkillLevel;
    eng::Ref<tk::TextMesh> m_SkillPrice;
    eng::Ref<eng::Object> m_SkillUpPriceObj;
    eng::Ref<tk::TouchItem> m_Btn_SkillUp;
    eng::Ref<tk::Sprite> m_Sp_SkillUp;
    bool m_bSkillLock = false;
    eng::Ref<tk::TouchItem> m_Btn_SkillMaxUp;
    eng::Ref<tk::Sprite> m_Sp_SkillMaxUp;
    int32_t m_nMaxSkillUpCount = 0;
    int32_t m_nMaxSkillUpPrice = 0;
    int32_t m_nUseSkPo = 0;
    eng::Ref<tk::TouchItem> m_Btn_SkillInfo;
    eng::Ref<tk::TouchItem> m_Btn_SkillTitle;
    SkillIcon_ClickDel m_IconDel;
    SkillUpBtn_ClickDel m_SkillUpDel;
    eng::Ref<eng::Object> m_Mask;
    eng::Ref<tk::TextMesh> m_DisableText;
    std::string m_sIconAssetName;
    eng::Ref<eng::Object> m_GlowEffect;
    bool bTouch = false;
    float touchStartPos_x = 0.f, touchStartPos_y = 0.f, touchStartPos_z = 0.f;
    int downButtonType = 0;
    int releaseButtonType = 0;
    static inline const eng::Vector3 skillIconScale{1.3f, 1.3f, 1.f};

private:
    void Bind();
    void bindSlot(int32_t slot);
    void loadIcon();
    bool m_bBound = false;
    bool m_bTouchBound = false;
    int m_moveListener = 0;
};

// The row's layout, where nothing holds its path yet.
void RegisterSkillObjLayout();

// Rebuilds a skill icon from its loaded texture, centred, at a scale (the rows' and the special
// skill rows' icons); nothing when the sprite or the texture is missing.
void ShowSkillTexture(tk::Sprite* icon, const std::string& name, const eng::Vector3& scale);

// Lays a skill tooltip out for the held slot, from the height of its description: the background
// 560 wide and 80 taller than the text, the arrow under the slot, the title and text above it.
void PlaceSkillToolTip(tk::SlicedSprite* back, eng::Object* arrow, tk::TextMesh* title, TextLabel* body, size_t slot);

// The Yes/No question of the hero screens' purchases, answered to a member of a live component.
void AskYesNo(const std::string& text, std::function<void(PopResult, const PopupParam&)> answer);
template <class T>
void AskYesNo(const std::string& text, T* target, void (T::*fn)(PopResult, const PopupParam&)) {
    eng::Ref<T> self(target);
    AskYesNo(text, [self, fn](PopResult r, const PopupParam& p) {
        if (T* me = self.get()) (me->*fn)(r, p);
    });
}
