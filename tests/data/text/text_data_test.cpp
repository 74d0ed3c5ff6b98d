#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/text/TextData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "player/records/GameData.h"
#include "social/requests/RequestData.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

namespace {

std::map<int, std::string> Contents(const TextTable& table) {
    std::map<int, std::string> out;
    for (const auto& [index, text] : table) out[index] = text;
    return out;
}

size_t TotalTexts() {
    size_t total = 0;
    for (int c = 0; c < TextTypeCount; ++c) total += TextData::Category(c)->size();
    return total;
}

class TextDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        Main::instance().language = SupportLanguage::en;
    }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(TextDataTest, TextIdSelectsCategoryAndIndex) {
    size_t filed = TextData::LoadTextData(R"([
        {"IDX": 5127, "Text": "armor"},
        {"IDX": 65535, "Text": "last"},
        {"IDX": 0, "Text": "first"},
        {"IDX": 1023, "Text": "end of time"},
        {"IDX": 1024, "Text": "popup 0"},
        {"IDX": 65536, "Text": "too big"},
        {"IDX": -1, "Text": "negative"},
        {"IDX": 2147483647, "Text": "far too big"}
    ])");
    EXPECT_EQ(5u, filed);
    EXPECT_EQ(5u, TotalTexts());
    EXPECT_EQ("armor", TextData::EquipTypeText.get(7));
    EXPECT_EQ("last", TextData::RebirthText.get(1023));
    EXPECT_EQ("first", TextData::TimeText.get(0));
    EXPECT_EQ("end of time", TextData::TimeText.get(1023));
    EXPECT_EQ("popup 0", TextData::PopUpText.get(0));
    EXPECT_EQ("armor", TextData::GetText(5127));
    EXPECT_EQ("", TextData::GetText(65536));
    EXPECT_EQ("", TextData::GetText(-1));
    EXPECT_FALSE(TextData::EquipTypeText.contains(8));
    EXPECT_EQ("", TextData::EquipTypeText.get(8));
}

TEST_F(TextDataTest, CategoriesAreNamedAfterTheirTextType) {
    EXPECT_EQ(&TextData::TimeText, TextData::Category(0));
    EXPECT_EQ(&TextData::EquipTypeText, TextData::Category(5));
    EXPECT_EQ(&TextData::UIInfoText, TextData::Category(37));
    EXPECT_EQ(&TextData::RequestText, &TextData::Category(TextType::RequestText));
    EXPECT_EQ(&TextData::RebirthText, TextData::Category(63));
    EXPECT_EQ(nullptr, TextData::Category(64));
    EXPECT_EQ(nullptr, TextData::Category(-1));
    EXPECT_EQ(27, static_cast<int>(TextType::CashShopText));
    EXPECT_EQ("UnitIInfoText", TextTypeName(TextType::UnitIInfoText));
    EXPECT_EQ("", TextTypeName(static_cast<TextType>(64)));
}

TEST_F(TextDataTest, LanguageLoadsThreeFilesLastTextWins) {
    auto report = TextData::LoadLanguage(SupportLanguage::en);
    ASSERT_EQ(3u, report.size());
    EXPECT_EQ("TextData", report[0].file);
    EXPECT_TRUE(report[0].found);
    EXPECT_EQ(86u, report[0].texts);  // two of its 88 entries have ids out of range (the forge texts included)
    EXPECT_EQ(59u, report[1].texts);  // with the alchemy screens' and the settings windows' texts
    EXPECT_EQ(821u, report[2].texts);  // the level-up popup's labels, the raid room's and its invitations' refusals, the counter-attack stage list's drops title, the alchemy draw's and its information panel's, the premium select draw's, the rewarded-video button's, the guild battle log's and reward screens', the guild defence order's, cheer and level windows' texts, the counter-attack menu entries, the growth, sale and first-purchase packages' and the cash shop's title, the challenge tower entry's and shop ticket's, the friend match texts, the guild battle screens', the guild raid screens' and their titles, the package offers', the challenge tower's, the red coins', the relay tower panel's, the world boss screens' with their titles and rank rewards', the town screens' and the plunder's, the three-tower PvP screens', the league screens' and windows' and the challenger screen's title, the league tickets', the cash shop's and VIP screens', the fifteen-unit arena's, the relay tower's and its title, the hero gacha's, the ranking screens' titles, tab and guild point texts, the currency tooltips, the enemy guild screen's title, the mission screen's and banner's, the chat window's and help board's, the login calendar and seven-day screen's, the arena windows' and best-rank popup's, the guild list, requests, options and member windows', the event hub's, the mailbox's and its hero announcement's, the tap skill screen's and picker's, the shops' and charge popups', the guild main screen's, the tap-boss screens' and the company's reroll and reset texts, the skills and sweep screens', damage ranking's, lobby profile's, auto retry's, first pick's, hero board's, transcendence's, rebirth's, the rebirth stages', polishing's, language, coupon, guide, friends, event badge and arena texts, and every text id the play scripts' screens read

    EXPECT_EQ("OK", TextData::GlovalText.get(0));          // TextData3 over TextData
    EXPECT_EQ("Heroes", TextData::UnitUIText.get(0));      // repeated within a file
    EXPECT_EQ("Armor", TextData::EquipTypeText.get(7));
    EXPECT_EQ("Rebirth max", TextData::RebirthText.get(1023));
    EXPECT_EQ("<color=#ffd200>Gold</color>\nline two", TextData::UserPointText.get(1));
    EXPECT_EQ(std::vector<int>({0, 1}), [] {
        std::vector<int> order;
        for (const auto& [index, text] : TextData::TipText) order.push_back(index);
        return order;
    }());
}

TEST_F(TextDataTest, LanguageChangeReplacesTheStore) {
    TextData::LoadLanguage(SupportLanguage::en);
    ASSERT_EQ("Only in English.", TextData::PopUpText.get(26));
    ASSERT_EQ("h", TextData::TimeText.get(9));

    TextData::LoadLanguage(SupportLanguage::ko);
    EXPECT_EQ(SupportLanguage::ko, Main::instance().language);
    EXPECT_FALSE(TextData::PopUpText.contains(26));
    EXPECT_EQ("시간", TextData::TimeText.get(9));
    EXPECT_FALSE(TextData::TipText.contains(0));
    EXPECT_EQ("갑옷", TextData::EquipTypeText.get(7));
    EXPECT_EQ("예", TextData::GlovalText.get(0));
    EXPECT_EQ(220u, TotalTexts());  // 64 + 1 + 1 + the hero board's 8, one of them replacing an earlier text, + the language, coupon and guide texts' 25 + the settings windows' 19 + the friends screens' 29 + the mailbox's 10 + the chat and help board's 40 + the town's 24

    TextData::LoadLanguage(SupportLanguage::ja);
    EXPECT_EQ("決定", TextData::GlovalText.get(43));
    EXPECT_FALSE(TextData::RebirthText.contains(1023));
}

TEST_F(TextDataTest, StoriesLoadOnFirstUseAndAgainAfterLanguageChange) {
    TextData::LoadLanguage(SupportLanguage::en);
    EXPECT_TRUE(TextData::WorldStoryText.empty());
    EXPECT_TRUE(TextData::HeroStoryText.empty());

    EXPECT_EQ("The second world.", TextData::get_worldStory(2));  // a repeated key: the last one
    EXPECT_EQ(3u, TextData::WorldStoryText.size());
    EXPECT_EQ("The counter-attack begins.", TextData::get_worldStory(16));
    EXPECT_EQ("", TextData::get_worldStory(99));
    EXPECT_TRUE(TextData::HeroStoryText.empty());  // each story file on its own first use
    EXPECT_EQ("A knight from the north.", TextData::get_heroStory(1001));
    EXPECT_EQ("", TextData::get_heroStory(1));

    TextData::LoadLanguage(SupportLanguage::ko);
    EXPECT_TRUE(TextData::WorldStoryText.empty());
    EXPECT_EQ("첫 번째 세계.", TextData::get_worldStory(1));
    EXPECT_EQ("", TextData::get_worldStory(16));
    EXPECT_EQ("북쪽에서 온 기사.", TextData::get_heroStory(1001));
}

TEST_F(TextDataTest, StoryFileIsReadAtFirstUseOnly) {
    TempDir res;
    std::filesystem::create_directories(res.path() / "LocalTxt/en");
    platform::LocalResources::SetRoot(res.path());
    auto writeStory = [&](const char* text) {
        std::ofstream(res.path() / "LocalTxt/en/WorldStory.json") << text;
    };
    TextData::LoadLanguage(SupportLanguage::en);
    writeStory(R"([{"IDX": 1, "Text": "written after the language load"}])");
    EXPECT_EQ("written after the language load", TextData::get_worldStory(1));
    writeStory(R"([{"IDX": 1, "Text": "changed later"}])");
    EXPECT_EQ("written after the language load", TextData::get_worldStory(1));
    TextData::InitTextData();
    EXPECT_EQ("changed later", TextData::get_worldStory(1));
}

TEST_F(TextDataTest, StoryEntriesReadLeniently) {
    TempDir res;
    std::filesystem::create_directories(res.path() / "LocalTxt/en");
    platform::LocalResources::SetRoot(res.path());
    std::ofstream(res.path() / "LocalTxt/en/HeroStory.json")
        << R"([{"IDX": 5, "Text": "five"}, {"Text": "no key"}, {"IDX": 6}, {"IDX": "7", "Text": 2.5}])";
    platform::LogCapture log;
    EXPECT_EQ("five", TextData::get_heroStory(5));
    EXPECT_EQ((std::map<int, std::string>{{0, "no key"}, {5, "five"}, {6, ""}, {7, "2.5"}}),
              Contents(TextData::HeroStoryText));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "toInt Key == IDX"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "toString Key == Text"));
}

TEST_F(TextDataTest, CartoonHoldsThePanelsOfTheWorldAskedForLast) {
    TextData::LoadLanguage(SupportLanguage::en);
    TextData::get_CartoonStroy(3);
    EXPECT_EQ((std::map<int, std::string>{{0, "world 3, panel 0"}, {127, "world 3, panel 127"}}),
              Contents(TextData::CartoonText));
    TextData::get_CartoonStroy(2);
    EXPECT_EQ((std::map<int, std::string>{{0, "world 2, panel 0"}, {127, "world 2, panel 127"}}),
              Contents(TextData::CartoonText));
    TextData::get_CartoonStroy(7);
    EXPECT_TRUE(TextData::CartoonText.empty());

    Main::instance().language = SupportLanguage::ko;  // the file is read again on every call
    TextData::get_CartoonStroy(3);
    EXPECT_EQ((std::map<int, std::string>{{0, "3세계 0번"}, {1, "3세계 1번"}}), Contents(TextData::CartoonText));
    Main::instance().language = SupportLanguage::th;  // no comic file: stays empty
    TextData::get_CartoonStroy(3);
    EXPECT_TRUE(TextData::CartoonText.empty());
}

TEST_F(TextDataTest, RequestBoardWordByDungeonType) {
    TextData::LoadLanguage(SupportLanguage::en);
    const std::pair<DungeonType, const char*> cases[] = {
        {DungeonType::Normal, "Normal"}, {DungeonType::Elite, "Elite"}, {DungeonType::TribeDungeon, "Tribe"},
        {DungeonType::Daily, ""},        {DungeonType::Equip, ""},      {DungeonType::ChallengeTower, ""},
    };
    for (const auto& [type, word] : cases) EXPECT_EQ(word, TextData::get_ReqDungeonTypeText(type)) << DungeonTypeName(type);
}

TEST_F(TextDataTest, ScreenHelpText) {
    TextData::LoadLanguage(SupportLanguage::en);
    EXPECT_EQ("Challenge Tower", TextData::getUIInfoText(UI_InfoType::ChallengeTower));
    EXPECT_EQ("Challenge Tower", TextData::getUIInfoText(UI_InfoType::ChallengeTowerEnter));
    EXPECT_EQ("Heroes", TextData::getUIInfoText(UI_InfoType::UnitUI));
    EXPECT_EQ(std::nullopt, TextData::getUIInfoText(UI_InfoType::TitleUI));

    GameData::SelRequestData = std::make_shared<RequestData>(12);
    EXPECT_EQ("Help request", TextData::getUIInfoText(UI_InfoType::TitleUI));
    EXPECT_EQ("Heroes", TextData::getUIInfoText(UI_InfoType::UnitUI));
    GameData::SelRequestData.reset();
}

TEST_F(TextDataTest, MalformedFileAddsNothingAndLogs) {
    platform::LogCapture log;
    auto report = TextData::LoadLanguage(SupportLanguage::de);
    EXPECT_TRUE(report[0].found);
    EXPECT_EQ(0u, report[0].texts);
    EXPECT_FALSE(report[1].found);
    EXPECT_EQ(0u, TotalTexts());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "LoadTextData: text is not a JSON list of texts"));

    log.clear();
    EXPECT_EQ(0u, TextData::LoadTextData(R"({"IDX": 1, "Text": "an object, not a list"})"));
    EXPECT_EQ(0u, TextData::addDownLoadText(""));
    EXPECT_EQ(0u, TotalTexts());
    EXPECT_EQ(2u, log.count(platform::LogLevel::Error));
}

TEST_F(TextDataTest, MalformedEntriesAreSkippedWithALogLine) {
    platform::LogCapture log;
    size_t filed = TextData::LoadTextData(R"([
        {"IDX": 1, "Text": "kept"},
        {"Text": "no id"},
        {"IDX": "abc", "Text": "bad id"},
        {"IDX": 1.5, "Text": "fractional id"},
        {"IDX": true, "Text": "bool id"},
        {"IDX": 4294967297, "Text": "huge id"},
        {"IDX": 2},
        {"IDX": 3, "Text": ["a list"]},
        {"IDX": 4, "Text": {"an": "object"}},
        "not an object",
        {"IDX": "5", "Text": "id as text"},
        {"IDX": 6.0, "Text": 2.5},
        {"IDX": 7, "Text": null},
        {"IDX": 8, "Text": true, "Extra": 1}
    ])");
    EXPECT_EQ(5u, filed);
    EXPECT_EQ((std::map<int, std::string>{{1, "kept"}, {5, "id as text"}, {6, "2.5"}, {7, ""}, {8, "True"}}),
              Contents(TextData::TimeText));
    EXPECT_EQ(9u, log.count(platform::LogLevel::Warning));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LoadTextData: entry 1 skipped: no IDX"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LoadTextData: entry 3 skipped: IDX is not an integer"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LoadTextData: entry 6 skipped: no Text"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LoadTextData: entry 7 skipped: Text is not a text"));
}

TEST_F(TextDataTest, DebugFlagIsTheLogDebugGate) {
    EXPECT_FALSE(TextData::debug);
    TextData::debug = true;
    EXPECT_TRUE(platform::Log::DebugEnabled());
    {
        platform::LogCapture log;
        platform::Log::Debug("extra line");
        EXPECT_TRUE(log.containsSubstr("extra line"));
    }
    platform::Log::SetDebug(false);
    EXPECT_FALSE(TextData::debug);
}

TEST_F(TextDataTest, InitRebuildsCurrencySprites) {
    TextData::UserPointSpriteName[0] = "stale";
    TextData::InitTextData();
    EXPECT_EQ(std::string(TextData::OriUserPointSpriteName[0]), TextData::UserPointSpriteName[0]);
}

}  // namespace
