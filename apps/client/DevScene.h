#pragma once
// Developer scenes: a scene described by <testdata>/dev/<name>.json, opened by the client
// program's --dev-scene in place of the game's scenes. Nothing of the game opens one, and a run
// without --dev-scene never reads that folder nor registers the developer viewers' types.
//
//   {"map": {"bundle": "mapdata/map_501", "asset": "Map_501"},
//    "root": { ...object template with the viewer's components... },
//    "models": [{"bundle": "unitdata/10", "asset": "Hero_10", "at": "0,0,0", "tag": "Hero"}]}
//
// The bundles are the fixture expansion's manifests (<testdata>/expansion/<bundle>.json); the map
// stands at the world's origin, the models under the root at their places, the camera hub beside.
#include <filesystem>
#include <string>

namespace clientdriver {

// Reads the scene, registers it as "Dev" and loads it; false with the reason (nothing loaded).
bool StartDevScene(const std::filesystem::path& testDataDir, const std::string& name, std::string& why);

}  // namespace clientdriver
