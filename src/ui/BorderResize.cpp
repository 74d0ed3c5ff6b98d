/*
 * Looks up a width for the UI manager's resolution class and gives it to the sprite, whose height
 * stays.
 */
#include "ui/BorderResize.h"

#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "ui/UIManager.h"

int BorderResize::BorderWidth(ResolutionType type) {
    switch (type) {
        case ResolutionType::Resolution16_10: return 650;
        case ResolutionType::Resolution16_9: return 640;
        case ResolutionType::Resolution3_2: return 680;
        default: return 768;
    }
}

// Runs once: a later change of resolutionType does not reach the sprite. Without a sprite,
// BorderDemension keeps its defaults.
void BorderResize::Start() {
    tk::SlicedSprite* sprite = GetComponent<tk::SlicedSprite>();
    m_pSliceBorder = sprite;
    if (!sprite) return;
    const int height = sprite->height();
    const int width = BorderWidth(UIManager::instance().resolutionType);
    BorderDemension = {float(width), float(height)};
    sprite->SetDimensions(width, height);
}
