#pragma once
// One fuzz input: arbitrary bytes routed as the server's reply to a regular request, a "Member"
// request and the account check. Shared by the libFuzzer target (fuzz/) and the corpus test.
// Returns what became of the regular request, and aborts on a broken invariant: a callback handed
// something other than an object or nothing, a request both answered and refused, or the account
// check stopping the game.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/NetManager.h"
#include "test_support/PopupRecord.h"
#include "ui/PopUpManager.h"

namespace replyfuzz {

enum class Outcome { Answered, ResultCode, Refused, Nothing };

inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "reply fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

inline Outcome RouteOne(std::string_view reply) {
    // The test programs have a popup record installed from their start; the libFuzzer target
    // installs one the first time.
    if (!PopUpManager::recorder()) static PopupRecord record;
    NetManager& net = NetManager::instance();
    net.reset();
    PopUpManager::instance().reset();

    int answered = 0, results = 0, checkCalls = 0;
    auto readData = [](const JsonValue& data, const char* who) {
        Require(data.is_object() || data.is_null(), who);
        // Readers walk the members they know; walking all of them stands in for any reader.
        size_t members = 0;
        if (data.is_object())
            for (auto it = data.begin(); it != data.end(); ++it) ++members;
        return members;
    };
    net.checkReciveData(NetData(NetRequest::GetUserInfo, PacketForm(true),
                                [&](const JsonValue& d) { ++answered, readData(d, "reply callback"); },
                                [&](const JsonValue& d) { ++results, readData(d, "result callback"); }),
                        reply);
    const size_t popups = PopupRecord::Current().requests().size();
    const bool refused = net.waitErrQueueCount() > 0 || popups > (results ? 1u : 0u);
    Require(answered + results <= 1, "a reply reached two callbacks");
    Require(!(answered && refused), "a refused reply also reached the reply callback");

    net.checkReciveData(NetData(NetRequest::SetMemberLogin, PacketForm(),
                                [&](const JsonValue& d) { readData(d, "member callback"); }),
                        reply);

    PopUpManager::instance().reset();
    net.reset();
    net.sendMessage(NetRequest::GetPostLst, PacketForm(true));
    net.checkReciveData(NetData(NetRequest::SetMemberCheck, PacketForm(), [&](const JsonValue& d) {
                            ++checkCalls;
                            readData(d, "account check callback");
                        }),
                        reply);
    Require(net.waitQueueCount() == 1, "the account check dropped the queue");
    Require(net.waitErrQueueCount() == 0, "the account check was reported");
    Require(PopupRecord::Current().requests().empty(), "the account check showed a popup");
    Require(checkCalls <= 1, "the account check callback ran twice");

    net.reset();
    PopUpManager::instance().reset();
    if (answered) return Outcome::Answered;
    if (results) return Outcome::ResultCode;
    if (refused) return Outcome::Refused;
    return Outcome::Nothing;
}

}  // namespace replyfuzz
