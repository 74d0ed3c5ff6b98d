#pragma once
// The inventory's list windows of etc items used by a picked count: UseEtcItemWindow (180, the
// reward items 97 ..) and ChargeTeamExpWindow (176, the team-exp items 86 and 87), which opens its
// result screen ChargeTeamExpResult (177). A list window shows the held listed ids as icons, keeps
// one count per icon, sends one use request and rebuilds after the reply; with none held it
// closes itself.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "screens/items/CountPicker.h"
#include "ui/UIBase.h"

namespace tk {
class TextInput;
class TextMesh;
class TouchItem;
}  // namespace tk
namespace eng {
class Object;
}
class Item_IconObj;

using Delegate_Void = std::function<void()>;

class EtcItemListWindow : public UIBase {
public:
    void Awake() override;
    void OnDestroy() override;
    void BringIn() override;
    void backPopUp() override;

    void Init(Delegate_Void btnOut);
    void set_ItemInfo(Item_IconObj* icon);
    void Sell();
    void OutEvent();
    void Release_Asset();
    void set_CurrentCount();
    // The ids listed, ascending.
    virtual std::vector<int32_t> Candidates() const = 0;
    // The use request's classification of an id.
    virtual int32_t Classification(int32_t id) const = 0;
    virtual void UseWtBellItemReceive(const JsonValue& reply) = 0;
    // Whether closing shows the screen below again (the inventory then rebuilds its icons).
    virtual bool bringsInBelow() const { return false; }
    // Whether `count` of `id` may be used now; a window that refuses tells the player why.
    virtual bool mayUse(int32_t id, int32_t count) {
        (void)id;
        (void)count;
        return true;
    }

    CountPicker& picker() { return m_Picker; }
    const std::vector<eng::Ref<Item_IconObj>>& icons() const { return m_ItemIconList; }
    int32_t selectedId() const;

    Delegate_Void btnOutDel;
    int32_t selectCursorIndex = 0;
    eng::Ref<eng::Object> m_Cursor, MaskObj;
    std::vector<int64_t> m_HaveCount;
    std::vector<int32_t> m_nCurrentCount;
    std::vector<eng::Ref<Item_IconObj>> m_ItemIconList;
    eng::Ref<eng::Object> m_ItemIconTr;
    eng::Ref<tk::TextMesh> TxtSellPriceText;
    eng::Ref<tk::TextInput> TK2DTextInput;
    eng::Ref<tk::TextMesh> m_SellCountNum;
    eng::Ref<tk::TouchItem> m_PlusBtn, m_MinusBtn, m_MaxBtn, m_Btn_Sell, m_Btn_Out;

protected:
    void DestroyIcons();
    CountPicker m_Picker;
    bool m_bCursorPulse = false;
    bool m_bClosing = false;
    // Outside the lists (no icon): a count the picker may point at without touching an entry.
    int32_t m_nNoCount = 0;
};

class UseEtcItemWindow : public EtcItemListWindow {
public:
    std::vector<int32_t> Candidates() const override;
    int32_t Classification(int32_t id) const override { return id >> 4; }
    void UseWtBellItemReceive(const JsonValue& reply) override;
    bool bringsInBelow() const override { return true; }

    int32_t m_nStartIndex = 97;
    int32_t m_nMaxCount = 4;
};

class ChargeTeamExpWindow : public EtcItemListWindow {
public:
    // Team exp is the member table's classification, whatever the item's id group.
    static constexpr int32_t kTeamExpClassification = 3;
    std::vector<int32_t> Candidates() const override { return {86, 87}; }
    int32_t Classification(int32_t) const override { return kTeamExpClassification; }
    void UseWtBellItemReceive(const JsonValue& reply) override;
};

class ChargeTeamExpResult : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::ChargeTeamExpResult;
    // The player's level and experience before and after the items were used.
    struct Args {
        int32_t levelBefore = 0, expBefore = 0, levelAfter = 0, expAfter = 0;
    };

    void BringIn() override;
    void SetData(int32_t levelBefore, int32_t expBefore, int32_t levelAfter, int32_t expAfter);
    void OnClick_Close();

    eng::Ref<tk::TextMesh> TxtBeforeLevel, TxtBeforeExp, TxtAfterLevel, TxtAfterExp;
    eng::Ref<tk::TouchItem> BtnClose;

private:
    bool m_bBound = false;
};

void RegisterItemUseWindowLayouts();
