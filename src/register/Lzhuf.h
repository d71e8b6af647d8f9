#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// The LZHUF coder of the command file: LZSS over a 4096-byte ring buffer (its first 4036 bytes
// blanks, coding starting at position 4036) with a 60-byte look-ahead, literals and match lengths
// coded with an adaptive Huffman tree of 314 symbols, match positions with the fixed prefix code of
// the classic coder, bits packed most significant first. The stream carries no length of its own.
// Standard C++ only, so that the stand-in connector and the fuzz target can use it without Qt.
namespace lzhuf {

// The stream of `input`; empty for empty input.
std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> input);

// The longest text that any stream of `streamSize` bytes can decode to (about 48 times its size).
std::size_t MaxDecodedLength(std::size_t streamSize);

// The most bytes of stream that decoding `length` bytes can take, whatever the stream holds: a reader
// of an endless input can stop there, since Decode never looks further.
std::size_t MaxStreamLength(std::size_t length);

// Decodes exactly `length` bytes from `stream`; bits after them are ignored. Throws TruncatedStream
// when the stream ends before `length` bytes are produced, at once when `length` is more than the
// stream can hold (MaxDecodedLength). The memory taken grows with the bytes decoded, so a stream that
// ends early costs no more than what it gave.
std::vector<std::uint8_t> Decode(std::span<const std::uint8_t> stream, std::size_t length);

class TruncatedStream : public std::runtime_error {
public:
    TruncatedStream();
};

} // namespace lzhuf
