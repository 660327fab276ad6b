#pragma once
#include "engine/core/GameObject.h"

#include <string>

namespace furrow {

// A button that opens one fixed link.
class OpenUrl : public Component {
public:
    std::string link;

    template <class V> void Fields(V& v) { v("link", link); }
    template <class O> static void Operations(O& o) { o("OpenLink", &OpenUrl::OpenLink); }

    void OpenLink();
};

} // namespace furrow
