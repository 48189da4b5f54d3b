#include "Inflate.h"

#include <array>
#include <cstdint>

namespace app {
namespace {

constexpr int kMaxBits = 15;
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 30;
constexpr std::uint32_t kAdlerBase = 65521;

// Base lengths and extra bits of the length codes 257-285, and of the distance codes.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the code lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> kLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Code {
    std::array<std::uint16_t, kMaxBits + 1> count{};
    std::array<std::uint16_t, kLiteralCodes> symbol{};
};

// Builds `code` from the lengths of its symbols. A code that claims more codes of a length
// than there are is damage, and so is one that leaves bit strings unused, except a code of a
// single one-bit symbol (not allowed for the code-length code) and a code of none (zlib draws
// the same lines).
bool build(Code& code, const std::uint8_t* lengths, int n, bool lengthCode = false) {
    code.count.fill(0);
    for (int s = 0; s < n; ++s)
        ++code.count[lengths[s]];
    code.count[0] = 0;
    int left = 1, longest = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        const int count = code.count[static_cast<std::size_t>(len)];
        left = 2 * left - count;
        if (left < 0) return false;
        if (count > 0) longest = len;
    }
    if (left > 0 && longest > 0 && (lengthCode || longest > 1)) return false;
    std::array<std::uint16_t, kMaxBits + 1> offset{};
    for (int len = 1; len < kMaxBits; ++len)
        offset[static_cast<std::size_t>(len + 1)] = static_cast<std::uint16_t>(
            offset[static_cast<std::size_t>(len)] + code.count[static_cast<std::size_t>(len)]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) code.symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    return true;
}

// Reads front to back; the first fault is kept, and from then on every read gives 0 and every
// loop ends.
class Inflater {
  public:
    Inflater(std::string_view in, std::size_t limit, std::string& out)
        : in_(in), limit_(limit), out_(out) {}

    InflateStatus run() {
        const int cmf = byte(), flg = byte();
        // Deflate with a window of at most 32 KiB, a header check, no preset dictionary.
        if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20))
            fail(InflateStatus::Damaged);
        window_ = std::size_t{1} << ((cmf >> 4) + 8);
        bool last = false;
        while (ok() && !last) {
            last = bits(1) != 0;
            switch (bits(2)) {
            case 0:
                stored();
                break;
            case 1:
                fixedBlock();
                break;
            case 2:
                dynamicBlock();
                break;
            default:
                fail(InflateStatus::Damaged);
            }
        }
        bitCount_ = 0; // the check starts on a byte
        std::uint32_t check = 0;
        for (int i = 0; i < 4; ++i)
            check = (check << 8) | static_cast<std::uint32_t>(byte());
        if (ok() && (check != adler32() || pos_ != in_.size())) fail(InflateStatus::Damaged);
        return status_;
    }

  private:
    bool ok() const { return status_ == InflateStatus::Ok; }
    void fail(InflateStatus why) {
        if (ok()) status_ = why;
    }

    int byte() {
        if (!ok()) return 0;
        if (pos_ >= in_.size()) {
            fail(InflateStatus::CutShort);
            return 0;
        }
        return static_cast<unsigned char>(in_[pos_++]);
    }

    int bits(int need) {
        while (bitCount_ < need) {
            bitBuffer_ |= static_cast<std::uint32_t>(byte()) << bitCount_;
            bitCount_ += 8;
        }
        const int v = static_cast<int>(bitBuffer_ & ((1u << need) - 1));
        bitBuffer_ >>= need;
        bitCount_ -= need;
        return v;
    }

    void put(char c) {
        if (out_.size() >= limit_) fail(InflateStatus::TooLarge);
        if (ok()) out_.push_back(c);
    }

    void stored() {
        bitBuffer_ = 0;
        bitCount_ = 0;
        const int len = byte() | (byte() << 8);
        const int nlen = byte() | (byte() << 8);
        if (len != (~nlen & 0xFFFF)) fail(InflateStatus::Damaged);
        for (int i = 0; i < len && ok(); ++i)
            put(static_cast<char>(byte()));
    }

    // One symbol of `code`, bit by bit from the shortest codes up; -1 on a fault.
    int decode(const Code& code) {
        int first = 0, index = 0, value = 0;
        for (int len = 1; len <= kMaxBits && ok(); ++len) {
            value |= bits(1);
            const int count = code.count[static_cast<std::size_t>(len)];
            if (value - count < first)
                return code.symbol[static_cast<std::size_t>(index + value - first)];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        fail(InflateStatus::Damaged);
        return -1;
    }

    void codes(const Code& literals, const Code& distances) {
        while (ok()) {
            const int symbol = decode(literals);
            if (symbol < 0 || symbol == 256) return;
            if (symbol < 256) {
                put(static_cast<char>(symbol));
                continue;
            }
            const auto l = static_cast<std::size_t>(symbol - 257);
            if (l >= kLengthBase.size()) {
                fail(InflateStatus::Damaged);
                return;
            }
            const std::size_t length =
                kLengthBase[l] + static_cast<std::size_t>(bits(kLengthExtra[l]));
            const int d = decode(distances);
            if (d >= kDistanceCodes) fail(InflateStatus::Damaged);
            if (!ok()) return;
            const auto di = static_cast<std::size_t>(d);
            const std::size_t distance =
                kDistanceBase[di] + static_cast<std::size_t>(bits(kDistanceExtra[di]));
            if (distance > out_.size() || distance > window_) fail(InflateStatus::Damaged);
            for (std::size_t i = 0; i < length && ok(); ++i)
                put(out_[out_.size() - distance]);
        }
    }

    void fixedBlock() {
        struct Fixed {
            Code literals, distances;
        };
        // The fixed distance code has 32 codes; the last two stand for no distance.
        constexpr int kFixedDistances = 32;
        static const Fixed fixed = [] {
            std::array<std::uint8_t, kLiteralCodes + kFixedDistances> lengths{};
            for (int s = 0; s < kLiteralCodes; ++s)
                lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            for (int s = 0; s < kFixedDistances; ++s)
                lengths[static_cast<std::size_t>(kLiteralCodes + s)] = 5;
            Fixed f;
            build(f.literals, lengths.data(), kLiteralCodes);
            build(f.distances, lengths.data() + kLiteralCodes, kFixedDistances);
            return f;
        }();
        codes(fixed.literals, fixed.distances);
    }

    void dynamicBlock() {
        const int nLiterals = bits(5) + 257, nDistances = bits(5) + 1, nLengths = bits(4) + 4;
        if (nLiterals > 286 || nDistances > kDistanceCodes) fail(InflateStatus::Damaged);
        if (!ok()) return; // the counts size what follows
        std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> lengths{};
        for (int i = 0; i < nLengths; ++i)
            lengths[kLengthOrder[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(bits(3));
        Code lengthCode;
        if (!build(lengthCode, lengths.data(), 19, true)) fail(InflateStatus::Damaged);
        lengths.fill(0);
        const int total = nLiterals + nDistances;
        for (int i = 0; i < total && ok();) {
            const int symbol = decode(lengthCode);
            if (symbol < 0) return;
            if (symbol < 16) {
                lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = symbol == 16 ? 3 + bits(2) : symbol == 17 ? 3 + bits(3) : 11 + bits(7);
            if (symbol == 16) {
                if (i == 0)
                    fail(InflateStatus::Damaged);
                else
                    repeated = lengths[static_cast<std::size_t>(i - 1)];
            }
            if (i + times > total) fail(InflateStatus::Damaged);
            while (ok() && times-- > 0)
                lengths[static_cast<std::size_t>(i++)] = repeated;
        }
        // Without an end-of-block code the block could never end.
        if (lengths[256] == 0) fail(InflateStatus::Damaged);
        Code literals, distances;
        if (!build(literals, lengths.data(), nLiterals) ||
            !build(distances, lengths.data() + nLiterals, nDistances))
            fail(InflateStatus::Damaged);
        if (ok()) codes(literals, distances);
    }

    std::uint32_t adler32() const {
        std::uint32_t a = 1, b = 0;
        for (unsigned char c : out_) {
            a = (a + c) % kAdlerBase;
            b = (b + a) % kAdlerBase;
        }
        return (b << 16) | a;
    }

    std::string_view in_;
    std::size_t limit_;
    std::string& out_;
    std::size_t pos_ = 0;
    std::size_t window_ = 0; // the farthest a copy may reach back, bytes
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    InflateStatus status_ = InflateStatus::Ok;
};

} // namespace

InflateStatus inflateZlib(std::string_view in, std::size_t limit, std::string& out) {
    out.clear();
    const InflateStatus status = Inflater(in, limit, out).run();
    if (status != InflateStatus::Ok) out.clear();
    return status;
}

} // namespace app
