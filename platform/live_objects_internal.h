// Internal to the platform library: bookkeeping behind LiveObjectCount().
#pragma once

namespace platform::detail {

void ObjectCreated() noexcept;
void ObjectDestroyed() noexcept;

}  // namespace platform::detail
