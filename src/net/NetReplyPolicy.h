#pragma once
// What a request's course means for the game. The web client (NetClient) keeps the queue, the
// sequence number, retries, time-outs and the heartbeat; whenever the game has to show or decide
// something it asks this policy. The game's policy lives in app/ (GameReplyPolicy.cpp) and takes
// its place when the library is loaded; without it the client runs with a silent one (nothing
// shown, nothing given up quietly, no heartbeat).
#include <cstdint>
#include <functional>
#include <string>

#include "data/wire/NetRequest.h"

class NetReplyPolicy {
public:
    virtual ~NetReplyPolicy() = default;

    // The connecting overlay while a request is out.
    virtual void ShowConnecting(bool on) = 0;
    // The global input switch: off while a request is out.
    virtual void SetInput(bool on) = 0;
    // Whether the game is far enough in (the lobby or later) for the heartbeat to run.
    virtual bool HeartbeatDue() const = 0;
    // Whether a tutorial is playing: the retry question is a notice then, and the requests that
    // tell the server so read it.
    virtual bool TutorialPlaying() const = 0;

    // A request that does not stop the game when it times out: its callback gets nothing instead.
    virtual bool GivenUpQuietly(NetRequest type) const = 0;
    // A request whose refused or unreadable reply is given up the way its time-out is.
    virtual bool GivenUpOnBadReply(NetRequest type) const = 0;
    // The request timed out or failed every attempt and is not given up quietly: the retry
    // question. `answer(true)` sends it again, `answer(false)` gives it up.
    virtual void AskRetry(NetRequest type, std::function<void(bool retry)> answer) = 0;
    // The player gave the request up after its time-out; the queue is dropped already.
    virtual void RetryRefused(NetRequest type) = 0;
    // A request ended badly: timed out, given up, refused or unreadable.
    virtual void RequestEnded(NetRequest type) = 0;
    // The server refused the request ("ErrCode") with this message.
    virtual void Refused(NetRequest type, const std::string& message) = 0;
    // The reply to the request of that name could not be read.
    virtual void Unreadable(const std::string& requestName) = 0;
    // A reply whose result code is not 0: whether the result-code popup shows (some codes the
    // caller answers itself), and the popup.
    virtual bool ShowsResultCode(int32_t code) const = 0;
    virtual void ResultCodePopup(const std::string& message) = 0;
    // The server list could not be fetched after every attempt: `answer(true)` fetches again,
    // `answer(false)` gives up.
    virtual void AskServerListRetry(std::function<void(bool retry)> answer) = 0;
    virtual void ServerListRefused() = 0;
};
