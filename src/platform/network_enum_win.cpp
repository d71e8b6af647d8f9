/*
 * Adapts the Windows network provider interface to NetworkEnumerator. Records cross as
 * NETRESOURCEA with ANSI texts and are converted to and from UTF-8 at each crossing. Open always
 * asks for the whole network, any type and all usages, whatever the record's own fields say. The
 * system enumerator puts this provider in front of the SQL Server Browser discovery.
 */
#include "platform/network_enum.h"
#include "platform/win_text.h"

#include <windows.h>
#include <winnetwk.h>

namespace platform {

namespace {

// A null pointer stays absent rather than becoming an empty string.
std::optional<std::string> TextOf(const char* text)
{
    if (!text)
        return std::nullopt;
    return AnsiToUtf8(text);
}

// The network provider interface of Windows. Records are copied out of the read buffer at once, so
// one buffer serves every read; it grows to the largest budget asked for and is kept.
class WNetEnumerator : public NetworkEnumerator {
public:
    int Open(const NetResource& container, Handle& handle) override
    {
        // The texts are converted to the ANSI code page and must live until the call returns.
        std::optional<std::string> texts[4] = {container.localName, container.remoteName, container.comment,
                                               container.provider};
        // Converted in place, so the pointers set below point into these copies.
        for (auto& text : texts)
            if (text)
                text = Utf8ToAnsi(*text);
        // A non-const data() is needed, because NETRESOURCEA holds plain char pointers.
        const auto pointer = [](std::optional<std::string>& text) {
            return text ? text->data() : nullptr;
        };

        NETRESOURCEA record = {};
        record.dwScope = container.scope;
        record.dwType = container.type;
        record.dwDisplayType = container.displayType;
        record.dwUsage = container.usage;
        record.lpLocalName = pointer(texts[0]);
        record.lpRemoteName = pointer(texts[1]);
        record.lpComment = pointer(texts[2]);
        record.lpProvider = pointer(texts[3]);

        HANDLE enumeration = nullptr;
        const DWORD status = WNetOpenEnumA(ScopeGlobalNet, TypeAny, UsageAll, &record, &enumeration);
        if (status != NO_ERROR)
            return static_cast<int>(status);
        handle = reinterpret_cast<Handle>(enumeration);
        return 0;
    }

    int Read(Handle handle, std::uint32_t wanted, std::size_t byteBudget, std::vector<NetResource>& records) override
    {
        records.clear();
        // The byte budget is rounded up to whole 8-byte words: 1001 bytes need 126 words, which is
        // 1008 bytes.
        const std::size_t words = (byteBudget + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
        if (m_buffer.size() < words)
            m_buffer.resize(words);
        // The count is in and out: WNetEnumResourceA writes back how many records it delivered,
        // and that number bounds the copy loop.
        DWORD count = wanted;
        // The budget, not the buffer's possibly larger capacity, is passed as the size, so a read
        // never exceeds the caller's budget.
        DWORD size = static_cast<DWORD>(byteBudget);
        const DWORD status = WNetEnumResourceA(reinterpret_cast<HANDLE>(handle), &count, m_buffer.data(), &size);
        if (status != NO_ERROR)
            return static_cast<int>(status);
        // The texts the records point to lie in the same buffer, so all of them are copied here,
        // before the next read reuses it.
        const auto* delivered = reinterpret_cast<const NETRESOURCEA*>(m_buffer.data());
        records.reserve(count);
        for (DWORD i = 0; i < count; ++i) {
            NetResource record;
            record.scope = delivered[i].dwScope;
            record.type = delivered[i].dwType;
            record.displayType = delivered[i].dwDisplayType;
            record.usage = delivered[i].dwUsage;
            record.localName = TextOf(delivered[i].lpLocalName);
            record.remoteName = TextOf(delivered[i].lpRemoteName);
            record.comment = TextOf(delivered[i].lpComment);
            record.provider = TextOf(delivered[i].lpProvider);
            records.push_back(std::move(record));
        }
        return 0;
    }

    void Close(Handle handle) override { WNetCloseEnum(reinterpret_cast<HANDLE>(handle)); }

private:
    std::vector<std::uint64_t> m_buffer; // 8-byte aligned, as the records in it need
};

} // namespace

std::unique_ptr<NetworkEnumerator> SystemNetworkEnumerator()
{
    // The WNet networks come first in the joined tree, ahead of the browser's.
    return JoinedNetworks(std::make_unique<WNetEnumerator>(), SqlServerBrowserNetwork());
}

} // namespace platform
