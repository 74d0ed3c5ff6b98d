/*
 * Runs the title sequence as a state machine and loads the reference tables on the way. setState
 * records a state and starts its step, and the step moves on by calling setState again. For the
 * tables, loadTableData asks for the server's time stamps, LoadTableData splits the ids into saved
 * copies and server batches, and finishLoad closes the load once every batch has been handled.
 * Replies come back through callbacks, so m_loadSerial tells the current load from an abandoned
 * one, and LoadDataTableErr stops the work after a failure. The sound lists come last and lead to
 * GetServerTime.
 */
#include "app/TitleManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <utility>

#include "app/Main.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetJsonKey.h"
#include "net/NetManager.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/PopUpManager.h"

namespace {

// The constants table: always asked, first, and never taken from the cache.
constexpr int32_t kDefineTableId = 39;

// By value, 0 to 28.
constexpr std::array<std::string_view, 29> kStateNames = {
    "None", "Init", "VersionCheck", "GameAgree", "GDPR",
    "PlatformLogin", "InitNet", "GameLoginWait", "ResourceDown", "ResourceLoad",
    "LoadTableData", "GetServerTime", "MemberLogin", "UserInfo_PmtMtrList", "UserInfo_UpMtrList",
    "UserInfo_EtcItLst", "UserInfo_MonList", "UserInfoResult", "GetMissionData", "GetEventData",
    "DeteConCheck", "GetPostData", "GetChatBlc", "GetGuildData", "GetBroData",
    "GetNotice", "MenuMove", "MoreGame", "End",
};

// Every load's replies carry the serial of the load that asked; a load started over (or a new
// instance) gets a new one, so late replies of the old load are recognised and dropped.
uint64_t NextLoadSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

int32_t CurrentLanguageNumber() { return static_cast<int32_t>(Main::instance().language); }

// Drops one stamp from the saved-stamp map; the map keeps no removal of its own.
void DropStamp(TableDataManager& store, int32_t tableId) {
    // The map is keyed by the id as text. It is rebuilt without this entry, and the others are
    // added in their old order.
    const std::string key = std::to_string(tableId);
    OrderedMap<std::string, JsonValue> kept;
    for (const auto& [id, stamp] : store.m_FilRefTimeLst)
        if (id != key) kept.add(id, stamp);
    store.m_FilRefTimeLst = std::move(kept);
}

}  // namespace

// The state's value is the index into kStateNames, so the two lists must keep the same order. A
// value outside the list gives an empty name.
std::string_view TITLESTATEName(TITLESTATE state) {
    const auto index = static_cast<int32_t>(state);
    if (index < 0 || index >= static_cast<int32_t>(kStateNames.size())) return {};
    return kStateNames[static_cast<size_t>(index)];
}

namespace {
GameContext::Member<TitleManager> g_member("TitleManager");
}  // namespace

TitleManager& TitleManager::instance() { return g_member.get(); }

void TitleManager::reset() { g_member.drop(); }

TitleManager::TitleManager() = default;
TitleManager::~TitleManager() = default;

void TitleManager::setState(TITLESTATE state) {
    platform::Log::Debug(TITLESTATEName(state));
    // Set before the observer and the step run, because a step may call setState itself. After
    // such a nested call m_titleState already holds the later state, so nothing that relies on
    // `state` being current belongs after the switch.
    m_titleState = state;
    if (onStateEntered) onStateEntered(state);
    switch (state) {
        case TITLESTATE::Init: enterInit(); break;
        case TITLESTATE::MoreGame: enterMoreGame(); break;
        case TITLESTATE::GameAgree: enterGameAgree(); break;
        case TITLESTATE::GDPR: enterGDPR(); break;
        case TITLESTATE::PlatformLogin: enterPlatformLogin(); break;
        case TITLESTATE::InitNet: enterInitNet(); break;
        case TITLESTATE::VersionCheck: enterVersionCheck(); break;
        case TITLESTATE::ResourceDown: enterResourceDown(); break;
        // A pass-through state: the observer sees it, then loading starts at once within the same
        // call.
        case TITLESTATE::ResourceLoad: setState(TITLESTATE::LoadTableData); break;
        case TITLESTATE::LoadTableData: loadTableData(); break;
        case TITLESTATE::GetServerTime:
            // The clock's answer is not waited for.
            if (TimeManager* clock = TimeManager::instance()) clock->GetServerTime();
            setState(TITLESTATE::MemberLogin);
            break;
        case TITLESTATE::MemberLogin: enterMemberLogin(); break;
        case TITLESTATE::UserInfo_PmtMtrList:
        case TITLESTATE::UserInfo_EtcItLst:
        case TITLESTATE::UserInfo_UpMtrList:
        case TITLESTATE::UserInfo_MonList:
        case TITLESTATE::UserInfoResult:
        case TITLESTATE::GetMissionData:
        case TITLESTATE::GetEventData:
        case TITLESTATE::GetPostData:
        case TITLESTATE::GetChatBlc:
        case TITLESTATE::GetBroData:
        case TITLESTATE::GetNotice: enterAccountStep(state); break;
        case TITLESTATE::GetGuildData: enterGuildData(); break;
        case TITLESTATE::End: enterEnd(); break;
        // Entering these only records the state and tells the observer; no step is started from
        // here.
        case TITLESTATE::None:
        case TITLESTATE::GameLoginWait:
        case TITLESTATE::DeteConCheck:
        case TITLESTATE::MenuMove: break;
    }
}

// ---- reference tables ----

void TitleManager::loadTableData() {
    TableDataManager::instance().LoadRefTimeLst();
    const uint64_t serial = m_loadSerial = NextLoadSerial();
    // The callback captures the serial and not `this`, and looks the instance up when the reply
    // comes, since reset() may have dropped the manager that asked.
    NetManager::instance().getTablePassLstData([serial](const JsonValue& data) {
        TitleManager& title = TitleManager::instance();
        if (title.m_loadSerial != serial) return;
        title.loadTableTimeRecive(data);
    });
}

void TitleManager::loadTableTimeRecive(const JsonValue& data) {
    std::string error;
    if (!TableDataManager::instance().Check_RefDataTime(data, &error)) {
        failLoad(error);
        return;
    }
    // Goes on only when the stamps were accepted, as LoadTableData decides by them which saved
    // copies may be used.
    LoadTableData();
}

// Starts a load from an empty state. m_droppedCacheIds is deliberately absent from the fields
// cleared here: it has to outlast a restart so that recovery from a bad saved copy happens once
// per table.
void TitleManager::LoadTableData() {
    LoadDataTableErr = false;
    GetReferenceCount = URLData::REQUEST_MAX_TABLE_ID;
    SendRefData = 0;
    FileRecvData.clear();
    TableDataManager::instance().ForgetCachedShapes();
    // A new serial is taken even right after loadTableData took one, because ReloadTableData comes
    // here directly and replies of an earlier load may still be on their way.
    m_loadSerial = NextLoadSerial();
    m_batchCount = 0;
    m_repliesHandled = 0;
    m_loadDone = false;
    m_askedIds.clear();
    m_receivedIds.clear();
    m_loaded.clear();

    TableDataManager& store = TableDataManager::instance();
    std::vector<std::vector<int32_t>> batches;
    // The constants table opens the first batch, and the loop skips its id so that it is not asked
    // twice. With OnceGetCount 10, the first batch would be 39 and the first nine ids without a
    // usable copy.
    std::vector<int32_t> pending{kDefineTableId};
    for (int32_t id = ReferenceStartCount; id <= GetReferenceCount; ++id) {
        if (id != kDefineTableId) {
            std::string cached;
            // A saved copy counts only when its stamp is still good and its text can be read back;
            // if either fails, the table is asked from the server.
            if (store.Check_RefTime(id) && store.LoadRefData(id, cached))
                FileRecvData[id] = std::move(cached);
            else
                pending.push_back(id);
        }
        // This test stands outside the branch above so that the last id sends off the rest even
        // when that id is cached or is 39 itself. With every table cached, the batch holding 39
        // alone still goes out, and its reply is what brings the load to finishLoad.
        if (static_cast<int32_t>(pending.size()) >= OnceGetCount || (id == GetReferenceCount && !pending.empty())) {
            batches.push_back(std::move(pending));
            pending.clear();
        }
    }

    // The total is set before the first request, so a reply handled while the requests are still
    // being sent is not taken for the last one.
    m_batchCount = batches.size();
    const uint64_t serial = m_loadSerial;
    const int32_t language = CurrentLanguageNumber();
    const int32_t market = PlatformManager::instance().MarketID;
    for (const auto& batch : batches) {
        m_askedIds.insert(batch.begin(), batch.end());
        NetManager::instance().getTableData(
            language, market, batch, [serial](const JsonValue& data, std::span<const TableMember> members) {
                TitleManager& title = TitleManager::instance();
                if (title.m_loadSerial != serial) return;
                title.loadMultiTableRecive(data, members);
            });
    }
}

void TitleManager::ReloadTableData() {
    // Makes finishLoad stop once the tables are updated, without reading the sound lists or
    // changing the title state.
    isReloadData = true;
    TableDataManager::instance().ReloadTableDataDicClear();
    LoadTableData();
}

void TitleManager::loadMultiTableRecive(const JsonValue& data, std::span<const TableMember> members) {
    // After a failure or a finished load, further replies are ignored, which also keeps finishLoad
    // from running twice.
    if (LoadDataTableErr || m_loadDone) return;
    const uint64_t serial = m_loadSerial;
    if (!data.is_object()) {
        failLoad("GetReferenceDB reply is not an object");
        return;
    }
    for (const TableMember& member : members) {
        // A cached copy that failed has started the load over: the rest of this reply is stale.
        if (m_loadSerial != serial) return;
        // Tables are handed on as raw bytes, so the first byte is a cheap test for an object. Once
        // an error is set the test is skipped, and loadTableRecive logs and returns for the
        // remaining members, so one reply does not open a popup for each of them.
        if ((member.bytes.empty() || member.bytes.front() != '{') && !LoadDataTableErr) {
            failLoad("GetReferenceDB reply member " + member.name + " is not an object");
            continue;
        }
        loadTableRecive(member);
    }
    if (LoadDataTableErr || m_loadSerial != serial) return;
    // Counted only after all members of the reply have loaded. The order of the replies does not
    // matter, just their number.
    ++m_repliesHandled;
    if (m_repliesHandled >= m_batchCount) finishLoad();
}

void TitleManager::loadTableRecive(std::string_view message) { loadTableRecive(TableMember{{}, message}); }

void TitleManager::loadTableRecive(const TableMember& member) {
    const std::string_view message = member.bytes;
    if (LoadDataTableErr) {
        platform::Log::Error("==== loadTableReceive() err return");
        return;
    }
    int32_t tableId = 0;
    if (!TableMessage::ReadTableId(message, tableId, member.readable))
        platform::Log::Error("toInt Key == " + std::string(NetJsonKeyName(NetJsonKey::TableId)));
    m_receivedIds.insert(tableId);
    // Table 39 loads as soon as it arrives. Any other table first lets the cached tables with
    // lower ids load: with 1, 2 and 5 cached, a reply carrying 4 loads 1, 2, 4 and leaves 5 for
    // later.
    if (tableId != kDefineTableId) {
        if (!replayCachedBelow(tableId)) return;
        SendRefData = tableId;
    }
    handleTable(tableId, message, false, member.readable, member.withinCaps, member.keep);
}

// Returns false when the caller must stop, either because a cached table failed or because the
// load was started over meanwhile.
bool TitleManager::replayCachedBelow(int32_t belowId) {
    const uint64_t serial = m_loadSerial;
    // Each cached table is taken out before it loads, so none is loaded twice even when the
    // server answers out of id order.
    while (!FileRecvData.empty() && FileRecvData.begin()->first < belowId) {
        // The extracted node owns the text while it loads. A failure clears FileRecvData inside
        // handleTable, and `cached` would dangle if the entry were still in the map.
        auto node = FileRecvData.extract(FileRecvData.begin());
        SendRefData = node.key();
        const std::string& cached = node.mapped();
        if (!handleTable(node.key(), cached, true, cached.capacity())) return false;
        if (m_loadSerial != serial) return false;
    }
    return true;
}

bool TitleManager::handleTable(int32_t tableId, std::string_view message, bool fromCache, size_t readable,
                               bool withinCaps, std::shared_ptr<const void> keep) {
    std::string error;
    if (TableDataManager::instance().loadData(
            tableId, TableDataManager::Bytes{message, readable, withinCaps, std::move(keep)}, &error)) {
        m_loaded.push_back({tableId, fromCache});
        return true;
    }
    // The first failure of a saved copy restarts the load. A second one for the same id, or any
    // failure of a server table, ends it with the error popup, so the recovery cannot go round for
    // ever.
    if (fromCache && !m_droppedCacheIds.count(tableId)) {
        recoverFromCachedFailure(tableId, error);
    } else {
        failLoad(error);
    }
    return false;
}

// A saved copy that no longer loads would fail at every later login, since its stamp still
// matches the server's: forget it and load everything again, this table from the server.
void TitleManager::recoverFromCachedFailure(int32_t tableId, const std::string& failure) {
    platform::Log::Warning("LoadTableData: cached table " + std::to_string(tableId) +
                           " failed to load, asking the server: " + failure);
    m_droppedCacheIds.insert(tableId);
    TableDataManager& store = TableDataManager::instance();
    DropStamp(store, tableId);
    platform::Settings::instance().DeleteKey(store.LoadRefSaveKey(tableId));
    // The shortened stamp list has to be saved before loadTableData below, which reads the stamps
    // again and would otherwise bring the dropped one back.
    store.SaveRefTimeLst();

    FileRecvData.clear();
    // The new store needs the sound lists again, whatever kind of load this was.
    isReloadData = false;
    // `store` refers to the object released here and must not be used past this line;
    // loadTableData fetches the instance anew.
    TableDataManager::releaseTableData();
    // Takes a new serial at once, which is how the callers up the stack and late replies notice
    // that their load is over.
    loadTableData();
}

void TitleManager::finishLoad() {
    // One above the highest id, so every cached table still waiting is loaded. A false result
    // means that a failure or a restart has already been dealt with.
    if (!replayCachedBelow(GetReferenceCount + 1)) return;

    bool missingLoadedTable = false;
    int32_t firstMissing = 0;
    // A batch can be answered without carrying all its tables, so asked and received ids are
    // compared one by one. Each gap is logged, but the popup names just the first one that has a
    // loader.
    for (int32_t id : m_askedIds) {
        if (m_receivedIds.count(id)) continue;
        platform::Log::Warning("LoadTableData: table " + std::to_string(id) + " was asked but no reply carried it");
        // A table without a loader may be missing without harm; one that fills something stops the load.
        if (TableDataManager::hasLoader(id) && !missingLoadedTable) {
            missingLoadedTable = true;
            firstMissing = id;
        }
    }
    if (missingLoadedTable) {
        failLoad("table " + std::to_string(firstMissing) + " missing from the server's replies");
        return;
    }

    m_loadDone = true;
    FileRecvData.clear();
    TableDataManager& store = TableDataManager::instance();
    // The stamps are saved only now, after the missing-table check, so a load that fails earlier
    // does not write them here.
    store.SaveRefTimeLst();
    store.updateTableData();
    if (isReloadData) {
        isReloadData = false;
        return;
    }
    loadUnitSoundData();
}

void TitleManager::loadUnitSoundData() {
    if (LoadDataTableErr) return;
    TableDataManager& store = TableDataManager::instance();
    const SupportLanguage language = Main::instance().supportLanguage();

    // Each list is a JSON array of entry objects handed to the store in order.
    auto applyList = [&](std::string_view name, bool voice) {
        std::optional<std::string> text = ResourceManager::LoadLocalSoundText(language, name);
        if (!text) {
            failLoad("loadUnitSoundData: " + std::string(name) + " not found");
            return false;
        }
        JsonValue list;
        std::string parseError;
        // Text that does not parse and valid JSON that is not an array are treated alike. An empty
        // array passes and adds nothing.
        if (!JsonParse(*text, list, &parseError) || !list.is_array()) {
            failLoad("loadUnitSoundData: " + std::string(name) + " is not a JSON list");
            return false;
        }
        for (const JsonValue& entry : list) {
            std::string error;
            const bool ok = voice ? store.loadUnitVoice(entry, &error) : store.loadUnitSound(entry, &error);
            if (!ok) {
                failLoad(error);
                return false;
            }
        }
        return true;
    };

    // The chain stops at the first list that fails, and applyList has by then shown the error, so
    // the later lists are not read and no second popup opens.
    if (!applyList("UnitSound", false) || !applyList("BossSound", false) || !applyList("UnitVoice", true)) return;
    if (!LoadDataTableErr) setState(TITLESTATE::GetServerTime);
}

void TitleManager::failLoad(const std::string& text) {
    // Stays set until the next LoadTableData, and meanwhile makes the reply handlers drop what
    // still arrives.
    LoadDataTableErr = true;
    ErrorPopup(text);
}

// Puts the current state in front of the text, for example "(LoadTableData :loadUnitSoundData:
// UnitSound not found)". The dialog's result is not looked at: whichever way it is answered, the
// application quits.
void TitleManager::ErrorPopup(const std::string& text) {
    std::string message = "(";
    message += TITLESTATEName(m_titleState);
    message += " :";
    message += text;
    message += ")";
    platform::Log::Error(message);
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Notice, "ERROR", message,
                                      [](PopResult, const void*) { Main::instance().ApplicationQuit(); }));
}
