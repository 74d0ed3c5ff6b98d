#pragma once
// The phone's TCP client connections. Every socket's work runs on one I/O thread that all of them
// share; the calls below may come from any thread and only queue work for it, and the completions
// run on that thread, so their owner hands what they bring to the main thread itself. Host names
// are resolved on the I/O thread too, never on the caller's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TcpSocket {
public:
    // I/O thread. `connected` false: `error` says why (refused, no such host, timed out).
    using ConnectDone = std::function<void(bool connected, const std::string& error)>;
    // I/O thread. 0 bytes with an empty error: the peer closed the connection. An error after
    // Close is "closed".
    using ReadDone = std::function<void(std::size_t bytes, const std::string& error)>;
    // I/O thread; an empty error when the whole frame went out.
    using WriteDone = std::function<void(const std::string& error)>;

    // A connect that has not completed after this long fails as timed out.
    static constexpr double kConnectTimeoutSeconds = 10.0;
    // The shared I/O thread's name, as a thread list shows it.
    static constexpr const char* kIoThreadName = "socket-io";

    static std::shared_ptr<TcpSocket> Create();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // An IPv4 or IPv6 literal.
    static bool IsLiteralAddress(std::string_view text);
    // Dot-separated labels of letters, digits and '-' (not first or last), 1 to 63 long, at most
    // 253 in all.
    static bool IsHostName(std::string_view text);

    // Connects to a literal address, or to the first address the host name resolves to.
    void Connect(std::string host, uint16_t port, ConnectDone done);
    // True from a successful connect until Close or a failed read or write. Any thread.
    bool Connected() const;
    // Starts one read of up to `into.size()` bytes into `into`, which must stay valid until `done`
    // runs; false (and no completion) when not connected.
    bool Read(std::span<uint8_t> into, ReadDone done);
    // Queues the whole frame; frames go out in the order written, one after another. False when
    // not connected. `done` may be empty.
    bool Write(std::shared_ptr<const std::vector<uint8_t>> bytes, WriteDone done);
    // Closes the connection; a read or write in progress completes with an error.
    void Close();

    struct Impl;

private:
    TcpSocket();
    std::shared_ptr<Impl> m_impl;
};

}  // namespace platform
