#include "platform/network_enum.h"

namespace platform {

// Without the Windows network provider interface, the SQL Server Browser is the network.
std::unique_ptr<NetworkEnumerator> SystemNetworkEnumerator()
{
    return SqlServerBrowserNetwork();
}

} // namespace platform
