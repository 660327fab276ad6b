/*
 * Remembers a package's world position and parent at Start, so ResetState needs Start to have run.
 */
#include "game/cargo/Package.h"

namespace furrow {

void Package::Start() {
    _defaultPosition = transform().position();
    _defaultParent = transform().parent();
}

void Package::ResetState() {
    // The parent goes first, so the world position set next holds whatever re-parenting did.
    transform().SetParent(_defaultParent.get());
    transform().SetPosition(_defaultPosition);
    gameObject().SetActive(false);
}

} // namespace furrow
