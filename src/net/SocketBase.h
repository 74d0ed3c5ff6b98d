#pragma once
// The socket transport under the socket client: the connection, the receive buffer and the queue
// of received packets, the paced outgoing queue, the keep-alive and the resend of the last frame.
//
// Threads: the connection's read completions run on the socket I/O thread (platform/TcpSocket.h)
// and touch only the receive buffer (with the reassembly bytes), the received-packet queue and the
// socket, each queue behind its own lock, never two at once. What must reach the game (a connect
// result, a close after a failed read) is posted to the main thread with eng::Engine::Post. Every
// other operation, and every field below, is main-thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "net/NetPacket.h"

namespace platform {
class TcpSocket;
}

// A locked queue of encoded frames that holds at most kMaxCount of them.
class ByteQue {
public:
    using Frame = std::shared_ptr<const std::vector<uint8_t>>;
    static constexpr int kMaxCount = 101;

    int Count() const;
    void Clear();
    // Drops the frame silently when kMaxCount are queued.
    void Enqueue(Frame frame);
    // The oldest frame; none when empty.
    Frame Dequeue();

private:
    mutable std::mutex m_lock;
    std::deque<Frame> DataQueList;
};

class SocketBase : public eng::Component {
public:
    using Frame = ByteQue::Frame;

    static constexpr int32_t ReceiveByteLenth = 2048;
    // Frames leave at most one per gap.
    static constexpr double kSendGapSeconds = 0.1;
    // A keep-alive goes out after this long without a send.
    static constexpr float kKeepAliveSeconds = 10.f;
    // A peer that floods faster than one packet a frame would grow the received queue without
    // end: past this many waiting packets the connection is closed.
    static constexpr std::size_t kMaxReceivedPackets = 4096;

    SocketBase();
    ~SocketBase() override;

    // Frames waiting for the pacing gap.
    ByteQue SendQue;
    // Device clock ticks before which no frame starts.
    int64_t SendTimer = 0;
    // Seconds since the last frame was handed to SendMessage.
    float ConnectTimer = 0.f;
    // The last frame started (header included); none after NetSockets forgets it.
    Frame LastSendByte;
    int32_t ReSendCnt = 0;
    std::shared_ptr<platform::TcpSocket> ClientSorket;

    bool ConnectCheck() const;
    // A frame of `kind` whose body is the first `length` bytes of `body` (a length outside the body
    // sends nothing). Empties SendQue first: of several sends within one gap only the newest waits.
    void SendMessage(NETKIND kind, int32_t length, std::span<const uint8_t> body);
    void SendMessage(NETKIND kind);
    // The packet's buffer up to its DataIndex; a packet whose writes failed sends nothing.
    void SendMessage(NETKIND kind, const NETPACKET& packet);
    // The whole packet, paced, without touching the idle time or the queue.
    void SendMessage(const NETPACKET& packet);
    // The per-frame step: idle time, one queued frame, keep-alive.
    void NetConnectCheck();
    void NetConnectInit();
    // Starts one read; the transport starts the next itself after each read.
    void BeginReceive();
    void RetrySendLastByteData();
    // Closes the socket when connected and forgets it.
    virtual void NetClose();

    // Cuts every whole frame off the front of `pending` into `out`, leaving the bytes of an
    // unfinished frame. A header declaring a length out of range gives one ERROR packet, and the
    // bytes buffered so far are dropped: the stream cannot be followed past it.
    static void CutFrames(std::vector<uint8_t>& pending, std::vector<NETPACKET>& out);
    // The same over bytes that stay where they are: the count of bytes cut (all of them after an
    // out-of-range header), the rest being an unfinished frame.
    static std::size_t CutFrames(std::span<const uint8_t> bytes, std::vector<NETPACKET>& out);

    // ---- the received-packet queue (main thread side) ----
    // Takes the oldest received packet; false when none waits.
    bool TakeReceived(NETPACKET& out);
    std::size_t ReceivedCount() const;
    // The most packets that waited at once since the last clear.
    std::size_t ReceivedPeak() const;
    // Empties the received queue and the bytes of an unfinished frame: a new connection must not
    // start with the tail of the old one.
    void ClearReceived();
    // Frames built for sending so far (each one a buffer of its own).
    int64_t framesBuilt() const { return m_framesBuilt; }

protected:
    // Connects a new socket; the result reaches OnConnectResult on the main thread, with the
    // attempt's number (see connectAttempt).
    void StartConnect(const std::string& host, uint16_t port);
    virtual void OnConnectResult(uint64_t attempt, bool connected, std::shared_ptr<platform::TcpSocket> socket,
                                 const std::string& error) = 0;
    // The number of the newest StartConnect.
    uint64_t connectAttempt() const { return m_connectAttempt; }
    // Each frame built for sending, before pacing (the client's trace).
    virtual void OnSend(NETKIND) {}
    // The socket of a completed connect becomes the connection.
    void AdoptSocket(std::shared_ptr<platform::TcpSocket> socket);
    // Unscaled frame time: the connection's clocks run while the game is paused.
    static float FrameSeconds();
    static int64_t NowTicks();

public:
    // What the I/O thread shares with the main thread (SocketBase.cpp).
    struct Link;

private:
    int64_t m_framesBuilt = 0;
    // Frames are built into kept buffers, so that a steady stream of sends allocates nothing for
    // its bytes; past this many held at once (a long queue) a frame has a buffer of its own.
    static constexpr std::size_t kFramePoolSize = 8;
    std::vector<std::shared_ptr<std::vector<uint8_t>>> m_framePool;
    Frame MakeFrame(NETKIND kind, int32_t errorCode, std::span<const uint8_t> body);
    void QueAddSendByte(const Frame& frame);
    void BeginSend(const Frame& frame);
    std::shared_ptr<Link> m_link;
    uint64_t m_connectAttempt = 0;
};
