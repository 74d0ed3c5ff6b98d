/*
 * Turns JSON lists of numbered texts into in-memory tables and serves lookups from them. A
 * category text's id is split into a table number and an index inside that table, both when it is
 * filed and when GetText looks it up. LoadLanguage sets the language first, then empties
 * everything, then files the category texts, because the story readers take the current language
 * when they are first asked. Story tables are guarded by two loaded flags that InitTextData clears
 * together with the tables, whereas the comic table is refilled on each request.
 */
#include "data/text/TextData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ResourceManager.h"
#include "data/context/GameContext.h"
#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"
#include "player/records/GameData.h"


// ---- tables ----

TextTable TextData::TimeText;
TextTable TextData::PopUpText;
TextTable TextData::GlovalText;
TextTable TextData::UnitUIText;
TextTable TextData::JobTypeText;
TextTable TextData::EquipTypeText;
TextTable TextData::UnitUpgradeName;
TextTable TextData::EquipGradeName;
TextTable TextData::StatTypeText;
TextTable TextData::StageUIText;
TextTable TextData::RankBattleUIText;
TextTable TextData::InGameText;
TextTable TextData::UserPointText;
TextTable TextData::TitleText;
TextTable TextData::InventoryText;
TextTable TextData::UserInfoText;
TextTable TextData::ElbaText;
TextTable TextData::PostUIText;
TextTable TextData::ForgeUIText;
TextTable TextData::GachaUIText;
TextTable TextData::GachaUIReplaceKeyword;
TextTable TextData::ChargeUIText;
TextTable TextData::ShopUIText;
TextTable TextData::KeepOutText;
TextTable TextData::TownText;
TextTable TextData::ChattingUIText;
TextTable TextData::NotificationText;
TextTable TextData::CashShopText;
TextTable TextData::ShopTypeText;
TextTable TextData::EventUIText;
TextTable TextData::UserPointInfoText;
TextTable TextData::FreeCompanyText;
TextTable TextData::ServerStatusText;
TextTable TextData::GuildUIText;
TextTable TextData::BroUIText;
TextTable TextData::TipText;
TextTable TextData::PolishingUIText;
TextTable TextData::UIInfoText;
TextTable TextData::UnitIInfoText;
TextTable TextData::RaidText;
TextTable TextData::ChattingText;
TextTable TextData::LanguageText;
TextTable TextData::ClickLobbyText;
TextTable TextData::ClickStoryText;
TextTable TextData::ClickDungeonText;
TextTable TextData::ClickGachaText;
TextTable TextData::SkinText;
TextTable TextData::GuildBuffText;
TextTable TextData::LoadingText;
TextTable TextData::SocialText;
TextTable TextData::TribeTypeText;
TextTable TextData::WorldBossText;
TextTable TextData::GuildLvText;
TextTable TextData::NewGachaUIText;
TextTable TextData::NewStageUIText;
TextTable TextData::AlchemyUIText;
TextTable TextData::CounterAttackUIText;
TextTable TextData::ReImageText;
TextTable TextData::NewTipText;
TextTable TextData::TranscendenceUIText;
TextTable TextData::ChallengeTowerUIText;
TextTable TextData::TeamSkillText;
TextTable TextData::RequestText;
TextTable TextData::RebirthText;

TextTable TextData::WorldStoryText;
TextTable TextData::HeroStoryText;
TextTable TextData::CartoonText;
TextDebugSwitch TextData::debug;

namespace {

// The position here is the category number taken from the upper bits of a text id, so the order
// must match TextType and kCategoryNames. A list shorter than TextTypeCount would still compile
// and end in null pointers, which InitTextData and the filing code dereference without a test.
const std::array<TextTable*, TextTypeCount> kCategories = {
    &TextData::TimeText,
    &TextData::PopUpText,
    &TextData::GlovalText,
    &TextData::UnitUIText,
    &TextData::JobTypeText,
    &TextData::EquipTypeText,
    &TextData::UnitUpgradeName,
    &TextData::EquipGradeName,
    &TextData::StatTypeText,
    &TextData::StageUIText,
    &TextData::RankBattleUIText,
    &TextData::InGameText,
    &TextData::UserPointText,
    &TextData::TitleText,
    &TextData::InventoryText,
    &TextData::UserInfoText,
    &TextData::ElbaText,
    &TextData::PostUIText,
    &TextData::ForgeUIText,
    &TextData::GachaUIText,
    &TextData::GachaUIReplaceKeyword,
    &TextData::ChargeUIText,
    &TextData::ShopUIText,
    &TextData::KeepOutText,
    &TextData::TownText,
    &TextData::ChattingUIText,
    &TextData::NotificationText,
    &TextData::CashShopText,
    &TextData::ShopTypeText,
    &TextData::EventUIText,
    &TextData::UserPointInfoText,
    &TextData::FreeCompanyText,
    &TextData::ServerStatusText,
    &TextData::GuildUIText,
    &TextData::BroUIText,
    &TextData::TipText,
    &TextData::PolishingUIText,
    &TextData::UIInfoText,
    &TextData::UnitIInfoText,
    &TextData::RaidText,
    &TextData::ChattingText,
    &TextData::LanguageText,
    &TextData::ClickLobbyText,
    &TextData::ClickStoryText,
    &TextData::ClickDungeonText,
    &TextData::ClickGachaText,
    &TextData::SkinText,
    &TextData::GuildBuffText,
    &TextData::LoadingText,
    &TextData::SocialText,
    &TextData::TribeTypeText,
    &TextData::WorldBossText,
    &TextData::GuildLvText,
    &TextData::NewGachaUIText,
    &TextData::NewStageUIText,
    &TextData::AlchemyUIText,
    &TextData::CounterAttackUIText,
    &TextData::ReImageText,
    &TextData::NewTipText,
    &TextData::TranscendenceUIText,
    &TextData::ChallengeTowerUIText,
    &TextData::TeamSkillText,
    &TextData::RequestText,
    &TextData::RebirthText,
};

// Runs parallel to kCategories: a table added, moved or removed there needs the same change here,
// or TextTypeName reports the name of another table.
const std::array<std::string_view, TextTypeCount> kCategoryNames = {
    "TimeText",
    "PopUpText",
    "GlovalText",
    "UnitUIText",
    "JobTypeText",
    "EquipTypeText",
    "UnitUpgradeName",
    "EquipGradeName",
    "StatTypeText",
    "StageUIText",
    "RankBattleUIText",
    "InGameText",
    "UserPointText",
    "TitleText",
    "InventoryText",
    "UserInfoText",
    "ElbaText",
    "PostUIText",
    "ForgeUIText",
    "GachaUIText",
    "GachaUIReplaceKeyword",
    "ChargeUIText",
    "ShopUIText",
    "KeepOutText",
    "TownText",
    "ChattingUIText",
    "NotificationText",
    "CashShopText",
    "ShopTypeText",
    "EventUIText",
    "UserPointInfoText",
    "FreeCompanyText",
    "ServerStatusText",
    "GuildUIText",
    "BroUIText",
    "TipText",
    "PolishingUIText",
    "UIInfoText",
    "UnitIInfoText",
    "RaidText",
    "ChattingText",
    "LanguageText",
    "ClickLobbyText",
    "ClickStoryText",
    "ClickDungeonText",
    "ClickGachaText",
    "SkinText",
    "GuildBuffText",
    "LoadingText",
    "SocialText",
    "TribeTypeText",
    "WorldBossText",
    "GuildLvText",
    "NewGachaUIText",
    "NewStageUIText",
    "AlchemyUIText",
    "CounterAttackUIText",
    "ReImageText",
    "NewTipText",
    "TranscendenceUIText",
    "ChallengeTowerUIText",
    "TeamSkillText",
    "RequestText",
    "RebirthText",
};

// Lookups that find nothing return a reference to this string, so it has to live as long as the
// program and cannot be a local.
const std::string kEmpty;

// Story files are read once per language, on first use.
bool g_worldStoryLoaded = false;
bool g_heroStoryLoaded = false;

// Files are loaded in this order, and a later file replaces a text that an earlier one filed under
// the same id.
constexpr std::array<const char*, 3> kCategoryFiles = {"TextData", "TextData2", "TextData3"};

// An "IDX" must be a whole number: a JSON integer, a floating value without fraction, or decimal
// text. Anything else is a broken entry, not an id to guess at.
bool readTextId(const JsonValue& value, int32_t& id) {
    if (value.is_number_integer()) {
        // The JSON library keeps non-negative parsed integers as unsigned. Checking them as
        // uint64_t avoids a huge value turning negative in a signed read and then passing or
        // failing the range test for the wrong reason.
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) return false;
            id = static_cast<int32_t>(u);
            return true;
        }
        int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        id = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The finite test is needed for infinity, which equals its own truncation and would pass
        // as whole. 12.0 goes on to the conversion, while 12.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        return JsonDecode::TryToInt(value, id);
    }
    if (value.is_string()) return JsonDecode::TryToInt(value, id);
    return false;
}

void logSkipped(std::string_view who, size_t position, std::string_view why) {
    std::string line(who);
    line += ": entry ";
    line += std::to_string(position);
    line += " skipped: ";
    line += why;
    platform::Log::Warning(line);
}

// Shared by LoadTextData and addDownLoadText; `who` only labels the log lines. It adds to the
// tables without clearing them, so texts already present stay unless the new list repeats their
// id. The result counts filings, so an id that appears twice in the list counts twice.
size_t fileCategoryTexts(std::string_view text, std::string_view who) {
    JsonValue root;
    if (!JsonParse(text, root) || !root.is_array()) {
        platform::Log::Error(std::string(who) + ": text is not a JSON list of texts");
        return 0;
    }
    size_t filed = 0;
    size_t position = 0;
    for (JsonValue& entry : root) {
        // The position is taken before any check can skip the entry, so the number in a log line
        // is the entry's zero-based place in the array.
        size_t at = position++;
        if (!entry.is_object()) {
            logSkipped(who, at, "not an object");
            continue;
        }
        auto idx = entry.find("IDX");
        if (idx == entry.end()) {
            logSkipped(who, at, "no IDX");
            continue;
        }
        int32_t id = 0;
        if (!readTextId(*idx, id)) {
            logSkipped(who, at, "IDX is not an integer");
            continue;
        }
        auto textIt = entry.find("Text");
        if (textIt == entry.end()) {
            logSkipped(who, at, "no Text");
            continue;
        }
        std::string value;
        if (textIt->is_string()) {
            // The text is moved out of the parsed tree instead of copied. This is why the loop
            // takes entries by non-const reference, and it is harmless because the tree is dropped
            // when the function returns.
            value = std::move(textIt->get_ref<std::string&>());
        } else if (textIt->is_structured() || !JsonDecode::TryToString(*textIt, value)) {
            logSkipped(who, at, "Text is not a text");
            continue;
        }
        // The unsigned cast lets one comparison refuse negative ids too: -1 becomes 4294967295.
        // The limit is 64 tables of 1024 texts, so any id that passes gives a table number of 0 to
        // 63.
        if (static_cast<uint32_t>(id) >= 65536u) {
            platform::Log::Debug(std::string(who) + ": text id out of range: " + std::to_string(id));
            continue;
        }
        // The upper bits choose the table and the low ten bits the index. Id 5127 is 5 x 1024 + 7:
        // 5127 >> 10 is 5, and 5127 & 1023 is 7.
        kCategories[static_cast<size_t>(id >> 10)]->set(id & 1023, std::move(value));
        ++filed;
    }
    return filed;
}

// A story file of the current language, parsed; none (and a log line when it is broken) otherwise.
std::optional<JsonValue> readStoryFile(std::string_view fileName) {
    auto text = ResourceManager::LoadLocalText(CurrentLanguage::Get(), fileName);
    if (!text) return std::nullopt;
    JsonValue root;
    if (!JsonParse(*text, root) || !root.is_array()) {
        platform::Log::Error(std::string(fileName) + ": text is not a JSON list of texts");
        return std::nullopt;
    }
    return root;
}

void loadStoryOnce(TextTable& table, bool& loaded, std::string_view fileName) {
    if (loaded) return;
    // Set before the read, so a missing or broken file is tried once and not again at each lookup.
    // InitTextData clears the flag, which allows the next attempt.
    loaded = true;
    auto root = readStoryFile(fileName);
    if (!root) return;
    for (const JsonValue& entry : *root) {
        int32_t key = JsonDecode::toInt("IDX", entry);
        table.set(key, JsonDecode::toString("Text", entry));  // a repeated key: the last one wins
    }
}

}  // namespace

std::string_view TextTypeName(TextType type) {
    auto v = static_cast<int32_t>(type);
    if (v < 0 || v >= TextTypeCount) return {};
    return kCategoryNames[static_cast<size_t>(v)];
}

uint32_t TextTable::position(int index) const {
    if (index >= 0 && index < kDenseKeys) {
        // m_dense stays empty until the first index of 0 to 1023 is set, so the size test covers a
        // table that has had none. Negative indexes and those from 1024 up are looked up in the
        // hash map.
        return static_cast<size_t>(index) < m_dense.size() ? m_dense[static_cast<size_t>(index)] : kAbsent;
    }
    auto it = m_sparse.find(index);
    return it == m_sparse.end() ? kAbsent : it->second;
}

// The reference points into m_items. A later set that adds an entry may reallocate that vector,
// and clear destroys its texts, so copy the text if it must outlive such a call.
const std::string& TextTable::get(int index) const {
    uint32_t at = position(index);
    if (at != kAbsent) return m_items[at].second;
    if (onMissing) onMissing(*this, index);
    return kEmpty;
}

void TextTable::set(int index, std::string text) {
    uint32_t* slot;
    if (index >= 0 && index < kDenseKeys) {
        // The full slot list is allocated by the first small index only, so a table with nothing
        // but large keys never pays for it.
        if (m_dense.empty()) m_dense.assign(kDenseKeys, kAbsent);
        slot = &m_dense[static_cast<size_t>(index)];
    } else {
        // try_emplace leaves an existing position alone and gives a new key kAbsent, so both
        // branches reach the test below with the same meaning: kAbsent says the text is new.
        slot = &m_sparse.try_emplace(index, kAbsent).first->second;
    }
    if (*slot != kAbsent) {
        // Only the text changes. The item keeps its place in m_items, so positions stored for
        // other indexes remain right.
        m_items[*slot].second = std::move(text);
        return;
    }
    *slot = static_cast<uint32_t>(m_items.size());
    // The slot received the vector's size before this append, which is exactly where the new item
    // lands. With the two steps swapped it would point one past it.
    m_items.emplace_back(index, std::move(text));
}

void TextTable::clear() {
    m_items.clear();
    // The slot list is refilled rather than freed, so loading the next language reuses its memory.
    // Positions left in it would refer to items that no longer exist.
    if (!m_dense.empty()) std::fill(m_dense.begin(), m_dense.end(), kAbsent);
    m_sparse.clear();
}

TextDebugSwitch::operator bool() const { return platform::Log::DebugEnabled(); }

TextDebugSwitch& TextDebugSwitch::operator=(bool on) {
    platform::Log::SetDebug(on);
    return *this;
}

TextTable* TextData::Category(int category) {
    if (category < 0 || category >= TextTypeCount) return nullptr;
    return kCategories[static_cast<size_t>(category)];
}

TextTable& TextData::Category(TextType type) {
    TextTable* table = Category(static_cast<int>(type));
    // A type outside the range falls back to the first table, TimeText, so the caller always has a
    // table to refer to. Use the int overload where an unknown category must be noticed.
    return table ? *table : *kCategories[0];
}

const std::string& TextData::GetText(int textId) {
    // An id outside the range returns the empty text without calling onMissing; the hook hears
    // only of gaps inside a category table.
    if (static_cast<uint32_t>(textId) >= 65536u) return kEmpty;
    return kCategories[static_cast<size_t>(textId >> 10)]->get(textId & 1023);
}

void TextData::InitTextData() {
    for (TextTable* table : kCategories) table->clear();
    WorldStoryText.clear();
    HeroStoryText.clear();
    CartoonText.clear();
    // The flags must fall together with the tables. If one stayed true after its table was
    // emptied, the stories would remain blank instead of being read in the new language.
    g_worldStoryLoaded = false;
    g_heroStoryLoaded = false;
    rebuildUserPointSpriteName();
}

size_t TextData::LoadTextData(std::string_view text) { return fileCategoryTexts(text, "LoadTextData"); }

size_t TextData::addDownLoadText(std::string_view text) { return fileCategoryTexts(text, "addDownLoadText"); }

std::vector<TextFileLoad> TextData::LoadLanguage(SupportLanguage language) {
    CurrentLanguage::Set(language);
    InitTextData();
    std::vector<TextFileLoad> report;
    report.reserve(kCategoryFiles.size());
    for (const char* name : kCategoryFiles) {
        // Each file starts out as not found with zero texts, and a missing one is still reported,
        // so the result has one entry per name in kCategoryFiles and in that order.
        TextFileLoad file{name, false, 0};
        if (auto text = ResourceManager::LoadLocalText(language, name)) {
            file.found = true;
            file.texts = LoadTextData(*text);
        } else {
            platform::Log::Warning("TextData: no text file " + std::string(SupportLanguageName(language)) + "/" + name);
        }
        report.push_back(std::move(file));
    }
    return report;
}

std::string TextData::get_worldStory(int world) {
    // The load has to come before the lookup. After the first call it returns at once, and the
    // caller gets a copy of the text that later table changes cannot affect.
    loadStoryOnce(WorldStoryText, g_worldStoryLoaded, "WorldStory");
    return WorldStoryText.get(world);
}

std::string TextData::get_heroStory(int heroId) {
    loadStoryOnce(HeroStoryText, g_heroStoryLoaded, "HeroStory");
    return HeroStoryText.get(heroId);
}

void TextData::get_CartoonStroy(int world) {
    // Cleared before the file is read, so a missing file leaves the table empty instead of showing
    // the panels of the world asked for earlier.
    CartoonText.clear();
    auto root = readStoryFile("CartoonStory");
    if (!root) return;
    for (const JsonValue& entry : *root) {
        int32_t key = JsonDecode::toInt("IDX", entry);
        // Key 389 is 3 x 128 + 5, so it belongs to world 3 (389 >> 7) and is stored as panel 5
        // (389 & 127). Entries of other worlds are passed over.
        if ((key >> 7) == world) CartoonText.set(key & 127, JsonDecode::toString("Text", entry));
    }
}

std::string TextData::get_ReqDungeonTypeText(DungeonType type) {
    switch (type) {
        case DungeonType::Normal: return StageUIText.get(5);
        case DungeonType::Elite: return StageUIText.get(6);
        case DungeonType::TribeDungeon: return StageUIText.get(66);
        default: return std::string();
    }
}

std::optional<std::string> TextData::getUIInfoText(UI_InfoType type) {
    // The two tower screens share one help text, stored under ChallengeTower.
    if (type == UI_InfoType::ChallengeTowerEnter) type = UI_InfoType::ChallengeTower;
    int key = static_cast<int>(type);
    // contains is asked first because get would return an empty text for a gap and call onMissing,
    // whereas a screen without help is a normal case here.
    if (UIInfoText.contains(key)) return UIInfoText.get(key);
    if (GameData::SelRequestData) return RequestText.get(0);  // a help stage is being played
    return std::nullopt;
}

namespace {
GameContext::State g_state("TextData", &TextData::reset);
}  // namespace

void TextData::reset() {
    InitTextData();
    // InitTextData leaves the texture pattern and the debug switch alone, so they are put back
    // separately.
    TextureAssetStr.clear();
    debug = false;
}
