#pragma once
// Every request the popup stack gets, kept in order with the popup each opened, so that a test
// reads what was asked and answers a dialog by hand (answer closes its popup when one is open).
// Every test program has one installed from its start (HarnessGuard.cpp); the stack's reset
// empties it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Ref.h"
#include "ui/PopUpManager.h"

class PopupRecord final : public PopupRecorder {
public:
    PopupRecord() {
        if (PopUpManager::recorder()) {
            std::fprintf(stderr, "PopupRecord: a second recorder while one is installed\n");
            std::abort();
        }
        PopUpManager::SetRecorder(this);
        s_current = this;
    }
    ~PopupRecord() override {
        PopUpManager::SetRecorder(nullptr);
        s_current = nullptr;
    }
    PopupRecord(const PopupRecord&) = delete;
    PopupRecord& operator=(const PopupRecord&) = delete;

    static PopupRecord& Current() {
        if (!s_current) {
            std::fprintf(stderr, "PopupRecord: no record installed\n");
            std::abort();
        }
        return *s_current;
    }

    const std::vector<PopUpManager::Request>& requests() const { return m_requests; }

    // Delivers `result` to the index-th request's dialog: through its popup while that is open,
    // else straight to its delegate. False for a request that is not a dialog.
    bool answer(std::size_t index, PopResult result) {
        if (index >= m_requests.size() || !m_requests[index].data) return false;
        if (PopupControl* pop = m_opened[index].get(); pop && pop->m_pPopupData) {
            pop->sendPopResult(result, PopupParam());
            return true;
        }
        // The answer may make further requests, which can move the list: call a copy.
        PopupResultDelegate del = m_requests[index].data->del();
        if (del) del(result, PopupParam());
        return true;
    }

    std::size_t Requested(const PopUpManager::Request& request) override {
        m_requests.push_back(request);
        m_opened.emplace_back(nullptr);
        return m_requests.size() - 1;
    }
    void Opened(std::size_t request, PopupControl* popup) override {
        if (request < m_opened.size()) m_opened[request] = eng::Ref<PopupControl>(popup);
    }
    void Cleared() override {
        m_requests.clear();
        m_opened.clear();
    }

private:
    std::vector<PopUpManager::Request> m_requests;
    std::vector<eng::Ref<PopupControl>> m_opened;
    static inline PopupRecord* s_current = nullptr;
};
