#pragma once
#include <string>
#include <vector>

// The popup stack. For now it records what it was asked to show; the popup framework with its
// layouts and answers replaces this with the real stack.
class PopUpManager {
public:
    static PopUpManager& instance();

    enum class RequestKind { Alert, Time };
    struct Request {
        RequestKind kind;
        std::string text;
    };

    // Opens the normal popup showing the text.
    void addAlertPopDialog(const std::string& text);
    // A toast that closes by itself or when tapped.
    void addTimePopDialog(const std::string& text);

    const std::vector<Request>& requests() const { return m_requests; }
    void reset() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};
