#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace furrow {

// The developer's teleport menu: one button per place of the map, made at
// the scene's start. Release builds switch it off as it comes on.
class Cheats : public Component {
public:
    struct TeleportButton {
        std::string name;        // the caption and the button's object name
        Ref<Transform> position; // where it goes, as it stood at the scene's start

        template <class V> void Fields(V& v) {
            v("name", name);
            v("position", position);
        }
    };
    static constexpr float kBelow = 1;         // metres under the destination the vehicle lands
    static constexpr double kSettleTime = 0.2; // game seconds

    Ref<GameObject> cheatsMenu;
    Ref<GameObject> buttonContainer;
    Ref<Button> cheatsButton;
    Ref<Button> closeCheatsButton;
    std::vector<TeleportButton> teleportButtons;
    // The buttons' grid in the container, in UI units.
    int columns = 4;
    Vector2 cellSize{220, 64};
    Vector2 spacing{16, 14};

    template <class V> void Fields(V& v) {
        v("cheatsMenu", cheatsMenu);
        v("buttonContainer", buttonContainer);
        v("cheatsButton", cheatsButton);
        v("closeCheatsButton", closeCheatsButton);
        v("teleportButtons", teleportButtons);
        v("columns", columns);
        v("cellSize", cellSize);
        v("spacing", spacing);
    }
    template <class O> static void Operations(O& o) {
        o("ActivateCheatsMenu", &Cheats::ActivateCheatsMenu);
        o("DeactivateCheatsMenu", &Cheats::DeactivateCheatsMenu);
    }

    void ActivateCheatsMenu();
    void DeactivateCheatsMenu();
    void MovePlayerTo(Vector3 position, Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void AddButtons();
    Routine MovePlayerCr(Vector3 position, Quaternion rotation);
};

} // namespace furrow
