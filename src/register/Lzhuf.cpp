#include "register/Lzhuf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace lzhuf {

TruncatedStream::TruncatedStream()
    : std::runtime_error("Sıkıştırılmış veri, başlıkta yazan uzunluğa ulaşılmadan bitiyor.")
{}

namespace {

constexpr int RingSize = 4096;
constexpr int RingMask = RingSize - 1;
constexpr int LookAhead = 60;
constexpr int Threshold = 2; // only matches longer than this are coded as matches
constexpr int FirstPosition = RingSize - LookAhead;
constexpr int SymbolCount = 256 - Threshold + LookAhead; // bytes, then match lengths 3..60
constexpr int NodeCount = 2 * SymbolCount - 1;
constexpr int Root = NodeCount - 1;
constexpr std::uint32_t RebuildAt = 0x8000;

// ---- Match positions: the upper 6 bits of (distance - 1) get a fixed canonical prefix code, the
// lower 6 bits follow as they are.

struct PositionCode {
    std::array<std::uint8_t, 64> length{};
    std::array<std::uint8_t, 64> code{}; // right-aligned
    // By the next 8 bits of a stream: the upper 6 bits and the length of their code.
    std::array<std::uint8_t, 256> valueByPrefix{};
    std::array<std::uint8_t, 256> lengthByPrefix{};
};

constexpr PositionCode MakePositionCode()
{
    // (code length, how many values get it), in increasing order of value.
    constexpr std::pair<int, int> groups[] = {{3, 1}, {4, 3}, {5, 8}, {6, 12}, {7, 24}, {8, 16}};
    PositionCode table;
    int value = 0;
    unsigned code = 0;
    int previousLength = groups[0].first;
    for (const auto& [length, count] : groups) {
        code <<= length - previousLength;
        previousLength = length;
        for (int i = 0; i < count; ++i, ++value, ++code) {
            table.length[value] = static_cast<std::uint8_t>(length);
            table.code[value] = static_cast<std::uint8_t>(code);
            for (unsigned rest = 0; rest < (1u << (8 - length)); ++rest) {
                const unsigned prefix = (code << (8 - length)) | rest;
                table.valueByPrefix[prefix] = static_cast<std::uint8_t>(value);
                table.lengthByPrefix[prefix] = static_cast<std::uint8_t>(length);
            }
        }
    }
    return table;
}

constexpr PositionCode Positions = MakePositionCode();

// ---- The adaptive Huffman tree. Nodes are kept in an array ordered by non-decreasing frequency
// with the root last; the two children of a node stand side by side, the one on the even index
// coding 0. This order is what keeps the tree a Huffman tree while frequencies change, and the
// decoder of the connector programs follows it exactly.

class AdaptiveTree {
public:
    AdaptiveTree()
    {
        for (int i = 0; i < SymbolCount; ++i) {
            m_freq[i] = 1;
            m_son[i] = i + NodeCount;
            m_parent[i + NodeCount] = i;
        }
        for (int i = 0, j = SymbolCount; j <= Root; i += 2, ++j) {
            m_freq[j] = m_freq[i] + m_freq[i + 1];
            m_son[j] = i;
            m_parent[i] = m_parent[i + 1] = j;
        }
        m_freq[NodeCount] = 0xFFFFFFFF; // stops the search for a node to swap with
        m_parent[Root] = 0;
    }

    // The code of `symbol`, its first bit the most significant of the `length` low bits. Codes are
    // as long as the leaf is deep, which may be more than 16 bits; with counts below 0x8000 a
    // Huffman tree is at most about 22 levels deep, far from the 64 bits held here.
    std::uint64_t Code(int symbol, int& length) const
    {
        std::uint64_t code = 0;
        int bits = 0;
        for (int node = m_parent[symbol + NodeCount]; node != Root; node = m_parent[node]) {
            code |= static_cast<std::uint64_t>(node & 1) << bits;
            ++bits;
        }
        length = bits;
        return code;
    }

    // Walks from the root to a leaf, taking one bit per step from `nextBit`.
    template <typename NextBit>
    int Decode(NextBit&& nextBit) const
    {
        int node = m_son[Root];
        while (node < NodeCount)
            node = m_son[node + nextBit()];
        return node - NodeCount;
    }

    // Counts one more occurrence of `symbol`. The rebuild check comes first, so the symbol after
    // the one that brought the root to RebuildAt is still coded with the old tree.
    void Update(int symbol)
    {
        if (m_freq[Root] == RebuildAt)
            Rebuild();
        int node = m_parent[symbol + NodeCount];
        do {
            const std::uint32_t count = ++m_freq[node];
            if (count > m_freq[node + 1]) {
                const int target = LastBelow(node + 1, count);
                m_freq[node] = m_freq[target];
                m_freq[target] = count;
                const int moving = m_son[node];
                const int other = m_son[target];
                Adopt(target, moving);
                Adopt(node, other);
                node = target;
            }
            node = m_parent[node];
        } while (node != 0);
    }

private:
    // Puts `child` (a leaf's symbol + NodeCount, or the first of a pair of nodes) under `node`.
    void Adopt(int node, int child)
    {
        m_son[node] = child;
        m_parent[child] = node;
        if (child < NodeCount)
            m_parent[child + 1] = node;
    }

    // The last index from `from` on whose frequency is below `count` (the one at `from` is).
    int LastBelow(int from, std::uint32_t count) const
    {
        int below = from;
        int step = 1;
        int probe = from + 1;
        while (m_freq[probe] < count) { // the sentinel ends this before the array does
            below = probe;
            step *= 2;
            probe = std::min(from + step, NodeCount);
        }
        while (probe - below > 1) {
            const int middle = below + (probe - below) / 2;
            if (m_freq[middle] < count)
                below = middle;
            else
                probe = middle;
        }
        return below;
    }

    // Halves every leaf count, rounding up, keeps the leaves in their order and joins neighbours
    // from the left again, each new node placed after the nodes of equal count.
    void Rebuild()
    {
        int leaves = 0;
        for (int i = 0; i < NodeCount; ++i) {
            if (m_son[i] >= NodeCount) {
                m_freq[leaves] = (m_freq[i] + 1) / 2;
                m_son[leaves] = m_son[i];
                ++leaves;
            }
        }
        for (int i = 0, j = SymbolCount; j < NodeCount; i += 2, ++j) {
            const std::uint32_t count = m_freq[i] + m_freq[i + 1];
            int place = j;
            while (count < m_freq[place - 1])
                --place;
            std::copy_backward(m_freq.begin() + place, m_freq.begin() + j, m_freq.begin() + j + 1);
            std::copy_backward(m_son.begin() + place, m_son.begin() + j, m_son.begin() + j + 1);
            m_freq[place] = count;
            m_son[place] = i;
        }
        for (int i = 0; i < NodeCount; ++i)
            Adopt(i, m_son[i]);
    }

    std::array<std::uint32_t, NodeCount + 1> m_freq;
    std::array<int, NodeCount> m_son;                  // a leaf holds its symbol + NodeCount
    std::array<int, NodeCount + SymbolCount> m_parent; // of nodes, then of symbols (their leaf)
};

// ---- The match finder: a binary search tree over the 60-byte strings that start at the ring
// positions coded so far (and at the 60 blanks before the first byte), one tree per first byte.
// It finds the longest match; among equally long ones on its search path the nearest. A string
// stays unchanged while it is in the tree: its position is removed before the ring overwrites it.

class MatchFinder {
public:
    static constexpr int None = RingSize;

    MatchFinder()
    {
        std::fill(m_text.begin(), m_text.begin() + FirstPosition, ' ');
        for (Node& node : m_nodes)
            node = {0, {None, None}, None};
    }

    void Put(int position, std::uint8_t byte)
    {
        m_text[position] = byte;
        if (position < LookAhead - 1) // the copy after the ring lets a string run past its end
            m_text[position + RingSize] = byte;
    }

    std::uint8_t At(int position) const { return m_text[position]; }
    int MatchLength() const { return m_matchLength; }
    int MatchPosition() const { return m_matchPosition; } // distance - 1

    // Adds the string at `r` and finds the longest earlier string matching it. A string equal in all
    // 60 bytes takes the place of the older one.
    void Insert(int r)
    {
        const std::uint8_t* key = &m_text[r];
        const std::uint64_t keyHead = LoadBigEndian(key + 1);
        const std::uint64_t keyNext = LoadBigEndian(key + HeadEnd);
        m_nodes[r] = {keyHead, {None, None}, None};
        int p = RingSize + 1 + key[0];
        int side = Right;
        // The common lengths of the key with the nearest strings passed on the left and on the
        // right: every string below the current node lies between them, so it shares at least the
        // shorter of the two with the key.
        int common[2] = {1, 1};
        // The best match so far as length * RingSize + (RingSize - 1 - position): the longest wins,
        // among equally long ones the nearest. The loop is kept free of branches that depend on the
        // strings, which the processor could not predict.
        int best = 0;
        int child = m_nodes[p].child[Right];
        for (;;) {
            if (child == None) {
                m_nodes[p].child[side] = static_cast<Link>(r);
                m_nodes[r].parent = static_cast<Link>(p);
                SetMatch(best);
                return;
            }
            p = child;
            const Node& node = m_nodes[p];
            const int left = node.child[Left];
            const int right = node.child[Right];
            // Most strings differ from the key within bytes 1 to 8, which the node holds, or within
            // bytes 9 to 16, read alongside; both are taken without a branch.
            const std::uint64_t next = LoadBigEndian(&m_text[p + HeadEnd]);
            const bool inHead = node.head != keyHead;
            const std::uint64_t ours = inHead ? keyHead : keyNext;
            const std::uint64_t theirs = inHead ? node.head : next;
            int length = (inHead ? 1 : HeadEnd) + std::countl_zero(ours ^ theirs) / 8;
            bool greater = ours > theirs;
            if (ours == theirs) [[unlikely]] {
                const int known = std::max(HeadEnd + 8, std::min(common[0], common[1]));
                std::tie(length, greater) = Compare(key, &m_text[p], known);
            }
            const int score = length * RingSize + (RingSize - 1 - (((r - p) & RingMask) - 1));
            best = std::max(best, score & -static_cast<int>(length > Threshold));
            if (length >= LookAhead)
                break;
            // Arithmetic rather than a conditional, which compilers tend to turn into a branch.
            side = static_cast<int>(greater);
            common[side] = length;
            child = left ^ ((left ^ right) & -side);
        }
        SetMatch(best);
        // r replaces p, which holds the same 60 bytes further back.
        m_nodes[r] = m_nodes[p];
        m_nodes[m_nodes[p].child[Left]].parent = static_cast<Link>(r);
        m_nodes[m_nodes[p].child[Right]].parent = static_cast<Link>(r);
        Relink(p, r);
        m_nodes[p].parent = None;
    }

    void Delete(int p)
    {
        Node& node = m_nodes[p];
        if (node.parent == None)
            return;
        int q;
        if (node.child[Right] == None) {
            q = node.child[Left];
        } else if (node.child[Left] == None) {
            q = node.child[Right];
        } else {
            // The rightmost string of the left subtree takes p's place.
            q = node.child[Left];
            if (m_nodes[q].child[Right] != None) {
                do {
                    q = m_nodes[q].child[Right];
                } while (m_nodes[q].child[Right] != None);
                m_nodes[m_nodes[q].parent].child[Right] = m_nodes[q].child[Left];
                m_nodes[m_nodes[q].child[Left]].parent = m_nodes[q].parent;
                m_nodes[q].child[Left] = node.child[Left];
                m_nodes[node.child[Left]].parent = static_cast<Link>(q);
            }
            m_nodes[q].child[Right] = node.child[Right];
            m_nodes[node.child[Right]].parent = static_cast<Link>(q);
        }
        m_nodes[q].parent = node.parent;
        Relink(p, q);
        node.parent = None;
    }

private:
    using Link = std::uint16_t;
    static constexpr int Left = 0;
    static constexpr int Right = 1;
    static constexpr int HeadEnd = 9; // the first byte after the node's copy of bytes 1 to 8

    void SetMatch(int best)
    {
        m_matchLength = best / RingSize;
        m_matchPosition = RingSize - 1 - best % RingSize;
    }

    // Makes the parent of `p` point to `q` instead.
    void Relink(int p, int q)
    {
        Node& parent = m_nodes[m_nodes[p].parent];
        parent.child[parent.child[Right] == p ? Right : Left] = static_cast<Link>(q);
    }

    // Compares the strings at `a` and `b`, given that their first `known` (< 60) bytes agree. The
    // bytes are compared eight at a time; as big-endian words they order like the bytes they hold.
    // Returns how many of the first 60 bytes agree and whether `a` is greater at the first that differs.
    static std::pair<int, bool> Compare(const std::uint8_t* a, const std::uint8_t* b, int known)
    {
        int i = known;
        std::uint64_t wordA = LoadBigEndian(a + i);
        std::uint64_t wordB = LoadBigEndian(b + i);
        while (wordA == wordB) {
            i += 8;
            if (i >= LookAhead)
                return {LookAhead, false};
            wordA = LoadBigEndian(a + i);
            wordB = LoadBigEndian(b + i);
        }
        return {std::min(i + std::countl_zero(wordA ^ wordB) / 8, LookAhead), wordA > wordB};
    }

    static std::uint64_t LoadBigEndian(const std::uint8_t* bytes)
    {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = ByteSwap(word);
        return word;
    }

    static std::uint64_t ByteSwap(std::uint64_t word)
    {
#if defined(__GNUC__) || defined(__clang__)
        return __builtin_bswap64(word);
#else
        word = ((word & 0x00FF00FF00FF00FFull) << 8) | ((word >> 8) & 0x00FF00FF00FF00FFull);
        word = ((word & 0x0000FFFF0000FFFFull) << 16) | ((word >> 16) & 0x0000FFFF0000FFFFull);
        return (word << 32) | (word >> 32);
#endif
    }

    struct Node {
        std::uint64_t head; // bytes 1 to 8 of the string, big-endian
        Link child[2];      // None when absent
        Link parent;        // None when the position is not in the tree
    };

    // The ring, its first LookAhead - 1 bytes repeated after it, and room for the last word read.
    std::array<std::uint8_t, RingSize + LookAhead + 16> m_text{};
    // By ring position; RingSize + 1 + b is the root of the strings starting with byte b (only its
    // right child is used), and RingSize (None) takes the writes meant for absent children.
    std::array<Node, RingSize + 257> m_nodes;
    int m_matchLength = 0;
    int m_matchPosition = 0;
};

// ---- Bits, most significant first.

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Put(std::uint64_t bits, int count) // count <= 32
    {
        m_pending = (m_pending << count) | bits;
        m_count += count;
        if (m_count >= 32) {
            m_count -= 32;
            const auto word = static_cast<std::uint32_t>(m_pending >> m_count);
            m_out.push_back(static_cast<std::uint8_t>(word >> 24));
            m_out.push_back(static_cast<std::uint8_t>(word >> 16));
            m_out.push_back(static_cast<std::uint8_t>(word >> 8));
            m_out.push_back(static_cast<std::uint8_t>(word));
        }
    }

    void PutLong(std::uint64_t bits, int count) // count <= 64
    {
        if (count > 32) {
            Put(bits >> 32, count - 32);
            count = 32;
        }
        Put(bits & 0xFFFFFFFF, count);
    }

    // Writes what is left, the last byte filled up with zero bits.
    void Finish()
    {
        while (m_count >= 8) {
            m_count -= 8;
            m_out.push_back(static_cast<std::uint8_t>(m_pending >> m_count));
        }
        if (m_count > 0)
            m_out.push_back(static_cast<std::uint8_t>(m_pending << (8 - m_count)));
        m_count = 0;
    }

private:
    std::vector<std::uint8_t>& m_out;
    std::uint64_t m_pending = 0; // the low m_count bits are waiting
    int m_count = 0;
};

// Reads past the end as zero bits and counts them, so that decoding stays within bounds and the
// caller can tell a stream that ran out.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> stream) : m_data(stream.data()), m_size(stream.size()) {}

    unsigned Bit()
    {
        if (m_count == 0)
            Refill();
        const auto bit = static_cast<unsigned>(m_buffer >> 63);
        m_buffer <<= 1;
        --m_count;
        return bit;
    }

    unsigned Bits(int count) // count <= 32
    {
        if (m_count < count)
            Refill();
        const auto bits = static_cast<unsigned>(m_buffer >> (64 - count));
        m_buffer <<= count;
        m_count -= count;
        return bits;
    }

    unsigned Peek8()
    {
        if (m_count < 8)
            Refill();
        return static_cast<unsigned>(m_buffer >> 56);
    }

    bool Overrun() const { return m_loaded * 8 - static_cast<std::size_t>(m_count) > m_size * 8; }

private:
    void Refill()
    {
        if (m_loaded + 8 <= m_size) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = (word << 8) | m_data[m_loaded + i];
            m_buffer |= word >> m_count;
            const int bytes = (63 - m_count) / 8;
            m_loaded += bytes;
            m_count += bytes * 8;
            return;
        }
        while (m_count <= 56) {
            const std::uint64_t byte = m_loaded < m_size ? m_data[m_loaded] : 0;
            m_buffer |= byte << (56 - m_count);
            ++m_loaded;
            m_count += 8;
        }
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_loaded = 0;   // bytes taken into the buffer, zero bytes past the end included
    std::uint64_t m_buffer = 0; // the next m_count bits, left-aligned
    int m_count = 0;
};

} // namespace

std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> input)
{
    std::vector<std::uint8_t> out;
    if (input.empty())
        return out;
    out.reserve(input.size() / 2 + 64);
    BitWriter writer(out);
    AdaptiveTree tree;
    MatchFinder finder;

    std::size_t next = 0;
    int s = 0;
    int r = FirstPosition;
    int length = 0; // bytes in the look-ahead
    for (; length < LookAhead && next < input.size(); ++length)
        finder.Put(r + length, input[next++]);
    for (int i = 1; i <= LookAhead; ++i)
        finder.Insert(r - i);
    finder.Insert(r);

    const auto encodeSymbol = [&](int symbol) {
        int bits = 0;
        const std::uint64_t code = tree.Code(symbol, bits);
        writer.PutLong(code, bits);
        tree.Update(symbol);
    };

    do {
        int matchLength = std::min(finder.MatchLength(), length);
        if (matchLength <= Threshold) {
            matchLength = 1;
            encodeSymbol(finder.At(r));
        } else {
            encodeSymbol(255 - Threshold + matchLength);
            const int position = finder.MatchPosition();
            const int upper = position >> 6;
            writer.Put((static_cast<unsigned>(Positions.code[upper]) << 6) | (position & 0x3F),
                       Positions.length[upper] + 6);
        }
        int i = 0;
        for (; i < matchLength && next < input.size(); ++i) {
            finder.Delete(s);
            finder.Put(s, input[next++]);
            s = (s + 1) & RingMask;
            r = (r + 1) & RingMask;
            finder.Insert(r);
        }
        for (; i < matchLength; ++i) {
            finder.Delete(s);
            s = (s + 1) & RingMask;
            r = (r + 1) & RingMask;
            if (--length > 0)
                finder.Insert(r);
        }
    } while (length > 0);
    writer.Finish();
    return out;
}

std::size_t MaxDecodedLength(std::size_t streamSize)
{
    // A match gives at most LookAhead bytes for at least 10 bits: one or more for its length's code,
    // three to eight for the upper bits of its distance, six for the lower. A literal gives one byte
    // for at least one bit. So the most text comes from matches only, with literals in the bits
    // left over: about 48 bytes per byte of stream.
    constexpr std::size_t MinMatchBits = 1 + 3 + 6;
    if (streamSize > std::numeric_limits<std::size_t>::max() / (8 * LookAhead))
        return std::numeric_limits<std::size_t>::max();
    const std::size_t bits = streamSize * 8;
    return bits / MinMatchBits * LookAhead + bits % MinMatchBits;
}

std::size_t MaxStreamLength(std::size_t length)
{
    // Every symbol gives at least one byte. Its code is at most as long as a leaf of the tree can be
    // deep, SymbolCount - 1 bits whatever the frequencies did; a match adds at most eight bits for the
    // upper part of its distance and six for the lower.
    constexpr std::size_t MaxSymbolBits = (SymbolCount - 1) + 8 + 6;
    if (length > std::numeric_limits<std::size_t>::max() / MaxSymbolBits)
        return std::numeric_limits<std::size_t>::max();
    return (length * MaxSymbolBits + 7) / 8;
}

std::vector<std::uint8_t> Decode(std::span<const std::uint8_t> stream, std::size_t length)
{
    if (length == 0)
        return {};
    // A longer text cannot be in the stream: nothing larger than it can hold is allocated.
    if (length > MaxDecodedLength(stream.size()))
        throw TruncatedStream();

    // The output follows the ring's starting state as the coder sees it from its first position:
    // LookAhead zero bytes, then the blanks. Every distance (1 to RingSize) stays inside.
    constexpr std::size_t Prefix = RingSize;
    const std::size_t end = Prefix + length;
    // The output grows with what is decoded, never ahead of it to the length that a damaged stream
    // may claim: a stream that runs out early costs memory in proportion to what it gave.
    constexpr std::size_t FirstGrowth = std::size_t{1} << 16;
    std::vector<std::uint8_t> out(std::min(end, Prefix + FirstGrowth));
    std::fill(out.begin() + LookAhead, out.begin() + Prefix, ' ');
    std::uint8_t* data = out.data();
    std::size_t written = Prefix;

    BitReader reader(stream);
    AdaptiveTree tree;
    while (written < end) {
        if (out.size() - written < LookAhead && out.size() < end) { // room for one more match
            const std::size_t grown = std::min(end, 2 * out.size());
            out.reserve(grown); // exactly: the finished output holds no spare capacity
            out.resize(grown);
            data = out.data();
        }
        const int symbol = tree.Decode([&] { return reader.Bit(); });
        tree.Update(symbol);
        if (symbol < 256) {
            if (reader.Overrun())
                throw TruncatedStream();
            data[written++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        const unsigned prefix = reader.Peek8();
        const int codeLength = Positions.lengthByPrefix[prefix];
        reader.Bits(codeLength);
        const unsigned position = (static_cast<unsigned>(Positions.valueByPrefix[prefix]) << 6) | reader.Bits(6);
        if (reader.Overrun())
            throw TruncatedStream();
        const std::size_t count = std::min<std::size_t>(symbol - 255 + Threshold, end - written);
        const std::uint8_t* from = data + written - position - 1;
        for (std::size_t k = 0; k < count; ++k)
            data[written + k] = from[k];
        written += count;
    }
    out.erase(out.begin(), out.begin() + Prefix);
    return out;
}

} // namespace lzhuf
