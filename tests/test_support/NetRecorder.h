#pragma once
// The web client answered by hand. While a NetRecorder lives it stands in for the web client's
// queue (NetManager::SetRequestSink): every request the game hands to the web client is kept here,
// with its payload, and a test answers them in order with deliverNext, which hands the data to the
// request's reply callback as the reply's "Data". Nothing reaches the network.
//
// Like the client's own queue, the record is emptied whenever the client is reset or released
// (NetManager::reset, GameContext::Fresh); the recorder itself stays installed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/NetJsonKey.h"
#include "data/wire/NetRequest.h"
#include "net/NetManager.h"
#include "net/NetRequestSink.h"
#include "net/PacketForm.h"

class NetRecorder final : public NetRequestSink {
public:
    struct Request {
        NetRequest type;
        netReceiveDataDel del;  // may be empty
        netReceiveDataDel resultDel = {};  // the failed-result callback, when the sender gave one
        // Payload members after the envelope ("Seq", "UserID", "SessionID"), in order: key,
        // value as JSON text.
        std::vector<std::pair<std::string, std::string>> payload = {};
        // The "TableLst" ids of a GetReferenceDB request, in batch order.
        std::vector<int32_t> tableIds = {};
        int32_t seq = 0;
    };

    NetRecorder() {
        if (s_current) {
            std::fprintf(stderr, "NetRecorder: a second recorder while one is installed\n");
            std::abort();
        }
        s_current = this;
        NetManager::SetRequestSink(this);
    }
    ~NetRecorder() override {
        NetManager::SetRequestSink(nullptr);
        s_current = nullptr;
    }
    NetRecorder(const NetRecorder&) = delete;
    NetRecorder& operator=(const NetRecorder&) = delete;

    // The installed recorder; a test that asks without one is a harness fault.
    static NetRecorder& Current() {
        if (!s_current) {
            std::fprintf(stderr, "NetRecorder: no recorder installed\n");
            std::abort();
        }
        return *s_current;
    }

    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) override {
        Request record{type, std::move(del), std::move(resultDel)};
        record.seq = form.seq();
        const JsonValue& dic = form.dic_data();
        for (auto it = dic.begin(); it != dic.end(); ++it) {
            if (it.key() == "Seq" || it.key() == "UserID" || it.key() == "SessionID") continue;
            record.payload.emplace_back(it.key(), JsonDump(it.value()));
        }
        if (type == NetRequest::GetReferenceDB) {
            const auto list = dic.find(NetJsonKeyName(NetJsonKey::TableLst));
            if (list != dic.end() && list->is_string()) {
                const std::string text = list->get<std::string>();
                size_t start = 0;
                while (start < text.size()) {
                    size_t end = text.find(',', start);
                    if (end == std::string::npos) end = text.size();
                    int32_t id = 0;
                    if (JsonDecode::TryToInt(JsonValue(text.substr(start, end - start)), id)) record.tableIds.push_back(id);
                    start = end + 1;
                }
            }
        }
        m_requests.push_back(std::move(record));
    }

    // Every request handed over so far, answered or not, in order.
    const std::vector<Request>& requests() const { return m_requests; }
    size_t pendingCount() const { return m_requests.size() - m_answered; }
    const Request* nextPending() const { return pendingCount() ? &m_requests[m_answered] : nullptr; }
    // Answers the oldest waiting request: its reply callback gets `data`. False when none waits.
    bool deliverNext(const JsonValue& data) {
        if (m_answered >= m_requests.size()) return false;
        netReceiveDataDel del = m_requests[m_answered].del;  // the callback may record more: use a copy
        ++m_answered;
        if (del) del(data);
        return true;
    }
    // Answers the oldest waiting request with a failed result: its result callback (when it gave
    // one) gets `data`, its reply callback nothing. False when none waits.
    bool failNext(const JsonValue& data) {
        if (m_answered >= m_requests.size()) return false;
        netReceiveDataDel del = m_requests[m_answered].resultDel;
        ++m_answered;
        if (del) del(data);
        return true;
    }
    // Answers the oldest waiting request with a refusal (an error code): no callback of it runs.
    // False when none waits.
    bool refuseNext() {
        if (m_answered >= m_requests.size()) return false;
        ++m_answered;
        return true;
    }
    void clientReset() override { clear(); }
    // Handed over and not answered yet, as the client's pending state (a reply's callback already
    // sees its request answered).
    bool pending(NetRequest type) const override {
        for (size_t i = m_answered; i < m_requests.size(); ++i)
            if (m_requests[i].type == type) return true;
        return false;
    }
    // The installed recorder, or none.
    static NetRecorder* Installed() { return s_current; }
    // The oldest request answered and then forgotten, when it is of that type and waits: the record
    // goes on as if it had never been made. False otherwise.
    bool answerAndForgetFirst(NetRequest type, const JsonValue& data) {
        if (m_answered != 0 || m_requests.empty() || m_requests.front().type != type) return false;
        if (!deliverNext(data)) return false;
        m_requests.erase(m_requests.begin());
        --m_answered;
        return true;
    }
    // Forgets everything, as a web client made anew would.
    void clear() {
        m_requests.clear();
        m_answered = 0;
    }

private:
    static inline NetRecorder* s_current = nullptr;
    std::vector<Request> m_requests;
    size_t m_answered = 0;
};
