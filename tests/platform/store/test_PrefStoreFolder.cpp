// The store stays inside its folder: a prefs.json link leads only to a regular file, leftovers
// of a save are taken only when they are regular files, setting aside moves names, never what a
// link points to. And a store writes only what changed, and reads a byte-order mark.

#include "FileBytes.h"
#include "platform/core/Log.h"
#include "platform/store/PendingFileWriter.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;

using storetest::readBytes;
using storetest::writeBytes;

// Everything under a folder as lstat sees it: kind, inode, size, time of change, link text.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> seen;
    auto note = [&seen](const fs::path& p) {
        struct stat s {};
        if (::lstat(p.c_str(), &s) != 0) return;
        std::ostringstream o;
        o << s.st_mode << ' ' << s.st_ino << ' ' << s.st_size << ' ' << s.st_mtim.tv_sec << '.'
          << s.st_mtim.tv_nsec << ' ' << s.st_ctim.tv_sec << '.' << s.st_ctim.tv_nsec;
        std::error_code ec;
        if (S_ISLNK(s.st_mode)) o << " -> " << fs::read_symlink(p, ec).string();
        if (S_ISREG(s.st_mode)) o << " = " << readBytes(p);
        seen[p.string()] = o.str();
    };
    note(root);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        note(it->path());
    return seen;
}

std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

class PrefStoreFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* env = std::getenv("LONGSHOT_TEST_TMP");
        const fs::path base =
            env != nullptr && *env != '\0' ? fs::path(env) : fs::temp_directory_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = base / ("prefsfolder-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root_);
        data_ = root_ / "data";
        outside_ = root_ / "outside";
        fs::create_directories(data_);
        fs::create_directories(outside_);
        file_ = data_ / PrefStore::kFileName;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_, data_, outside_, file_;
};

// A link to anything but a regular file: one line, an empty store in memory, and no save ever
// touches the link, what it leads to or anything else outside the data folder.
TEST_F(PrefStoreFolder, ALinkToWhatIsNoFileIsNoStoreAndNothingOutsideChanges) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& outside)> make; // returns the link's target
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a FIFO",
         [](const fs::path& o) {
             EXPECT_EQ(::mkfifo((o / "fifo").c_str(), 0600), 0);
             return o / "fifo";
         },
         "a FIFO"},
        // /dev/null is a device every machine has; the game must not open, rename or replace it.
        {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, "a device"},
        {"a folder",
         [](const fs::path& o) {
             fs::create_directories(o / "folder");
             writeBytes(o / "folder" / "keep.txt", "keep");
             return o / "folder";
         },
         "a folder"},
        {"nothing, deep in folders that do not exist",
         [](const fs::path& o) { return o / "made" / "by" / "nobody" / "prefs.json"; },
         "a link to nothing"},
        {"a link to a link to a FIFO",
         [](const fs::path& o) {
             EXPECT_EQ(::mkfifo((o / "far").c_str(), 0600), 0);
             fs::create_symlink(o / "far", o / "near");
             return o / "near";
         },
         "a FIFO"},
        {"a loop",
         [](const fs::path& o) {
             fs::create_symlink(o / "b", o / "a");
             fs::create_symlink(o / "a", o / "b");
             return o / "a";
         },
         "a loop of links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(outside_);
        fs::create_directories(outside_);
        fs::remove(file_);
        const fs::path target = c.make(outside_);
        fs::create_symlink(target, file_);
        const auto before = snapshot(outside_);
        struct stat device {};
        ASSERT_EQ(::stat("/dev/null", &device), 0);
        std::string notice;
        {
            eng::LogCapture log;
            PrefStore store(file_);
            store.setTroubleListener([&notice](const std::string& n) { notice = n; });
            EXPECT_TRUE(store.entries().empty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
            EXPECT_NE(log.lines()[0].text.find("not a store"), std::string::npos);
            store.setInt("cash", 5);
            EXPECT_FALSE(store.save());
            EXPECT_FALSE(store.save());
            store.flush();
            EXPECT_EQ(store.getInt("cash"), 5); // kept in memory for the run
            EXPECT_EQ(log.lines().size(), 1u);
        }
        EXPECT_EQ(notice, std::string(eng::kSaveNotice));
        EXPECT_EQ(snapshot(outside_), before);
        EXPECT_EQ(fs::read_symlink(file_), target);
        EXPECT_EQ(names(data_), std::vector<std::string>{PrefStore::kFileName});
        struct stat after {};
        ASSERT_EQ(::stat("/dev/null", &after), 0);
        EXPECT_EQ(after.st_ino, device.st_ino);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
    }
}

// A link to a damaged regular file: the link goes aside (still pointing where it did), the
// file it names is left as it is, and the next save makes a fresh file in the data folder.
TEST_F(PrefStoreFolder, SettingAsideMovesTheLinkNotItsTarget) {
    const fs::path target = outside_ / "dotfiles-prefs.json";
    writeBytes(target, "{\"cash\": 1,");
    fs::create_symlink(target, file_);
    const auto before = snapshot(outside_);
    {
        eng::LogCapture log;
        PrefStore store(file_);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
        store.setInt("cash", 2);
        ASSERT_TRUE(store.save());
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(snapshot(outside_), before);
    const std::vector<std::string> inside = names(data_);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0], PrefStore::kFileName);
    const fs::path aside = data_ / inside[1];
    EXPECT_TRUE(inside[1].starts_with("prefs.json.corrupt-")) << inside[1];
    ASSERT_TRUE(fs::is_symlink(aside));
    EXPECT_EQ(fs::read_symlink(aside), target);
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_EQ(PrefStore(file_).getInt("cash"), 2);
}

// A leftover pending or claimed save is taken only as a regular file of its own name; a link
// (to a whole store even), a FIFO or a folder under that name is removed, its target untouched.
TEST_F(PrefStoreFolder, LeftoversThatAreNoRegularFilesAreRemovedNeverFollowed) {
    const fs::path pending = eng::PendingFileWriter::pendingOf(file_);
    const fs::path claimed = eng::PendingFileWriter::claimedOf(file_);
    struct Case {
        const char* name;
        const fs::path* leftover;
        std::function<void(const fs::path& at, const fs::path& outside)> make;
        const char* says;
    };
    auto linkToStore = [](const fs::path& at, const fs::path& o) {
        writeBytes(o / "victim.json", "{\"cash\": 99}");
        fs::create_symlink(o / "victim.json", at);
    };
    const std::vector<Case> cases = {
        {"pending, a link to a whole store", &pending, linkToStore, "a symbolic link"},
        {"claimed, a link to a whole store", &claimed, linkToStore, "a symbolic link"},
        {"pending, a link to a folder", &pending,
         [](const fs::path& at, const fs::path& o) {
             fs::create_directories(o / "folder");
             fs::create_symlink(o / "folder", at);
         },
         "a symbolic link"},
        {"claimed, a dangling link", &claimed,
         [](const fs::path& at, const fs::path& o) { fs::create_symlink(o / "gone", at); },
         "a symbolic link"},
        {"pending, a FIFO", &pending,
         [](const fs::path& at, const fs::path&) { EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "a FIFO"},
        {"claimed, an empty folder", &claimed,
         [](const fs::path& at, const fs::path&) { fs::create_directories(at); }, "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_);
        fs::remove_all(outside_);
        fs::create_directories(data_);
        fs::create_directories(outside_);
        writeBytes(file_, "{\"cash\": 1}");
        c.make(*c.leftover, outside_);
        const auto before = snapshot(outside_);
        {
            eng::LogCapture log;
            PrefStore store(file_);
            EXPECT_EQ(store.getInt("cash"), 1);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(c.leftover->string()), std::string::npos);
            EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
            store.setInt("cash", 3);
            ASSERT_TRUE(store.save());
            ASSERT_TRUE(store.flush());
        }
        EXPECT_EQ(snapshot(outside_), before);
        EXPECT_EQ(names(data_), std::vector<std::string>{PrefStore::kFileName});
        EXPECT_FALSE(fs::is_symlink(file_));
        EXPECT_EQ(PrefStore(file_).getInt("cash"), 3);
    }
}

TEST_F(PrefStoreFolder, AStoreSavedWithAByteOrderMarkIsRead) {
    writeBytes(file_, "\xEF\xBB\xBF{\"cash\": 3, \"name\": \"\xC3\xA9\"}");
    eng::LogCapture log;
    PrefStore store(file_);
    EXPECT_EQ(store.getInt("cash"), 3);
    EXPECT_EQ(store.getString("name"), "\xC3\xA9");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(names(data_), std::vector<std::string>{PrefStore::kFileName});
    // A mark after the start, or half of one, is still no JSON.
    for (const char* bad : {"{\xEF\xBB\xBF\"cash\": 3}", "\xEF\xBB{\"cash\": 3}"}) {
        writeBytes(file_, bad);
        eng::LogCapture damaged;
        EXPECT_TRUE(PrefStore(file_).entries().empty());
        EXPECT_EQ(damaged.countLevel(eng::LogLevel::Warning), 1);
    }
}

// Writes only when the entries differ from those last written or read: a save that changes
// nothing leaves the file as it is, one that failed is tried again even if nothing changed.
TEST_F(PrefStoreFolder, ASaveWritesOnlyWhenTheEntriesChanged) {
    writeBytes(file_, "{\"cash\": 1, \"dropped\": [1]}");
    struct stat first {};
    ASSERT_EQ(::stat(file_.c_str(), &first), 0);
    {
        PrefStore store(file_);
        ASSERT_TRUE(store.save());
        store.setInt("cash", 1);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(store.writes(), 0);
        store.setInt("cash", 2);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(store.save());
        EXPECT_EQ(store.writes(), 1);
        store.setInt("cash", 1);
        store.setInt("cash", 2); // back to what was written
        ASSERT_TRUE(store.save());
        EXPECT_EQ(store.writes(), 1);
        store.deleteKey("cash");
        ASSERT_TRUE(store.save());
        EXPECT_EQ(store.writes(), 2);
        ASSERT_TRUE(store.flush());
    }
    {
        PrefStore store(file_);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(store.writes(), 0);
    }
    // A failed save leaves the entries unwritten: the same entries are written at the next try.
    PrefStore store(file_);
    store.setInt("cash", 4);
    fs::remove(file_);
    fs::create_directories(file_ / "in-the-way");
    const fs::path pending = eng::PendingFileWriter::pendingOf(file_);
    fs::create_directories(pending / "in-the-way");
    eng::LogCapture log;
    std::vector<std::string> notices;
    store.setTroubleListener([&notices](const std::string& n) { notices.push_back(n); });
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1); // one line for failures in a row
    EXPECT_EQ(notices.size(), 2u);
    fs::remove_all(pending);
    fs::remove_all(file_);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(log.contains("again"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PrefStore(file_).getInt("cash"), 4);
}

} // namespace
