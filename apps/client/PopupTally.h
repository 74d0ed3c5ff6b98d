#pragma once
// What the play steps and the trace read of the popup stack's requests: how many came and what the
// latest said. Installed for a run; it hands every call on to the recorder it found installed (a
// test running the driver in its own process keeps its record).
#include <cstddef>
#include <string>

#include "ui/PopUpManager.h"

namespace clientdriver {

class PopupTally final : public PopupRecorder {
public:
    PopupTally() : m_next(PopUpManager::recorder()) {
        PopUpManager::SetRecorder(this);
        s_current = this;
    }
    ~PopupTally() override {
        PopUpManager::SetRecorder(m_next);
        s_current = nullptr;
    }
    PopupTally(const PopupTally&) = delete;
    PopupTally& operator=(const PopupTally&) = delete;

    // The tally of the running driver, or null outside a run.
    static const PopupTally* Current() { return s_current; }
    std::size_t count() const { return m_count; }
    // The text of the latest request ("" before any).
    const std::string& lastText() const { return m_lastText; }

    std::size_t Requested(const PopUpManager::Request& request) override {
        ++m_count;
        m_lastText = request.text;
        return m_next ? m_next->Requested(request) : 0;
    }
    void Opened(std::size_t request, PopupControl* popup) override {
        if (m_next) m_next->Opened(request, popup);
    }
    void Cleared() override {
        m_count = 0;
        m_lastText.clear();
        if (m_next) m_next->Cleared();
    }

private:
    PopupRecorder* m_next;
    std::size_t m_count = 0;
    std::string m_lastText;
    static inline PopupTally* s_current = nullptr;
};

}  // namespace clientdriver
