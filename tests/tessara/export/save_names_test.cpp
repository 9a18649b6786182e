// The check that a chosen name can be made never makes a file under that name: a stop between
// making and removing it would leave an empty file that no one saved.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tessara/export/save_names.h"
#include "tests/working_folder.h"

namespace tessara::testing {
namespace {

TEST(SaveNames, TheCheckThatANameCanBeMadeMakesNoFileUnderIt) {
    WorkingFolder folder;
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
    EXPECT_TRUE(can_be_created_or_warn((folder.path() / "graph.bmp").string()));

    std::set<std::string> created;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) created.insert(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(created.size(), 1u) << "the check made no file at all";  // its probe, hidden
    EXPECT_EQ(created.count("graph.bmp"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "graph.bmp"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ADD_FAILURE() << "left behind: " << entry.path();
}

}  // namespace
}  // namespace tessara::testing
