#pragma once
// The shared addressing state of the web client: the server-list service, the chosen game server,
// the session of the current login, the device id, the store and terms pages, the request
// category names and the saved last-played server. Static values only; they live for the whole
// run and survive a restart of the game until the title flow sets them again.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/wire/NetJsonKey.h"
#include "data/wire/NetRequest.h"
#include "net/ServerData.h"

class URLData {
public:
    URLData() = delete;

    // The client version sent as "Version", its sub-version, and the in-flight time-out (s).
    static constexpr int32_t GAME_VERSION = 50;
    static constexpr int32_t Game_SubVer = 1;
    static constexpr float TimeOutMaxTime = 20.0f;
    // The highest reference table id the title flow asks for.
    static constexpr int REQUEST_MAX_TABLE_ID = 65;
    static constexpr std::string_view BaseURLFormat = "{0}/{1}/{2}/";
    // The saved-settings key of the last played server.
    static constexpr std::string_view LPServerKey = "LPServer";

    // The server-list service addresses are settings; these are the values used when none is
    // saved. The built-in live address is the local game server's usual port.
    static constexpr std::string_view BaseURLKey = "ServerListURL";
    static constexpr std::string_view BaseURLDevKey = "ServerListURLDev";
    static constexpr std::string_view kBuiltInBaseURL = "http://127.0.0.1:8080/ServerList/";
    static constexpr std::string_view kBuiltInBaseURLDev = "http://127.0.0.1:8081/ServerList/";

    // The live server-list address (nothing reads the development one).
    static std::string BaseURL();
    static std::string BaseURLDev();
    static void setBaseURL(std::string_view url);

    // The operating-system code sent as "OS".
    static int32_t SystemOS() { return 2; }

    // The saved last played server; 0 when never saved.
    static int32_t LastPlayServer();
    static void setLastPlayServer(int32_t index);

    // "{0}/{1}/{2}/" with the chosen server's address, the category and the request name;
    // StgStart always goes to the "Game" category.
    static std::string getURL(NetRequest request);
    // The name of a payload key.
    static std::string getKey(NetJsonKey key);

    // The chosen server and its web address (empty until the title screen stores it).
    static ServerData serverData;
    static std::string WebServerURL;
    // The session id of the current login, from the login reply; empty before. A secret: never log it.
    static std::string SessionID;
    // The device id (fetched once per run by the join and login requests). A secret too.
    static std::string PNID;
    static std::string MarketURL;
    static std::string TermsUrl;

    // Every value back to the one the client starts with.
    static void ResetValues();
};
