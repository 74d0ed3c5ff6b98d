#pragma once
// Hides the Android navigation bar (immersive view) on the activity's UI thread. For now the
// requests are counted; the platform call comes with the developer objects.
class DisableSystemUI {
public:
    DisableSystemUI() = delete;
    static void DisableNavUI() { ++s_requests; }
    static inline int s_requests = 0;
};
