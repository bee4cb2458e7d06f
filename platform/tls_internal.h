// Inside the platform library: a pooled thread starts each new body with every slot null.
#pragma once

namespace platform::detail {
void ClearThreadSlots() noexcept;
}
