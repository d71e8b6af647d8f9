#pragma once

#include <QString>
#include <optional>

// The register's IP address, checked and in the form the vendor library expects: four decimal parts,
// each 0 to 255, without leading zeros ("192.168.1.47"). Only Parse makes one, so whoever holds an
// IpAddress holds a valid one and passes it on unchanged.
class IpAddress {
public:
    // The address as typed on the network page: characters with a code up to 32 around it are ignored;
    // it must be four decimal parts of one to three digits, each 0 to 255, separated by dots. Leading
    // zeros are dropped ("192.168.001.047" gives "192.168.1.47"). Nothing for any other text.
    static std::optional<IpAddress> Parse(const QString& typed);

    const QString& Text() const { return m_text; }

private:
    explicit IpAddress(QString text) : m_text(std::move(text)) {}
    QString m_text;
};
