#pragma once
#include <vector>

#include "engine/Component.h"

namespace eng {

// A blob shadow under a character. Active shadows register with the shadow package, which draws
// every registered one; a unit unregisters its shadows before it is pooled.
class BlobShadow : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Register();
    void Unregister();
    bool registered() const;

    // What the shadow package draws now.
    static const std::vector<BlobShadow*>& Registered();
};

}  // namespace eng
