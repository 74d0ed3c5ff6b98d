#pragma once
// The other players' lobby avatars. For now only the rebuild flag and the restart's Init.
class LobbyManager {
public:
    static LobbyManager& instance();

    // The lobby rebuilds its view when raised (low mode changed).
    bool ChangeFlag = false;
    void Init() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() {
        ChangeFlag = false;
        m_initCount = 0;
    }

private:
    int m_initCount = 0;
};
