// libFuzzer target for the command-file container decoder: any input either decodes to exactly the
// length in its header or gives ContainerError, within bounds (the build adds AddressSanitizer and
// UndefinedBehaviorSanitizer). What decodes must also encode and decode back; only short texts
// take part in that check, which would otherwise slow the search for the decoder.
#include "register/HzlContainer.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::size_t RoundTripLimit = 256;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRoundTrip(std::span<const std::uint8_t> text)
{
    const std::vector<std::uint8_t> container = hzl::Pack(text);
    const std::vector<std::uint8_t> back = hzl::Unpack(container);
    Check(std::equal(back.begin(), back.end(), text.begin(), text.end()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    try {
        const std::vector<std::uint8_t> text = hzl::Unpack(input);
        const std::uint32_t length = data[4] | data[5] << 8 | data[6] << 16 | static_cast<std::uint32_t>(data[7]) << 24;
        Check(text.size() == length);
        if (text.size() <= RoundTripLimit)
            CheckRoundTrip(text);
    } catch (const hzl::ContainerError&) {
    }
    return 0;
}
