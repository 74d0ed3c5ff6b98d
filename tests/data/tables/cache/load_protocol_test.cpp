// The title flow's table load against a fake request queue: which batches are asked, in which
// order tables reach the store, what the cache keeps, and how failures stop the load.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TableLoadHarness.h"
#include "platform/Log.h"
#include "test_support/PopupRecord.h"

namespace {

using Loaded = TitleManager::LoadedTable;

// Both ends are included, so Range(5, 9) gives the five ids 5 to 9. A first id above the last
// gives an empty list.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The request plan when nothing is cached: 65 ids in 13 batches of five. Table 39 is pulled to the
// front, so the first batch has room for just 1 to 4, and the eighth skips from 38 to 40 to stay
// at five.
const std::vector<std::vector<int32_t>> kAllBatches = {
    {39, 1, 2, 3, 4},      Range(5, 9),   Range(10, 14), Range(15, 19), Range(20, 24),
    Range(25, 29),         Range(30, 34), {35, 36, 37, 38, 40},         Range(41, 45),
    Range(46, 50),         Range(51, 55), Range(56, 60), Range(61, 65),
};

// Null stands for no popup as well as for several, so a test that asserts a non-null result also
// proves that no second popup was raised. The pointer refers into the record, so read it before
// anything else can raise a popup.
const PopUpManager::Request* OnlyPopup() {
    const auto& requests = PopupRecord::Current().requests();
    return requests.size() == 1 ? &requests[0] : nullptr;
}

}  // namespace

// Adds nothing to the base fixture but a suite name. Tests start with English selected, whose
// saved keys end in _0, and with market 7.
class LoadProtocol : public TableLoadTest {};

TEST_F(LoadProtocol, NothingCachedAsksThirteenBatchesAndSavesEveryTable) {
    // German is language number 8. Unlike the default 0, that number shows up in both the request
    // payload and the saved keys, so a language that was not passed on would be noticed.
    Main::instance().language = SupportLanguage::de;
    RunLoad();

    const auto& requests = NetRecorder::Current().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].type, NetRequest::GetReferenceDBTime);
    EXPECT_TRUE(requests[0].payload.empty());
    EXPECT_EQ(server.batches, kAllBatches);
    // The stamps, 13 batches, then the member login that follows the load.
    ASSERT_EQ(requests.size(), 15u);
    EXPECT_EQ(requests[14].type, NetRequest::SetMemberLogin);
    // Request 0 asked for the stamps, so request i carries batch i - 1.
    for (size_t i = 1; i < 14; ++i) {
        EXPECT_EQ(requests[i].type, NetRequest::GetReferenceDB);
        std::string list;
        // Joins the ids with commas, giving 39,1,2,3,4 for the first batch. The payload below
        // wraps the whole list in one pair of double quotes.
        for (int32_t id : kAllBatches[i - 1]) list += (list.empty() ? "" : ",") + std::to_string(id);
        const std::vector<std::pair<std::string, std::string>> payload = {
            {"TableLst", "\"" + list + "\""}, {"Market", "7"}, {"Version", "50"}, {"LggCd", "8"}};
        EXPECT_EQ(requests[i].payload, payload) << "batch " << i;
    }

    // Naming every id as asked marks every table as coming from the server. That 39 is in the
    // range too does no harm, since the helper places it first and skips it afterwards.
    EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39(Range(1, 65)));
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    EXPECT_FALSE(TitleManager::instance().LoadDataTableErr);
    EXPECT_TRUE(TitleManager::instance().FileRecvData.empty());

    // The real rows reached the store.
    const TableDataManager& store = TableDataManager::instance();
    // These two values come from rows of the standard server: table 8 has two price rows, and the
    // one cell of table 39 is 180.
    EXPECT_EQ(store.Dic_SkillUpPrice.size(), 2u);
    EXPECT_EQ(DefineClass::MAX_BATTLETIME, 180);
    // The links ran, then the sound lists of the language (German uses the common folder).
    EXPECT_EQ(store.Dic_UnitGrowTableData.find(17)->heroList, std::vector<int32_t>{101});
    EXPECT_EQ(store.Dic_UnitTable.find(101)->normalAtkSnd(), "snd_101_atk");
    EXPECT_EQ(store.Dic_UnitTable.find(101)->mainSkillAddSnd(1617), "vo_101_1");

    // Every table is cached under the language's keys, table 57 (no loader) and 39 included.
    EXPECT_EQ(SavedInt("Version_Data"), 50);
    EXPECT_EQ(SavedJson("RefTimeSaveKey_8"), Unordered(server.stamps));
    for (int32_t id = 1; id <= 65; ++id)
        EXPECT_EQ(JsonValue::parse(Saved("RefData_" + std::to_string(id) + "_8")), server.messages[id]) << id;
    // A German load must not write under the English keys.
    EXPECT_FALSE(SavedHas("RefData_1_0"));
}

// NextLogin drops the singletons but keeps the settings, so the second load finds each copy with a
// matching stamp. Table 39 is requested all the same, although it was cached too.
TEST_F(LoadProtocol, SecondRunWithTheSameStampsAsksOnly39AndReplaysTheRestInOrder) {
    RunLoad();
    NextLogin();
    RunLoad();

    EXPECT_EQ(server.batches, (std::vector<std::vector<int32_t>>{{39}}));
    EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39({}));
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
    EXPECT_EQ(TableDataManager::instance().Dic_SkillUpPrice.size(), 2u);
    // Table 25 has two rows, with ids 5 and 130, and just one of them ends up in this dictionary.
    EXPECT_EQ(TableDataManager::instance().Dic_VIPThumnailTable.size(), 1u);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
}

// The ids cover the edges of the plan: the first and last table, the neighbours 38 and 40 of the
// table that is moved to the front, 57 which has no loader, and 20 as an ordinary one.
TEST_F(LoadProtocol, OneChangedStampAsksThatTableBeside39) {
    for (int32_t changed : {1, 20, 38, 40, 57, 65}) {
        SCOPED_TRACE(changed);
        // The rounds share one settings file, so each clears it and fills the cache again with the
        // standard stamps before changing a single one.
        platform::Settings::instance().DeleteAll();
        Restart();
        server = FakeTableServer::Standard();
        RunLoad();
        Restart();
        // The server object has already recorded the 13 batches of the filling load; without this
        // the comparison below would see them too.
        server.batches.clear();
        server.stamps[std::to_string(changed)] = "changed";
        RunLoad();

        EXPECT_EQ(server.batches, (std::vector<std::vector<int32_t>>{{39, changed}}));
        EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39({changed}));
        EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
        // The saved list must take over the new stamp, or the table would be requested again at
        // the next login.
        EXPECT_EQ(JsonValue::parse(Saved("RefTimeSaveKey_0"))[std::to_string(changed)], "changed");
    }
}

// Tables 1 to 10 stay cached while 11 and up are requested. The first reply holds 39 and 11 to 14,
// and the ten cached tables have to be replayed between 39 and 11 to keep the ascending order.
TEST_F(LoadProtocol, CachedTablesBelowAnAskedOneArriveBeforeIt) {
    RunLoad();
    NextLogin();
    for (int32_t id = 11; id <= 65; ++id) server.stamps[std::to_string(id)] = "new";
    RunLoad();

    ASSERT_FALSE(server.batches.empty());
    EXPECT_EQ(server.batches[0], (std::vector<int32_t>{39, 11, 12, 13, 14}));
    std::vector<int32_t> asked = Range(11, 65);
    EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39(asked));
}

TEST_F(LoadProtocol, Table39InTheMiddleOfAReplyLoadsAtOnceWithoutReplays) {
    RunLoad();
    Restart();
    server.stamps["10"] = "changed";
    // Reorders just the batch [39, 10] of the second load. Other batches pass through unchanged.
    server.carried = [](const std::vector<int32_t>& asked) {
        return asked == std::vector<int32_t>{39, 10} ? std::vector<int32_t>{10, 39} : asked;
    };
    RunLoad();

    // Table 10 arrives first and pulls the cached 1 to 9 in ahead of itself. Table 39 then loads
    // where it stands, without pulling in 11 to 38, which follow it from the cache.
    std::vector<Loaded> expected;
    for (int32_t id = 1; id <= 9; ++id) expected.push_back({id, true});
    expected.push_back({10, false});
    expected.push_back({39, false});
    for (int32_t id = 11; id <= 65; ++id)
        if (id != 39) expected.push_back({id, true});
    EXPECT_EQ(TitleManager::instance().loadedTables(), expected);
    EXPECT_EQ(TitleManager::instance().SendRefData, 65);
}

// With no published stamp there is nothing to compare a copy with, so SetRefTime neither records
// nor saves the table. The load still completes, and the next login requests 30 beside 39.
TEST_F(LoadProtocol, TableWithoutAServerStampIsAskedEveryTimeAndNeverSaved) {
    server.stamps.erase("30");
    RunLoad();
    EXPECT_FALSE(SavedHas("RefData_30_0"));
    EXPECT_FALSE(JsonValue::parse(Saved("RefTimeSaveKey_0")).contains("30"));

    NextLogin();
    RunLoad();
    EXPECT_EQ(server.batches, (std::vector<std::vector<int32_t>>{{39, 30}}));
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
}

// The server's stamps are the same for both logins. The full set is requested again because
// Korean, number 1, looks under its own keys, and the English copies must survive that second
// load.
TEST_F(LoadProtocol, EachLanguageKeepsItsOwnCache) {
    RunLoad();
    NextLogin();
    Main::instance().language = SupportLanguage::ko;
    RunLoad();
    EXPECT_EQ(server.batches, kAllBatches);
    EXPECT_TRUE(SavedHas("RefData_1_1"));
    EXPECT_TRUE(SavedHas("RefData_1_0"));
    EXPECT_EQ(TableDataManager::instance().Dic_UnitTable.find(101)->normalAtkSnd(), "ko_snd_101_atk");
}

TEST_F(LoadProtocol, SavedStampsOfAnotherClientVersionAreDropped) {
    RunLoad();
    NextLogin();
    // The saved stamps still match the server's, so the older version number is the one reason for
    // the full reload expected below.
    platform::Settings::instance().SetInt("Version_Data", 49);
    RunLoad();
    EXPECT_EQ(server.batches, kAllBatches);
    EXPECT_EQ(SavedInt("Version_Data"), 50);
    EXPECT_EQ(SavedJson("RefTimeSaveKey_0"), Unordered(server.stamps));
}

TEST_F(LoadProtocol, FailedTableStopsTheLoadWithTheErrorPopup) {
    server.messages[12] = {{"TableId", 12}};  // no "Value"
    // The expected text is taken from a separate store given the same message, so this test does
    // not depend on the loader's wording. It runs before the log capture starts, which keeps its
    // output out of the count below.
    const std::string failure = LoadFailure(12, server.messages[12]);
    ASSERT_FALSE(failure.empty());
    platform::LogCapture log;
    RunLoad();

    const std::string shown = "(LoadTableData :" + failure + ")";
    const PopUpManager::Request* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->kind, PopUpManager::RequestKind::Dialog);
    EXPECT_EQ(popup->popup, PopUpUI::NormalPop);
    ASSERT_TRUE(popup->data.has_value());
    EXPECT_EQ(popup->data->type(), PopupType::Notice);
    EXPECT_EQ(popup->data->title(), "ERROR");
    EXPECT_EQ(popup->data->subtext(), shown);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, shown));
    // The rest of the same reply (13 and 14) is refused one by one.
    size_t refused = 0;
    // Each matching line adds one. The expected total is two, so the later batches must be dropped
    // without logging this line for their tables.
    for (const auto& entry : log.entries()) refused += entry.text == "==== loadTableReceive() err return";
    EXPECT_EQ(refused, 2u);

    // Every batch was answered; nothing after the failure reached the store or the cache.
    EXPECT_EQ(server.batches, kAllBatches);
    EXPECT_TRUE(TitleManager::instance().LoadDataTableErr);
    // The failing batch is 10 to 14, so 10 and 11 were loaded before 12 failed. Table 8 had
    // therefore filled its prices, while table 25 was still to come.
    EXPECT_EQ(TitleManager::instance().loadedTables().back(), (Loaded{11, false}));
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::LoadTableData);
    EXPECT_EQ(TableDataManager::instance().Dic_SkillUpPrice.size(), 2u);
    EXPECT_TRUE(TableDataManager::instance().Dic_BaseThumnailTable.empty());
    // Copies are saved as each table loads, but the stamp list is written at the end of a complete
    // load. The copies left behind by this run have no stamps to vouch for them.
    EXPECT_TRUE(SavedHas("RefData_11_0"));
    EXPECT_FALSE(SavedHas("RefData_13_0"));
    EXPECT_FALSE(SavedHas("RefTimeSaveKey_0"));

    // Confirming the notice quits the application.
    EXPECT_FALSE(Main::instance().applicationQuitRequested);
    EXPECT_TRUE(PopupRecord::Current().answer(0, PopResult::OK));
    EXPECT_TRUE(Main::instance().applicationQuitRequested);
}

TEST_F(LoadProtocol, MalformedRepliesStopTheLoad) {
    struct Case {
        const char* name;
        // Changes a fresh standard server. Null stamps serve as a marker for the loop below, which
        // then sends a reply without the Data member.
        std::function<void(FakeTableServer&)> spoil;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"stamp reply without Data", [](FakeTableServer& s) { s.stamps = nullptr; },
         "(LoadTableData :Check_RefDataTime: the stamp reply has no Data object)"},
        {"stamp Data not an object", [](FakeTableServer& s) { s.stamps = JsonValue::array({1}); },
         "(LoadTableData :Check_RefDataTime: the stamp reply has no Data object)"},
        {"reply member not an object", [](FakeTableServer& s) { s.messages[3] = 3; },
         "(LoadTableData :GetReferenceDB reply member T3 is not an object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        server = FakeTableServer::Standard();
        c.spoil(server);
        // RunLoad cannot produce this case, because answerAll wraps the stamps in a Data member
        // even when they are null. The first request is answered by hand instead.
        if (server.stamps.is_null()) {
            // The stamp reply's data without its "Data" member.
            TitleManager::instance().setState(TITLESTATE::LoadTableData);
            NetRecorder::Current().deliverNext(JsonValue{{"Other", 1}});
        } else {
            RunLoad();
        }
        const PopUpManager::Request* popup = OnlyPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->data->subtext(), c.shown);
        EXPECT_NE(TitleManager::instance().state(), TITLESTATE::MemberLogin);
    }
}

// A saved copy that no longer loads is dropped and asked from the server, instead of failing at
// every login while its stamp still matches.
TEST_F(LoadProtocol, CachedCopyThatFailsIsDroppedAndAskedAgain) {
    RunLoad();
    NextLogin();
    // The stamp list is left as it was, so table 12 still counts as cached and the fault appears
    // only when its copy is replayed: its Value is a text instead of an array of rows.
    platform::Settings::instance().SetString("RefData_12_0", R"({"TableId":12,"Value":"broken"})");
    platform::LogCapture log;
    RunLoad();

    EXPECT_TRUE(log.containsSubstr("cached table 12 failed to load"));
    // The failed copy starts the whole load over, stamps included. The first round asks for 39
    // alone and the second for 39 and 12, and loadedTables then shows the second round only.
    EXPECT_EQ(server.stampRequests, 2);
    EXPECT_EQ(server.batches, (std::vector<std::vector<int32_t>>{{39}, {39, 12}}));
    EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39({12}));
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
    // A released store: the tables replayed before the failure are not doubled.
    EXPECT_EQ(TableDataManager::instance().Dic_SkillUpPrice.size(), 2u);
    EXPECT_EQ(JsonValue::parse(Saved("RefData_12_0")), server.messages[12]);
    EXPECT_EQ(SavedJson("RefTimeSaveKey_0"), Unordered(server.stamps));
}

TEST_F(LoadProtocol, CachedCopyAndServerCopyBothFailing) {
    RunLoad();
    Restart();
    platform::Settings::instance().SetString("RefData_12_0", R"({"TableId":12,"Value":"broken"})");
    server.messages[12] = {{"TableId", 12}};
    // The popup must carry the failure of the server's message, not that of the broken saved copy,
    // which leads to a new request rather than to a popup.
    const std::string failure = LoadFailure(12, server.messages[12]);
    RunLoad();

    const PopUpManager::Request* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->data->subtext(), "(LoadTableData :" + failure + ")");
    EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::LoadTableData);
    // The dropped copy stays dropped; the next login asks for it again.
    EXPECT_FALSE(SavedHas("RefData_12_0"));
    // The list saved by the first load is still there but has lost its entry for 12.
    EXPECT_FALSE(JsonValue::parse(Saved("RefTimeSaveKey_0")).contains("12"));
}

TEST_F(LoadProtocol, RepliesThatLeaveOutAskedTables) {
    struct Case {
        const char* name;
        bool cachedFirst;             // a completed load ran before
        std::vector<int32_t> changed; // stamps changed before this run
        std::vector<int32_t> dropped; // ids no reply carries
        bool completes;
    };
    // A missing table stops the load when it has a loader, as 65 and 12 do. Table 57 has none, so
    // its absence costs a warning and the load completes.
    const std::vector<Case> cases = {
        {"65 missing", false, {}, {65}, false},
        {"57 missing (no loader)", false, {}, {57}, true},
        {"only 39 of [39, 57] carried", true, {57}, {57}, true},
        {"12 missing", true, {12}, {12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Settings::instance().DeleteAll();
        Restart();
        server = FakeTableServer::Standard();
        if (c.cachedFirst) {
            RunLoad();
            Restart();
        }
        for (int32_t id : c.changed) server.stamps[std::to_string(id)] = "changed";
        const std::vector<int32_t> dropped = c.dropped;
        // The lambda owns a copy of the ids because the server, a fixture member, keeps it beyond
        // this round of the loop.
        server.carried = [dropped](const std::vector<int32_t>& asked) {
            std::vector<int32_t> ids;
            for (int32_t id : asked)
                if (std::find(dropped.begin(), dropped.end(), id) == dropped.end()) ids.push_back(id);
            return ids;
        };
        platform::LogCapture log;
        RunLoad();

        for (int32_t id : c.dropped)
            EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                                     "LoadTableData: table " + std::to_string(id) + " was asked but no reply carried it"));
        if (c.completes) {
            EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::MemberLogin);
            EXPECT_TRUE(PopupRecord::Current().requests().empty());
            std::vector<Loaded> expected;
            // The expected order is the usual one with the dropped ids taken out. Without a first
            // load every table counts as asked; otherwise just the changed ones do.
            for (const Loaded& t : AscendingAfter39(c.cachedFirst ? c.changed : Range(1, 65)))
                if (std::find(dropped.begin(), dropped.end(), t.tableId) == dropped.end()) expected.push_back(t);
            EXPECT_EQ(TitleManager::instance().loadedTables(), expected);
        } else {
            const PopUpManager::Request* popup = OnlyPopup();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->data->subtext(), "(LoadTableData :table " + std::to_string(c.dropped[0]) +
                                                  " missing from the server's replies)");
            EXPECT_EQ(TitleManager::instance().state(), TITLESTATE::LoadTableData);
        }
    }
}

// There is no Restart between the two loads, so the reload works on a store that is already filled
// and must replace its rows: the two price rows stay two instead of becoming four.
TEST_F(LoadProtocol, ReloadRunsIntoTheSameStoreAndKeepsTheState) {
    RunLoad();
    server.batches.clear();
    // The member login the first load led to is dropped, so the reload's request comes next.
    NetManager::instance().reset();
    TitleManager& title = TitleManager::instance();
    title.ReloadTableData();
    EXPECT_TRUE(title.isReloadData);
    server.answerAll();

    EXPECT_EQ(server.batches, (std::vector<std::vector<int32_t>>{{39}}));
    EXPECT_FALSE(title.isReloadData);
    EXPECT_EQ(title.state(), TITLESTATE::MemberLogin);
    const TableDataManager& store = TableDataManager::instance();
    EXPECT_EQ(store.Dic_SkillUpPrice.size(), 2u);
    // Rebuilt rows, linked once, and no sound lists read in a reload.
    EXPECT_EQ(store.Dic_UnitGrowTableData.find(17)->heroList, std::vector<int32_t>{101});
    EXPECT_FALSE(store.Dic_UnitTable.find(101)->normalAtkSnd().has_value());
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
}

// Only TitleManager is reset, unlike in Restart, so the 13 old batches stay queued ahead of the
// new stamp request. answerAll answers them first, and their tables must not show up in the new
// load's order or raise a popup.
TEST_F(LoadProtocol, RepliesOfALoadThatWasStartedOverAreIgnored) {
    TitleManager::instance().setState(TITLESTATE::LoadTableData);
    NetRecorder& net = NetRecorder::Current();
    net.deliverNext(JsonValue{{"Data", server.stamps}});
    ASSERT_EQ(net.pendingCount(), 13u);
    // The flow is restarted while the first load's batches are still on their way.
    TitleManager::reset();
    TitleManager::instance().setState(TITLESTATE::LoadTableData);
    server.answerAll();
    EXPECT_EQ(TitleManager::instance().loadedTables(), AscendingAfter39(Range(1, 65)));
    EXPECT_TRUE(PopupRecord::Current().requests().empty());
}
