#pragma once
// One row of the chat window's message list. The window that makes and draws the rows is not
// built yet; what is here is the touch on a row: a line that links a hero opens the hero info
// popup on it (the play scripts' `chat hero` reaches it that way).
#include "net/ChattingData.h"

class MsgListItem {
public:
    explicit MsgListItem(ChattingData data) : m_Data(std::move(data)) {}

    // A hero is attached when both its table id and its evolution are set.
    bool hasHero() const { return m_Data.UnitTableID != 0 && m_Data.UnitEvol != 0; }
    void ClickDel();

    ChattingData m_Data;
};
