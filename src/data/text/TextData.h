#pragma once
// The localised texts of the current language: 64 category tables filled from the text files
// "TextData", "TextData2" and "TextData3", and the story tables filled on first use. Process-wide
// and main thread only; the class is never instantiated.
//
// A text file is a JSON array of {"IDX": id, "Text": text} objects. In the category files the id
// is category x 1024 + index (see TextType.h); in the story files it is the story's own key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/DungeonType.h"
#include "data/text/SupportLanguage.h"
#include "data/text/TextDataShared.h"
#include "data/text/TextType.h"
#include "data/text/UI_InfoType.h"

// One table of texts by index. Enumerates in first-insertion order; a replaced text keeps its
// place. Category indexes (0..1023) are found through a flat slot list, so filing tens of thousands
// of texts costs no allocation beyond the texts; other keys (story keys) go through a hash map.
class TextTable {
public:
    using Item = std::pair<int, std::string>;
    using const_iterator = std::vector<Item>::const_iterator;

    // The text under the index, or the empty text when there is none (and then `onMissing`, when
    // set, hears of it: a layout check names the ids a language lacks).
    const std::string& get(int index) const;
    static inline void (*onMissing)(const TextTable& table, int index) = nullptr;
    bool contains(int index) const { return position(index) != kAbsent; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // Adds or replaces.
    void set(int index, std::string text);
    void clear();

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    static constexpr uint32_t kAbsent = UINT32_MAX;
    static constexpr int kDenseKeys = 1024;
    uint32_t position(int index) const;

    std::vector<Item> m_items;
    std::vector<uint32_t> m_dense;                  // position by index 0..1023, kAbsent when none
    std::unordered_map<int, uint32_t> m_sparse;     // position by any other key
};

// The developer switch for extra diagnostic log lines. It is the log's own debug gate, so
// `TextData::debug = true` also opens `platform::Log::Debug`, and the reverse.
class TextDebugSwitch {
public:
    operator bool() const;
    TextDebugSwitch& operator=(bool on);
};

struct TextFileLoad {
    std::string file;
    bool found = false;
    size_t texts = 0;
};

class TextData : public TextDataShared {
public:
    TextData() = delete;

    // ---- category tables, by TextType ----
    static TextTable TimeText;
    static TextTable PopUpText;
    static TextTable GlovalText;
    static TextTable UnitUIText;
    static TextTable JobTypeText;
    static TextTable EquipTypeText;
    static TextTable UnitUpgradeName;
    static TextTable EquipGradeName;
    static TextTable StatTypeText;
    static TextTable StageUIText;
    static TextTable RankBattleUIText;
    static TextTable InGameText;
    static TextTable UserPointText;
    static TextTable TitleText;
    static TextTable InventoryText;
    static TextTable UserInfoText;
    static TextTable ElbaText;
    static TextTable PostUIText;
    static TextTable ForgeUIText;
    static TextTable GachaUIText;
    static TextTable GachaUIReplaceKeyword;
    static TextTable ChargeUIText;
    static TextTable ShopUIText;
    static TextTable KeepOutText;
    static TextTable TownText;
    static TextTable ChattingUIText;
    static TextTable NotificationText;
    static TextTable CashShopText;
    static TextTable ShopTypeText;
    static TextTable EventUIText;
    static TextTable UserPointInfoText;
    static TextTable FreeCompanyText;
    static TextTable ServerStatusText;
    static TextTable GuildUIText;
    static TextTable BroUIText;
    static TextTable TipText;
    static TextTable PolishingUIText;
    static TextTable UIInfoText;
    static TextTable UnitIInfoText;
    static TextTable RaidText;
    static TextTable ChattingText;
    static TextTable LanguageText;
    static TextTable ClickLobbyText;
    static TextTable ClickStoryText;
    static TextTable ClickDungeonText;
    static TextTable ClickGachaText;
    static TextTable SkinText;
    static TextTable GuildBuffText;
    static TextTable LoadingText;
    static TextTable SocialText;
    static TextTable TribeTypeText;
    static TextTable WorldBossText;
    static TextTable GuildLvText;
    static TextTable NewGachaUIText;
    static TextTable NewStageUIText;
    static TextTable AlchemyUIText;
    static TextTable CounterAttackUIText;
    static TextTable ReImageText;
    static TextTable NewTipText;
    static TextTable TranscendenceUIText;
    static TextTable ChallengeTowerUIText;
    static TextTable TeamSkillText;
    static TextTable RequestText;
    static TextTable RebirthText;

    // ---- story tables ----
    static TextTable WorldStoryText;   // by world number
    static TextTable HeroStoryText;    // by hero table id
    static TextTable CartoonText;      // panels of the comic asked for last, by panel 0..127

    static TextDebugSwitch debug;

    // The table of a category; nullptr outside 0..63.
    static TextTable* Category(int category);
    static TextTable& Category(TextType type);
    // The text of a text id (category x 1024 + index); empty when absent or out of range.
    static const std::string& GetText(int textId);

    // Empties every category and story table and rebuilds the currency sprite names.
    static void InitTextData();
    // Files the texts of one category file; the last text for an id wins. Text that is not a JSON
    // array adds nothing. Returns the number of texts filed.
    static size_t LoadTextData(std::string_view text);
    // The same, for a category file that arrived as a downloaded resource.
    static size_t addDownLoadText(std::string_view text);

    // Start-up and language change: makes `language` current (`Main.language`), empties the store
    // and loads "TextData", "TextData2" and "TextData3" of it in that order. Tells per file whether
    // it was there and how many texts it filed.
    static std::vector<TextFileLoad> LoadLanguage(SupportLanguage language);

    // Story texts of the current language, read from their files on first use after InitTextData.
    static std::string get_worldStory(int world);
    static std::string get_heroStory(int heroId);
    // Refills CartoonText with the panels of one world (file key = world x 128 + panel).
    static void get_CartoonStroy(int world);

    // The stage-type word of the help request board; empty for types without one.
    static std::string get_ReqDungeonTypeText(DungeonType type);
    // The help text of a screen; none when neither the screen nor a selected help request has one.
    static std::optional<std::string> getUIInfoText(UI_InfoType type);

    // Back to the state of a fresh process (empty store, debug off), for restarts and tests.
    static void reset();
};
