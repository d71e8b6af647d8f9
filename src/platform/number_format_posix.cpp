#include "platform/number_format.h"

namespace platform {

void ApplyUserNumberFormat(const std::string&, const std::string&)
{
    // No per-user regional store to change here; the process-wide formats are set by the caller.
}

} // namespace platform
