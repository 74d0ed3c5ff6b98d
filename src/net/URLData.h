#pragma once
#include <string>

// The shared addressing state of the web client. So far only the session id of the current login;
// the server list, request addresses and category names come with the web request client.
class URLData {
public:
    URLData() = delete;

    // The session id of the current login, from the login reply; empty before. A secret: never log it.
    static std::string SessionID;

    // The highest reference table id the title flow asks for.
    static constexpr int REQUEST_MAX_TABLE_ID = 65;
};
