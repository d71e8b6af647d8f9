/*
 * Joins two network enumerators into one that hands out its own handles, each mapped to at most
 * one handle per provider. The start record opens both providers. Any other record goes to the
 * browser provider when its provider name matches, and to the own provider otherwise. A read fills
 * a batch from the own provider first and tops it up from the browser, and Close closes whichever
 * handles exist. The joined object's keep-waiting callback is passed on to both providers, so
 * callers set it only here.
 */
#include "platform/network_enum.h"

#include <map>

namespace platform {

namespace {

// StartRecord builds a record like this: no remote name and no provider.
bool IsStartRecord(const NetResource& record)
{
    return !record.remoteName && !record.provider;
}

// Two providers under one start record. An enumeration of the start record is one of each provider
// (the own one may fail to open); any other enumeration belongs to the provider of its record.
class JoinedEnumerator : public NetworkEnumerator {
public:
    JoinedEnumerator(std::unique_ptr<NetworkEnumerator> own, std::unique_ptr<NetworkEnumerator> browser)
        : m_own(std::move(own)), m_browser(std::move(browser))
    {
        // The lambdas capture this; the providers are owned by this object, so they never outlive
        // it.
        m_own->SetKeepWaiting([this] { return KeepWaiting(); });
        m_browser->SetKeepWaiting([this] { return KeepWaiting(); });
    }

    int Open(const NetResource& container, Handle& handle) override
    {
        Enumeration enumeration;
        int status = 0;
        if (IsStartRecord(container)) {
            enumeration.own = OpenIn(*m_own, container, status);
            // The browser status is kept apart: if the browser opens, the open succeeds even when
            // the own provider failed. If both fail, the own provider's status is returned.
            int browserStatus = 0;
            enumeration.browser = OpenIn(*m_browser, container, browserStatus);
            if (enumeration.browser)
                status = 0;
        } else if (container.provider == BrowserProviderName) {
            enumeration.browser = OpenIn(*m_browser, container, status);
        } else {
            enumeration.own = OpenIn(*m_own, container, status);
        }
        if (!enumeration.own && !enumeration.browser)
            return status;
        // Handles count up from 1 and only increase, so 0 never names an enumeration.
        handle = ++m_lastHandle;
        m_open[handle] = enumeration;
        return 0;
    }

    // The own provider's records first, then the browser's within what is left of the count and the
    // byte budget. A batch with records succeeds; an empty one reports the own provider's failure,
    // else the browser's status.
    int Read(Handle handle, std::uint32_t wanted, std::size_t byteBudget, std::vector<NetResource>& records) override
    {
        records.clear();
        const auto found = m_open.find(handle);
        // An unknown handle reads as an unreachable network.
        if (found == m_open.end())
            return StatusNoNetwork;
        const Enumeration& enumeration = found->second;

        int ownStatus = StatusNoMoreItems;
        if (enumeration.own) {
            ownStatus = m_own->Read(*enumeration.own, wanted, byteBudget, records);
            // A failed own read drops any partial records, so the browser's budget starts from an
            // empty batch.
            if (ownStatus != 0)
                records.clear();
        }
        int browserStatus = StatusNoMoreItems;
        if (enumeration.browser && records.size() < wanted) {
            // The browser gets what is left: with wanted 10, a budget of 1000 and three own
            // records of 100 bytes each, it may add up to 7 records within 700 bytes.
            std::size_t used = 0;
            for (const NetResource& record : records)
                used += RecordBytes(record);
            std::vector<NetResource> more;
            browserStatus = m_browser->Read(*enumeration.browser, wanted - static_cast<std::uint32_t>(records.size()),
                                            byteBudget > used ? byteBudget - used : 0, more);
            if (browserStatus == 0)
                records.insert(records.end(), more.begin(), more.end());
        }
        if (!records.empty())
            return 0;
        // With no records, a real own failure beats the browser's status. An own StatusNoMoreItems
        // is not a failure, so an exhausted own side reports the browser's status, which is itself
        // StatusNoMoreItems when there is no browser part.
        if (ownStatus != 0 && ownStatus != StatusNoMoreItems)
            return ownStatus;
        return browserStatus;
    }

    void Close(Handle handle) override
    {
        const auto found = m_open.find(handle);
        if (found == m_open.end())
            return;
        if (found->second.own)
            m_own->Close(*found->second.own);
        if (found->second.browser)
            m_browser->Close(*found->second.browser);
        m_open.erase(found);
    }

private:
    struct Enumeration {
        std::optional<Handle> own;
        std::optional<Handle> browser;
    };

    // Returns the provider's handle on success; the status is written in every case.
    static std::optional<Handle> OpenIn(NetworkEnumerator& provider, const NetResource& container, int& status)
    {
        Handle handle = 0;
        status = provider.Open(container, handle);
        if (status != 0)
            return std::nullopt;
        return handle;
    }

    std::unique_ptr<NetworkEnumerator> m_own;
    std::unique_ptr<NetworkEnumerator> m_browser;
    std::map<Handle, Enumeration> m_open;
    Handle m_lastHandle = 0;
};

} // namespace

std::unique_ptr<NetworkEnumerator> JoinedNetworks(std::unique_ptr<NetworkEnumerator> own,
                                                  std::unique_ptr<NetworkEnumerator> browser)
{
    return std::make_unique<JoinedEnumerator>(std::move(own), std::move(browser));
}

} // namespace platform
