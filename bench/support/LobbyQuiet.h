#pragma once
// What the lobby benchmarks count as a quiet frame: from the step's start to its end no web
// request in flight, no socket packet handled or sent, no asset loading and no presence list
// applied to the lobby's heroes. Such a frame must allocate nothing; the others do work a player
// waits for. A presence list that stays pending through the step (the lobby is not on screen, so
// nothing applies it) leaves the frame quiet.
#include <cstdint>

#include "app/AssetManager.h"
#include "net/LobbyManager.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "platform/Http.h"

class LobbyQuiet {
public:
    // Right before the step.
    void Before() {
        m_quietBefore = Quiet();
        m_changeBefore = LobbyManager::instance().ChangeFlag;
        m_packets = Packets();
    }
    // Right after the step: whether the frame was quiet throughout.
    bool After() const {
        return m_quietBefore && Quiet() && Packets() == m_packets && LobbyManager::instance().ChangeFlag == m_changeBefore;
    }

private:
    static int64_t Packets() {
        const NetSockets& socket = NetSockets::instance();
        return socket.dispatchedCount() + socket.framesBuilt();
    }
    static bool Quiet() {
        return platform::Http::instance().PendingCount() == 0 && !NetManager::instance().bConnecting &&
               !AssetManager::instance().assetLoading();
    }
    bool m_quietBefore = false;
    bool m_changeBefore = false;
    int64_t m_packets = 0;
};
