#include "engine/Application.h"

namespace eng {

std::vector<std::string> Application::openedURLs;

void Application::OpenURL(const std::string& url) { openedURLs.push_back(url); }

}  // namespace eng
