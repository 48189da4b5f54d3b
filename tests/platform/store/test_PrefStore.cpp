#include "FileBytes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PendingFileWriter.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;
using Json = nlohmann::json;

using storetest::readBytes;
using storetest::writeBytes;

// Same type and same bits: -0.0 and 0.0 differ here.
bool sameValue(const PrefStore::Value& a, const PrefStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// "prefs.json.corrupt-YYYYmmdd-HHMMSS", maybe with "-N" after it.
bool isAsideName(const std::string& name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string shape = "prefs.json.corrupt-00000000-000000";
    if (name.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? !isDigit(name[i]) : name[i] != shape[i]) return false;
    const std::string rest = name.substr(shape.size());
    return rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                            std::all_of(rest.begin() + 1, rest.end(), isDigit));
}

class PrefStoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* env = std::getenv("LONGSHOT_TEST_TMP");
        const fs::path base =
            env != nullptr && *env != '\0' ? fs::path(env) : fs::temp_directory_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = base / ("prefstore-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / PrefStore::kFileName;
        pending_ = eng::PendingFileWriter::pendingOf(file_);
        claimed_ = eng::PendingFileWriter::claimedOf(file_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    fs::path dir_;
    fs::path file_;
    fs::path pending_;
    fs::path claimed_;
};

TEST_F(PrefStoreFile, RoundTripKeepsTypesAndExactValues) {
    const std::map<std::string, PrefStore::Value> cases = {
        {"int7", 7},
        {"float7", 7.0f},
        {"negative", -42},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"negZero", -0.0f},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"subnormal", 1e-40f},
        {"floatMax", std::numeric_limits<float>::max()},
        {"floatLowest", std::numeric_limits<float>::lowest()},
        {"bigIntegral", 1e20f},
        {"odd24", 16777215.0f},
        {"quotes", std::string("say \"hi\" \\ back/slash")},
        {"controls", std::string("tab\tline\nnul\0x\x01\x1f\x7f", 17)},
        {"unicode", std::string("n\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xAF")},
        {"empty", std::string()},
        {"key \"quoted\" \xE2\x9C\x93", 1},
        {"", 3},
    };
    {
        PrefStore store(file_);
        for (const auto& [key, value] : cases) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
        }
        ASSERT_TRUE(store.save());
    }
    // The file itself tells ints from floats, whatever reads it.
    const Json raw = Json::parse(readBytes(file_));
    ASSERT_EQ(raw.size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(raw.at(key).is_number_integer(), value.index() == 0);
        EXPECT_EQ(raw.at(key).is_number_float(), value.index() == 1);
        EXPECT_EQ(raw.at(key).is_string(), value.index() == 2);
    }

    eng::LogCapture log;
    const PrefStore loaded(file_);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(loaded.entries().size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(loaded.hasKey(key));
        EXPECT_TRUE(sameValue(loaded.entries().at(key), value));
    }
}

TEST(PrefStoreMemory, ReadsFallBackForAbsentAndOtherTypes) {
    PrefStore store;
    store.setInt("i", 5);
    store.setFloat("f", 2.5f);
    store.setString("s", "text");

    EXPECT_EQ(store.getInt("i", -1), 5);
    EXPECT_EQ(store.getFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(store.getString("s", "d"), "text");
    for (const char* other : {"f", "s", "absent"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(store.getInt(other, -1), -1);
        EXPECT_EQ(store.getInt(other), 0);
    }
    for (const char* other : {"i", "s", "absent"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(store.getFloat(other, 9.5f), 9.5f);
        EXPECT_EQ(store.getFloat(other), 0.0f);
    }
    for (const char* other : {"i", "f", "absent"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(store.getString(other, "d"), "d");
        EXPECT_EQ(store.getString(other), "");
    }

    // A write of another type replaces the value and its type.
    store.setFloat("i", 1.5f);
    EXPECT_EQ(store.getInt("i", -1), -1);
    EXPECT_EQ(store.getFloat("i"), 1.5f);

    EXPECT_TRUE(store.hasKey("i"));
    EXPECT_FALSE(store.hasKey("absent"));
    store.deleteKey("i");
    store.deleteKey("absent");
    EXPECT_FALSE(store.hasKey("i"));
    EXPECT_TRUE(store.hasKey("f"));
    EXPECT_TRUE(store.hasKey("s"));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());

    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.file().empty());
}

TEST_F(PrefStoreFile, MissingFileIsEmptyAndSavesPersistDeletes) {
    const fs::path nested = dir_ / "a" / "b" / PrefStore::kFileName;
    eng::LogCapture log;
    PrefStore store(nested);
    EXPECT_TRUE(store.entries().empty());
    store.setInt("keep", 1);
    store.setInt("gone", 2);
    ASSERT_TRUE(store.save());
    store.deleteKey("gone");
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(log.lines().empty());

    const PrefStore loaded(nested);
    EXPECT_EQ(loaded.getInt("keep"), 1);
    EXPECT_FALSE(loaded.hasKey("gone"));

    store.deleteAll();
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(PrefStore(nested).entries().empty());
}

TEST_F(PrefStoreFile, FileThatDoesNotLoadIsMovedAsideIntact) {
    const std::vector<std::string> cases = {
        "{\"cash\": 12",
        "[1, 2]",
        "\"text\"",
        "1e999",
        "",
        "{\"a\": 1} {}",
        "{\"a\": \"\xff\"}",
        std::string("{\"a\":\0 1}", 9),
        // Whatever follows the object, a NUL as much as any other text, makes it no store.
        std::string("{\"a\": 1}\0{\"b\": 2}", 17),
        std::string("{\"a\": 1}\0", 9),
        "{\"a\": \"\\ud800\"}",
        "{\"a\": 01}",
        "{\"a\": " + std::string(600, '[') + std::string(600, ']') + "}",
        // Each number past a double's range costs the reader a pass; a store holds none.
        [] {
            std::string many = "{";
            for (int i = 0; i < 40; ++i)
                many += "\"k" + std::to_string(i) + "\": 1e999, ";
            return many + "\"a\": 1}";
        }(),
    };
    std::map<fs::path, std::string> asides;
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        writeBytes(file_, bytes);
        eng::LogCapture log;
        PrefStore store(file_);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_FALSE(fs::exists(file_));

        std::vector<fs::path> fresh;
        for (const auto& path : filesStartingWith("prefs.json.corrupt-"))
            if (!asides.contains(path)) fresh.push_back(path);
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_TRUE(isAsideName(fresh[0].filename().string())) << fresh[0];
        EXPECT_EQ(readBytes(fresh[0]), bytes);
        EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(fresh[0].string()));
        asides[fresh[0]] = bytes;

        store.setInt("fresh", 1);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PrefStore(file_).getInt("fresh"), 1);
    }
    // Several in one second get their own names; none was overwritten.
    for (const auto& [path, bytes] : asides)
        EXPECT_EQ(readBytes(path), bytes) << path;
}

TEST_F(PrefStoreFile, BadEntriesAreDroppedOneWarningEach) {
    writeBytes(file_, R"({
        "cash": 120, "sens": 1.5, "name": "Ace", "exp": 1e2, "min": -2147483648,
        "max": 2147483647, "list": [1, {"deep": [2]}], "obj": {"a": 1}, "flag": true,
        "none": null, "over": 2147483648, "under": -2147483649,
        "huge": 123456789012345678901234567890, "fbig": 3.5e38, "dbig": -1e400,
        "digits": )" + std::string(400, '9') +
                          "}");
    eng::LogCapture log;
    const PrefStore store(file_);

    const std::map<std::string, PrefStore::Value> kept = {
        {"cash", 120},
        {"sens", 1.5f},
        {"name", std::string("Ace")},
        {"exp", 100.0f},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
    };
    ASSERT_EQ(store.entries().size(), kept.size());
    for (const auto& [key, value] : kept)
        EXPECT_TRUE(sameValue(store.entries().at(key), value));

    const std::vector<std::string> dropped = {"list",  "obj",  "flag", "none", "over",
                                              "under", "huge", "fbig", "dbig", "digits"};
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), static_cast<int>(dropped.size()));
    for (const auto& key : dropped)
        EXPECT_EQ(log.count("\"" + key + "\""), 1) << key;
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_TRUE(filesStartingWith("prefs.json.corrupt-").empty());
}

TEST_F(PrefStoreFile, EscapesAndNestedEntriesDecodeAsJsonSays) {
    writeBytes(file_, "\t{\"s\": \"\\u00e9\\ud83c\\udfaf\\/\\\"\\u0000\", \"k\\u0041\": 2,"
                      " \"deep\": {\"x\": [1e999, \"\\n\", {}]}, \"n\": -0.0}\r\n");
    eng::LogCapture log;
    const PrefStore store(file_);
    EXPECT_EQ(store.getString("s"), std::string("\xC3\xA9\xF0\x9F\x8E\xAF/\"\0", 9));
    EXPECT_EQ(store.getInt("kA"), 2);
    EXPECT_TRUE(sameValue(store.entries().at("n"), -0.0f));
    EXPECT_FALSE(store.hasKey("deep"));
    EXPECT_EQ(log.count("\"deep\""), 1);
}

TEST_F(PrefStoreFile, StoreThatIsNoRegularFileIsSetAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    eng::LogCapture log;
    PrefStore store(file_);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(filesStartingWith("prefs.json.corrupt-").size(), 1u);
    EXPECT_TRUE(log.contains("not a regular file"));
    store.setInt("cash", 5);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(file_).getInt("cash"), 5);
}

TEST_F(PrefStoreFile, SaveGoesThroughASymbolicLinkToItsTarget) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "kept.json";
    writeBytes(target, "{\"cash\": 1}");
    fs::create_symlink(fs::path("real") / "kept.json", file_);
    PrefStore store(file_);
    EXPECT_EQ(store.getInt("cash"), 1);
    store.setInt("cash", 2);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(filesStartingWith(pending_.filename().string()).empty());
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(PrefStore(target).getInt("cash"), 2);
    // The temporary and pending files were made and renamed in the target's folder.
    EXPECT_TRUE(filesStartingWith("prefs.json.").empty());
}

TEST_F(PrefStoreFile, WritesThatJsonCannotHoldAreRefused) {
    PrefStore store(file_);
    store.setFloat("f", 1.0f);
    store.setString("s", "ok");
    eng::LogCapture log;
    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("f", std::numeric_limits<float>::infinity());
    store.setFloat("f", -std::numeric_limits<float>::infinity());
    for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "abc\xe2\x9c"}) {
        store.setString("s", bad);
        store.setInt(bad, 1);
    }
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 11);
    EXPECT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.getFloat("f"), 1.0f);
    EXPECT_EQ(store.getString("s"), "ok");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(file_).entries().size(), 2u);
}

TEST_F(PrefStoreFile, SaveFailureReturnsFalseWithWarning) {
    writeBytes(dir_ / "blocker", "x");
    eng::LogCapture log;
    PrefStore store(dir_ / "blocker" / PrefStore::kFileName);
    EXPECT_TRUE(log.lines().empty());
    store.setInt("a", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
}

// What a kill or a power cut left beside the store: the newest save that decodes is taken and
// made the store for good; one that does not is removed, and the older store stays.
TEST_F(PrefStoreFile, LeftoversOfACutShortSaveAreTakenOnlyWhenWhole) {
    struct Case {
        const char* name;
        std::optional<std::string> store, claimed, pending;
        int cash;                // what loads
        const fs::path* removed; // the leftover that a warning names, if any
    };
    const std::string v1 = R"({"cash": 1})", v2 = R"({"cash": 2})", v3 = R"({"cash": 3})";
    const std::vector<Case> cases = {
        {"whole pending over the store", v1, {}, v3, 3, nullptr},
        {"whole pending, no store yet", {}, {}, v3, 3, nullptr},
        {"whole pending beside an older claimed one", v1, v2, v3, 3, nullptr},
        {"whole claimed, no pending", v1, v2, {}, 2, nullptr},
        {"empty pending after a power cut", v1, {}, "", 1, &pending_},
        {"short pending after a power cut", v1, {}, v3.substr(0, 7), 1, &pending_},
        {"zeros where the pending bytes were", v1, {}, std::string(v3.size(), '\0'), 1, &pending_},
        {"short pending, whole claimed", v1, v2, v3.substr(0, 5), 2, &pending_},
        {"empty claimed, no pending", v1, "", {}, 1, &claimed_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [path, bytes] :
             {std::pair(file_, c.store), {claimed_, c.claimed}, {pending_, c.pending}}) {
            fs::remove(path);
            if (bytes) writeBytes(path, *bytes);
        }
        eng::LogCapture log;
        EXPECT_EQ(PrefStore(file_).getInt("cash"), c.cash);
        EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), c.removed ? 1 : 0);
        if (c.removed) {
            EXPECT_TRUE(log.contains(c.removed->string()));
        }
        EXPECT_FALSE(fs::exists(pending_));
        EXPECT_FALSE(fs::exists(claimed_));
        EXPECT_EQ(Json::parse(readBytes(file_)).at("cash"), c.cash);
        EXPECT_TRUE(filesStartingWith("prefs.json.corrupt-").empty());
    }
}

TEST_F(PrefStoreFile, WriterFailureIsLoggedOnceAndTheSaveWaitsForTheNextStart) {
    {
        PrefStore store(file_);
        store.setInt("cash", 7);
        // A folder where the store goes: the save's own part works, the writer's rename cannot.
        fs::create_directories(file_ / "in-the-way");
        eng::LogCapture log;
        EXPECT_TRUE(store.save());
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
        EXPECT_NE(line.find("\"" + file_.string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(std::strerror(EISDIR)), std::string::npos) << line;
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.checkWrites());
    }
    fs::remove_all(file_);
    eng::LogCapture log;
    PrefStore store(file_);
    EXPECT_EQ(store.getInt("cash"), 7);
    EXPECT_TRUE(log.contains(claimed_.string()));
    store.setInt("cash", 8);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Json::parse(readBytes(file_)).at("cash"), 8);
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 0);
}

// Saves far faster than the disk takes them, from one thread while the writer works on: they
// coalesce, and the last one is the store.
TEST_F(PrefStoreFile, SavesInARowEndAsTheLastWithNothingLeftBeside) {
    constexpr int kSaves = 300;
    eng::LogCapture log;
    PrefStore store(file_);
    for (int i = 1; i <= kSaves; ++i) {
        store.setInt("n", i);
        ASSERT_TRUE(store.save());
        if (i % 50 == 0) {
            EXPECT_TRUE(store.checkWrites());
        }
    }
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Json::parse(readBytes(file_)).at("n"), kSaves);
    EXPECT_EQ(PrefStore(file_).getInt("n"), kSaves);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(filesStartingWith("prefs.json.").size(), 0u);
}

TEST_F(PrefStoreFile, QuitWaitsUntilTheStoreIsOnDisk) {
    eng::Engine engine;
    engine.setPrefs(std::make_unique<PrefStore>(file_));
    engine.prefs().setInt("cash", 9);
    engine.notifyAppQuit();
    // Read while the engine and its writer live on: the quit waited for the disk.
    EXPECT_EQ(Json::parse(readBytes(file_)).at("cash"), 9);
    EXPECT_FALSE(fs::exists(pending_));
    EXPECT_FALSE(fs::exists(claimed_));
}

TEST(PrefStoreDataDir, XdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/x/data", "/x/data/longshot"},
        {std::nullopt, "/h/.local/share/longshot"},
        {"", "/h/.local/share/longshot"},
        {"relative/data", "/h/.local/share/longshot"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    put("HOME", "/h");
    for (const auto& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PrefStore::defaultDataDir(), fs::path(c.expected)) << c.xdg.value_or("unset");
    }
    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

// A child saves in a loop with contents that all derive from one counter and reports every
// finished save; it is killed at random moments.
constexpr int kPayloadKeys = 99;

void writePayload(PrefStore& store, int k, std::int32_t counter) {
    const std::string key = "p" + std::to_string(k);
    switch (k % 3) {
    case 0:
        store.setInt(key, counter + k);
        break;
    case 1:
        store.setFloat(key, static_cast<float>(counter) + 0.5f);
        break;
    default:
        store.setString(key, "payload \"" + std::to_string(counter) + "\" ----------------");
    }
}

[[noreturn]] void saveForever(const fs::path& file, int reportFd) {
    PrefStore store(file);
    std::int32_t counter = store.getInt("counter");
    for (;;) {
        ++counter;
        store.setInt("counter", counter);
        for (int k = 0; k < kPayloadKeys; ++k)
            writePayload(store, k, counter);
        if (!store.save()) ::_exit(2);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
}

bool sameJson(const Json& got, const PrefStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return got.is_number_integer() && got.get<std::int64_t>() == *i;
    if (const auto* f = std::get_if<float>(&value))
        return got.is_number_float() && got.get<float>() == *f;
    return got.is_string() && got.get<std::string>() == std::get<std::string>(value);
}

// The counter of a whole file, or nullopt when the file is not one whole save.
std::optional<std::int32_t> wholeCounter(const fs::path& file) {
    const Json raw = Json::parse(readBytes(file), nullptr, false);
    if (!raw.is_object() || raw.size() != kPayloadKeys + 1) return std::nullopt;
    const auto counter = raw.find("counter");
    if (counter == raw.end() || !counter->is_number_integer()) return std::nullopt;
    PrefStore expected;
    for (int k = 0; k < kPayloadKeys; ++k)
        writePayload(expected, k, counter->get<std::int32_t>());
    for (const auto& [key, value] : expected.entries()) {
        const auto got = raw.find(key);
        if (got == raw.end() || !sameJson(*got, value)) return std::nullopt;
    }
    return counter->get<std::int32_t>();
}

TEST_F(PrefStoreFile, KilledMidSaveLeavesOldOrNewWholeFile) {
    constexpr int kRounds = 50;
    std::mt19937 random(20240611);
    std::int32_t onDisk = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            saveForever(file_, report[1]);
        }
        ::close(report[1]);
        // The first finished save; every kill then lands among saves.
        std::int32_t first = -1;
        const bool started = ::read(report[0], &first, sizeof first) == sizeof first;
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::int32_t done = first;
        for (std::int32_t next; ::read(report[0], &next, sizeof next) == sizeof next;)
            done = next;
        ::close(report[0]);
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // A kill leaves newest first the pending file, the claimed one and the store, each of
        // them whole; the newest holds every finished save, at most the one in flight is newer.
        std::optional<std::int32_t> newest;
        std::int32_t older = std::numeric_limits<std::int32_t>::max();
        for (const fs::path& file : {pending_, claimed_, file_}) {
            if (!fs::exists(file)) continue;
            const auto counter = wholeCounter(file);
            ASSERT_TRUE(counter.has_value()) << file << ": " << readBytes(file);
            EXPECT_LE(*counter, older) << file;
            older = *counter;
            if (!newest) newest = counter;
        }
        ASSERT_TRUE(newest.has_value());
        EXPECT_TRUE(*newest == done || *newest == done + 1) << *newest << " vs " << done;
        // The child went on from the newest whole file, not from a temporary one.
        EXPECT_EQ(first, onDisk + 1);
        onDisk = *newest;
        EXPECT_LE(filesStartingWith("prefs.json.tmp-").size(), 1u);
    }
}

} // namespace
