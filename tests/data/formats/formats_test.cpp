/*
 * Covers the texts and small text functions of TextData: format strings, colour markup, icon and
 * clip names, asset paths, the EU country check, the nickname rule and the filling of mission
 * placeholders. Most tests walk a local table of inputs and expected results. UserPointSpriteName,
 * TextureAssetStr, TitleText and debug are shared mutable state, so tests that depend on them put
 * them into a known state first. The nickname and mission fixtures also refresh the GameContext
 * before and after each test, and refusals of a nickname are read back from the recorded popups.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/AniState.h"
#include "data/context/GameContext.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "modes/arena/RankBattleManager.h"
#include "platform/Log.h"
#include "test_support/Locale.h"
#include "test_support/PopupRecord.h"
#include "test_support/TempDir.h"
#include "ui/PopUpManager.h"

namespace {

// Building a std::string from a null pointer is undefined, so a null literal becomes a visible
// <null> that fails its comparison with a readable message.
std::string Str(const char* s) { return s ? std::string(s) : std::string("<null>"); }

// ---- Format strings ----

TEST(StatInfoText, EveryEntryIsPresentAndTheCountdownFormatPadsToTwoDigits) {
    // The entries are plain pointers, and one that is left without an initializer would be null,
    // so the whole table is walked before single entries are formatted.
    for (size_t i = 0; i < TextData::StatInfoText.size(); ++i) {
        EXPECT_NE(TextData::StatInfoText[i], nullptr) << "entry " << i;
    }
    // Entry 19 takes three numbers and pads each to two digits, so 5, 7, 9 gives 05:07:09. The
    // second call shows that a zero in the middle still fills its place as 00.
    EXPECT_EQ(StringFormat(TextData::StatInfoText[19], 5, 7, 9), "05:07:09");
    EXPECT_EQ(StringFormat(TextData::StatInfoText[19], 12, 0, 59), "12:00:59");
}

TEST(StatInfoText, EntriesWhoseSpacingAndMarkupScreensRelyOn) {
    struct Case {
        int index;
        const char* text;
    };
    // Spacing counts here: entry 18 has two spaces on each side of the tilde, and entries 33 and
    // 34 have one space before the colon and two after it. Tidying them would change what the
    // screens show.
    const Case cases[] = {
        {0, "{0} {1}"},
        {11, "{0}/{1}"},  // also the language folder of the text resources
        {13, "{0:0#} : {1:0#}"},
        {18, "{0}  ~  {1}"},
        {21, "{0}\n\n{1}"},
        {24, "{0} <size=24>({1})</size>"},
        {33, "{0} :  <color=#fff58900>{1}</color>"},
        {34, "{0} :  <color=#fff58900>{1} ({2:D2} : {3:D2})</color>"},
        {51, "{0} : {1}\n"},
        {56, "<color=#ffff00>{0}</color>"},
    };
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses.
    for (const auto& c : cases) EXPECT_STREQ(TextData::StatInfoText[c.index], c.text) << "entry " << c.index;
    EXPECT_EQ(StringFormat(TextData::StatInfoText[11], "en", "TextData"), "en/TextData");
    EXPECT_EQ(StringFormat(TextData::StatInfoText[13], 3, 45), "03 : 45");
}

// ---- Colour markup ----

TEST(ColorMarkup, NamedColoursWrapTheTextInTheirColour) {
    struct Case {
        std::string got;
        const char* want;
    };
    // The colour code is compared as text, including its length: UI_Yellow has six digits where
    // Yellow has eight. UI_Red2 gives the same markup as Red, while UI_Red has a darker colour of
    // its own.
    const Case cases[] = {
        {TextData::ColorText("123456", "x"), "<color=#123456>x</color>"},
        {TextData::Yellow("a"), "<color=#ffff00ff>a</color>"},
        {TextData::Red("a"), "<color=#ff0000ff>a</color>"},
        {TextData::Green("a"), "<color=#00ff00ff>a</color>"},
        {TextData::UI_Green("a"), "<color=#3ce600ff>a</color>"},
        {TextData::UI_Yellow("a"), "<color=#fff835>a</color>"},
        {TextData::UI_Gray("a"), "<color=#635f5dff>a</color>"},
        {TextData::UI_Red("a"), "<color=#c80000ff>a</color>"},
        {TextData::UI_Red2("a"), "<color=#ff0000ff>a</color>"},
        {TextData::UI_Orange("a"), "<color=#ffbd0100>a</color>"},
        // a text carrying braces is not a format
        {TextData::Yellow("{0}"), "<color=#ffff00ff>{0}</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ColorMarkup, HelpRequestLabelsTakeTheColourOfTheirStageType) {
    EXPECT_EQ(TextData::get_RequestTypeColorText("N", DungeonType::Normal), "<color=#ffff00ff>N</color>");
    EXPECT_EQ(TextData::get_RequestTypeColorText("E", DungeonType::Elite), "<color=#ff9600>E</color>");
    EXPECT_EQ(TextData::get_RequestTypeColorText("T", DungeonType::TribeDungeon), "<color=#dc64ff>T</color>");
    // A stage type without a colour, such as Daily, gives the bare label and no empty or default
    // tag around it.
    EXPECT_EQ(TextData::get_RequestTypeColorText("D", DungeonType::Daily), "D");
}

// ---- Currency icons ----

TEST(UserPointSpriteName, RebuildCopiesTheBaseListAndTheLaterCurrenciesAndClearsTheRest) {
    // The slots are dirtied first because the table outlives each test. Slot 50 must come out
    // empty below, which shows that the rebuild clears old content and does not merely write its
    // own entries over it.
    TextData::UserPointSpriteName[50] = "left over";
    TextData::UserPointSpriteName[3] = "changed";
    TextData::rebuildUserPointSpriteName();

    const auto& names = TextData::UserPointSpriteName;
    EXPECT_EQ(names[0], "CommonIcon_65");
    EXPECT_EQ(names[int(MoneyType::Gold)], "CommonIcon_12");
    EXPECT_EQ(names[int(MoneyType::SvBell)], "CommonIcon_SvCo");
    EXPECT_EQ(names[17], "CommonIcon_Tickets");  // values without a member still have an icon
    EXPECT_EQ(names[int(MoneyType::GageTk)], "Gachya_07");
    EXPECT_EQ(names[int(MoneyType::ClrTk)], "CommonIcon_Tickets");
    EXPECT_EQ(names[int(MoneyType::VIP_Point)], "CommonIcon_137");
    EXPECT_EQ(names[int(MoneyType::AnySoStn)], "CommonIcon_139");
    EXPECT_EQ(names[int(MoneyType::HnrCo)], "CommonIcon_143");
    EXPECT_EQ(names[int(MoneyType::Alchemy)], "CommonIcon_147");
    EXPECT_EQ(names[int(MoneyType::AlchemyPowder)], "CommonIcon_AlchemyPowder");

    // The total catches an icon added or lost in a slot that is not named above: 27 from the base
    // list and 5 later ones make 32. An icon that only moved between two unnamed slots would leave
    // the total unchanged.
    int filled = 0;
    for (const auto& n : names) filled += n.empty() ? 0 : 1;
    EXPECT_EQ(filled, 27 + 5);
    EXPECT_TRUE(names[50].empty());
    EXPECT_TRUE(names[int(MoneyType::Mon)].empty());
    EXPECT_TRUE(names[99].empty());
}

TEST(UserPointSpriteName, InitTextDataRebuildsIt) {
    // Clearing the slot first makes the check depend on InitTextData itself, since an earlier test
    // may already have filled the table.
    TextData::UserPointSpriteName[int(MoneyType::HnrCo)].clear();
    TextData::InitTextData();
    EXPECT_EQ(TextData::UserPointSpriteName[int(MoneyType::HnrCo)], "CommonIcon_143");
}

// ---- Clip names ----

TEST(UnitAniName, StatesWithoutAClipHaveNoNameAndEndHasAnEmptyOne) {
    // Two kinds of missing name are kept apart: None and None2 hold a null pointer, End holds an
    // empty string. Code that reads this table must test for null before it uses the entry as
    // text.
    EXPECT_EQ(TextData::Unit_AniName[int(AniState::None)], nullptr);
    EXPECT_EQ(TextData::Unit_AniName[int(AniState::None2)], nullptr);
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::End)], "");
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::IDLE)], "Idle");
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::WIN)], "Victory");
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::MainSkill)], "Skill1");
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::RevivalWait)], "DieIng");
    // States can share a clip: DESTROY and IDLE both name Idle, so a clip name does not lead back
    // to a single state.
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::DESTROY)], "Idle");
    EXPECT_STREQ(TextData::Unit_AniName[int(AniState::NoTouchDie)], "NoTouchDie");
}

// ---- Effect paths ----

TEST(HitEffectPath, StandardNamesHaveCriticalAndNormalFormsOthersOneForm) {
    struct Case {
        bool critical;
        const char* name;
        const char* path;
    };
    // Hit, Bow and Magic are completed by the flag, with _C for a critical hit and _N otherwise,
    // so a critical Magic gives Magic_C. Fire has a single asset, so both of its rows expect the
    // same path.
    const Case cases[] = {
        {true, "", "Effect/Damage/Hit_C"},
        {false, "", "Effect/Damage/Hit_N"},
        {true, "Hit", "Effect/Damage/Hit_C"},
        {false, "Bow", "Effect/Damage/Bow_N"},
        {true, "Magic", "Effect/Damage/Magic_C"},
        {true, "Fire", "Effect/Damage/Fire"},
        {false, "Fire", "Effect/Damage/Fire"},
        {true, "hit", "Effect/Damage/hit"},  // names are case-sensitive asset names
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextData::HitEffectPath(c.critical, c.name), c.path) << c.name << " critical=" << c.critical;
    }
}

TEST(EffectPaths, NamedPatterns) {
    // The flag selects the folder and leaves the name alone: true gives Ready_Low, false gives
    // Ready.
    EXPECT_EQ(TextData::ReadyEffectPath(true, "Aura"), "Effect/Ready_Low/Aura");
    EXPECT_EQ(TextData::ReadyEffectPath(false, "Aura"), "Effect/Ready/Aura");
    EXPECT_EQ(TextData::UIEffectPath("Star"), "Effect/UI/Star");
    EXPECT_EQ(TextData::XMasDecoPath(3), "Effect/XMas/3");
    EXPECT_EQ(TextData::EtcEffectPath("Dust"), "Effect/Etc/Dust");
    // The string_view picks the overload that takes a name. The overload for a SkillCommandType,
    // tested next, can also answer that there is no path.
    EXPECT_EQ(TextData::StateEffectPath(std::string_view("Custom")), "Effect/Status/Custom");
}

TEST(StateEffectPath, ByCommandTypeOnlyForTypesWithAName) {
    struct Case {
        int type;
        std::optional<std::string> path;
    };
    // The types are raw integers so that values outside the enum can be cast and passed in. The
    // lookup has to check both ends before it indexes the table, as -1 and 500 must give no path
    // just like a type that has no name.
    const Case cases[] = {
        {19, "Effect/Status/4_Stun"},
        {1, std::nullopt},  // Damage: no status effect
        {0, std::nullopt},
        {2, "Effect/Status/3_Poison"},
        {75, "Effect/Status/Ice_Debuff"},
        {92, "Effect/Status/0_Tombstone"},
        {142, "Effect/Status/ChargeApDmg"},
        {143, std::nullopt},  // Max, beyond the table
        {500, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextData::StateEffectPath(static_cast<SkillCommandType>(c.type)), c.path) << "type " << c.type;
    }
    // A null entry marks a type without a status effect. The total guards the rows that are not
    // listed above against a name that is dropped or added by mistake.
    int named = 0;
    for (const char* n : TextData::StateEffectName) named += n ? 1 : 0;
    EXPECT_EQ(named, 74);
}

// ---- Asset bundles and textures ----

TEST(TexCollectionAssetName, ItemKindsWithATextureCollection) {
    struct Case {
        MoneyType type;
        bool equip;
        std::optional<std::string> bundle;
    };
    // The flag decides the bundle for PmtMtr, unitmat when it is true and unitnonemat when it is
    // false. Gold has no collection with either value, and the answer is then nullopt, not an
    // empty bundle name.
    const Case cases[] = {
        {MoneyType::PmtMtr, true, "unitmat"},
        {MoneyType::PmtMtr, false, "unitnonemat"},
        {MoneyType::UpMtr, false, "equipmat"},
        {MoneyType::EtcIt, true, "etcitem"},
        {MoneyType::Equip, false, "equip"},
        {MoneyType::Unit_1, false, "unit_1"},
        {MoneyType::Unit_2, false, "unit_2"},
        {MoneyType::Gold, false, std::nullopt},
        {MoneyType::Gold, true, std::nullopt},
        {MoneyType::SoStn, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextData::TexCollectionAssetName(c.type, c.equip), c.bundle) << MoneyTypeName(c.type);
    }
}

TEST(TextureAssetPath, KnownKindsFillTheirPatternAndRememberIt) {
    struct Case {
        MoneyType type;
        int id;
        const char* path;
        const char* pattern;
    };
    // The last column is the pattern that the call leaves in TextureAssetStr. It keeps its {0},
    // because the id goes only into the returned path: 1203 gives skill/sk_1203 while skill/sk_{0}
    // is remembered. The Birthday1st pattern has no placeholder, so its id 9 does not appear.
    const Case cases[] = {
        {MoneyType::SkTex, 1203, "skill/sk_1203", "skill/sk_{0}"},
        {MoneyType::WorldMapTex, 4, "worldmapback/wmb_4", "worldmapback/wmb_{0}"},
        {MoneyType::CartoonTex, 12, "cartoonstory/cartoonstory_12", "cartoonstory/cartoonstory_{0}"},
        {MoneyType::LevelPackageTex, 2, "event/levelpackage_2", "event/levelpackage_{0}"},
        {MoneyType::Birthday1st, 9, "event/birthday1st", "event/birthday1st"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextData::TextureAssetPath(c.type, c.id), c.path);
        EXPECT_EQ(TextData::TextureAssetStr, c.pattern);
    }
}

TEST(TextureAssetPath, AKindWithoutTextureGivesNoPathInsteadOfTheLastPattern) {
    // This call loads the shared pattern with a known value. If the failing call below reused it,
    // the result would be skill/sk_7 again, a valid path to the wrong image. An empty path, an
    // unchanged pattern and a log line are expected instead.
    EXPECT_EQ(TextData::TextureAssetPath(MoneyType::SkTex, 7), "skill/sk_7");
    platform::LogCapture log;
    EXPECT_EQ(TextData::TextureAssetPath(MoneyType::PmtMtr, 7), "");
    EXPECT_EQ(TextData::TextureAssetStr, "skill/sk_{0}");
    EXPECT_TRUE(log.containsSubstr("TextureAssetPath"));
}

TEST(TextureAssetPath, LoadingImageByLanguage) {
    // This overload takes the language between kind and id and uses its name as a folder, so zh_tw
    // with id 3 gives loading/zh_tw/l_3.
    EXPECT_EQ(TextData::TextureAssetPath(MoneyType::Loading, SupportLanguage::zh_tw, 3), "loading/zh_tw/l_3");
    EXPECT_EQ(TextData::TextureAssetPath(MoneyType::Loading, SupportLanguage::ko, 10), "loading/ko/l_10");
}

// ---- EU consent ----

// A ctype that lowers like a Turkish locale: capital I does not become i.
class TurkishLikeCtype : public std::ctype<char> {
protected:
    // The replacement only has to differ from i. Lowered through this facet, LI becomes an l
    // followed by \x01, which matches no country code, so a check that relied on the global locale
    // would fail.
    char do_tolower(char c) const override { return c == 'I' ? '\x01' : std::ctype<char>::do_tolower(c); }
    const char* do_tolower(char* lo, const char* hi) const override {
        for (; lo < hi; ++lo) *lo = do_tolower(*lo);
        return hi;
    }
};

void ExpectEuCases() {
    struct Case {
        const char* code;
        bool eu;
    };
    const Case cases[] = {
        {"GB", true}, {"gb", true}, {"KR", false}, {"", true},  {"IS", true},
        {"LI", true}, {"Fi", true}, {"US", false}, {"JP", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TextData::check_EU(c.code), c.eu) << "code " << c.code;
}

TEST(CheckEU, CountryCodes) { ExpectEuCases(); }

TEST(CheckEU, SameAnswersUnderAnotherProcessLocale) {
    // The locale owns the facet created with new and deletes it when it is no longer used, so
    // there is no delete here. The call returns the former global locale, which is put back after
    // the cases. They use EXPECT only, so a mismatch cannot skip that step.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new TurkishLikeCtype));
    ExpectEuCases();
    std::locale::global(before);
}

// The C library's own case mapping under a Turkish locale (dotless i).
TEST(CheckEU, SameAnswersUnderATurkishCLocale) {
    // With a null second argument setlocale only reports the current locale. The result is copied
    // because a later setlocale call may overwrite the text it points to.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    TempDir dir;
    if (!UseLocale(dir, "tr_TR")) GTEST_SKIP() << "no Turkish locale available";
    ExpectEuCases();
    std::setlocale(LC_ALL, cBefore.c_str());
}

TEST(CheckEU, LogsTheCodeOnlyInDebug) {
    platform::LogCapture log;
    // The flag is shared by the whole program, so it is set explicitly and turned off again before
    // the last check. One capture covers both calls, which is why the negative check has to stand
    // before the second call.
    TextData::debug = false;
    TextData::check_EU("GB");
    EXPECT_FALSE(log.containsSubstr("Check_EU:"));
    TextData::debug = true;
    TextData::check_EU("GB");
    TextData::debug = false;
    EXPECT_TRUE(log.containsSubstr("Check_EU:GB"));
}

// ---- Nickname rule ----

class NicknameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContext::current().Fresh();
        // These are the title entries a refusal draws on: 7 for a forbidden character, 9 and 10
        // for a wrong length, and 11 for the rule that is added to a length message.
        TextData::TitleText.set(7, "special");
        TextData::TitleText.set(9, "too long");
        TextData::TitleText.set(10, "too short");
        TextData::TitleText.set(11, "2 to 9 letters");
    }
    void TearDown() override { GameContext::current().Fresh(); }
    // Only requests of kind Alert are collected, in the order they were recorded. Comparing the
    // whole list therefore checks the number of alerts as well as their text.
    std::vector<std::string> alerts() const {
        std::vector<std::string> texts;
        for (const auto& r : PopupRecord::Current().requests()) {
            if (r.kind == PopUpManager::RequestKind::Alert) texts.push_back(r.text);
        }
        return texts;
    }
};

TEST_F(NicknameTest, RefusedNamesShowTheirReason) {
    struct Case {
        const char* name;
        const char* message;
    };
    // A wrong length shows the reason, a blank line and then the rule, while a forbidden character
    // shows its reason alone. The name ㄱㄴㄷ has an allowed length and is refused because it is made
    // of single Korean letters, not syllables.
    const Case cases[] = {
        {"", "too short\n\n2 to 9 letters"},
        {"a", "too short\n\n2 to 9 letters"},
        {"가", "too short\n\n2 to 9 letters"},            // 3 bytes, one letter
        {"abcdefghij", "too long\n\n2 to 9 letters"},
        {"가나다라마바사아자차", "too long\n\n2 to 9 letters"},  // ten letters
        {"😀😀😀😀😀", "too long\n\n2 to 9 letters"},          // ten UTF-16 units
        {"ab!c", "special"},
        {"ㄱㄴㄷ", "special"},
        {"a b\"", "special"},
    };
    for (const auto& c : cases) {
        // Without the reset the alerts of earlier names would still be on record, and the
        // comparison with a list of one would fail from the second name on.
        PopUpManager::instance().reset();
        EXPECT_FALSE(TextData::checkUserNickStr(c.name)) << c.name;
        EXPECT_EQ(alerts(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST_F(NicknameTest, AcceptedNamesShowNothing) {
    // Both limits are inclusive: ab has 2 units and abcdefghi has 9. The nine Korean syllables
    // take 27 bytes in UTF-8 and four emoji make 8 UTF-16 units, so a limit counted in bytes would
    // refuse names that must pass.
    for (const char* name : {"abcd", "ab", "abcdefghi", "가나", "가나다라마바사아자", "Ab_1-.", "😀😀😀😀"}) {
        EXPECT_TRUE(TextData::checkUserNickStr(name)) << name;
    }
    // There is no reset inside the loop, so one check at the end covers the alerts of all names.
    EXPECT_TRUE(alerts().empty());
}

TEST_F(NicknameTest, ARefusalWithoutItsTextStillRefusesWithThePlainMessage) {
    TextData::TitleText.clear();
    // The names cover both kinds of refusal, character and length. With the titles gone they must
    // all show the same fixed text, so that the player still gets one alert with a reason in it.
    for (const char* name : {"ab!c", "ㄱㄴㄷ", "a", "abcdefghij"}) {
        PopUpManager::instance().reset();
        EXPECT_FALSE(TextData::checkUserNickStr(name)) << name;
        EXPECT_EQ(alerts(), std::vector<std::string>{TextData::kNickNameRefusedText}) << name;
    }
}

TEST(CheckingSpecialText, EachForbiddenCharacterAndSomeAllowedOnes) {
    for (const char* c : {"~", "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "=", "+", "|", "\\", "/", ":",
                          ";", "?", "<", ">", "'", "\"", "ㄱ", "ㅎ", "ㅏ", "\u3130", "\u318F"}) {
        // The character sits in the middle of the text, so a check of only the first or last one
        // would miss it.
        EXPECT_TRUE(TextData::CheckingSpecialText(std::string("ab") + c + "cd")) << c;
    }
    for (const char* text : {"abc", "-_.,", "가힣", "漢字", " ", "[]{}", "\u3190", "\u312F", "😀"}) {
        EXPECT_FALSE(TextData::CheckingSpecialText(text)) << text;
    }
    // broken UTF-8 is checked without failing
    EXPECT_FALSE(TextData::CheckingSpecialText("ab\xff\xfe"));
    // A broken byte must not end the scan, since the exclamation mark after it still has to be
    // found.
    EXPECT_TRUE(TextData::CheckingSpecialText("\xff!"));
}

// ---- Mission placeholders ----

TEST(MissionText, FirstPlaceholderInListOrder) {
    struct Case {
        const char* text;
        int index;
    };
    // The order of the placeholder list decides, not the order in the text: "Reach %RkCls and win
    // %d" gives 0 because %d is looked for first, although %RkCls stands earlier. In the same way
    // a text with both %KdmIdx and %Idx gives 3 and not 4. Without a placeholder the answer is -1.
    const Case cases[] = {
        {"Clear %d stages", 0},
        {"Promote to %PmtRareNm", 1},
        {"Forge %EquiGrdNm gear", 2},
        {"Clear %KdmIdx-%Idx", 3},
        {"Stage %Idx", 4},
        {"Reach %RkCls and win %d", 0},
        {"Reach %RkCls", 5},
        {"Gain %f", 6},
        {"No placeholder", -1},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TextData::getMissionReplaceIDX(c.text), c.index) << c.text;
}

class MissionTextTest : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override { GameContext::current().Fresh(); }
};

TEST_F(MissionTextTest, FillsThePlaceholderOfThePosition) {
    // Only rarity 3 and grade 4 get a name. The case with rarity 9 shows that a missing name is
    // filled in as nothing and leaves "Promote to " with its trailing space.
    TextData::UnitUpgradeName.set(3, "Rare");
    TextData::EquipGradeName.set(4, "Epic");
    // The arena tier of a rank: ranks 2 and below are the second row's.
    ASSERT_TRUE(TableDataManager::instance().load_UserBattleTableData(
        JsonValue::parse(R"([[1, 1, 10000, 100, 5, 200, 1, "Champion"], [2, 2, 5000, 50, 5, 170, 2, "Gold League"]])")));
    struct Case {
        const char* text;
        // The position alone selects what is replaced. Position 4 is a valid answer of
        // getMissionReplaceIDX, yet it leaves %Idx in the text as it is, just as the unknown
        // positions 7 and -1 leave %d.
        int position;
        int number;
        const char* result;
    };
    // For position 3 the number packs two values of six bits each, the stage in the lowest bits
    // and the world above it. 325 is 5 * 64 + 5, so world 5 stage 5. 4101 is 64 * 64 + 5, and the
    // 64 does not fit in six bits, so the world becomes 0. Repeated placeholders are all filled,
    // as the 2-7 and "12 times, 12" cases show.
    const Case cases[] = {
        {"World %KdmIdx stage %Idx", 3, 4101, "World 0 stage 5"},
        {"World %KdmIdx stage %Idx", 3, 325, "World 5 stage 5"},
        {"%KdmIdx-%Idx, again %KdmIdx-%Idx", 3, 4096 + 2 * 64 + 7, "2-7, again 2-7"},
        {"Win %d times, %d!", 0, 12, "Win 12 times, 12!"},
        {"Win %d times", 0, -3, "Win -3 times"},
        {"Get %f", 6, 40, "Get 40"},
        {"Promote to %PmtRareNm", 1, 3, "Promote to Rare"},
        {"Promote to %PmtRareNm", 1, 9, "Promote to "},
        {"Forge %EquiGrdNm", 2, 4, "Forge Epic"},
        {"Reach %RkCls", 5, 2, "Reach Gold League"},
        {"Reach %RkCls", 5, 8, "Reach Gold League"},
        {"Reach %RkCls", 5, 0, "Reach "},
        {"Stage %Idx", 4, 5, "Stage %Idx"},
        {"Win %d", 7, 5, "Win %d"},
        {"Win %d", -1, 5, "Win %d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextData::getMissionText(c.text, c.position, c.number), c.result)
            << c.text << " @" << c.position << " #" << c.number;
    }
}

// ---- Literals that must match saved settings and shipped assets ----

TEST(SharedLiterals, SettingsKeysAndNamesOthersDependOn) {
    struct Case {
        const char* got;
        const char* want;
    };
    // The value matters here, not the name of the member: FXSoundKey holds FXOn and BGSoundkey
    // holds BGOn. A setting is found again by this text, so a changed key would leave the stored
    // value unread.
    const Case cases[] = {
        {TextData::FirstRunAppKey, "FirstRunAppKey"},
        {TextData::LastInAppEvNo, "LastInAppEvNo"},
        {TextData::FXSoundKey, "FXOn"},
        {TextData::BGSoundkey, "BGOn"},
        {TextData::SkillCameraKey, "SkillCameraKey"},
        {TextData::BuyCashEventKey, "BCEvt"},
        {TextData::GDPR_AgreeKey, "GDPR_AgreeKey"},
        {TextData::ASC_92, "\\"},
        {TextData::MouseX, "Mouse X"},
        {TextData::OverName, ".."},
        {TextData::TownImg, "Lab_Bg_0{0}"},
        {TextData::HeroBoard_off, "Hero_board_{0}_off"},
        {TextData::ItemBack, "Item_{0}_back"},
        {TextData::UnitLHandBoneName, "Bip001 L Hand"},
        {TextData::BurnExplosionPath, "Effect/Damage/BurnExplosion"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.got), c.want);
    // The constant is a pattern with a place for the number in the middle, so 2 gives JobType2 and
    // the _on ending stays behind it.
    EXPECT_EQ(TextData::getSpriteName(TextData::ButtonText_JobTypeOn, 2), "ButtonText_JobType2_on");
    EXPECT_EQ(TextData::FormatText(TextData::TeamSkillIconText, 1, 4), "Tsk_1_4");
    EXPECT_EQ(TextData::FormatText(TextData::PushAgreeBase, 2026, 12, 26),
              "2026년 12월 26일\n[Embervale]푸시 알림 수신 동의 ");
}

}  // namespace
