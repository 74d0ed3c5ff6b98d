#pragma once
// The lobby's scrolling chat line. Its window comes with the chat screens; screens that take the
// whole view (the first-hero pick) already switch it off and on, and what they asked is kept.
class Chatting_LobbyText {
public:
    // Hides (false) or allows (true) the chat line.
    static void EnableRopRightChat(bool on) {
        bRopRightChat = on;
        ++enableCalls;
    }
    inline static bool bRopRightChat = true;
    inline static int enableCalls = 0;
};
