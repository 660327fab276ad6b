/*
 * Picks out hay and feed packages by tag as they enter and passes their Package component to the
 * KUHN on the linked instrument.
 */
#include "game/cargo/UploadArea.h"

#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "game/cargo/Package.h"
#include "game/fields/TraktorInstrument.h"
#include "game/livestock/KUHN.h"

namespace furrow {

void UploadArea::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("hay") && !other.CompareTag("feedPackage")) return;
    auto* package = other.GetComponent<Package>();
    KUHN* mixer = instrument ? instrument->GetComponent<KUHN>() : nullptr;
    // The tag does not prove that the component is there. If both are absent, the warning names
    // the Package.
    if (!package || !mixer) {
        Log::Warning("UploadArea of " + gameObject().name() + ": no " + (package ? "mixer" : "Package") +
                     " for " + other.gameObject().name());
        return;
    }
    mixer->Upload(*package);
}

} // namespace furrow
