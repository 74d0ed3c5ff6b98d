#pragma once
// The Android activity's calls. For now: the device's country (settable; "" on the desktop) and
// the quit dialog, which is recorded with its text.
#include <string>
#include <vector>

class NativeBinding {
public:
    NativeBinding() = delete;

    static std::string getCountry() { return s_country; }
    // The device's unique id; settable, and the calls are counted (the bridge is slow).
    static std::string getCUID() {
        ++s_cuidCalls;
        return s_cuid;
    }
    static inline std::string s_cuid;
    static inline int s_cuidCalls = 0;
    static void onAppQuitDialog(const std::string& text) { s_quitDialogs.push_back(text); }

    static std::string s_country;
    static std::vector<std::string> s_quitDialogs;
    static void reset();
};

// The receiver of the activity's messages; it only has to exist and be initialised once.
class NativeListener {
public:
    static NativeListener& instance();
    void init() { ++m_initCount; }
    int initCount() const { return m_initCount; }
    void reset() { m_initCount = 0; }

private:
    int m_initCount = 0;
};
