#pragma once
// The card gamble offered after one stage clear: the multiplier the offer can reach at most (the
// server fixes it in advance), the colours of earlier cards, the item staked, and what the
// gamble's own reply granted once it came.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/rows/GetItemData.h"

enum class CardColor : int32_t { None = 0, Red = 1, Blue = 2 };

class GambleData {
public:
    GambleData(int32_t maxGambleNum, std::vector<CardColor> colorHistoryList, GetItemData getItemData)
        : m_nMaxGambleNum(maxGambleNum), m_ColorHistoryList(std::move(colorHistoryList)), m_GetItemData(getItemData) {}

    int32_t maxGambleNum() const { return m_nMaxGambleNum; }
    const std::vector<CardColor>& colorHistoryList() const { return m_ColorHistoryList; }
    const GetItemData& getItemData() const { return m_GetItemData; }
    bool bSuccess() const { return m_bSuccess; }
    const std::optional<std::vector<GetItemData>>& resultItemData() const { return m_ResultItemData; }
    void resultItemData(std::optional<std::vector<GetItemData>> items) { m_ResultItemData = std::move(items); }

    // The history as the server writes it: parts joined by "_", "B" blue, "R" red; any other part
    // is skipped.
    static std::vector<CardColor> ParseColorHistory(std::string_view text);

private:
    int32_t m_nMaxGambleNum = 0;
    std::vector<CardColor> m_ColorHistoryList;
    GetItemData m_GetItemData;
    bool m_bSuccess = false;
    std::optional<std::vector<GetItemData>> m_ResultItemData;
};
