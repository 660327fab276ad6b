/*
 * Passes the component's link, unchanged, to the service that opens URLs.
 */
#include "game/ads/OpenUrl.h"

#include "engine/services/Services.h"

namespace furrow {

void OpenUrl::OpenLink() { Services::OpenUrl(link); }

} // namespace furrow
