/*
 * Keeps one process-wide list of raw pointers to the shadows to be drawn, in registration order.
 * Enabling adds a shadow; disabling or destroying removes it, so the list keeps no pointer to a
 * destroyed one. Registering twice adds nothing, and unregistering an absent shadow does nothing.
 */
#include "engine/BlobShadow.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<BlobShadow*>& registry() {
    static std::vector<BlobShadow*> shadows;
    return shadows;
}
}  // namespace

void BlobShadow::OnEnable() { Register(); }
void BlobShadow::OnDisable() { Unregister(); }
void BlobShadow::OnDestroy() { Unregister(); }

void BlobShadow::Register() {
    if (!registered()) registry().push_back(this);
}

void BlobShadow::Unregister() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool BlobShadow::registered() const {
    const auto& r = registry();
    return std::find(r.begin(), r.end(), this) != r.end();
}

const std::vector<BlobShadow*>& BlobShadow::Registered() { return registry(); }

}  // namespace eng
