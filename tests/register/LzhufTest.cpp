// The LZHUF coder and the "!HZL" container: streams made by the classic coder, round trips, and
// malformed containers.
#include "register/Lzhuf.h"

#include "register/HzlContainer.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadVector(const std::string& name)
{
    std::ifstream in(RAVENDO_SOURCE_DIR "/tests/register/lzhuf-vectors/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

Bytes RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

// Text whose match lengths 3 to 11 occur with counts that grow like Fibonacci numbers, so that the
// Huffman tree grows deep and the rare literals among them get codes of 17 bits (a coder that keeps
// codes in 16 bits loses bits here). 251 pieces, each starting with its own byte value, are repeated
// in a new order every round, so that every piece is a match of exactly its length.
Bytes DeepTreeInput()
{
    const int lengths[] = {3, 4, 5, 6, 7, 8, 9, 10, 11};
    const int counts[] = {97, 60, 37, 23, 14, 9, 6, 3, 2};
    std::mt19937 generator(5);
    std::vector<Bytes> pieces;
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < counts[i]; ++k)
            pieces.push_back(RandomBytes(static_cast<std::size_t>(lengths[i]), generator()));
    std::shuffle(pieces.begin(), pieces.end(), generator);
    const int count = static_cast<int>(pieces.size());
    for (int k = 0; k < count; ++k)
        pieces[static_cast<std::size_t>(k)][0] = static_cast<std::uint8_t>(k);

    Bytes data;
    for (const Bytes& piece : pieces)
        data.insert(data.end(), piece.begin(), piece.end());
    for (int round = 0; round < 400; ++round) {
        const int step = 2 + round % (count - 2); // a piece never follows one it followed lately
        for (int i = 0, k = 0; i < count; ++i, k = (k + step) % count)
            data.insert(data.end(), pieces[static_cast<std::size_t>(k)].begin(),
                        pieces[static_cast<std::size_t>(k)].end());
        if (round % 16 == 15)
            data.push_back(static_cast<std::uint8_t>(251 + round % 5)); // a rare literal
    }
    return data;
}

std::uint32_t LengthField(const Bytes& container)
{
    return container[4] | container[5] << 8 | container[6] << 16 | static_cast<std::uint32_t>(container[7]) << 24;
}

// Streams of the classic coder, two of them long enough for several rebuilds of the Huffman tree:
// they decode exactly, and the encoder makes the same bytes (it chooses matches the same way).
TEST(HzlVectors, DecodeExactlyAndAreReproducedByteForByte)
{
    const struct {
        const char* container;
        Bytes input;
    } vectors[] = {
        {"empty.hzl", {}},
        {"departman.hzl", ReadVector("departman.txt")},
        {"run-200k.hzl", Bytes(204800, 'A')},
        {"random-64k.hzl", ReadVector("random-64k.bin")},
        {"text-1m.hzl", ReadVector("text-1m.txt")},
    };
    for (const auto& vector : vectors) {
        SCOPED_TRACE(vector.container);
        const Bytes container = ReadVector(vector.container);
        EXPECT_EQ(hzl::Unpack(container), vector.input);
        EXPECT_EQ(hzl::Pack(vector.input), container);
    }
}

TEST(HzlContainer, HeaderIsSignatureThenLittleEndianLength)
{
    const Bytes text = ReadVector("departman.txt");
    ASSERT_EQ(text.size(), 79u);
    const Bytes container = hzl::Pack(text);
    EXPECT_EQ(Bytes(container.begin(), container.begin() + 8), (Bytes{0x21, 0x48, 0x5A, 0x4C, 79, 0, 0, 0}));

    const Bytes longer = hzl::Pack(Bytes(70000, 'x'));
    EXPECT_EQ(Bytes(longer.begin() + 4, longer.begin() + 8), (Bytes{0x70, 0x11, 0x01, 0x00}));
}

TEST(Lzhuf, RoundTrips)
{
    const Bytes text = ReadVector("text-1m.txt");
    Bytes allValues;
    for (int round = 0; round < 200; ++round)
        for (int value = 0; value < 256; ++value)
            allValues.push_back(static_cast<std::uint8_t>(value * 7 + round));
    Bytes farRepeat = RandomBytes(4096, 7); // matches at the largest distance, 4096
    farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.end());

    const struct {
        const char* name;
        Bytes input;
    } cases[] = {
        {"empty", {}},
        {"one byte", {'A'}},
        {"one zero byte", {0}},
        {"shorter than the look-ahead", Text("<cmd>departman</cmd>\r\n")},
        {"look-ahead and one more", RandomBytes(61, 1)},
        {"run of 61", Bytes(61, 'x')},
        {"blanks as the ring starts with", Bytes(5000, ' ')},
        {"runs longer than 60 between text", Text("abc" + std::string(1000, 'z') + "abc" + std::string(61, '\0'))},
        {"matches 4096 back", farRepeat},
        {"100 KB text", Bytes(text.begin(), text.begin() + 100 * 1024)},
        {"random bytes", RandomBytes(3000, 2)},
        // More than 32,000 symbols each: the Huffman tree is rebuilt several times.
        {"every byte value, rebuilding the tree", allValues},
        {"200 KB random, rebuilding the tree", RandomBytes(200 * 1024, 3)},
        {"codes longer than 16 bits", DeepTreeInput()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Bytes container = hzl::Pack(testCase.input);
        EXPECT_EQ(LengthField(container), testCase.input.size());
        EXPECT_EQ(hzl::Unpack(container), testCase.input);
    }
}

TEST(HzlContainer, DecodingStopsAtTheLengthInTheHeader)
{
    Bytes container = ReadVector("departman.hzl");
    container.push_back(0xFF); // trailing bytes are not read
    EXPECT_EQ(hzl::Unpack(container), ReadVector("departman.txt"));

    container[4] = 7; // a shorter length gives the first bytes
    EXPECT_EQ(hzl::Unpack(container), Text("<vessa>"));
}

TEST(HzlContainer, MalformedInputIsAnError)
{
    using Kind = hzl::ContainerError::Kind;
    const Bytes departman = ReadVector("departman.hzl");
    const Bytes text = ReadVector("text-1m.hzl");
    // Every case's container has a whole header; the guard also tells the optimiser so, which
    // otherwise sees a write past an empty vector on a path that never runs.
    const auto withLength = [](Bytes container, std::uint32_t length) {
        if (container.size() < 8)
            throw std::logic_error("a container without a whole header");
        for (std::size_t i = 0; i < 4; ++i)
            container[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        return container;
    };
    const auto cut = [](const Bytes& container, std::size_t size) {
        return Bytes(container.begin(), container.begin() + static_cast<std::ptrdiff_t>(size));
    };
    Bytes otherSignature = departman;
    otherSignature[3] = 'M';

    const struct {
        const char* name;
        Bytes container;
        Kind kind;
    } cases[] = {
        {"nothing", {}, Kind::TooShort},
        {"header cut short", cut(departman, 7), Kind::TooShort},
        {"other signature", otherSignature, Kind::BadSignature},
        {"lower-case signature", withLength(Text("!hzl0000"), 0), Kind::BadSignature},
        {"plain text", Text("<vessa>\r\n<body>\r\n"), Kind::BadSignature},
        {"header only, length 5", withLength(Text("!HZL0000"), 5), Kind::TruncatedStream},
        {"stream cut by one byte", cut(departman, departman.size() - 1), Kind::TruncatedStream},
        {"long stream cut in half", cut(text, text.size() / 2), Kind::TruncatedStream},
        {"length one beyond the stream", withLength(departman, 80), Kind::TruncatedStream},
        {"length 4 GiB - 1", withLength(departman, 0xFFFFFFFF), Kind::TruncatedStream},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            hzl::Unpack(testCase.container);
            ADD_FAILURE() << "no error";
        } catch (const hzl::ContainerError& error) {
            EXPECT_EQ(error.kind(), testCase.kind);
            EXPECT_STRNE(error.what(), "");
        }
    }
}

// Damaged containers either decode to exactly the length of their header or give an error; in the
// sanitizer build this also shows that no byte outside the input or the output is touched.
TEST(HzlContainer, DamagedContainersNeverReadOrWriteOutOfBounds)
{
    const Bytes original = hzl::Pack(ReadVector("text-1m.txt"));
    const Bytes sample(original.begin(), original.begin() + 3000);
    std::mt19937 generator(11);
    for (int round = 0; round < 2000; ++round) {
        Bytes damaged = sample;
        damaged.resize(9 + generator() % (sample.size() - 9));
        damaged[4 + generator() % 3] = static_cast<std::uint8_t>(generator()); // any length up to 16 MiB
        for (int flip = 0; flip < 3; ++flip)
            damaged[8 + generator() % (damaged.size() - 8)] ^= static_cast<std::uint8_t>(1 + generator() % 255);
        try {
            EXPECT_EQ(hzl::Unpack(damaged).size(), LengthField(damaged));
        } catch (const hzl::ContainerError& error) {
            EXPECT_EQ(error.kind(), hzl::ContainerError::Kind::TruncatedStream);
        }
    }
}

} // namespace
