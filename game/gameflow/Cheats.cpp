/*
 * Builds a grid of teleport buttons once at start and, on a click, moves the driven vehicle to the
 * place that button stands for. Enabling hooks the open and close buttons to showing and hiding
 * the menu panel, and disabling unhooks them. A click goes through MovePlayerTo into a routine,
 * which asks the game manager for the vehicle only when it is about to move it. Outside
 * development builds the object switches itself off before anything is hooked up.
 */
#include "game/gameflow/Cheats.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void Cheats::OnEnable() {
    if (!Services::IsDevelopmentBuild()) {
        gameObject().SetActive(false);
        return;
    }
    // The panel starts hidden at each enable, whatever state it was left in.
    DeactivateCheatsMenu();
    if (cheatsButton) cheatsButton->AddListener(this, &Cheats::ActivateCheatsMenu);
    if (closeCheatsButton) closeCheatsButton->AddListener(this, &Cheats::DeactivateCheatsMenu);
}

// Takes back the two listeners OnEnable adds, so that enabling again does not register them twice.
void Cheats::OnDisable() {
    if (cheatsButton) cheatsButton->RemoveListener(this, &Cheats::ActivateCheatsMenu);
    if (closeCheatsButton) closeCheatsButton->RemoveListener(this, &Cheats::DeactivateCheatsMenu);
}

void Cheats::Start() { AddButtons(); }

void Cheats::ActivateCheatsMenu() {
    if (cheatsMenu) cheatsMenu->SetActive(true);
}

void Cheats::DeactivateCheatsMenu() {
    if (cheatsMenu) cheatsMenu->SetActive(false);
}

void Cheats::AddButtons() {
    if (!buttonContainer) {
        Log::Warning("Cheats: no container for the teleport buttons");
        return;
    }
    World& world = gameObject().world();
    // columns comes from the data file; zero would break the division and remainder below, so
    // anything under one counts as a single column.
    const int perRow = std::max(columns, 1);
    for (std::size_t i = 0; i < teleportButtons.size(); ++i) {
        const TeleportButton& entry = teleportButtons[i];
        // A skipped entry still uses up its index, so its cell in the grid stays empty.
        if (!entry.position) {
            Log::Warning("Cheats: teleport \"" + entry.name + "\" has no destination");
            continue;
        }
        GameObject& go = world.CreateObject(entry.name);
        go.transform().SetParent(&buttonContainer->transform(), false);
        auto& rect = go.AddComponent<RectTransform>();
        // Cells fill row by row: with 4 columns, entry 5 gets column 1, row 1, and with the
        // default sizes its corner lies at (236, -78).
        const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        // Anchor and pivot both sit at the top left, so anchoredPosition is the offset between the
        // two top-left corners, and lower rows need a negative y.
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.sizeDelta = cellSize;
        rect.anchoredPosition = {static_cast<float>(column) * (cellSize.x + spacing.x),
                                 -static_cast<float>(row) * (cellSize.y + spacing.y)};
        const Color colour{Random::value(), Random::value(), Random::value(), 1};
        go.AddComponent<Image>().color = colour;
        auto& button = go.AddComponent<Button>();
        // Where the destination stands now: a moved one later does not count.
        const Vector3 to = entry.position->position();
        const Quaternion facing = entry.position->rotation();
        button.AddListener(this, [this, to, facing] { MovePlayerTo(to, facing); });

        GameObject& caption = world.CreateObject(entry.name + "Text");
        caption.transform().SetParent(&go.transform(), false);
        auto& captionRect = caption.AddComponent<RectTransform>();
        captionRect.anchorMin = {0, 0};
        captionRect.anchorMax = {1, 1};
        // Stretched over the whole button by its anchors, the caption ends up 8 units smaller each
        // way: 212 by 56 in a 220 by 64 cell.
        captionRect.sizeDelta = {-8, -8};
        auto& text = caption.AddComponent<Text>();
        text.text = entry.name;
        text.bestFit = true;
        text.alignment = TextAnchor::MiddleCenter;
        text.maxSize = 28;
        // The caption lies over the button and must not catch the clicks meant for it.
        text.raycastTarget = false;
        // Readable on whatever colour the button drew.
        const float light = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
        // Green weighs most: (0.2, 0.9, 0.1) gives about 0.6 and dark text, while pure blue gives
        // 0.114 and white text.
        text.color = light < 0.5f ? Color::white() : Color{0.16f, 0.13f, 0.1f, 1};
    }
}

// Returns before the vehicle has moved; the routine does that a frame later at the earliest.
void Cheats::MovePlayerTo(Vector3 position, Quaternion rotation) {
    StartRoutine(MovePlayerCr(position, rotation));
}

Routine Cheats::MovePlayerCr(Vector3 position, Quaternion rotation) {
    co_await NextFrame{};
    // Looked up after the wait, so the vehicle driven now is moved, not the one driven at the
    // click.
    GameManager* manager = GameManager::instance.get();
    if (manager && manager->playerTransform) {
        Transform& car = *manager->playerTransform;
        car.SetPositionAndRotation(position - Vector3{0, kBelow, 0}, rotation);
        // It arrives standing, whatever speed it left with.
        if (auto* body = car.gameObject().GetComponentInChildren<Rigidbody>()) {
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
    } else {
        Log::Warning("Cheats: no driven vehicle to move");
    }
    co_await WaitSeconds{kSettleTime};
}

} // namespace furrow
