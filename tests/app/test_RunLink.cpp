// Run links: base64url both ways, our inflater against zlib on the streams zlib writes, and
// every kind of bad link refused with its own line.

#include "app/Inflate.h"
#include "app/RunLink.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

std::string zlibPacked(const std::string& bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
              level);
    out.resize(size);
    return out;
}

// Bytes a replay is like: long runs of the same record, some numbers, some noise.
std::string replayLike(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out;
    while (out.size() < size) {
        if (random() % 4 == 0)
            out += static_cast<char>(random());
        else
            out.append(1 + random() % 40, static_cast<char>('a' + random() % 3));
    }
    out.resize(size);
    return out;
}

TEST(RunLink, Base64UrlReadsBackEveryLengthAndRefusesOtherCharacters) {
    std::string bytes;
    for (int n = 0; n < 300; ++n) {
        const std::string text = app::base64UrlEncode(bytes);
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
        EXPECT_EQ(app::base64UrlDecode(text), bytes) << n;
        bytes.push_back(static_cast<char>(n * 37));
    }
    EXPECT_EQ(app::base64UrlDecode("aGk="), "hi"); // padding, as other encoders write it
    for (const char* bad : {"ab+d", "ab/d", "a b", "ab\xc3\xa9", "ab%3D"})
        EXPECT_FALSE(app::base64UrlDecode(bad)) << bad;
}

TEST(RunLink, OurInflaterReadsWhatZlibWritesAtEveryLevel) {
    const std::string inputs[] = {"", "x", replayLike(1000, 1), replayLike(200000, 2),
                                  std::string(100000, '\0')};
    for (const std::string& in : inputs)
        for (int level : {0, 1, 6, 9}) {
            std::string out;
            ASSERT_EQ(app::inflateZlib(zlibPacked(in, level), 1 << 20, out), app::InflateStatus::Ok)
                << in.size() << " bytes at level " << level;
            EXPECT_EQ(out, in);
        }
}

TEST(RunLink, OurInflaterTellsCutFromDamagedAndStopsAtItsLimit) {
    const std::string in = replayLike(50000, 3);
    const std::string packed = zlibPacked(in, 9);
    std::string out;
    for (std::size_t cut = 0; cut < packed.size(); cut += 97)
        EXPECT_EQ(app::inflateZlib(packed.substr(0, cut), 1 << 20, out),
                  app::InflateStatus::CutShort)
            << cut;
    EXPECT_EQ(app::inflateZlib(packed + "x", 1 << 20, out), app::InflateStatus::Damaged);
    std::string badCheck = packed;
    badCheck.back() ^= 1;
    EXPECT_EQ(app::inflateZlib(badCheck, 1 << 20, out), app::InflateStatus::Damaged);
    EXPECT_EQ(app::inflateZlib("\x78\x9c\xff", 1 << 20, out), app::InflateStatus::Damaged);
    // A dynamic block that claims more literal codes than there are (the fuzzer's find).
    std::string tooMany = "\x78\x9c";
    tooMany += "\xfd\xff"; // a last dynamic block of 288 literal codes
    EXPECT_EQ(app::inflateZlib(tooMany + std::string(40, 'K'), 1 << 20, out),
              app::InflateStatus::Damaged);
    EXPECT_EQ(app::inflateZlib(packed, in.size() - 1, out), app::InflateStatus::TooLarge);
    EXPECT_TRUE(out.empty());
    // A small stream that grows huge is stopped at the limit, not followed.
    EXPECT_EQ(app::inflateZlib(zlibPacked(std::string(8 << 20, 'a'), 9), 1 << 20, out),
              app::InflateStatus::TooLarge);
}

TEST(RunLink, ALinkCarriesItsReplayToAnyPageAndBadLinksSayWhatIsWrong) {
    const std::string replay = replayLike(30000, 4);
    const std::string link = app::makeRunLink("https://example.org/game/?x=1#old", replay);
    ASSERT_EQ(link.rfind("https://example.org/game/?x=1#run=", 0), 0u) << link.substr(0, 60);
    std::string error;
    EXPECT_EQ(app::runLinkReplay(link, error), replay) << error;

    const std::size_t body = link.find("#run=") + 5;
    std::string flipped = link;
    flipped[body + (link.size() - body) / 2] =
        flipped[body + (link.size() - body) / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string link;
        const char* says;
    } cases[] = {
        {"no run in it", "https://example.org/game/", "not a run link"},
        {"cut in half", link.substr(0, body + (link.size() - body) / 2), "cut short"},
        {"cut by one character", link.substr(0, link.size() - 1), "cut short"},
        {"empty run", "https://example.org/#run=", "cut short"},
        {"a changed character", flipped, "damaged"},
        {"escaped characters", link.substr(0, body) + "%2B" + link.substr(body), "damaged"},
        {"far too long", link + std::string(app::kRunLinkMaxChars, 'A'), "too long"},
        {"a bomb", app::makeRunLink("https://e/", std::string(20 << 20, 'a')), "more than"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(app::runLinkReplay(c.link, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
