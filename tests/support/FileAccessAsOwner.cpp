/*
 * Reads the thread's capability sets through the raw capget and capset system calls. The
 * constructor clears the two DAC override bits from the first effective word and saves both
 * effective words. The destructor writes them back only if that drop succeeded.
 */
#include "support/FileAccessAsOwner.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool CapGet(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool CapSet(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

constexpr unsigned OverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

} // namespace

FileAccessAsOwner::FileAccessAsOwner()
{
    __user_cap_data_struct data[2] = {};
    // For a non-root user, or when the read fails, m_dropped stays false, so the destructor
    // restores nothing.
    if (geteuid() != 0 || !CapGet(data))
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    data[0].effective &= ~OverrideBits;
    m_dropped = CapSet(data);
}

FileAccessAsOwner::~FileAccessAsOwner()
{
    __user_cap_data_struct data[2] = {};
    if (!m_dropped || !CapGet(data))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    CapSet(data);
}
