// A first start of the client, seen from below the settings store: the driver run in this process
// on a fresh data folder, every store file's writes counted (test_support/StoreWrites.h).
#include <gtest/gtest.h>

#include "ClientDriver.h"
#include "platform/Settings.h"
#include "test_support/LobbyRun.h"
#include "test_support/StoreWrites.h"
#include "test_support/TempDir.h"
#include "test_support/TestData.h"

// The cold start writes every fetched table into the store; its write-ahead log stays within the
// store's checkpoint bound the whole way, and is folded into the file by the store's close.
TEST(StoreLog, AColdStartKeepsTheStoresLogWithinItsBound) {
    storewrites::Install();
    storewrites::totals().reset();
    TempDir scratch;
    clientdriver::ClientDriver driver(LobbyRunOptions(TestDataDir(), scratch.path() / "data"));
    const clientdriver::Result result = driver.Run();
    ASSERT_TRUE(result.reached) << result.message;
    platform::Settings::Close();
    const storewrites::Totals& t = storewrites::totals();
    EXPECT_GT(t.log.load(), 0u);
    EXPECT_LE(t.logPeak.load(), platform::Settings::kLogCheckpointBytes);
    EXPECT_GT(t.mainFile.load(), 0u);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "data" / "settings.db-wal"));
}
