// Outside the window: single instance, file dialogs' default extension, documents.
#include <QTemporaryDir>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

TEST(SingleInstance, ASecondLockOnTheSameFileFailsUntilTheFirstGoes) {
    QTemporaryDir folder;
    const std::string lock_file = folder.filePath("instance.lock").toStdString();
    {
        SingleInstanceLock first(lock_file);
        ASSERT_TRUE(first.acquired());
        SingleInstanceLock second(lock_file);
        EXPECT_FALSE(second.acquired());
    }
    SingleInstanceLock again(lock_file);
    EXPECT_TRUE(again.acquired());
}

using Desktop = IdleProgram;

TEST_F(Desktop, FileDialogsAddTheDefaultExtensionAndReportCancel) {
    FileDialogRequest request;
    request.title = "Save project";
    request.initial_folder = "/tmp";
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    driver.answers().save_file("/tmp/project").save_file("/tmp/photo.BMP").open_file(std::nullopt);
    EXPECT_EQ(save_file_dialog(request), "/tmp/project.bmp");
    EXPECT_EQ(save_file_dialog(request), "/tmp/photo.BMP");
    EXPECT_EQ(open_file_dialog(request), std::nullopt);
    ASSERT_EQ(driver.answers().file_dialogs().size(), 3u);
    EXPECT_EQ(driver.answers().file_dialogs()[0].initial_folder, "/tmp");
}

TEST_F(Desktop, DocumentsAndBeepsGoToTheDesktop) {
    EXPECT_TRUE(open_document("Help.pdf"));
    EXPECT_TRUE(open_document("mailto:someone@example.org"));
    Beep(400, 100);
    EXPECT_EQ(driver.answers().documents_opened(),
              (std::vector<std::string>{"Help.pdf", "mailto:someone@example.org"}));
    EXPECT_EQ(driver.answers().beeps(), 1);
}

}  // namespace
