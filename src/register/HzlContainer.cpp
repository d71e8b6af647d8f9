/*
 * Builds and reads the command container. Pack compresses the text with lzhuf and puts the
 * signature and the little-endian length in front. ReadHeader checks and reads that prefix, and
 * Unpack calls ReadHeader before it decodes the stream to exactly the length given there. The
 * lzhuf truncation error is rethrown as ContainerError, so callers catch one exception type.
 */
#include "register/HzlContainer.h"

#include "register/Lzhuf.h"

#include <algorithm>
#include <limits>

namespace hzl {

namespace {

const char* MessageOf(ContainerError::Kind kind)
{
    switch (kind) {
    case ContainerError::Kind::TooShort:
        return "Komut dosyası eksik: başlığı tam değil.";
    case ContainerError::Kind::BadSignature:
        return "Komut dosyası tanınmadı: \"!HZL\" imzası yok.";
    // TruncatedStream falls out of the switch to the final return, which also gives a message to
    // any other value of the enum.
    case ContainerError::Kind::TruncatedStream:
        break;
    }
    return "Komut dosyası bozuk: sıkıştırılmış veri, başlıkta yazan uzunluğa ulaşılmadan bitiyor.";
}

} // namespace

ContainerError::ContainerError(Kind kind) : std::runtime_error(MessageOf(kind)), m_kind(kind) {}

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Komut metni, komut dosyasına sığmayacak kadar uzun (4 GB ve üstü).");
    const auto length = static_cast<std::uint32_t>(text.size());
    const std::vector<std::uint8_t> stream = lzhuf::Encode(text);

    std::vector<std::uint8_t> container(Signature.begin(), Signature.end());
    container.reserve(HeaderSize + stream.size());
    // The length is written least significant byte first: a length of 300 (0x0000012C) becomes the
    // bytes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        container.push_back(static_cast<std::uint8_t>(length >> shift));
    container.insert(container.end(), stream.begin(), stream.end());
    return container;
}

std::uint32_t ReadHeader(std::span<const std::uint8_t> header)
{
    if (header.size() < HeaderSize)
        throw ContainerError(ContainerError::Kind::TooShort);
    if (!std::equal(Signature.begin(), Signature.end(), header.begin()))
        throw ContainerError(ContainerError::Kind::BadSignature);
    std::uint32_t length = 0;
    // The length is rebuilt starting from the last of the four length bytes, so 2C 01 00 00 gives
    // 0x12C, which is 300.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | header[4 + static_cast<std::size_t>(i)];
    return length;
}

std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> container)
{
    const std::uint32_t length = ReadHeader(container);
    try {
        return lzhuf::Decode(container.subspan(HeaderSize), length);
    } catch (const lzhuf::TruncatedStream&) {
        throw ContainerError(ContainerError::Kind::TruncatedStream);
    }
}

} // namespace hzl
