#pragma once
// The world map screen's part the tutorial calls: showing the stage arrow once a tutorial ended on
// the map. The screen itself comes later; until then the calls are counted.
class WorldMapUI {
public:
    static void Chueck_ArrowView() { ++arrowViewCount(); }
    static int& arrowViewCount() {
        static int count = 0;
        return count;
    }
};
