// What the container decoder may allocate: never more than the stream in hand can decode to, however
// long a text the header announces. The program's operator new records the largest request.
#include "register/HzlContainer.h"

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
