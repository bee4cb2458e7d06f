// line_attributes: a member of Streakon's frame_data that only carries its type; the
// attributes themselves are drawn per line at its birth (worm).
#pragma once

#include "gridfx/common/ae_obj.h"

namespace streakon {

class line_attributes : public gridfx::ae_obj {};

}  // namespace streakon
