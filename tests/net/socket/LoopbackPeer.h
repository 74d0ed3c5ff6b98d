/*
 * Plays the server side of a connection over a real socket. A test builds bytes with Frame and
 * hands them to Write; what the client sends gathers in m_pending, is cut into PeerFrames and is
 * polled through frames(). Reads, writes and closes run as handlers on the peer's one thread, so
 * only the results a test looks at, m_frames and m_accepted, need the mutex.
 */
#pragma once
// A bare TCP peer on 127.0.0.1 for the transport's tests: it accepts one connection, records every
// byte it reads (cut into frames) and writes what a test hands it, on its own thread.
#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace sockettest {

struct PeerFrame {
    int32_t lenth = 0;
    int32_t kind = 0;
    int32_t error = 0;
    std::vector<uint8_t> body;
};

// A `lenth` of -2 declares the real body size; any other value goes into the header as given, so a
// test can announce a length the body does not have. Frame(7, {1, 2}) gives 14 bytes, the first
// integer being 2.
inline std::vector<uint8_t> Frame(int32_t kind, const std::vector<uint8_t>& body, int32_t error = 0, int32_t lenth = -2) {
    std::vector<uint8_t> out(12 + body.size());
    const int32_t declared = lenth == -2 ? static_cast<int32_t>(body.size()) : lenth;
    std::memcpy(out.data(), &declared, 4);
    std::memcpy(out.data() + 4, &kind, 4);
    std::memcpy(out.data() + 8, &error, 4);
    if (!body.empty()) std::memcpy(out.data() + 12, body.data(), body.size());
    return out;
}

class LoopbackPeer {
public:
    // Port 0 lets the system pick a free port, which port() then reports.
    LoopbackPeer() : m_acceptor(m_context, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        m_acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket s) {
            if (ec) return;
            s.set_option(asio::ip::tcp::no_delay(true));
            m_socket.emplace(std::move(s));
            Read();
        });
        // Started after the accept is queued, because run() returns as soon as it has no work.
        m_thread = std::thread([this] { m_context.run(); });
    }
    ~LoopbackPeer() {
        asio::post(m_context, [this] {
            asio::error_code ec;
            m_acceptor.close(ec);
            if (m_socket) m_socket->close(ec);
        });
        m_context.stop();
        m_thread.join();
    }

    uint16_t port() const { return m_acceptor.local_endpoint().port(); }

    // Returns before anything is sent; the shared buffer keeps the bytes alive until the handler
    // runs. With no connection yet they are dropped, so wait for accepted() first.
    void Write(std::vector<uint8_t> bytes) {
        auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
        asio::post(m_context, [this, shared] {
            if (m_socket) asio::write(*m_socket, asio::buffer(*shared));
        });
    }
    void Close() {
        asio::post(m_context, [this] {
            asio::error_code ec;
            if (m_socket) m_socket->close(ec);
        });
    }

    std::vector<PeerFrame> frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    bool accepted() const {
        std::lock_guard lock(m_mutex);
        return m_accepted;
    }

private:
    void Read() {
        {
            // Reached only once m_socket is filled, so a Write made after accepted() turns true
            // finds the socket.
            std::lock_guard lock(m_mutex);
            m_accepted = true;
        }
        m_socket->async_read_some(asio::buffer(m_buffer), [this](const asio::error_code& ec, std::size_t n) {
            if (ec) return;
            std::lock_guard lock(m_mutex);
            m_pending.insert(m_pending.end(), m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(n));
            // A read may bring part of a frame or several. With a 5-byte body, 20 pending bytes
            // give one frame of 17 and leave 3 for the next read.
            while (m_pending.size() >= 12) {
                PeerFrame f;
                std::memcpy(&f.lenth, m_pending.data(), 4);
                std::memcpy(&f.kind, m_pending.data() + 4, 4);
                std::memcpy(&f.error, m_pending.data() + 8, 4);
                if (f.lenth < 0 || m_pending.size() < 12 + static_cast<size_t>(f.lenth)) break;
                f.body.assign(m_pending.begin() + 12, m_pending.begin() + 12 + f.lenth);
                m_pending.erase(m_pending.begin(), m_pending.begin() + 12 + f.lenth);
                m_frames.push_back(std::move(f));
            }
            Read2();
        });
    }
    // Posted, not called directly: the read handler still holds m_mutex here, and Read locks it
    // again.
    void Read2() {
        asio::post(m_context, [this] { Read(); });
    }

    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    std::optional<asio::ip::tcp::socket> m_socket;
    std::array<uint8_t, 4096> m_buffer{};
    std::vector<uint8_t> m_pending;
    mutable std::mutex m_mutex;
    std::vector<PeerFrame> m_frames;
    bool m_accepted = false;
    std::thread m_thread;
};

}  // namespace sockettest
