#pragma once
// A stage help request: the player's own (kept by the account), a row of the help-request board, or
// the row the player chose to help with. Records are replaced whole, never edited after a reply.
#include <cstdint>
#include <string>

#include "data/DungeonType.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"

enum class RequestState : int32_t {
    Wait = 0,   // open, not cleared for the poster yet
    Clear = 1,  // someone cleared the stage; the poster can collect
};

class RequestData {
public:
    RequestData() = default;
    explicit RequestData(int32_t requestIdx) : m_nReqIdx(requestIdx) {}
    RequestData(int32_t requestIdx, int32_t stageIndex, int64_t requestUserID)
        : m_nReqIdx(requestIdx), m_nStgIdx(stageIndex), m_lRequestUserID(requestUserID) {}
    // The player's own request from a reply's "UserReqInfos"; without "ReqIdx" an empty request
    // (index 0) that still names the poster.
    RequestData(const JsonValue& dictionary, int64_t userID, std::string nickName, int32_t repMonIdx,
                int32_t frameIdx);
    // One board row, read by position: index, dungeon type, stage, poster id (32-bit on the wire),
    // nickname, frame, hero, end time, state.
    static RequestData FromRow(const JsonValue& row);

    // 0 = no request.
    int32_t requestIdx() const { return m_nReqIdx; }
    void requestIdx(int32_t v) { m_nReqIdx = v; }
    DungeonType requestDungeonType() const { return m_DungeonType; }
    void requestDungeonType(DungeonType v) { m_DungeonType = v; }
    RequestState requestState() const { return m_State; }
    void requestState(RequestState v) { m_State = v; }
    eng::DateTime requestEndTime() const { return m_EndTime; }
    void requestEndTime(eng::DateTime v) { m_EndTime = v; }
    int32_t stgIdx() const { return m_nStgIdx; }
    void stgIdx(int32_t v) { m_nStgIdx = v; }
    int64_t requestUserID() const { return m_lRequestUserID; }
    void requestUserID(int64_t v) { m_lRequestUserID = v; }
    const std::string& requestUserNick() const { return m_sNick; }
    void requestUserNick(std::string v) { m_sNick = std::move(v); }
    int32_t requestRepMonIdx() const { return m_nRepMonIdx; }
    void requestRepMonIdx(int32_t v) { m_nRepMonIdx = v; }
    int32_t requestUserFrmIdx() const { return m_nFrmIdx; }
    void requestUserFrmIdx(int32_t v) { m_nFrmIdx = v; }

private:
    int32_t m_nReqIdx = 0;
    DungeonType m_DungeonType = DungeonType::Normal;
    RequestState m_State = RequestState::Wait;
    eng::DateTime m_EndTime = eng::DateTime::MinValue;
    int32_t m_nStgIdx = 0;
    int64_t m_lRequestUserID = 0;
    std::string m_sNick;
    int32_t m_nRepMonIdx = 0;
    int32_t m_nFrmIdx = 0;
};

// The board's order: open requests before cleared ones, then the later end first.
struct RequestSort {
    // Negative when x comes first, 0 when they tie.
    static int Compare(const RequestData& x, const RequestData& y);
    bool operator()(const RequestData& x, const RequestData& y) const { return Compare(x, y) < 0; }
};
