/*
 * Gives the image a randomly picked sprite whenever the component is enabled.
 */
#include "game/missions/ChangeNPCImage.h"

#include "engine/math/Random.h"
#include "engine/ui/Image.h"

namespace furrow {

void ChangeNPCImage::Awake() { npcImage = GetComponent<Image>(); }

void ChangeNPCImage::OnEnable() {
    // Without an image or variants the sprite stays as it was.
    if (!npcImage || npcVariants.empty()) return;
    const int k = Random::Range(0, static_cast<int>(npcVariants.size()));
    npcImage->sprite = npcVariants[static_cast<std::size_t>(k)];
}

} // namespace furrow
