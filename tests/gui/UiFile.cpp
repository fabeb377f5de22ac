/*
 * Drives the open and save dialogs through their modal loops and checks the path that reaches the
 * command, the error text and the history. A test queues its answer with answerNextDialog before
 * it calls the blocking show function, because the queued timer fires only once an event loop
 * turns. That answer ends the dialog, the handler notes the path or fails on demand, and the test
 * then reads its Calls record. The history is shared by the whole program, so SetUp empties it
 * first.
 */
#include "Fixture.h"

#include "gui/UiFile.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

/// Plays the user in the next file dialog: chooses `path`, or cancels when it is empty.
void answerNextDialog(const std::string &path, std::string *proposed = nullptr) {
    // The path is copied into the lambda because this function has returned by the time the timer
    // fires; `proposed` must stay alive until then.
    QTimer::singleShot(0, [path, proposed] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The proposal has to be read before selectFile replaces the selection.
        if (proposed && !dialog->selectedFiles().isEmpty())
            *proposed = dialog->selectedFiles().first().toStdString();
        if (path.empty())
            return dialog->reject();
        dialog->selectFile(QString::fromStdString(path));
        // QFileDialog makes accept protected, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

struct Calls {
    int count = 0;
    std::string path;
    bool succeed = true;
};

bool record(Calls *calls, const UiSender &sender) {
    ++calls->count;
    EXPECT_EQ(sender.kind, UiSender::Kind::dialog);
    calls->path = UiFile_getFile(*static_cast<UiFile *>(sender.dialog)).path;
    // With `succeed` false the result is that of Melder_error, whose message the dialog code then
    // extends with the file name.
    return calls->succeed || Melder_error("Cannot read.");
}

UiCommandHandler handler(Calls *calls) {
    return [calls](const UiSender &sender) { return record(calls, sender); };
}

class UiFileTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::create_directory(folder);
        UiHistory_clear();
        existing = folder + "/with blanks.txt";
        FILE *f = fopen(existing.c_str(), "w");
        fputs("x\n", f);
        fclose(f);
    }
    const TemporaryFolder temporary;
    const std::string folder = temporary / "ui file";  // with a blank, as users' folders have them
    std::string existing;
};

TEST_F(UiFileTest, OpensAFileRunsTheCommandAndWritesThePathUnquoted) {
    Calls calls;
    auto dialog = UiInfile_create(nullptr, "Read from file", handler(&calls), std::nullopt);
    answerNextDialog(existing);
    UiInfile_show(*dialog);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.path, existing);
    EXPECT_EQ(UiHistory_get(), " " + existing);

    std::string proposed;
    calls.succeed = false;
    answerNextDialog(existing, &proposed);
    UiInfile_show(*dialog);
    EXPECT_EQ(proposed, existing);  // the last choice is proposed again
    EXPECT_EQ(theError(), "Cannot read.\nFile \"" + existing + "\" not finished.\n");
    EXPECT_EQ(UiHistory_get(), " " + existing + " " + existing);  // written also after a failure

    // An empty path cancels, so the handler does not run and the count stays at 2.
    answerNextDialog("");
    UiInfile_show(*dialog);
    EXPECT_EQ(calls.count, 2);
}

TEST_F(UiFileTest, SavesWithTheCheckInstalledWhenTheDialogWasMade) {
    Calls calls;
    static bool allowed = true;
    // A static keeps its value when the test is repeated in one process, hence the reset.
    allowed = true;
    UiForm_setAllowExecutionHook([] { return allowed || Melder_error("The selection changed."); });
    auto checked = UiOutfile_create(nullptr, "Save as text file", handler(&calls), std::nullopt);
    // Clearing the hook leaves the first dialog with its check, while the second one is made
    // without any.
    UiForm_setAllowExecutionHook({});
    auto unchecked = UiOutfile_create(nullptr, "Save as binary file", handler(&calls), std::nullopt);

    const std::string target = folder + "/new.txt";
    std::string proposed;
    answerNextDialog(target, &proposed);
    EXPECT_TRUE(UiOutfile_show(*checked, "sound.txt"));
    EXPECT_EQ(proposed.substr(proposed.rfind('/')), "/sound.txt");
    EXPECT_EQ(calls.path, target);

    allowed = false;
    answerNextDialog(target);
    EXPECT_FALSE(UiOutfile_show(*checked, "sound.txt"));
    EXPECT_EQ(theError(), "The selection changed.\nDialog `Save as text file' cancelled.\n");
    // The refusal comes before the handler, so only the first save has been counted.
    EXPECT_EQ(calls.count, 1);
    answerNextDialog(target);
    EXPECT_TRUE(UiOutfile_show(*unchecked, "sound.bin"));
    EXPECT_EQ(calls.count, 2);
    answerNextDialog("");
    EXPECT_FALSE(UiOutfile_show(*unchecked, "sound.bin"));
    // Two saves ran and left two paths; the refused and the cancelled one left nothing.
    EXPECT_EQ(UiHistory_get(), " " + target + " " + target);
}

}  // namespace
