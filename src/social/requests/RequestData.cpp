/*
 * Builds help-request records from the two shapes the server sends and orders them for the board.
 * The player's own request arrives as named members and takes its dungeon type from the stage
 * table, while a board row is read by position and carries the type itself. Fields a reply leaves
 * out keep their defaults, and sorting relies only on state and end time.
 */
#include "social/requests/RequestData.h"

#include <string>
#include <utility>

#include "app/TimeManager.h"
#include "data/rows/StageTables.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {

DungeonType dungeonTypeOfStage(int32_t stageIndex) {
    if (const StageTableData* row = TableDataManager::instance().get_StageTableData(stageIndex)) {
        return row->dungeonType();
    }
    // The server only names stages of the table; an unknown one is shown as a normal stage.
    platform::Log::Warning("help request: stage " + std::to_string(stageIndex) + " has no stage row");
    return DungeonType::Normal;
}

}  // namespace

RequestData::RequestData(const JsonValue& dictionary, int64_t userID, std::string nickName, int32_t repMonIdx,
                         int32_t frameIdx)
    : m_lRequestUserID(userID), m_sNick(std::move(nickName)), m_nRepMonIdx(repMonIdx), m_nFrmIdx(frameIdx) {
    // The poster's fields are already set by the initialiser list, so leaving here still yields a
    // record that names its poster.
    if (!JsonDecode::has(dictionary, "ReqIdx")) return;
    m_nReqIdx = JsonDecode::toInt("ReqIdx", dictionary);
    // An empty request ({"ReqIdx": 0}) comes without the rest.
    m_State = static_cast<RequestState>(JsonDecode::memberInt(dictionary, "ReqFlg"));
    m_EndTime = TimeManager::ParseExact(JsonDecode::memberText(dictionary, "ReqDate"));
    m_nStgIdx = JsonDecode::memberInt(dictionary, "StgIdx");
    // Index and stage both 0 mean no request; leaving here keeps the warnings and the stage lookup
    // for real ones.
    if (m_nReqIdx == 0 && m_nStgIdx == 0) return;
    if (!JsonDecode::has(dictionary, "ReqFlg") || !JsonDecode::has(dictionary, "ReqDate") || !JsonDecode::has(dictionary, "StgIdx"))
        platform::Log::Warning("help request " + std::to_string(m_nReqIdx) + ": state, end or stage missing");
    m_DungeonType = dungeonTypeOfStage(m_nStgIdx);
}

RequestData RequestData::FromRow(const JsonValue& row) {
    RequestData r;
    r.m_nReqIdx = JsonDecode::cellInt(row, 0);
    r.m_DungeonType = static_cast<DungeonType>(JsonDecode::cellInt(row, 1));
    r.m_nStgIdx = JsonDecode::cellInt(row, 2);
    // Ids travel as 32-bit values in the chat and board data.
    r.m_lRequestUserID = static_cast<int64_t>(JsonDecode::cellInt(row, 3));
    r.m_sNick = JsonDecode::cellText(row, 4);
    r.m_nFrmIdx = JsonDecode::cellInt(row, 5);
    r.m_nRepMonIdx = JsonDecode::cellInt(row, 6);
    r.m_EndTime = TimeManager::ParseExact(JsonDecode::cellText(row, 7));
    r.m_State = static_cast<RequestState>(JsonDecode::cellInt(row, 8));
    return r;
}

// Of two waiting requests ending at 10:00 and 12:00, the 12:00 one comes first; a cleared one
// follows both, whatever its end.
int RequestSort::Compare(const RequestData& x, const RequestData& y) {
    const auto sx = static_cast<int32_t>(x.requestState());
    const auto sy = static_cast<int32_t>(y.requestState());
    if (sx != sy) return sx < sy ? -1 : 1;
    if (x.requestEndTime() == y.requestEndTime()) return 0;
    return x.requestEndTime() > y.requestEndTime() ? -1 : 1;
}
