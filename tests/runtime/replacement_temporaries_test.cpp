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

// A temporary's name is longer than its target's: for a long target it is cut short to the
// longest name the file system takes, between characters, and still names its writer, also
// as a target itself.
TEST(ReplacementTemporaries, ALongTargetsNameIsCutShortBetweenCharacters) {
    std::string accented;
    while (accented.size() < 254) accented += "\xC3\xA9";  // é, two bytes
    accented += "n";
    for (const std::string& name : {std::string(235, 'a'), std::string(236, 'b'), std::string(255, 'c'), accented}) {
        SCOPED_TRACE(name.size());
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
        {".a~unfinished.-4242.7", 0},
        {".a~unfinished.99999999999999999999.7", 0},  // beyond any process number
        {".a~unfinished.4242.7~", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::replacement_temporary_writer(c.name), c.writer);
    }
}
