// The web build has no x87: its software Extended is the reference in the
// x87's place, so that the digests of its results are comparable with the
// native build's.
#include "tests/core/differential/side.h"

namespace rasterlot::differential {

const CoreUnderTest& X87Core() {
    return SoftCore();
}

} // namespace rasterlot::differential
