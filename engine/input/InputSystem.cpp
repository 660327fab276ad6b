/*
 * Forwards the world's end-of-frame call to Input, which promotes queued edges if nothing has
 * queried or fed it during that frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace furrow {

void InputSystem::EndFrame() { Input::CloseFrame(); }

} // namespace furrow
