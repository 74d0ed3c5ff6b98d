#include "platform/TcpSocket.h"

#include <asio.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <future>
#include <optional>
#include <thread>

#include <pthread.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace platform {

namespace {

// The one I/O thread of every socket. It is made on first use and its context lives to the end of
// the process: sockets may be closed from static destructors and must still find a context to
// post to. The thread itself is stopped when the process begins to exit: the completions it would
// run then compare against asio's error categories, which are statics destroyed during the exit.
class IoService {
public:
    static IoService& instance() {
        static IoService* service = new IoService();
        return *service;
    }
    asio::io_context& context() { return m_context; }

private:
    IoService() : m_guard(asio::make_work_guard(m_context)) {
        // Made before the exit handler is registered, so they are destroyed after it ran.
        (void)asio::error::get_misc_category();
        (void)asio::error::get_netdb_category();
        (void)asio::error::get_addrinfo_category();
        (void)asio::system_category();
        m_finished = m_done.get_future();
        m_thread = std::thread([this] {
            m_context.run();
            m_done.set_value();
        });
        // Named, so a thread list (and a benchmark timing the reader's share) can tell it apart.
        pthread_setname_np(m_thread.native_handle(), TcpSocket::kIoThreadName);
        std::atexit([] { instance().StopAtExit(); });
    }

    void StopAtExit() {
        m_guard.reset();
        m_context.stop();
        // The exit may come from a completion on the I/O thread itself; that thread cannot wait for
        // itself. A completion stuck elsewhere is not waited for beyond a second.
        if (m_thread.get_id() == std::this_thread::get_id() ||
            m_finished.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            m_thread.detach();
            return;
        }
        m_thread.join();
    }

    asio::io_context m_context;
    asio::executor_work_guard<asio::io_context::executor_type> m_guard;
    std::promise<void> m_done;
    std::future<void> m_finished;
    std::thread m_thread;
};

}  // namespace

struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
    explicit Impl(asio::io_context& context) : socket(context), resolver(context), timer(context) {}

    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer timer;
    std::atomic<bool> connected{false};
    std::atomic<bool> closed{false};
    // I/O thread only.
    struct Pending {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        WriteDone done;
    };
    std::deque<Pending> writes;
    bool writing = false;
    // I/O thread only: a read asked for by a read's own completion, started once it returns.
    struct NextRead {
        std::span<uint8_t> into;
        ReadDone done;
    };
    std::optional<NextRead> nextRead;
    bool completingRead = false;

    // A read loop whose completion asks for the next read at once would otherwise go through the
    // reactor for every read: an op, a poll of every socket, and locks, costlier than the read
    // itself while a flood waits in the socket. The next read is tried straight away instead,
    // without waiting; only when nothing waits (or after this many in a row, so that the other
    // sockets' completions get their turn) does it go back to the reactor.
    static constexpr int kReadsInARow = 64;

    void StartRead(std::span<uint8_t> into, ReadDone done) {
        if (completingRead && !nextRead) {
            nextRead = NextRead{into, std::move(done)};
            return;
        }
        AsyncRead(into, std::move(done));
    }

    void AsyncRead(std::span<uint8_t> into, ReadDone done) {
        auto self = shared_from_this();
        socket.async_read_some(asio::buffer(into.data(), into.size()),
                               [self, done = std::move(done)](const asio::error_code& ec, std::size_t n) mutable {
                                   self->CompleteReads(std::move(done), ec, n);
                               });
    }

    void CompleteRead(const ReadDone& done, const asio::error_code& ec, std::size_t n) {
        completingRead = true;
        if (ec == asio::error::eof) {
            connected.store(false);
            done(0, {});
        } else if (ec) {
            connected.store(false);
            done(0, closed.load() ? "closed" : ec.message());
        } else {
            done(n, {});
        }
        completingRead = false;
    }

    void CompleteReads(ReadDone done, asio::error_code ec, std::size_t n) {
        for (int reads = 0;; ++reads) {
            CompleteRead(done, ec, n);
            if (!nextRead) return;
            NextRead next = std::move(*nextRead);
            nextRead.reset();
            // A stopped context (the process exits) runs no more completions.
            if (reads + 1 >= kReadsInARow || closed.load() || !connected.load() ||
                IoService::instance().context().stopped()) {
                AsyncRead(next.into, std::move(next.done));
                return;
            }
            const ssize_t got = ::recv(socket.native_handle(), next.into.data(), next.into.size(), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                AsyncRead(next.into, std::move(next.done));
                return;
            }
            ec = got < 0 ? asio::error_code(errno, asio::system_category()) : got == 0 ? asio::error_code(asio::error::eof) : asio::error_code();
            n = got > 0 ? static_cast<std::size_t>(got) : 0;
            done = std::move(next.done);
        }
    }

    void ConnectTo(const asio::ip::tcp::endpoint& endpoint, ConnectDone done) {
        timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kConnectTimeoutSeconds)));
        auto self = shared_from_this();
        auto timedOut = std::make_shared<bool>(false);
        timer.async_wait([self, timedOut](const asio::error_code& ec) {
            if (ec) return;  // cancelled: the connect completed first
            *timedOut = true;
            asio::error_code ignored;
            self->socket.close(ignored);
        });
        socket.async_connect(endpoint, [self, timedOut, done = std::move(done)](const asio::error_code& ec) {
            self->timer.cancel();
            if (ec || self->closed.load()) {
                asio::error_code ignored;
                self->socket.close(ignored);
                done(false, *timedOut ? "timed out" : self->closed.load() ? "closed" : ec.message());
                return;
            }
            asio::error_code ignored;
            self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            self->connected.store(true);
            done(true, {});
        });
    }

    void CloseNow() {
        closed.store(true);
        connected.store(false);
        asio::error_code ignored;
        resolver.cancel();
        timer.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    void NextWrite() {
        if (writing || writes.empty()) return;
        writing = true;
        auto self = shared_from_this();
        const auto& bytes = writes.front().bytes;
        asio::async_write(socket, asio::buffer(*bytes), [self](const asio::error_code& ec, std::size_t) {
            Pending done = std::move(self->writes.front());
            self->writes.pop_front();
            self->writing = false;
            if (ec) self->connected.store(false);
            if (done.done) done.done(ec ? ec.message() : std::string());
            if (!ec) self->NextWrite();
        });
    }
};

TcpSocket::TcpSocket() : m_impl(std::make_shared<Impl>(IoService::instance().context())) {}

TcpSocket::~TcpSocket() { Close(); }

std::shared_ptr<TcpSocket> TcpSocket::Create() { return std::shared_ptr<TcpSocket>(new TcpSocket()); }

bool TcpSocket::IsLiteralAddress(std::string_view text) {
    asio::error_code ec;
    asio::ip::make_address(std::string(text), ec);
    return !ec;
}

bool TcpSocket::IsHostName(std::string_view text) {
    if (text.empty() || text.size() > 253) return false;
    size_t labelStart = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '.') {
            const char c = text[i];
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
            if (!ok) return false;
            continue;
        }
        const size_t length = i - labelStart;
        if (length < 1 || length > 63) return false;
        if (text[labelStart] == '-' || text[i - 1] == '-') return false;
        labelStart = i + 1;
    }
    return true;
}

void TcpSocket::Connect(std::string host, uint16_t port, ConnectDone done) {
    auto impl = m_impl;
    asio::post(impl->socket.get_executor(), [impl, host = std::move(host), port, done = std::move(done)]() mutable {
        if (impl->closed.load()) {
            done(false, "closed");
            return;
        }
        asio::error_code ec;
        const asio::ip::address address = asio::ip::make_address(host, ec);
        if (!ec) {
            impl->ConnectTo(asio::ip::tcp::endpoint(address, port), std::move(done));
            return;
        }
        impl->resolver.async_resolve(
            host, std::to_string(port),
            [impl, done = std::move(done)](const asio::error_code& rc, asio::ip::tcp::resolver::results_type results) mutable {
                if (rc || results.empty() || impl->closed.load()) {
                    done(false, rc ? rc.message() : impl->closed.load() ? "closed" : "the name has no address");
                    return;
                }
                impl->ConnectTo(results.begin()->endpoint(), std::move(done));
            });
    });
}

bool TcpSocket::Connected() const { return m_impl->connected.load(); }

bool TcpSocket::Read(std::span<uint8_t> into, ReadDone done) {
    if (!Connected()) return false;
    auto impl = m_impl;
    // The next read of a read loop starts at once on the I/O thread; others are handed to it.
    if (IoService::instance().context().get_executor().running_in_this_thread()) {
        impl->StartRead(into, std::move(done));
    } else {
        asio::post(impl->socket.get_executor(),
                   [impl, into, done = std::move(done)]() mutable { impl->StartRead(into, std::move(done)); });
    }
    return true;
}

bool TcpSocket::Write(std::shared_ptr<const std::vector<uint8_t>> bytes, WriteDone done) {
    if (!Connected() || !bytes) return false;
    auto impl = m_impl;
    asio::post(impl->socket.get_executor(), [impl, bytes = std::move(bytes), done = std::move(done)]() mutable {
        impl->writes.push_back({std::move(bytes), std::move(done)});
        impl->NextWrite();
    });
    return true;
}

void TcpSocket::Close() {
    if (m_impl->closed.exchange(true)) return;
    m_impl->connected.store(false);
    auto impl = m_impl;
    asio::post(impl->socket.get_executor(), [impl] { impl->CloseNow(); });
}

}  // namespace platform
