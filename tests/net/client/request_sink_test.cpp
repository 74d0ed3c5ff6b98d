// The web client's request sink: an installed sink takes every request the game hands to the web
// client instead of the queue, table requests included, and is told whenever the client is reset
// or released; without one the queue takes them again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/context/GameContext.h"
#include "net/NetManager.h"
#include "net/NetRequestSink.h"

namespace {

class CountingSink final : public NetRequestSink {
public:
    std::vector<NetRequest> sent;
    std::vector<netReceiveDataDel> dels;
    int tableRequests = 0;
    int resets = 0;

    void sendMessage(NetRequest type, PacketForm, netReceiveDataDel del, netReceiveDataDel) override {
        sent.push_back(type);
        dels.push_back(std::move(del));
    }
    void sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) override {
        ++tableRequests;
        NetRequestSink::sendTableMessage(type, std::move(form), std::move(del));
    }
    void clientReset() override { ++resets; }
};

class RequestSink : public ::testing::Test {
protected:
    void SetUp() override { GameContext::current().Fresh(); }
    void TearDown() override {
        NetManager::SetRequestSink(nullptr);
        GameContext::current().Fresh();
    }
};

TEST_F(RequestSink, AnInstalledSinkTakesEveryRequestInsteadOfTheQueue) {
    CountingSink sink;
    NetManager::SetRequestSink(&sink);
    NetManager& net = NetManager::instance();
    bool answered = false;
    net.getServerTime([&](const JsonValue& data) { answered = data.value("ServerTime", "") == "now"; });
    net.sendMessage(NetRequest::GetUserInfo, PacketForm());
    std::vector<std::string> tables;
    net.sendTableMessage(NetRequest::GetReferenceDB, PacketForm(),
                         [&](const JsonValue&, std::span<const TableMember> members) {
                             for (const TableMember& m : members) tables.emplace_back(m.bytes);
                         });

    EXPECT_EQ(net.waitQueueCount(), 0u);
    ASSERT_EQ(sink.sent, (std::vector<NetRequest>{NetRequest::GetSerTm, NetRequest::GetUserInfo, NetRequest::GetReferenceDB}));
    EXPECT_EQ(sink.tableRequests, 1);
    // The callbacks are the game's own: the sink answers them.
    sink.dels[0](JsonValue{{"ServerTime", "now"}});
    EXPECT_TRUE(answered);
    sink.dels[2](JsonValue{{"T0", {{"TableId", 5}}}});
    EXPECT_EQ(tables, (std::vector<std::string>{R"({"TableId":5})"}));

    // Taken out again, the queue holds what follows.
    NetManager::SetRequestSink(nullptr);
    net.sendMessage(NetRequest::GetUserInfo, PacketForm());
    EXPECT_EQ(net.waitQueueCount(), 1u);
    EXPECT_EQ(sink.sent.size(), 3u);
}

TEST_F(RequestSink, TheSinkIsToldWhenTheClientIsResetOrReleased) {
    CountingSink sink;
    NetManager::SetRequestSink(&sink);
    NetManager::instance().reset();
    EXPECT_EQ(sink.resets, 1);
    GameContext::current().Fresh();
    EXPECT_EQ(sink.resets, 2);
    // The choice outlives Fresh: the new client hands its requests to the same sink.
    NetManager::instance().sendMessage(NetRequest::GetUserInfo, PacketForm());
    EXPECT_EQ(sink.sent, std::vector<NetRequest>{NetRequest::GetUserInfo});
    EXPECT_EQ(NetManager::instance().waitQueueCount(), 0u);
}

}  // namespace
