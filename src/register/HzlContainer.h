#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// The container of the command file: the signature "!HZL", the length of the uncompressed text as
// 32-bit unsigned little-endian, then the text's LZHUF stream. Standard C++ only.
namespace hzl {

inline constexpr std::array<std::uint8_t, 4> Signature{'!', 'H', 'Z', 'L'};
inline constexpr std::size_t HeaderSize = 8;

// The container of `text`. Throws std::length_error for a text of 4 GiB or more.
std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> text);

// The length of the text that a container's first HeaderSize bytes announce. Throws ContainerError
// when they are fewer or lack the signature: a reader can refuse a file before reading the rest.
std::uint32_t ReadHeader(std::span<const std::uint8_t> header);

// The text of a container; reading stops at the length the header gives, anything after the
// stream's bits for it is ignored. Throws ContainerError for malformed input, also for a length
// beyond what the stream can hold.
std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> container);

class ContainerError : public std::runtime_error {
public:
    enum class Kind {
        TooShort,       // fewer bytes than the header
        BadSignature,   // not "!HZL"
        TruncatedStream // the stream ends, or must end, before the length in the header is reached
    };

    explicit ContainerError(Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace hzl
