// What the container decoder may allocate: never more than the stream in hand can decode to, however
// long a text the header announces. The program's operator new records the largest request.
#include "register/HzlContainer.h"
#include "register/Lzhuf.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>
#include <vector>

namespace {

std::atomic<std::size_t> largestRequest{0};

} // namespace

void* operator new(std::size_t size)
{
    std::size_t largest = largestRequest.load();
    while (size > largest && !largestRequest.compare_exchange_weak(largest, size)) {
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Container(std::uint32_t length, const Bytes& stream)
{
    Bytes container{'!', 'H', 'Z', 'L'};
    for (int shift = 0; shift < 32; shift += 8)
        container.push_back(static_cast<std::uint8_t>(length >> shift));
    container.insert(container.end(), stream.begin(), stream.end());
    return container;
}

TEST(HzlBounds, ALengthBeyondWhatTheStreamCanHoldIsRefusedWithoutAllocatingIt)
{
    std::mt19937 generator(3);
    Bytes stream(1000);
    for (std::uint8_t& byte : stream)
        byte = static_cast<std::uint8_t>(generator());
    // No stream of 1000 bytes decodes to more than 48,000 bytes (a match of at most 60 bytes costs at
    // least 10 bits).
    for (const std::uint32_t length : {48'001u, 200'000u, 479'000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(length);
        const Bytes container = Container(length, stream);
        largestRequest = 0;
        try {
            hzl::Unpack(container);
            ADD_FAILURE() << "decoded";
        } catch (const hzl::ContainerError& error) {
            EXPECT_EQ(error.kind(), hzl::ContainerError::Kind::TruncatedStream);
        }
        EXPECT_LT(largestRequest.load(), std::size_t(48'000)) << "allocated for the length in the header";
    }
}

Bytes RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

TEST(HzlBounds, AStreamThatEndsEarlyCostsWhatItDecodedNotTheLengthInTheHeader)
{
    // The stream of 200,000 bytes that do not compress, under the longest length its size allows
    // (about 48 times as much): decoding runs out after the 200,000.
    const Bytes text = RandomBytes(200'000, 4);
    const Bytes packed = hzl::Pack(text);
    const Bytes stream(packed.begin() + hzl::HeaderSize, packed.end());
    const auto length = static_cast<std::uint32_t>(lzhuf::MaxDecodedLength(stream.size()));
    ASSERT_GT(length, 40 * text.size());
    largestRequest = 0;
    try {
        hzl::Unpack(Container(length, stream));
        ADD_FAILURE() << "decoded";
    } catch (const hzl::ContainerError& error) {
        EXPECT_EQ(error.kind(), hzl::ContainerError::Kind::TruncatedStream);
    }
    EXPECT_LT(largestRequest.load(), 4 * text.size()) << "allocated for the length in the header";
}

TEST(HzlBounds, NothingAfterTheLongestStreamALengthCanTakeIsRead)
{
    // Whatever follows that many bytes does not change what is decoded, nor whether it is.
    for (const std::size_t length : {std::size_t(1), std::size_t(16), std::size_t(5000)}) {
        SCOPED_TRACE(length);
        const std::size_t needed = lzhuf::MaxStreamLength(length);
        const Bytes stream = RandomBytes(needed, static_cast<unsigned>(length));
        Bytes longer = stream;
        longer.resize(3 * needed, 0xA5);
        EXPECT_EQ(lzhuf::Decode(stream, length), lzhuf::Decode(longer, length));
    }
}

TEST(HzlBounds, TheBestCompressedTextsStayWithinTheBound)
{
    // Blanks, as the ring buffer starts filled with, and one repeated letter: every symbol after the
    // first few is a match of 60 at the shortest distances, as close to the bound as a stream gets.
    for (const std::uint8_t byte : {std::uint8_t(' '), std::uint8_t('A')}) {
        SCOPED_TRACE(byte);
        const Bytes text(3'000'000, byte);
        const Bytes container = hzl::Pack(text);
        EXPECT_GT(text.size(), 40 * (container.size() - hzl::HeaderSize)) << "not near the bound";
        EXPECT_EQ(hzl::Unpack(container), text);
    }
}

} // namespace
