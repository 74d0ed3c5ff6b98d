#pragma once
// The battle map loader. For now it records the maps it is asked to load.
#include <vector>

class CastleManager {
public:
    static CastleManager& instance();
    void LoadMap(int mapId) { m_maps.push_back(mapId); }
    const std::vector<int>& loadedMaps() const { return m_maps; }
    void reset() { m_maps.clear(); }

private:
    std::vector<int> m_maps;
};
