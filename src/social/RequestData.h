#pragma once
// A stage help request of the help-request board: which request a help stage is played for.
// Only the request index is kept so far; the request's other fields arrive with the board.
#include <cstdint>

class RequestData {
public:
    RequestData() = default;
    explicit RequestData(int32_t requestIdx) : m_nReqIdx(requestIdx) {}

    // 0 = no request.
    int32_t requestIdx() const { return m_nReqIdx; }

private:
    int32_t m_nReqIdx = 0;
};
