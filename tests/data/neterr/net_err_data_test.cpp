/*
 * Tests the table of server messages that NetErrData loads on construction for the language set in
 * Main, and the two lookups on it. getErrMsg logs each request and, outside Korean and English,
 * adds the code below the message, while getResultCodeMsg gives the text alone. The fixture sets
 * the resource root and restores the language, and each test chooses the language before it builds
 * an object. Unknown codes and unusable files lead to a fallback text that carries the code.
 */
#include <gtest/gtest.h>

#include "app/Main.h"
#include "data/text/NetErrData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "test_support/TestData.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

class NetErrDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set before each test because one test points it elsewhere for a while.
        platform::LocalResources::SetRoot(TestDataDir() / "res");
        m_saved = Main::instance().language;
    }
    void TearDown() override { Main::instance().language = m_saved; }

    static NetErrData LoadFor(SupportLanguage language) {
        // The order matters: the constructor picks the file by the language current at that
        // moment, so setting it afterwards would load the wrong texts.
        Main::instance().language = language;
        return NetErrData();
    }

private:
    SupportLanguage m_saved = SupportLanguage::en;
};

}  // namespace

TEST_F(NetErrDataTest, KoreanAndEnglishShowTheMessageAlone) {
    const NetErrData en = LoadFor(SupportLanguage::en);
    LogCapture log;
    EXPECT_EQ(en.getErrMsg(7), "Not enough gold.");
    EXPECT_TRUE(log.contains(LogLevel::Error, "getErrMsg :7"));
    EXPECT_EQ(en.getErrMsg(12), "Your session has expired.");  // "IDX" given as text

    const NetErrData ko = LoadFor(SupportLanguage::ko);
    EXPECT_EQ(ko.getErrMsg(7), "골드가 부족합니다.");
    EXPECT_EQ(ko.getResultCodeMsg(20), "서버가 혼잡합니다.");
}

TEST_F(NetErrDataTest, OtherLanguagesAddTheCodeBelowTheMessage) {
    const NetErrData ja = LoadFor(SupportLanguage::ja);
    EXPECT_EQ(ja.getErrMsg(7), "ゴールドが足りません。\n\n( 7 )");
    // The result-code text never carries the code.
    EXPECT_EQ(ja.getResultCodeMsg(7), "ゴールドが足りません。");

    // The rule follows the language current when the text is asked for.
    for (int n = 0; n < SupportLanguageCount; ++n) {
        // The same object serves all languages and is not loaded again. Its text stays Japanese
        // even for ko and en, and only the added code comes and goes.
        const auto language = static_cast<SupportLanguage>(n);
        Main::instance().language = language;
        const bool alone = language == SupportLanguage::ko || language == SupportLanguage::en;
        EXPECT_EQ(ja.getErrMsg(7), alone ? "ゴールドが足りません。" : "ゴールドが足りません。\n\n( 7 )") << n;
    }
}

TEST_F(NetErrDataTest, UnknownCodesShowTheBareCodeAndAreStillLogged) {
    for (const SupportLanguage language : {SupportLanguage::en, SupportLanguage::ja, SupportLanguage::de}) {
        const NetErrData data = LoadFor(language);
        // The capture starts after the load, so the count of one error below covers the two
        // lookups and nothing logged while reading the file.
        LogCapture log;
        EXPECT_EQ(data.getErrMsg(1005), "ERROR ( 1005 )");
        EXPECT_TRUE(log.contains(LogLevel::Error, "getErrMsg :1005"));
        EXPECT_EQ(data.getResultCodeMsg(1005), "CODE ( 1005 )");
        EXPECT_EQ(log.count(LogLevel::Error), 1u);  // only getErrMsg logs
    }
    // No file for German at all: every code falls back.
    const NetErrData de = LoadFor(SupportLanguage::de);
    EXPECT_TRUE(de.errResultText().empty());
    EXPECT_EQ(de.getErrMsg(7), "ERROR ( 7 )");
    EXPECT_EQ(de.getErrMsg(-3), "ERROR ( -3 )");
}

TEST_F(NetErrDataTest, RepeatedCodesKeepTheLastTextAndBadEntriesAreSkipped) {
    // A file of hostile entries, kept apart from the resources the client runs with.
    platform::LocalResources::SetRoot(TestDataDir() / "res_bad");
    Main::instance().language = SupportLanguage::en;
    // Here the capture has to be open before the object is built, because the skipped entries are
    // logged during the load.
    LogCapture log;
    const NetErrData en;
    EXPECT_EQ(en.getResultCodeMsg(20), "The server is busy.");
    EXPECT_EQ(en.getResultCodeMsg(-1), "Unknown failure.");
    // 7, "12", 20 (twice) and -1 are usable; the other six entries are not.
    EXPECT_EQ(en.errResultText().size(), 4u);
    EXPECT_EQ(en.getResultCodeMsg(30), "CODE ( 30 )");
    EXPECT_EQ(en.getResultCodeMsg(31), "CODE ( 31 )");
    // Code 0 is asked for because an unreadable IDX that was turned into zero would show up under
    // it.
    EXPECT_EQ(en.getResultCodeMsg(0), "CODE ( 0 )");
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 4 skipped, IDX is not an integer"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 5 skipped, IDX is not an integer"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 6 skipped, IDX is not an integer"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 7 skipped, no Text"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 8 skipped, no Text"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NetErrCode: entry 9 skipped, not an object"));

    platform::LocalResources::SetRoot(TestDataDir() / "res");
    // A new object built after the root is back reads the regular file, so nothing of the bad one
    // carries over.
    const NetErrData ja = LoadFor(SupportLanguage::ja);
    EXPECT_EQ(ja.getResultCodeMsg(20), "サーバーが混雑しています。");
}

TEST_F(NetErrDataTest, MalformedFileLeavesNoMessages) {
    LogCapture log;
    // Thai has a file that is not a JSON array, whereas German above has none. Both end with an
    // empty table and the same fallback text, but here the cause must also be in the log.
    const NetErrData th = LoadFor(SupportLanguage::th);
    EXPECT_TRUE(th.errResultText().empty());
    EXPECT_EQ(th.getErrMsg(7), "ERROR ( 7 )");
    EXPECT_TRUE(log.containsSubstr("NetErrCode: not a JSON array"));
}
