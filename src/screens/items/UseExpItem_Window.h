#pragma once
// The hero exp feeding window as far as the hero main screen reaches it: what it was opened on
// and the refresh callback it would call, recorded; the feeding itself comes with the inventory's
// exp window.
#include <cstdint>
#include <functional>

#include "data/MoneyType.h"
#include "engine/Component.h"

using ExpItemRefreshDel = std::function<void(int32_t etcItemId)>;

class UseExpItem_Window : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/UseExpItem_Window";

    void set_Data(MoneyType type, int32_t itemId, ExpItemRefreshDel del) {
        m_Type = type;
        m_nItemID = itemId;
        m_RefreshDel = std::move(del);
        ++setDataCount;
    }
    // Closes the window: the inventory's back key, or its own close button.
    void OutEvent();
    bool closed() const { return m_bClosed; }

    MoneyType m_Type = MoneyType::None;
    int32_t m_nItemID = 0;
    ExpItemRefreshDel m_RefreshDel;
    int setDataCount = 0;

private:
    bool m_bClosed = false;
};

void RegisterUseExpItemWindowLayout();
