#pragma once
// The panel of the party's active combinations ("UI_RH/UnitUI/PartyCombieInfo"): a line per
// combination with its bonus text and its two or three heroes' portraits, laid out from the
// account's list each time it is shown. Party screens of every mode show it while their
// combination button is held (Hold / Unhold / Leave).
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class SlicedSprite;
class TextMesh;
}  // namespace tk
class InGameUnitIcon;
class PartyCombieTableData;

class PartyCombieInfo : public eng::Component {
public:
    static constexpr const char* LayoutPath = "UI_RH/UnitUI/PartyCombieInfo";
    static constexpr int kLines = 4;
    static constexpr int kPerLine = 3;
    static constexpr float ListWid = 120.f;
    static constexpr int kBackWidth = 446;

    void Awake() override;
    void OnEnable() override;

    // Lays the panel out from the account's active combinations; hidden when there is none.
    void Layout();
    // Releases every portrait and forgets the icon slots.
    void Release();
    InGameUnitIcon* makeUnitIcon(eng::Object* anchor);

    // The party screens' button: the panel made once under the holder at the zero position and
    // shown while the button is held, hidden on release, released when the screen leaves.
    static void Hold(eng::Ref<PartyCombieInfo>& kept, eng::Object* holder);
    static void Unhold(eng::Ref<PartyCombieInfo>& kept);
    static void Leave(eng::Ref<PartyCombieInfo>& kept);

    eng::Ref<tk::SlicedSprite> m_back;
    std::array<eng::Ref<tk::TextMesh>, kLines> m_info;
    std::array<eng::Ref<eng::Object>, kLines> m_iconTrans;
    std::array<eng::Ref<InGameUnitIcon>, kLines * kPerLine> m_pUnitIconObj;
    const PartyCombieTableData* pTable = nullptr;
    int nArrayIdx = 0;
    int nMax = 0;
    eng::Vector3 listPos;
};
