// The names a project save gives its files beside the pair: hidden, marked, and within the file
// system's limit for any name the system accepts.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "tessara/export/project_side_files.h"

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;

TEST(ProjectSideFiles, NamesSayWhatTheyHoldAndFitTheFileSystem) {
    EXPECT_EQ(journal_name("/p/graph.bmp"), fs::path("/p/.graph.bmp~project-save"));
    EXPECT_EQ(bitmap_copy_name("/p/graph.bmp"), fs::path("/p/.graph.bmp~project-save.old"));
    EXPECT_EQ(project_file_copy_name("/p/graph.bmp"),
              fs::path("/p/.graph.bmp~project-save.old-project"));

    // The longest names, alike but for their end; the third is shortened where a two-byte
    // character starts.
    const std::string start(NAME_MAX - 5, 'a');
    std::string accented(227, 'a');
    for (int i = 0; i < 12; ++i) accented += "\xC3\xA9";
    const std::string names[] = {start + "1.bmp", start + "2.bmp", accented + ".bmp"};
    std::set<std::string> side_names;
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path bitmap = "/p/" + name;
        for (const fs::path& side :
             {journal_name(bitmap), bitmap_copy_name(bitmap), project_file_copy_name(bitmap)}) {
            const std::string file = side.filename().string();
            EXPECT_LE(file.size(), std::size_t{NAME_MAX});
            EXPECT_EQ(side.parent_path(), fs::path("/p"));
            EXPECT_TRUE(file.starts_with(".aaaa"));
            EXPECT_NE(static_cast<unsigned char>(file[file.find('~') - 1]) & 0xC0, 0xC0)
                << "a character cut in two";
            side_names.insert(file);
        }
    }
    EXPECT_EQ(side_names.size(), 9u);
}

}  // namespace
}  // namespace tessara::testing
