#pragma once
// A new start of the client's platform side: the platform manager and the native binding forget
// what they held and every phone service goes back to its built-in one. The settings store (and so
// what the services saved, like pending purchases) stays.
#include "net/NativeBinding.h"
#include "net/PlatformManager.h"
#include "platform/Share.h"
#include "platform/SignIn.h"
#include "platform/StoreBilling.h"

inline void RestartPlatform() {
    PlatformManager::instance().reset();
    NativeBinding::reset();
    platform::GameServices::SetCurrent(nullptr);
    platform::SocialSdk::SetCurrent(nullptr);
    platform::StoreBilling::SetCurrent(nullptr);
    platform::Share::SetCurrent(nullptr);
}
