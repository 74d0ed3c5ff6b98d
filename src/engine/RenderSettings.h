#pragma once
// The scene's render settings of the engine stand-in: the fog switch and the light maps in use
// (counted; their pictures are not modelled).
namespace eng {

struct RenderSettings {
    static inline bool fog = true;
    static inline int lightmapCount = 0;
    static void Reset() {
        fog = true;
        lightmapCount = 0;
    }
};

}  // namespace eng
