/*
 * Publishes the bale maker through a static reference in Start.
 */
#include "game/fields/TukMaker.h"

namespace furrow {

void TukMaker::Start() { instance = this; }

} // namespace furrow
