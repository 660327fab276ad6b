/*
 * Redraws a straight line between two transforms on each update and switches it off while they are
 * more than kMaxLength apart, until Hide ends the drawing.
 */
#include "game/towing/Rope.h"

#include "engine/data/Log.h"
#include "engine/render/LineRenderer.h"

namespace furrow {

void Rope::Start() {
    line = GetComponent<LineRenderer>();
    if (!line) Log::Warning("Rope: no line on \"" + gameObject().name() + "\"");
    Draw();
}

void Rope::Update() { Draw(); }

void Rope::Hide() {
    hidden_ = true;
    if (line) line->SetEnabled(false);
}

void Rope::Draw() {
    if (hidden_ || !line || !startPosition || !endPosition) return;
    const Vector3 a = startPosition->position(), b = endPosition->position();
    line->SetPositionCount(2);
    line->SetPosition(0, a);
    line->SetPosition(1, b);
    line->startWidth = line->endWidth = width;
    // At exactly 5 metres the rope still shows.
    line->SetEnabled(Vector3::Distance(a, b) <= kMaxLength);
}

} // namespace furrow
