#pragma once
// The phone's HTTP client. Transfers run on one worker thread; their completions wait on a locked
// queue whose delivery the worker posts to the main thread (platform/MainThread.h: the frame's
// MainThreadQueue stage), so every callback runs on the main thread inside a frame and never
// touches game state from the worker. A request may bring a decoder, which the worker runs on the
// finished response before queueing it, so that reading a large body never holds a frame. Every
// call here is main-thread only.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

using HttpFormField = std::pair<std::string, std::string>;

struct HttpResponse;

// What a decoder made of a response: the caller's own type behind it.
struct HttpDecoded {
    virtual ~HttpDecoded() = default;
};
// Runs on the worker once the transfer has finished (also when it failed), before the completion
// is queued: it may take the body out of the response and must touch nothing but the response
// and what it makes. It holds no state of the caller, which lives on the main thread, since it is
// copied to and released on the worker.
using HttpDecoder = std::function<std::shared_ptr<HttpDecoded>(HttpResponse& response)>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent as an "application/x-www-form-urlencoded" body (POST only), in this order.
    std::vector<HttpFormField> form;
    // Wall-clock limit of the whole transfer; 0 leaves it unlimited.
    double timeoutSeconds = 0.0;
    // A larger reply is cut off and reported as a network error, so a hostile server cannot
    // make the client hold an unbounded body.
    std::size_t maxBodyBytes = std::size_t{64} * 1024 * 1024;
    // Empty: the response reaches the callback as it arrived.
    HttpDecoder decoder;
};

struct HttpResponse {
    int status = 0;           // HTTP status, 0 when no response arrived
    std::string body;
    std::string error;        // the transfer's error text; empty when the transfer went through
    bool networkError = false;
    bool timedOut = false;
    // The request's decoder's result; null without a decoder (or when it made nothing).
    std::shared_ptr<HttpDecoded> decoded;

    // The transfer went through and the status is 2xx.
    bool ok() const { return !networkError && status >= 200 && status < 300; }
};

using HttpRequestId = std::uint64_t;  // 0 is never a request
using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpProgress;

class Http {
public:
    // The transfer worker's name, as a thread list shows it.
    static constexpr const char* kWorkerThreadName = "http-worker";

    static Http& instance();

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Queues a transfer and returns at once; several may be queued. The callback (may be empty)
    // runs once, in a later frame, unless the request is cancelled first.
    HttpRequestId Send(HttpRequest request, HttpCallback callback);
    // The game's envelope: a form POST with the single field "Params" holding the JSON text.
    HttpRequestId PostParams(std::string url, std::string paramsJson, HttpCallback callback,
                             double timeoutSeconds = 0.0, HttpDecoder decoder = {});
    // A plain GET, for file downloads.
    HttpRequestId Get(std::string url, HttpCallback callback, double timeoutSeconds = 0.0);

    // A plain GET whose received and expected byte counts the worker keeps in `progress` while it
    // runs (see HttpDownload below). `maxBodyBytes` 0 keeps the request's default limit.
    HttpRequestId GetWithProgress(std::string url, std::shared_ptr<HttpProgress> progress, HttpCallback callback,
                                  double timeoutSeconds = 0.0, std::size_t maxBodyBytes = 0);

    // Aborts a queued or running transfer; its callback never runs. False when the request is
    // unknown or already delivered.
    bool Cancel(HttpRequestId id);
    bool IsPending(HttpRequestId id) const;
    std::size_t PendingCount() const;
    // Completions that arrived and wait for the next frame.
    std::size_t ReadyCount() const;

    // Blocks until at least one completion waits for delivery, or the time passes. Delivers
    // nothing itself: callbacks still run only in a frame. For unpaced loops and tests.
    bool WaitForCompletion(std::chrono::milliseconds timeout);

    // Cancels everything queued, running or waiting for delivery and closes the kept-alive
    // connections (the game's restart).
    void Reset();

    // "application/x-www-form-urlencoded" text of the fields.
    static std::string EncodeForm(const std::vector<HttpFormField>& fields);

private:
    void Deliver();
    HttpRequestId Submit(HttpRequest request, std::shared_ptr<HttpProgress> progress, HttpCallback callback);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// ---- downloads with progress ----

// Byte counts of a running GET, written by the worker and read on the main thread.
struct HttpProgress {
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{0};   // 0 while the size is unknown
};

// A file download that the caller polls frame by frame: done or failed, the bytes, the error and
// the progress. Dropping the last reference (or Dispose) cancels a running transfer.
class HttpDownload {
public:
    // `maxBytes` bounds the body (0: the client's default): a declared length above it is refused
    // before the body, a body that passes it aborts the transfer; both end as an error.
    static std::shared_ptr<HttpDownload> Start(std::string url, double timeoutSeconds = 0.0, std::size_t maxBytes = 0);
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    const std::string& url() const { return m_url; }
    // Finished, successfully or not.
    bool isDone() const;
    // Empty unless the download failed: the transfer's error, or "HTTP <status>" for a non-2xx
    // answer.
    const std::string& error() const;
    const std::string& bytes() const;
    int status() const;
    // Received / expected bytes, 0 while the size is unknown, 1 once done.
    float progress() const;
    // Cancels a running transfer and frees the body.
    void Dispose();

private:
    struct State;
    HttpDownload(std::string url, std::shared_ptr<State> state);
    std::string m_url;
    std::shared_ptr<State> m_state;
};

}  // namespace platform
