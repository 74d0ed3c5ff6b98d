// The version stamps of the reference tables and the cache of table messages in the settings
// store. A table whose saved stamp equals the server's current one is replayed from its saved
// message instead of being downloaded; each language keeps its own cache.
#include "data/tables/TableDataManager.h"

#include <nlohmann/json.hpp>

#include "data/text/SupportLanguage.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

// The client version whose table layouts the cache holds: the saved stamps are only trusted when
// they were written by this version, so a client update downloads every table again.
constexpr int kClientVersion = 50;
constexpr std::string_view kVersionKey = "Version_Data";

std::string LanguageNumber() { return std::to_string(static_cast<int>(CurrentLanguage::Get())); }

// The id as the stamp list writes it; a saved list from an older or damaged store may hold a
// member that is no table id, whose key then names no copy.
std::string RefSaveKey(std::string_view id) { return "RefData_" + std::string(id) + "_" + LanguageNumber(); }

}  // namespace

std::string TableDataManager::LoadRefTimeSaveKey() const { return "RefTimeSaveKey_" + LanguageNumber(); }

std::string TableDataManager::LoadRefSaveKey(int32_t tableId) const { return RefSaveKey(std::to_string(tableId)); }

std::string TableDataManager::LoadRefShapeKey(int32_t tableId) const {
    return "RefDataShape_" + std::to_string(tableId) + "_" + LanguageNumber();
}

void TableDataManager::LoadRefTimeLst() {
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = LoadRefTimeSaveKey();
    if (!settings.HasKey(key) || !settings.HasKey(kVersionKey)) return;
    if (settings.GetInt(kVersionKey) != kClientVersion) {
        settings.SetInt(kVersionKey, kClientVersion);
        settings.DeleteKey(key);
        return;
    }
    JsonValue saved;
    std::string error;
    if (!JsonParse(settings.GetString(key), saved, &error) || !saved.is_object()) {
        // Every table is asked again; the next completed load writes a good list.
        platform::Log::Warning("LoadRefTimeLst: the saved stamp list is not a JSON object");
        return;
    }
    m_FilRefTimeLst.clear();
    for (const auto& [id, stamp] : saved.items()) m_FilRefTimeLst.set(id, stamp);
}

bool TableDataManager::Check_RefDataTime(const JsonValue& replyData, std::string* error) {
    const JsonValue* stamps = nullptr;
    if (replyData.is_object()) {
        auto it = replyData.find("Data");
        if (it != replyData.end() && it->is_object()) stamps = &*it;
    }
    if (!stamps) {
        const std::string text = "Check_RefDataTime: the stamp reply has no Data object";
        platform::Log::Error(text);
        if (error) *error = text;
        return false;
    }
    m_ServerRefTimeLst.clear();
    for (const auto& [id, stamp] : stamps->items()) m_ServerRefTimeLst.set(id, stamp);
    return true;
}

bool TableDataManager::Check_RefTime(int32_t tableId) const {
    const std::string id = std::to_string(tableId);
    const JsonValue* saved = m_FilRefTimeLst.find(id);
    const JsonValue* server = m_ServerRefTimeLst.find(id);
    if (!saved || !server || !saved->is_string() || !server->is_string()) return false;
    if (saved->get_ref<const std::string&>() != server->get_ref<const std::string&>()) return false;
    return platform::Settings::instance().HasKey(LoadRefSaveKey(tableId));
}

bool TableDataManager::LoadRefData(int32_t tableId, JsonValue& message) const {
    const std::string text = platform::Settings::instance().GetString(LoadRefSaveKey(tableId));
    if (text.empty()) return false;
    JsonValue parsed;
    if (!JsonParse(text, parsed) || !parsed.is_object()) {
        platform::Log::Warning("LoadRefData: the cached table " + std::to_string(tableId) + " is not a JSON object");
        return false;
    }
    message = std::move(parsed);
    return true;
}

bool TableDataManager::LoadRefData(int32_t tableId, std::string& bytes) const {
    // What an earlier read of the table handed out is not what this one hands out.
    m_cachedShapes.erase(tableId);
    // Read with room after the text, so the parser reads the cached copy where it is.
    platform::Settings& settings = platform::Settings::instance();
    // Hashed as it is read, each piece while it is still in the cache: a second pass over a cached
    // table (megabytes) would read it all from memory again.
    TableMessage::HashStream hash;
    std::string text = settings.GetString(LoadRefSaveKey(tableId), {}, TableMessage::kPadding,
                                          [&hash](std::string_view piece) { hash.add(piece); });
    if (text.empty()) return false;
    // The copy this client saved after it loaded, unchanged since: an object, whose walk can wait
    // for the load. Any other bytes are looked at now.
    std::optional<TableMessage::Shape> shape = TableMessage::Shape::Parse(settings.GetString(LoadRefShapeKey(tableId)));
    // A read begun again part way hashed some bytes twice: those are hashed again whole.
    const uint64_t read = hash.bytes() == text.size() ? hash.value() : TableMessage::Hash(text);
    const bool known = shape && shape->hash == read;
    if (!known && !TableMessage::IsObject(text, text.capacity())) {
        platform::Log::Warning("LoadRefData: the cached table " + std::to_string(tableId) + " is not a JSON object");
        return false;
    }
    bytes = std::move(text);
    if (known) m_cachedShapes[tableId] = CachedShape{std::move(*shape), bytes.data(), bytes.size()};
    return true;
}

void TableDataManager::SetRefTime(int32_t tableId, const JsonValue& message) {
    SetRefTime(tableId, Bytes{JsonDump(message)});
}

void TableDataManager::SetRefTime(int32_t tableId, Bytes message, const TableMessage::Shape* shape) {
    const std::string id = std::to_string(tableId);
    const JsonValue* server = m_ServerRefTimeLst.find(id);
    // Without a published stamp the copy could never be trusted, so it is not kept.
    if (!server) return;
    platform::Settings& settings = platform::Settings::instance();
    const std::string key = LoadRefSaveKey(tableId);
    // A message taken from the cache is already saved under this very stamp.
    const bool kept = RefCopyKept(id, *server);
    if (!kept && !m_RefTimeLstCut) {
        // The saved list still vouches with the old stamps for every copy this load rewrites. A
        // process killed between a new copy and the list of completion would leave an old stamp
        // over new bytes, trusted again the day the server publishes that stamp once more. So,
        // once per load and ahead of the first new copy, the list loses the ids to be rewritten.
        JsonValue list = JsonValue::object();
        bool cut = false;
        for (const auto& [savedId, stamp] : m_FilRefTimeLst) {
            const JsonValue* published = m_ServerRefTimeLst.find(savedId);
            if (!published || RefCopyKept(savedId, *published)) list[savedId] = stamp;
            else cut = true;
        }
        if (cut) settings.SetStringQueued(LoadRefTimeSaveKey(), JsonDump(list));
        m_RefTimeLstCut = true;
    }
    m_FilRefTimeLst.set(id, *server);
    const std::string shapeKey = LoadRefShapeKey(tableId);
    // Queued: the store's writer commits them while the load goes on, in this order, and the
    // stamp list that vouches for them after them (SaveRefTimeLst).
    if (!kept) {
        settings.SetStringQueued(key, message.text, std::move(message.keep));
        // The shape goes with the bytes it describes, or not at all.
        if (shape) settings.SetStringQueued(shapeKey, shape->text());
        else settings.DeleteKeyQueued(shapeKey);
    } else if (shape && settings.GetString(shapeKey) != shape->text()) {
        settings.SetStringQueued(shapeKey, shape->text());
    }
}

bool TableDataManager::RefCopyKept(const std::string& id, const JsonValue& serverStamp) const {
    const JsonValue* saved = m_FilRefTimeLst.find(id);
    if (!saved || !saved->is_string() || *saved != serverStamp) return false;
    return platform::Settings::instance().HasKey(RefSaveKey(id));
}

void TableDataManager::SaveRefTimeLst() {
    m_RefTimeLstCut = false;
    JsonValue list = JsonValue::object();
    for (const auto& [id, stamp] : m_FilRefTimeLst) list[id] = stamp;
    platform::Settings& settings = platform::Settings::instance();
    // Queued behind the messages it vouches for: a process that ends before they are written
    // keeps the list before them, which sends the next start to the server for those tables.
    settings.SetStringQueued(LoadRefTimeSaveKey(), JsonDump(list));
    // The list just written matches the messages this version saved: the next start may use it.
    settings.SetIntQueued(kVersionKey, kClientVersion);
}
