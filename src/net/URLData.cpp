/*
 * Builds request addresses and keeps the web client's static values. The server-list addresses and
 * the last played server go through the saved settings on each call, so ResetValues, which clears
 * only the statics, leaves them alone. getURL puts WebServerURL in front as it stands, so that
 * must be set first.
 */
#include "net/URLData.h"

#include "data/context/GameContext.h"
#include "platform/Settings.h"

ServerData URLData::serverData;
std::string URLData::WebServerURL;
std::string URLData::SessionID;
std::string URLData::PNID;
std::string URLData::MarketURL;
std::string URLData::TermsUrl;

namespace {
// Defined after the statics above, so they are already constructed when ResetValues is handed over
// here.
GameContext::State g_state("URLData", &URLData::ResetValues);
}  // namespace

void URLData::ResetValues() {
    serverData = ServerData();
    WebServerURL.clear();
    SessionID.clear();
    PNID.clear();
    MarketURL.clear();
    TermsUrl.clear();
}

std::string URLData::BaseURL() {
    return platform::Settings::instance().GetString(BaseURLKey, kBuiltInBaseURL);
}

std::string URLData::BaseURLDev() {
    return platform::Settings::instance().GetString(BaseURLDevKey, kBuiltInBaseURLDev);
}

void URLData::setBaseURL(std::string_view url) { platform::Settings::instance().SetString(BaseURLKey, url); }

int32_t URLData::LastPlayServer() { return platform::Settings::instance().GetInt(LPServerKey, 0); }

void URLData::setLastPlayServer(int32_t index) { platform::Settings::instance().SetInt(LPServerKey, index); }

std::string URLData::getURL(NetRequest request) {
    const int32_t number = static_cast<int32_t>(request);
    // The hundreds of the request number pick the category: 312 would give 3. StgStart goes to 6
    // whatever its number.
    const int32_t category = request == NetRequest::StgStart ? 6 : number / 100;
    std::string_view categoryText = NetCategoryName(category);
    std::string url;
    url.reserve(128);
    url += WebServerURL;
    url += '/';
    url += categoryText;
    url += '/';
    url += NetRequestName(request);
    url += '/';
    return url;
}

std::string URLData::getKey(NetJsonKey key) { return std::string(NetJsonKeyName(key)); }
