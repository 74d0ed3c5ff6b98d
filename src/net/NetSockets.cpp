#include "net/NetSockets.h"

#include "data/context/GameContext.h"

namespace {
GameContext::Member<NetSockets> g_member("NetSockets");
}  // namespace

NetSockets& NetSockets::instance() { return g_member.get(); }
