#include "net/LobbyManager.h"

LobbyManager& LobbyManager::instance() {
    static LobbyManager manager;
    return manager;
}
