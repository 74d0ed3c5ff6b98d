#pragma once
// A stage help request of the help-request board: which stage a player asked help for, who asked,
// and under which request index. The board's other fields arrive with the board.
#include <cstdint>

class RequestData {
public:
    RequestData() = default;
    explicit RequestData(int32_t requestIdx) : m_nReqIdx(requestIdx) {}
    RequestData(int32_t requestIdx, int32_t stageIndex, int64_t requestUserID)
        : m_nReqIdx(requestIdx), m_nStgIdx(stageIndex), m_lRequestUserID(requestUserID) {}

    // 0 = no request.
    int32_t requestIdx() const { return m_nReqIdx; }
    int32_t stgIdx() const { return m_nStgIdx; }
    int64_t requestUserID() const { return m_lRequestUserID; }

private:
    int32_t m_nReqIdx = 0;
    int32_t m_nStgIdx = 0;
    int64_t m_lRequestUserID = 0;
};
