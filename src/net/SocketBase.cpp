#include "net/SocketBase.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "data/text/TextData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/TcpSocket.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

bool IsChatKind(NETKIND kind) {
    return kind == NETKIND::CHANEL_MESSAGE || kind == NETKIND::GUILD_MESSAGE || kind == NETKIND::USER_SECRET_TALK ||
           kind == NETKIND::SHOUT_MESSAGE;
}

}  // namespace

// ---- ByteQue ----

int ByteQue::Count() const {
    std::lock_guard lock(m_lock);
    return static_cast<int>(DataQueList.size());
}

void ByteQue::Clear() {
    std::lock_guard lock(m_lock);
    DataQueList.clear();
}

void ByteQue::Enqueue(Frame frame) {
    std::lock_guard lock(m_lock);
    if (DataQueList.size() < static_cast<size_t>(kMaxCount)) DataQueList.push_back(std::move(frame));
}

ByteQue::Frame ByteQue::Dequeue() {
    std::lock_guard lock(m_lock);
    if (DataQueList.empty()) return nullptr;
    Frame frame = std::move(DataQueList.front());
    DataQueList.pop_front();
    return frame;
}

// ---- what the I/O thread shares with the main thread ----

struct SocketBase::Link {
    // The connection the completions belong to; a completion of an older one is dropped. Written
    // on the main thread under both locks (one after the other), read under either.
    std::atomic<uint64_t> generation{0};
    // Main thread only: the transport, none once it is destroyed.
    SocketBase* owner = nullptr;

    std::mutex bufferLock;
    std::array<uint8_t, ReceiveByteLenth> ReceiveByte{};
    std::vector<uint8_t> pending;  // bytes of a frame not yet complete

    // I/O thread only: the packets of one read, kept for its room.
    std::vector<NETPACKET> cut;

    alignas(64) std::mutex queueLock;
    std::vector<NETPACKET> ReceiveDataList;
    std::size_t peak = 0;
    // How many packets the main thread took at its last turn: at least what of them it still holds.
    std::size_t takenBound = 0;
    // The queue's length, written under its lock: the main thread polls it without the lock, so
    // an empty queue costs the reader no contention.
    std::atomic<std::size_t> waiting{0};

    // Main thread only (on a cache line of its own): the packets it took from the queue in one
    // turn, handed out oldest first. One lock a turn, not one a packet, keeps a main thread that
    // drains a burst from contending with the reader for the lock packet by packet; the two
    // vectors trade places and keep their room, so the queue allocates nothing once grown.
    alignas(64) std::vector<NETPACKET> taken;
    std::size_t takenAt = 0;
    // What of `taken` is still to hand out, for the cap: between turns it only falls, so a stale
    // read errs toward the cap. The reader reads it only near the cap or a new peak.
    std::atomic<std::size_t> takenLeft{0};
};

namespace {

using LinkPtr = std::shared_ptr<SocketBase::Link>;

// The read loop, on the I/O thread from the second read on. Free of the transport object, which
// may be destroyed while a read is out: only the shared link and the socket are touched.
struct ReadLoop {
    static void PostClose(const LinkPtr& link, uint64_t generation) {
        eng::Engine::instance().Post([link, generation] {
            if (link->owner && link->generation.load() == generation) link->owner->NetClose();
        });
    }

    static void Fail(const LinkPtr& link, const std::shared_ptr<platform::TcpSocket>& socket, uint64_t generation) {
        socket->Close();
        PostClose(link, generation);
    }

    static void Begin(const LinkPtr& link, const std::shared_ptr<platform::TcpSocket>& socket, uint64_t generation) {
        std::span<uint8_t> into;
        {
            std::lock_guard lock(link->bufferLock);
            if (link->generation.load() != generation) return;
            link->ReceiveByte.fill(0);
            into = std::span<uint8_t>(link->ReceiveByte);
        }
        const bool started = socket->Read(into, [link, socket, generation](std::size_t bytes, const std::string& error) {
            End(link, socket, generation, bytes, error);
        });
        if (!started) Fail(link, socket, generation);
    }

    static void End(const LinkPtr& link, const std::shared_ptr<platform::TcpSocket>& socket, uint64_t generation,
                    std::size_t bytes, const std::string& error) {
        if (link->generation.load() != generation) return;  // an older connection's last read
        if (!error.empty() || !socket->Connected()) {
            if (TextData::debug) platform::Log::Info("EndNetRecive FUNCTION : NETCLOSE()");
            Fail(link, socket, generation);
            return;
        }
        if (bytes < 1) {
            platform::Log::Info("EndNetRecive Resutl : " + std::to_string(bytes));
            Fail(link, socket, generation);
            return;
        }
        std::vector<NETPACKET>& packets = link->cut;
        packets.clear();
        {
            std::lock_guard lock(link->bufferLock);
            if (link->generation.load() != generation) return;
            std::vector<uint8_t>& pending = link->pending;
            const std::span<const uint8_t> read(link->ReceiveByte.data(), bytes);
            if (pending.empty()) {
                // Whole frames are cut straight from the read; only an unfinished tail is kept.
                const std::size_t used = SocketBase::CutFrames(read, packets);
                pending.assign(read.begin() + static_cast<std::ptrdiff_t>(used), read.end());
            } else {
                pending.insert(pending.end(), read.begin(), read.end());
                SocketBase::CutFrames(pending, packets);
            }
        }
        bool overflow = false;
        {
            std::lock_guard lock(link->queueLock);
            if (link->generation.load() != generation) return;
            const std::size_t queued = link->ReceiveDataList.size() + packets.size();
            std::size_t held = link->takenBound;
            if (queued + held > SocketBase::kMaxReceivedPackets || queued + held > link->peak)
                held = link->takenLeft.load(std::memory_order_acquire);
            if (queued + held > SocketBase::kMaxReceivedPackets) {
                overflow = true;
            } else {
                for (NETPACKET& p : packets) link->ReceiveDataList.push_back(std::move(p));
                link->peak = std::max(link->peak, queued + held);
                link->waiting.store(link->ReceiveDataList.size(), std::memory_order_release);
            }
        }
        if (overflow) {
            platform::Log::Warning("socket: more than " + std::to_string(SocketBase::kMaxReceivedPackets) +
                                   " received packets wait; the connection is closed");
            Fail(link, socket, generation);
            return;
        }
        Begin(link, socket, generation);
    }
};

}  // namespace

// ---- SocketBase ----

std::size_t SocketBase::CutFrames(std::span<const uint8_t> bytes, std::vector<NETPACKET>& out) {
    size_t at = 0;
    while (bytes.size() - at >= static_cast<size_t>(NETPACKET::kHeaderSize)) {
        const std::span<const uint8_t> rest = bytes.subspan(at);
        const int32_t lenth = NETPACKET::HeaderLenth(rest);
        if (!NETPACKET::LenthAccepted(lenth)) {
            out.emplace_back().SetData(rest.first(NETPACKET::kHeaderSize));
            return bytes.size();
        }
        const size_t whole = static_cast<size_t>(NETPACKET::kHeaderSize) + static_cast<size_t>(lenth);
        if (rest.size() < whole) break;
        out.emplace_back().SetData(rest.first(whole));
        at += whole;
    }
    return at;
}

void SocketBase::CutFrames(std::vector<uint8_t>& pending, std::vector<NETPACKET>& out) {
    const std::size_t used = CutFrames(std::span<const uint8_t>(pending), out);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
}

SocketBase::SocketBase() : m_link(std::make_shared<Link>()) {
    m_link->owner = this;
    SendTimer = NowTicks() - kTicksPerSecond;
}

SocketBase::~SocketBase() {
    m_link->owner = nullptr;
    m_link->generation.fetch_add(1);
    if (ClientSorket) ClientSorket->Close();
}

float SocketBase::FrameSeconds() { return eng::Engine::instance().unscaledDeltaTime(); }

int64_t SocketBase::NowTicks() { return eng::Clock::instance().nowTicks(); }

bool SocketBase::ConnectCheck() const { return ClientSorket && ClientSorket->Connected(); }

void SocketBase::SendMessage(NETKIND kind, int32_t length, std::span<const uint8_t> body) {
    if (!ConnectCheck()) return;
    NetConnectInit();
    if (!ClientSorket) {
        platform::Log::Warning("Connect Send Fail !!!!!!!!!!!!!!");
        return;
    }
    if (length < 0 || static_cast<size_t>(length) > body.size()) {
        platform::Log::Warning("socket: a " + NETKINDName(kind) + " body of " + std::to_string(length) +
                               " bytes does not fit its " + std::to_string(body.size()) + "; nothing sent");
        return;
    }
    const Frame frame = MakeFrame(kind, 0, body.first(static_cast<size_t>(length)));
    OnSend(kind);
    QueAddSendByte(frame);
}

void SocketBase::SendMessage(NETKIND kind) { SendMessage(kind, 0, {}); }

void SocketBase::SendMessage(NETKIND kind, const NETPACKET& packet) {
    if (packet.writeFailed()) {
        platform::Log::Warning("socket: a " + NETKINDName(kind) + " body did not fit its packet; nothing sent");
        return;
    }
    SendMessage(kind, packet.DataIndex, packet.buffer);
}

void SocketBase::SendMessage(const NETPACKET& packet) {
    if (!ConnectCheck()) return;
    QueAddSendByte(MakeFrame(packet.Kind, packet.ErrorCode, packet.buffer));
}

SocketBase::Frame SocketBase::MakeFrame(NETKIND kind, int32_t errorCode, std::span<const uint8_t> body) {
    // A kept frame is free again once the pool holds its only reference: the queue, the resend
    // slot and the transport's write have all let go of it, and no one can take it back.
    std::shared_ptr<std::vector<uint8_t>> bytes;
    for (const auto& kept : m_framePool) {
        if (kept.use_count() == 1) {
            bytes = kept;
            break;
        }
    }
    if (bytes) {
        // The I/O thread's last read of the bytes happened before its release of the reference.
        std::atomic_thread_fence(std::memory_order_acquire);
    } else {
        bytes = std::make_shared<std::vector<uint8_t>>();
        bytes->reserve(static_cast<size_t>(NETPACKET::kHeaderSize + NETPACKET::kMaxBodyLenth));
        if (m_framePool.size() < kFramePoolSize) m_framePool.push_back(bytes);
    }
    std::vector<uint8_t>& frame = *bytes;
    frame.resize(static_cast<size_t>(NETPACKET::kHeaderSize) + body.size());
    const std::span<uint8_t> into(frame);
    int32_t index = 0;
    NETPACKET::InPutByte(into, index, static_cast<int32_t>(body.size()));
    NETPACKET::InPutByte(into, index, static_cast<int32_t>(kind));
    NETPACKET::InPutByte(into, index, errorCode);
    NETPACKET::InPutByte(into, index, body);
    return bytes;
}

void SocketBase::QueAddSendByte(const Frame& frame) {
    ++m_framesBuilt;
    const int64_t now = NowTicks();
    // A device clock set back must not hold every later frame until it catches up.
    if (SendTimer - now > static_cast<int64_t>(kSendGapSeconds * kTicksPerSecond)) SendTimer = now;
    if (SendTimer > now) SendQue.Enqueue(frame);
    else BeginSend(frame);
}

void SocketBase::BeginSend(const Frame& frame) {
    SendTimer = NowTicks() + static_cast<int64_t>(kSendGapSeconds * kTicksPerSecond);
    const bool started = ClientSorket && ClientSorket->Write(frame, [](const std::string& error) {
        if (!error.empty()) platform::Log::Warning("NetSocket SendCallBack errorCode : " + error);
    });
    if (frame != LastSendByte) {
        LastSendByte = frame;
        ReSendCnt = 0;
    }
    if (!started) platform::Log::Warning("NetSocket BeginSend errorCode : not connected");
}

void SocketBase::NetConnectCheck() {
    if (!ConnectCheck()) return;
    ConnectTimer += FrameSeconds();
    const int64_t now = NowTicks();
    if (SendTimer - now > static_cast<int64_t>(kSendGapSeconds * kTicksPerSecond)) SendTimer = now;
    if (SendQue.Count() > 0 && SendTimer <= now) {
        if (Frame frame = SendQue.Dequeue()) BeginSend(frame);
    }
    if (ConnectTimer >= kKeepAliveSeconds) {
        NetConnectInit();
        SendMessage(NETKIND::CON_CHECK);
    }
}

void SocketBase::NetConnectInit() {
    ConnectTimer = 0.f;
    SendQue.Clear();
}

void SocketBase::BeginReceive() {
    if (!ClientSorket) return;
    ReadLoop::Begin(m_link, ClientSorket, m_link->generation.load());
}

void SocketBase::RetrySendLastByteData() {
    if (!LastSendByte) return;
    if (ReSendCnt++ > 1) return;
    int32_t index = 4;  // the kind follows the body length
    int32_t kind = 0;
    NETPACKET::OutPutVariable(std::span<const uint8_t>(*LastSendByte), index, kind);
    if (IsChatKind(static_cast<NETKIND>(kind))) return;
    if (!ConnectCheck()) return;
    QueAddSendByte(LastSendByte);
}

void SocketBase::NetClose() {
    if (!ClientSorket) return;
    // Completions still out for this socket are dropped from here on.
    m_link->generation.fetch_add(1);
    if (ClientSorket->Connected()) ClientSorket->Close();
    ClientSorket->Close();
    ClientSorket.reset();
}

void SocketBase::AdoptSocket(std::shared_ptr<platform::TcpSocket> socket) {
    m_link->generation.fetch_add(1);
    ClientSorket = std::move(socket);
}

void SocketBase::StartConnect(const std::string& host, uint16_t port) {
    const uint64_t attempt = ++m_connectAttempt;
    std::shared_ptr<platform::TcpSocket> socket = platform::TcpSocket::Create();
    LinkPtr link = m_link;
    socket->Connect(host, port, [link, socket, attempt](bool connected, const std::string& error) {
        eng::Engine::instance().Post([link, socket, attempt, connected, error] {
            if (link->owner) link->owner->OnConnectResult(attempt, connected, socket, error);
            else socket->Close();
        });
    });
}

bool SocketBase::TakeReceived(NETPACKET& out) {
    Link& link = *m_link;
    if (link.takenAt == link.taken.size()) {
        // Seen empty, nothing is locked; a packet queued just after is taken by the next call.
        if (link.waiting.load(std::memory_order_acquire) == 0) return false;
        link.taken.clear();
        link.takenAt = 0;
        std::lock_guard lock(link.queueLock);
        if (link.ReceiveDataList.empty()) return false;
        link.taken.swap(link.ReceiveDataList);
        link.takenBound = link.taken.size();
        link.takenLeft.store(link.taken.size(), std::memory_order_release);
        link.waiting.store(0, std::memory_order_release);
    }
    out = std::move(link.taken[link.takenAt++]);
    link.takenLeft.store(link.taken.size() - link.takenAt, std::memory_order_release);
    return true;
}

std::size_t SocketBase::ReceivedCount() const {
    std::lock_guard lock(m_link->queueLock);
    return m_link->ReceiveDataList.size() + (m_link->taken.size() - m_link->takenAt);
}

std::size_t SocketBase::ReceivedPeak() const {
    std::lock_guard lock(m_link->queueLock);
    return m_link->peak;
}

void SocketBase::ClearReceived() {
    {
        std::lock_guard lock(m_link->queueLock);
        m_link->ReceiveDataList.clear();
        m_link->waiting.store(0, std::memory_order_release);
        m_link->taken.clear();
        m_link->takenAt = 0;
        m_link->takenBound = 0;
        m_link->takenLeft.store(0, std::memory_order_release);
        m_link->peak = 0;
    }
    std::lock_guard lock(m_link->bufferLock);
    m_link->pending.clear();
}
