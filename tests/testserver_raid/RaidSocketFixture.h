#pragma once
// The raid's packets against the local server's raid peer over real TCP: a connected client, the
// peer's members and fights stepped by hand, the raid's trace kept.
#include "testserver_socket/SocketFixture.h"

#include "modes/raid/RaidManager.h"

namespace sockettest {

class RaidSocketTest : public SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        Endpoint().setRaidStepSeconds(0);
        Endpoint().setRaidFightOnTimer(false);
        RaidManager::onTrace = [this](std::string_view line) { trace.emplace_back(line); };
        Connect();
    }
    void TearDown() override {
        RaidManager::onTrace = nullptr;
        SocketTest::TearDown();
    }
    // A packet of mine, then every answer dispatched. The peer answers on its own thread, so the
    // frames are stepped until it has read and answered every frame the client built meanwhile
    // (a paced one leaves on a later frame); a send the client refuses builds none.
    template <class F>
    void Send(F&& send) {
        Settle();
        const int64_t built = Socket().framesBuilt();
        const uint64_t handled = Endpoint().handledCount();
        send();
        const int64_t more = Socket().framesBuilt() - built;
        if (more > 0) {
            ASSERT_TRUE(StepUntil([&] { return Endpoint().handledCount() >= handled + uint64_t(more); }));
        }
        Settle();
    }
    // What the peer does at once, its frames dispatched.
    void Peer(testserver::SocketServer::RaidControl control, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Settle();
            Endpoint().raidControl(control);
            Settle();
        }
    }
};

}  // namespace sockettest
