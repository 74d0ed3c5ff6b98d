#pragma once
// The members the server adds to a successful reply's "Data" for other parts of the game (mission
// and event counts, the newest mail's time, guild and friend updates). Each owner takes the
// handler of its own key when the library is loaded; the web client applies them after the
// caller's callback, in the fixed order of ReplyKey, and knows nothing of who reads them.
#include <cstdint>
#include <functional>
#include <utility>

#include "data/wire/Json.h"

enum class ReplyKey : std::uint8_t {
    MsnLst,         // "MsnLst", an array: mission progress
    MsnEvLst,       // "MsnEvLst", an array: mission-event counts
    PostLastTime,   // "PostLastTime", a text: the newest mail's time
    TmLstGuild,     // a "TmLst" row of kind 1: guild data
    TmLstBro,       // a "TmLst" row of kind 2: friend data
    TmLstBossRaid,  // a "TmLst" row of kind 3: the guild boss raid's reward
    Count
};

class ReplyKeys {
public:
    using Handler = std::function<void(const JsonValue&)>;

    // One handler per key; a later one replaces it. Swap returns the one it replaced.
    static void Set(ReplyKey key, Handler handler);
    static Handler Swap(ReplyKey key, Handler handler);
    // Applies the keys of `data` in ReplyKey order, "TmLst" rows in their own order; members of
    // the wrong kind, rows without a readable kind and kinds without a key are passed over.
    static void Apply(const JsonValue& data);

    // Takes a key's handler when the library is loaded, from a namespace-scope object:
    //   const ReplyKeys::Registration kMissions(ReplyKey::MsnLst, [](const JsonValue& list) { ... });
    struct Registration {
        Registration(ReplyKey key, Handler handler) { Set(key, std::move(handler)); }
    };
};
