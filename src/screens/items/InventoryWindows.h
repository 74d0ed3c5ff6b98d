#pragma once
// The inventory's count-picker child windows as far as the inventory reaches them: what they were
// opened on, their result callback and their closing. The picking and the requests come with the
// count-picker windows; tests raise the callback with a count as a reply would.
#include <cstdint>
#include <functional>

#include "data/MoneyType.h"
#include "engine/Component.h"

// (table id, kind, new owned count) after a sale or a trade.
using ItemSellRecieveDel = std::function<void(int32_t tableID, MoneyType type, int64_t haveCount)>;
using TradeTranscendStoneRecieveDel = ItemSellRecieveDel;

class InventoryChildWindow : public eng::Component {
public:
    void set_Data(int32_t tableID, MoneyType type, ItemSellRecieveDel del) {
        m_nTableID = tableID;
        m_Type = type;
        m_Del = std::move(del);
    }
    // Closes the window (the button, the back key or after a reply).
    void OutEvent();
    bool closed() const { return m_bClosed; }

    int32_t m_nTableID = 0;
    MoneyType m_Type = MoneyType::None;
    ItemSellRecieveDel m_Del;

private:
    bool m_bClosed = false;
};

class ItemSellWindow : public InventoryChildWindow {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/ItemSellWindow";
};

class TradeTranscendStoneWindow : public InventoryChildWindow {
public:
    static constexpr const char* kLayout = "UI_RH/InventoryUI/TradeTranscendStoneWindow";
};

void RegisterInventoryWindowLayouts();
