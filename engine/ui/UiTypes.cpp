/*
 * Ties each UI component type to the name that scene files use for it, and hands over the reset
 * function for the input state. It has to run before a scene naming these types is loaded.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/ClassState.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace furrow {

// The strings are part of the scene format: changing one stops existing scenes from finding the
// type.
void RegisterUiTypes() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<SteeringWheel>("SteeringWheel");
    // The input the widgets read.
    ClassState::Register(&Input::ResetClassState);
}

} // namespace furrow
