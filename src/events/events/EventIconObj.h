#pragma once
// The badge a screen shows over a button or panel while a system-operated constant runs: one
// pulsing line for one constant, or a heading and one line per constant on a plate sized to them.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

struct SysOpConEvtData;
class MoveScale;
namespace tk {
class SlicedSprite;
class TextMesh;
}  // namespace tk

class EventIconObj : public eng::Component {
public:
    static constexpr std::array<const char*, 8> EventText = {
        "\u2605EVENT {0}!\u2605", "\n{0}", "{0} {1}%", "SALE {0}%", "{0} x{1}", "[{0}] {1} x{2}", "{0} x{1}", "[{0}] EVENT",
    };
    // Room the plate leaves around the combined text, in each direction together.
    static constexpr int kPlatePadding = 25;

    // The two badge layouts (registered once, never over a layout already there).
    static void RegisterLayouts();

    void Awake() override;
    // One constant's line.
    void SetEvent(const SysOpConEvtData& data);
    // A heading and one line per constant, upper-left on the plate, no pulse; nothing for none.
    void SetEvent(const std::vector<SysOpConEvtData>& list);
    static std::string get_EventString(const SysOpConEvtData& data);

    eng::Ref<eng::Object> SubTrans;
    eng::Ref<MoveScale> moveScale;
    eng::Ref<tk::SlicedSprite> BackImg;
    eng::Ref<tk::TextMesh> text;
};
