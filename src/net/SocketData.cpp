/*
 * Defines the static address fields and registers ResetValues with GameContext, which empties
 * ServerIp and zeroes ServerPort.
 */
#include "net/SocketData.h"

#include "data/context/GameContext.h"

std::string SocketData::ServerIp;
int32_t SocketData::ServerPort = 0;

namespace {
GameContext::State g_state("SocketData", &SocketData::ResetValues);
}  // namespace

void SocketData::ResetValues() {
    ServerIp.clear();
    ServerPort = 0;
}
