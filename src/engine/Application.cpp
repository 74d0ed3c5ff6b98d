/*
 * Keeps opened addresses and the multi-touch flag as static state, and passes frame rate and
 * screen sleep on to Engine and SystemInfo, which hold those values.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/SystemInfo.h"

namespace eng {

std::vector<std::string> Application::openedURLs;
bool Application::multiTouchEnabled = true;

// Only records the address; repeats are kept, in call order.
void Application::OpenURL(const std::string& url) { openedURLs.push_back(url); }

int Application::targetFrameRate() { return Engine::instance().targetFrameRate(); }

void Application::setTargetFrameRate(int fps) { Engine::instance().setTargetFrameRate(fps); }

bool Application::screenSleepAllowed() { return SystemInfo::screenSleepAllowed; }

void Application::setScreenSleepAllowed(bool allowed) { SystemInfo::screenSleepAllowed = allowed; }

}  // namespace eng
