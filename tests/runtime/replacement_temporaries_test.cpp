// Names of the temporaries of a replacement: each tells its writer, and no other name passes
// for one.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/runtime/replacement_temporaries.h"

namespace fs = std::filesystem;

TEST(ReplacementTemporaries, AFreshNameLiesBesideItsTargetAndNamesThisProcess) {
    for (const char* target : {"OUT.DAT", "folder/graph.bmp", "/abs/.hidden", "a~unfinished.1.2"}) {
        SCOPED_TRACE(target);
        const fs::path first = platform::replacement_temporary(target);
        const fs::path second = platform::replacement_temporary(target);
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), fs::path(target).parent_path());
        EXPECT_EQ(platform::replacement_temporary_writer(first.filename().native()), ::getpid());
        EXPECT_EQ(platform::replacement_temporary_writer(second.filename().native()), ::getpid());
        // A temporary of a temporary (a safe replacement of a file that is itself one) too.
        const fs::path nested = platform::replacement_temporary(first);
        EXPECT_EQ(platform::replacement_temporary_writer(nested.filename().native()), ::getpid());
    }
}

// The longest target name that the next temporary this process names keeps whole: the
// temporary adds a dot before the name and "~unfinished.<pid>.<n>.<machine>" after it, as long
// as this process's id and counter make it.
std::size_t longest_name_kept_whole() {
    // ".x~unfinished.<pid>.<n>.<machine>"
    std::string seen = platform::replacement_temporary("x").filename().native();
    const std::size_t machine_start = seen.rfind('.');
    const std::string machine = seen.substr(machine_start);
    seen.erase(machine_start);
    const std::size_t counter_start = seen.rfind('.') + 1;
    const std::string next_counter = std::to_string(std::stoul(seen.substr(counter_start)) + 1);
    const std::size_t added = counter_start - 1 + next_counter.size() + machine.size();
    return NAME_MAX - added;
}

// A temporary's name is longer than its target's: for a long target it is cut short to the
// longest name the file system takes, between characters, and still names its writer, also
// as a target itself. Where the cut falls depends on the length of the process's id, so the
// names at the edge are measured for this process.
TEST(ReplacementTemporaries, ALongTargetsNameIsCutShortBetweenCharacters) {
    std::string accented;
    while (accented.size() < 254) accented += "\xC3\xA9";  // é, two bytes
    accented += "n";
    struct Case {
        const char* what;
        std::string name;                     // empty: as long as the next field says
        std::size_t past_longest_kept_whole;  // bytes past the longest name kept whole
    };
    const Case cases[] = {
        {"the longest name kept whole", "", 0},
        {"one byte longer", "", 1},
        {"255 bytes", std::string(255, 'c'), 0},
        {"255 bytes of two-byte characters", accented, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t longest_whole = longest_name_kept_whole();
        const std::string name = c.name.empty() ? std::string(longest_whole + c.past_longest_kept_whole, 'b') : c.name;
        fs::path temporary = fs::path("folder") / name;
        for (int generation = 1; generation <= 3; ++generation) {  // a temporary's temporary, and on
            temporary = platform::replacement_temporary(temporary);
            const std::string part = temporary.filename().native();
            EXPECT_LE(part.size(), std::size_t{NAME_MAX});
            EXPECT_EQ(temporary.parent_path(), "folder");
            EXPECT_EQ(platform::replacement_temporary_writer(part), ::getpid()) << part;
            EXPECT_EQ(part.substr(generation, 100), name.substr(0, 100));  // still tells whose it is
            const std::size_t marker = part.rfind("~unfinished.");
            ASSERT_NE(marker, std::string::npos);
            EXPECT_NE(static_cast<unsigned char>(part[marker - 1]) & 0xE0, 0xC0) << "a character cut in two";
            if (generation == 1) {
                const bool kept_whole = part.substr(1, marker - 1) == name;
                EXPECT_EQ(kept_whole, name.size() <= longest_whole) << part;
                if (!kept_whole) {
                    EXPECT_GT(part.size(), std::size_t{NAME_MAX} - 4) << "cut shorter than needed";
                }
            }
        }
    }
}

// A child made by fork is another writer: were its temporaries named for the parent, a clean-up
// after the parent ends would take them from under the child while it writes.
TEST(ReplacementTemporaries, AForkedChildNamesItselfNotItsParent) {
    const fs::path before = platform::replacement_temporary("OUT.DAT");  // the parent's, first
    ASSERT_EQ(platform::replacement_temporary_writer(before.filename().native()), ::getpid());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const fs::path name = platform::replacement_temporary("OUT.DAT");
        ::_exit(platform::replacement_temporary_writer(name.filename().native()) == ::getpid() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's temporary named another process";
    const fs::path after = platform::replacement_temporary("OUT.DAT");
    EXPECT_EQ(platform::replacement_temporary_writer(after.filename().native()), ::getpid());
}

TEST(ReplacementTemporaries, WhatIsNotATemporaryHasNoWriter) {
    struct Case {
        const char* name;
        pid_t writer;
    };
    const Case cases[] = {
        {".data.txt~unfinished.4242.7", 4242},
        {".a~unfinished.1.0", 1},
        {".data.txt.2024.05", 0},  // a user's file, numbered
        {".data.txt.4242.7", 0},
        {"data.txt~unfinished.4242.7", 0},  // not hidden
        {".~unfinished.4242.7", 0},         // no target name
        {".a~unfinished.4242", 0},
        {".a~unfinished.4242.", 0},
        {".a~unfinished..7", 0},
        {".a~unfinished.42x.7", 0},
        {".a~unfinished.4242.7.1", 0},
        {".a~unfinished.4242.7.0badf00d", 4242},  // the writer's machine said
        {".a~unfinished.4242.7.0BADF00D", 0},
        {".a~unfinished.4242.0badf00d", 0},
        {".a~unfinished.-4242.7", 0},
        {".a~unfinished.99999999999999999999.7", 0},  // beyond any process number
        {".a~unfinished.4242.7~", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::replacement_temporary_writer(c.name), c.writer);
    }
}
