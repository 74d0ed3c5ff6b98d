#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Log.h"
#include "platform/MainThread.h"

namespace platform {

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long ToMilliseconds(double seconds) {
    if (seconds <= 0.0) return 0;
    double ms = seconds * 1000.0;
    if (ms > 2.0e9) return 2000000000L;
    return ms < 1.0 ? 1L : static_cast<long>(ms);
}

// A transfer as the worker sees it: no callback lives here, so nothing of the caller is ever
// touched or destroyed off the main thread.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    std::string encodedForm;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    std::shared_ptr<HttpProgress> progress;   // GetWithProgress only
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (t->response.body.size() + bytes > t->request.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with a write error
    }
    t->response.body.append(data, bytes);
    return bytes;
}

int ReportProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    t->progress->received.store(static_cast<std::int64_t>(dlnow));
    if (dltotal > 0) t->progress->total.store(static_cast<std::int64_t>(dltotal));
    return 0;
}

struct Completion {
    HttpRequestId id;
    HttpResponse response;
};

// Only web addresses are fetched: an address from outside must not make libcurl open a local file
// or speak another protocol. The scheme is matched without regard to case, as URLs allow.
bool WebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The address as shown in the log: short (the log escapes what it prints).
std::string Shown(std::string_view url) {
    constexpr size_t kMax = 96;
    return url.size() > kMax ? std::string(url.substr(0, kMax)) + "..." : std::string(url);
}

// A transfer handle that keeps at most a few connections per host, as a browser does: a burst of
// requests (the cross-promotion icons) waits for a free connection and reuses it instead of
// opening one each, which a small server drops and the client retries only a second later.
constexpr long kMaxConnectionsPerHost = 6;

CURLM* NewMulti() {
    CURLM* multi = curl_multi_init();
    if (multi) curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
    return multi;
}

}  // namespace

namespace {
// One step of a short look-out: the thread keeps its processor (a yield on a loaded machine can
// hand it away for a whole time slice, which is what the look-out is there to save).
inline void LookOutStep() {
#if defined(__SSE2__)
    for (int i = 0; i < 16; ++i) _mm_pause();
#else
    std::this_thread::yield();
#endif
}
}  // namespace

struct Http::Impl {
    // Main thread only.
    std::unordered_map<HttpRequestId, HttpCallback> callbacks;
    HttpRequestId nextId = 1;
    std::function<void()> deliver;  // what the worker posts to the main thread

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::condition_variable completed;
    std::deque<std::unique_ptr<Transfer>> submitted;
    std::unordered_set<HttpRequestId> cancelled;
    bool cancelAll = false;
    std::deque<Completion> completions;
    std::atomic<std::size_t> readyCount{0};  // completions.size(), readable without the lock
    bool stopping = false;

    // The worker's multi handle; replaced only under `multiMutex`, which nothing else waits on, so a
    // wake-up never finds the worker stuck behind the lock it holds.
    std::mutex multiMutex;
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> wanted{false};      // the main thread changed the shared queues
    std::atomic<bool> lookingOut{false};  // the worker is looking out for `wanted` (LookOut)
    // The main thread is looking out for a completion (WaitForCompletion): awake, it acts on one at
    // once, so the next request of a chain may follow within microseconds.
    std::atomic<bool> mainLookingOut{false};

    // Worker only: the handles of finished transfers, reset and reused by the next ones (the
    // connections they used stay in the multi handle's cache, not in them).
    std::vector<CURL*> spareHandles;
    static constexpr size_t kSpareHandles = 8;

    void StartWorker() {
        if (worker.joinable()) return;
        GlobalInitOnce();
        multi = NewMulti();
        worker = std::thread([this] { Run(); });
        pthread_setname_np(worker.native_handle(), Http::kWorkerThreadName);
    }

    // Main thread, after changing what the worker is to do (submitted, cancelled, a reset, a stop).
    void Wake() {
        wanted.store(true);
        // A worker looking out for the next request sees the flag without being woken.
        if (lookingOut.load()) return;
        std::lock_guard<std::mutex> lock(multiMutex);
        if (multi) curl_multi_wakeup(multi);
    }

    // Worker: after a completion that the main thread was looking out for, with nothing else
    // running, the next request of a chain usually follows within a frame or two. Looking out for
    // it a little while saves waking from the poll, which costs more than the look-out on a loaded
    // machine. True when work came. A main thread that sleeps (between paced frames, or waiting
    // past its own look-out) cannot send before it has woken and run: a look-out then only holds a
    // processor that it needs, so there is none.
    bool LookOut() {
        lookingOut.store(true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (!wanted.load() && std::chrono::steady_clock::now() < until) LookOutStep();
        // Cleared before the last look: a Wake that saw the flag set has set `wanted` before.
        lookingOut.store(false);
        return wanted.load();
    }

    void Stop() {
        if (!worker.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        Wake();
        worker.join();
        std::lock_guard<std::mutex> lock(multiMutex);
        curl_multi_cleanup(multi);
        multi = nullptr;
    }

    bool Begin(Transfer& t) {
        if (!spareHandles.empty()) {
            t.easy = spareHandles.back();
            spareHandles.pop_back();
            curl_easy_reset(t.easy);
        } else {
            t.easy = curl_easy_init();
        }
        if (!t.easy) return false;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        // Submit refuses other addresses already; this holds for redirects too.
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // A declared length above the limit is refused before any of the body is read.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
        if (t.progress) {
            curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
            curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        }
        long ms = ToMilliseconds(t.request.timeoutSeconds);
        if (ms > 0) {
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        }
        if (t.request.method == HttpMethod::Post) {
            t.encodedForm = EncodeForm(t.request.form);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.encodedForm.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.encodedForm.size()));
            // Waiting for "100 Continue" would add a round trip to every larger body.
            t.headers = curl_slist_append(t.headers, "Expect:");
            t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    void Release(Transfer& t, CURLM* m) {
        if (t.easy) {
            curl_multi_remove_handle(m, t.easy);
            if (spareHandles.size() < kSpareHandles)
                spareHandles.push_back(t.easy);
            else
                curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    void Finish(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        if (code != CURLE_OK) {
            r.networkError = true;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                r.error = "reply larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
            else
                r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        }
    }

    void Run() {
        std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> running;
        // Swapped with the shared queues each round, so both keep their storage.
        std::deque<std::unique_ptr<Transfer>> incoming;
        std::unordered_set<HttpRequestId> cancels;
        for (;;) {
            incoming.clear();
            cancels.clear();
            bool dropAll = false;
            wanted.store(false);
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                incoming.swap(submitted);
                cancels.swap(cancelled);
                dropAll = cancelAll;
                cancelAll = false;
            }
            if (dropAll) {
                for (auto& [id, t] : running) Release(*t, multi);
                running.clear();
                // A restart also closes the kept-alive connections: a new handle has an empty
                // connection cache.
                CURLM* fresh = NewMulti();
                std::lock_guard<std::mutex> lock(multiMutex);
                curl_multi_cleanup(multi);
                multi = fresh;
            }
            for (HttpRequestId id : cancels) {
                auto it = running.find(id);
                if (it == running.end()) continue;
                Release(*it->second, multi);
                running.erase(it);
            }
            for (auto& t : incoming) {
                if (cancels.count(t->id)) continue;
                if (!Begin(*t)) {
                    t->response.networkError = true;
                    t->response.error = "could not start the transfer";
                    Release(*t, multi);
                    Push(*t);
                    continue;
                }
                running.emplace(t->id, std::move(t));
            }

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            bool finished = false;
            bool awaited = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                HttpRequestId id = 0;
                for (auto& [rid, t] : running)
                    if (t->easy == msg->easy_handle) {
                        id = rid;
                        break;
                    }
                if (id == 0) continue;
                auto it = running.find(id);
                Finish(*it->second, msg->data.result);
                Release(*it->second, multi);
                // Read before the completion is queued: a main thread that takes it while looking
                // out has not stopped looking yet.
                awaited = awaited || mainLookingOut.load();
                Push(*it->second);
                running.erase(it);
                finished = true;
            }
            if (finished && running.empty() && awaited && LookOut()) continue;
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, t] : running) Release(*t, multi);
        for (CURL* e : spareHandles) curl_easy_cleanup(e);
        spareHandles.clear();
    }

    void Push(Transfer& t) {
        if (t.request.decoder) {
            try {
                t.response.decoded = t.request.decoder(t.response);
            } catch (const std::exception& e) {
                // Out of memory, most likely: the caller sees a response without a decoding.
                Log::Error(std::string("Http: decoding a response failed: ") + e.what());
                t.response.decoded.reset();
            }
            t.request.decoder = nullptr;  // released here, on the worker, as its contract says
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            completions.push_back({t.id, std::move(t.response)});
            readyCount.store(completions.size(), std::memory_order_release);
        }
        // Asked before the wake-up: a main thread woken by it finds the delivery queued.
        MainThread::Post(deliver);
        completed.notify_all();
    }
};

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() : m_impl(std::make_unique<Impl>()) {
    // Each completion asks the main thread for one delivery; a delivery hands over everything
    // that has arrived, so the later asks of a batch find nothing.
    m_impl->deliver = [this] { Deliver(); };
}

Http::~Http() { m_impl->Stop(); }

HttpRequestId Http::Send(HttpRequest request, HttpCallback callback) {
    return Submit(std::move(request), nullptr, std::move(callback));
}

HttpRequestId Http::Submit(HttpRequest request, std::shared_ptr<HttpProgress> progress, HttpCallback callback) {
    m_impl->StartWorker();
    auto t = std::make_unique<Transfer>();
    t->id = m_impl->nextId++;
    t->request = std::move(request);
    t->progress = std::move(progress);
    HttpRequestId id = t->id;
    m_impl->callbacks.emplace(id, std::move(callback));
    if (!WebAddress(t->request.url)) {
        // Answered like a failed transfer, in a later frame, and the worker never sees it.
        Log::Error("Http: refused an address that is neither http nor https: " + Shown(t->request.url));
        HttpResponse refused;
        refused.networkError = true;
        refused.error = "only http and https addresses are fetched";
        {
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            m_impl->completions.push_back({id, std::move(refused)});
            m_impl->readyCount.store(m_impl->completions.size(), std::memory_order_release);
        }
        MainThread::Post(m_impl->deliver);
        m_impl->completed.notify_all();
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->submitted.push_back(std::move(t));
    }
    m_impl->Wake();
    return id;
}

HttpRequestId Http::PostParams(std::string url, std::string paramsJson, HttpCallback callback,
                               double timeoutSeconds, HttpDecoder decoder) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.form.emplace_back("Params", std::move(paramsJson));
    r.timeoutSeconds = timeoutSeconds;
    r.decoder = std::move(decoder);
    return Send(std::move(r), std::move(callback));
}

HttpRequestId Http::Get(std::string url, HttpCallback callback, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r), std::move(callback));
}

HttpRequestId Http::GetWithProgress(std::string url, std::shared_ptr<HttpProgress> progress, HttpCallback callback,
                                    double timeoutSeconds, std::size_t maxBodyBytes) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    if (maxBodyBytes > 0) r.maxBodyBytes = maxBodyBytes;
    return Submit(std::move(r), std::move(progress), std::move(callback));
}

bool Http::Cancel(HttpRequestId id) {
    if (m_impl->callbacks.erase(id) == 0) return false;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->cancelled.insert(id);
    }
    m_impl->Wake();
    return true;
}

bool Http::IsPending(HttpRequestId id) const { return m_impl->callbacks.count(id) != 0; }

std::size_t Http::PendingCount() const { return m_impl->callbacks.size(); }

std::size_t Http::ReadyCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->completions.size();
}

bool Http::WaitForCompletion(std::chrono::milliseconds timeout) {
    // A loopback reply comes back within a fraction of a millisecond: looking for it a little
    // while before sleeping saves the wake-up, which costs about as much again on a busy machine.
    const auto spinUntil = std::chrono::steady_clock::now() + std::min<std::chrono::steady_clock::duration>(
                                                                  timeout, std::chrono::microseconds(200));
    m_impl->mainLookingOut.store(true);
    do {
        if (m_impl->readyCount.load(std::memory_order_acquire) > 0) {
            m_impl->mainLookingOut.store(false);
            return true;
        }
        LookOutStep();
    } while (std::chrono::steady_clock::now() < spinUntil);
    m_impl->mainLookingOut.store(false);
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->completed.wait_for(lock, timeout, [this] { return !m_impl->completions.empty(); });
}

void Http::Reset() {
    m_impl->callbacks.clear();
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        for (auto& t : m_impl->submitted) m_impl->cancelled.insert(t->id);
        m_impl->cancelAll = true;
        m_impl->completions.clear();
        m_impl->readyCount.store(0, std::memory_order_release);
    }
    m_impl->Wake();
}

void Http::Deliver() {
    std::deque<Completion> ready;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        ready.swap(m_impl->completions);
        m_impl->readyCount.store(0, std::memory_order_release);
    }
    for (Completion& c : ready) {
        // A callback may cancel a request whose completion is in this same batch.
        auto it = m_impl->callbacks.find(c.id);
        if (it == m_impl->callbacks.end()) continue;
        HttpCallback cb = std::move(it->second);
        m_impl->callbacks.erase(it);
        if (cb) cb(c.response);
    }
}

std::string Http::EncodeForm(const std::vector<HttpFormField>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&name, &value}) {
            // The handle argument is unused by libcurl since 7.82.
            char* escaped = curl_easy_escape(nullptr, part->data(), static_cast<int>(part->size()));
            if (escaped) {
                out += escaped;
                curl_free(escaped);
            }
            if (part == &name) out += '=';
        }
    }
    return out;
}

// ---- HttpDownload ----

struct HttpDownload::State {
    std::shared_ptr<HttpProgress> progress = std::make_shared<HttpProgress>();
    HttpRequestId request = 0;
    bool done = false;
    int status = 0;
    std::string error;
    std::string bytes;
};

HttpDownload::HttpDownload(std::string url, std::shared_ptr<State> state)
    : m_url(std::move(url)), m_state(std::move(state)) {}

std::shared_ptr<HttpDownload> HttpDownload::Start(std::string url, double timeoutSeconds, std::size_t maxBytes) {
    auto state = std::make_shared<State>();
    std::shared_ptr<HttpDownload> download(new HttpDownload(url, state));
    // The callback holds only the state: a download dropped by its owner cancels the transfer
    // and nothing here outlives it by more than the state.
    std::weak_ptr<State> weak = state;
    state->request = Http::instance().GetWithProgress(
        std::move(url), state->progress,
        [weak](const HttpResponse& r) {
            auto s = weak.lock();
            if (!s) return;
            s->done = true;
            s->request = 0;
            s->status = r.status;
            if (r.ok()) {
                s->bytes = r.body;
            } else if (r.networkError) {
                s->error = r.error.empty() ? std::string("network error") : r.error;
            } else {
                s->error = "HTTP " + std::to_string(r.status);
            }
        },
        timeoutSeconds, maxBytes);
    return download;
}

HttpDownload::~HttpDownload() { Dispose(); }

bool HttpDownload::isDone() const { return m_state->done; }
const std::string& HttpDownload::error() const { return m_state->error; }
const std::string& HttpDownload::bytes() const { return m_state->bytes; }
int HttpDownload::status() const { return m_state->status; }

float HttpDownload::progress() const {
    if (m_state->done) return 1.f;
    const std::int64_t total = m_state->progress->total.load();
    if (total <= 0) return 0.f;
    const std::int64_t received = m_state->progress->received.load();
    const double p = double(received) / double(total);
    return p >= 1.0 ? 1.f : float(p);
}

void HttpDownload::Dispose() {
    if (m_state->request != 0) Http::instance().Cancel(m_state->request);
    m_state->request = 0;
    m_state->bytes.clear();
    m_state->bytes.shrink_to_fit();
}

}  // namespace platform
