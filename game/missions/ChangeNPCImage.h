#pragma once
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace furrow {

class Image;

// A task giver's portrait: a different face each time the task text opens.
class ChangeNPCImage : public Component {
public:
    Ref<Image> npcImage;                  // the image on the same object, taken when created
    std::vector<std::string> npcVariants; // sprite names

    template <class V> void Fields(V& v) { v("npcVariants", npcVariants); }

    void Awake() override;
    void OnEnable() override;
};

} // namespace furrow
