#pragma once
// The other players' lobby avatars, from the socket's avatar lists, and the hero that stands for
// the player.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

class NETPACKET;

class LobbyUnitData {
public:
    int64_t UserID = 0;
    std::string NickName;
    uint8_t MonIdx = 0;
    uint8_t EvIdx = 0;
    uint8_t SkinIdx = 0;
    uint8_t rebirthCnt = 0;
    uint8_t m_nplayerLv = 0;
    eng::Vector3 startPos;
    eng::Vector3 endPos;

    // The lobby screen rebuilds an avatar's model when this changes.
    int32_t AssetIdx() const { return MonIdx * 10 + SkinIdx; }
    // The local player's own level for the player's avatar, else the received one.
    int32_t playerLv() const;
};

class LobbyManager {
public:
    static LobbyManager& instance();

    // The avatars present, the player's own included, by user id.
    std::map<int64_t, LobbyUnitData> lobbyUnitLst;
    // Avatars that left since the lobby screen last looked; it empties this.
    std::map<int64_t, LobbyUnitData> RemoveLst;
    // The maps changed (or the low mode did); the lobby screen clears it.
    bool ChangeFlag = false;
    int32_t m_nUnitIdx = 0;

    // Empties both maps (restart and logout).
    void Init();
    int initCount() const { return m_initCount; }
    // The hero of the player's avatar: the representative hero when it is owned and evolved, else
    // the first owned hero of the highest battle power once the first hero is picked; 0 for none.
    int32_t UnitIdx();
    // Applies a full avatar list; false (nothing changed) for a malformed body: a count that
    // promises more records than it holds, or a position that is not a finite number.
    bool Recv_Data(NETPACKET& packet);

    // The account's first-hero-pick bit (TutoManager::TUTO_CHOICE_MONLST) is set.
    static bool FirstHeroPicked();
    static constexpr int32_t kTutoChoiceMonLst = 0x20000;

    void reset() { *this = LobbyManager(); }

private:
    struct Record {
        int64_t user = 0;
        uint8_t hero = 0, evolution = 0, skin = 0, rebirth = 0, level = 0;
        std::string nick;
        eng::Vector3 start, end;
    };
    int m_initCount = 0;
    // The last list's records and their order by user, kept for the next list's room.
    std::vector<Record> m_records;
    std::vector<uint16_t> m_order;
};
