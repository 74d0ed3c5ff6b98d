/*
 * Starts the server program in the constructor, reads its port from the child's standard output
 * through a pipe, and then sends each control request as a blocking libcurl call to that port. A
 * failed start does not throw: running() stays false and startError() tells why, so a caller
 * checks it before using the rest. The process id, the pipe's read end and the port are the shared
 * state; start() fills them and stop(), also called by the destructor, ends the child and closes
 * the pipe.
 */
#pragma once
// The local game server as a child process on a free loopback port, driven through its control
// endpoints: faults, reply overrides and the request log. Shared by the web client's tests and
// its benchmark. The program is found beside the build's tests (../testserver/testserver from
// the running executable) or at $RPG_TESTSERVER.
#include <curl/curl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace nettest {

class LocalServer {
public:
    explicit LocalServer(const std::filesystem::path& dataDir) { start(dataDir); }
    ~LocalServer() { stop(); }
    // Two copies would signal the same process and close the same descriptor twice.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // An empty variable counts as unset. Otherwise two directories are climbed: /b/tests/run gives
    // /b/testserver/testserver.
    static std::filesystem::path Program() {
        if (const char* env = std::getenv("RPG_TESTSERVER"); env && *env) return env;
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return self.parent_path().parent_path() / "testserver" / "testserver";
    }

    // Both are needed: a child that never reported its port has a pid but port 0.
    bool running() const { return m_pid > 0 && m_port > 0; }
    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string serverListUrl() const { return baseUrl() + "/ServerList/"; }
    const std::string& startError() const { return m_error; }

    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            // Waits for the child to exit and reaps it, so no zombie is left. The pipe is closed
            // only afterwards, so the child can still write while it shuts down. A second stop()
            // finds both fields at -1 and does nothing.
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_out >= 0) {
            close(m_out);
            m_out = -1;
        }
    }

    // ---- control ----
    bool reset() { return Call("POST", "/_control/reset", "{}"); }
    bool setFault(const std::string& request, const std::string& kind, int value = 0, int count = 0,
                  const std::string& msg = "") {
        nlohmann::json f = {{"request", request}, {"kind", kind}, {"value", value}, {"count", count}};
        if (!msg.empty()) f["msg"] = msg;
        return Call("POST", "/_control/fault", f.dump());
    }
    bool clearFaults() { return Call("DELETE", "/_control/fault", ""); }
    // `reply` is the whole reply text the request gets from now on.
    bool setReply(const std::string& request, const std::string& reply) {
        // The reply travels as a JSON string inside the request, so it may be any text, even
        // broken JSON.
        return Call("POST", "/_control/reply", nlohmann::json{{"request", request}, {"reply", reply}}.dump());
    }
    bool clearRequests() { return Call("DELETE", "/_control/requests", ""); }
    // The request log, oldest first (every request when `name` is empty).
    nlohmann::json requests(const std::string& name = "") {
        std::string body;
        Call("GET", "/_control/requests" + (name.empty() ? std::string() : "?name=" + name), "", &body);
        // With exceptions off, an unreadable body gives a discarded value, which ends as an empty
        // array; a failed call therefore looks like an empty log.
        nlohmann::json log = nlohmann::json::parse(body, nullptr, false);
        if (log.is_object() && log.contains("requests")) log = log["requests"];
        return log.is_array() ? log : nlohmann::json::array();
    }

private:
    void start(const std::filesystem::path& dataDir) {
        const std::string program = Program().string();
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            m_error = "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string data = dataDir.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>("0"), const_cast<char*>("--data"), const_cast<char*>(data.c_str()),
                                   const_cast<char*>("--exit-with-parent"), nullptr};
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // If the parent kept its write end open, a child that died early would never give end of
        // file and the loop below would wait its full 15 s.
        close(pipeFds[1]);
        // Stored before the result is checked, so stop() closes it after a failed start too.
        m_out = pipeFds[0];
        if (rc != 0) {
            m_error = "cannot start " + program;
            return;
        }
        m_pid = pid;
        // The program prints "port N" once it listens.
        std::string seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_out, POLLIN, 0};
            // Short waits of 100 ms let the deadline be checked while the child is silent.
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = read(m_out, buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, size_t(n));
            const size_t at = seen.find("\nport ");
            // A read can end in the middle of the number, so the line's closing newline must have
            // arrived: "port 80" could still become 8080. The 6 skips the newline and "port ".
            if (at != std::string::npos && seen.find('\n', at + 1) != std::string::npos) {
                m_port = std::atoi(seen.c_str() + at + 6);
                return;
            }
        }
        m_error = "no port from " + program + ": " + seen;
    }

    static size_t Collect(char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        // libcurl treats any other count as a write error and aborts the transfer.
        return size * count;
    }

    bool Call(const std::string& method, const std::string& path, const std::string& body, std::string* out = nullptr) {
        CURL* curl = curl_easy_init();
        if (!curl) return false;
        std::string sink;
        const std::string url = baseUrl() + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Replaces only the verb, so a DELETE can go out with the body options below. libcurl does
        // not copy that body; the caller's string outlives the transfer.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (method != "GET") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &LocalServer::Collect);
        // Collect needs a string to write to, so an unwanted body goes to the local sink.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, out ? out : &sink);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        const CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        // libcurl reports an HTTP error such as 404 as CURLE_OK, so the status is checked as well.
        return rc == CURLE_OK && status >= 200 && status < 300;
    }

    // The value -1 means no child. It must never reach kill(), where it would signal every process
    // the user may signal.
    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = 0;
    std::string m_error;
};

}  // namespace nettest
