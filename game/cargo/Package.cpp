#include "game/cargo/Package.h"

namespace furrow {

// Remembered on its parent, so that a package carried on a trailer goes back
// to its place on the trailer wherever the trailer has gone since.
void Package::Start() {
    _defaultPosition = transform().localPosition();
    _defaultParent = transform().parent();
}

void Package::ResetState() {
    transform().SetParent(_defaultParent.get());
    transform().SetLocalPosition(_defaultPosition);
    gameObject().SetActive(false);
}

} // namespace furrow
