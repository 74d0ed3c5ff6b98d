#pragma once
// The shared bars of the menu screens, placed in the screen manager's layout. For now they record
// what the screen manager asks of them; their contents come with the lobby screens.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

enum class TopUIType : int32_t { Default = 0, GoBell_Gold_WtBell = 3, GoBell_Gold_BlkCo = 6 };

class TopUIControl : public eng::Component {
public:
    enum class UpdateUserInfo : int32_t { All = 0, Icon = 1, Exp = 2, Money = 3, WtBell = 4, PdCnt = 5, Post = 6 };

    void init() { ++m_initCount; }
    void SetKind(TopUIType kind) { m_kinds.push_back(kind); }
    void userInfoUpdate(UpdateUserInfo what) { m_updates.push_back(what); }

    int initCount() const { return m_initCount; }
    const std::vector<TopUIType>& kinds() const { return m_kinds; }
    const std::vector<UpdateUserInfo>& updates() const { return m_updates; }

private:
    int m_initCount = 0;
    std::vector<TopUIType> m_kinds;
    std::vector<UpdateUserInfo> m_updates;
};

class LobbyBotUIControl : public eng::Component {
public:
    void update_ListButton() { ++m_listUpdates; }
    int listUpdates() const { return m_listUpdates; }

private:
    int m_listUpdates = 0;
};

// The draw-result news ticker; only its active flag is switched.
class NoticeUIControl : public eng::Component {};
