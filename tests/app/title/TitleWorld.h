#pragma once
// What the title flow touches outside the title manager, put back to a fresh start: the flow's
// by-hand tests and its end-to-end tests both begin and end with it.
#include <memory>

#include "app/AccountManager.h"
#include "app/Main.h"
#include "engine/Application.h"
#include "events/EventManager.h"
#include "events/MissionManager.h"
#include "net/PlatformManager.h"
#include "net/ServerData.h"
#include "net/URLData.h"
#include "platform/Http.h"
#include "platform/NativeActivity.h"
#include "platform/StoreBilling.h"
#include "social/guild/GuildManager.h"
#include "social/town/BroManager.h"

inline void ResetTitleWorld() {
    platform::Http::instance().Reset();
    PlatformManager::instance().reset();
    AccountManager::releaseInstance();
    MissionManager::instance().reset();
    EventManager::instance().reset();
    BroManager::instance().reset();
    GuildManager::instance().reset();
    URLData::WebServerURL.clear();
    URLData::serverData = ServerData();
    URLData::MarketURL.clear();
    URLData::TermsUrl.clear();
    eng::Application::Reset();
    platform::NativeActivity::SetCurrent(std::make_unique<platform::DesktopActivity>());
    platform::StoreBilling::SetCurrent(std::make_unique<platform::SandboxStore>());
    Main::instance().applicationQuitRequested = false;
}
