#pragma once

#include <string>

namespace platform {

// Changes the user's own regional number settings (thousands, then decimal separator) for the
// locale of the calling thread. Persistent on Windows; elsewhere the user's settings are left
// alone. Results are ignored: a refusal by the system is silent.
void ApplyUserNumberFormat(const std::string& thousandsSeparator, const std::string& decimalSeparator);

} // namespace platform
