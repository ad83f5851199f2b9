/*
 * Checks the file prompts built on the Dialogs interface. FileDialogFor turns a word, a mask and a
 * mode into a file request, hands back the chosen path only when it fits, and leaves the program
 * directory current. The filter suffix helpers, SaveFileDialogFor, AskSaveChanges and FileErrorBox
 * are checked too. ScriptedDialogs records each request and plays back queued answers, while
 * WanderingDialogs changes the current directory while it is open.
 */
#include "common/file_prompts.h"

#include "common/qstring_printer.h"
#include "platform/file_filters.h"
#include "support/scripted_dialogs.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace orvane {
namespace {

TEST(FileDialogFor, BuildsTitleFilterAndOptionsFromWordMaskAndMode) {
    // The title is "Open W File" or "Save W File As", and save follows the mode. The file must
    // exist only when opening without newAllowed. The filter index counts from 1 into
    // FileDialogFilters by mask, matched with case, so "*.mem" and the interchange masks fall to
    // 6, All Files.
    const struct {
        const char* word;
        const char* mask;
        bool openMode;
        bool newAllowed;
        const char* title;
        int filterIndex;
        bool save;
        bool mustExist;
    } cases[] = {
        {"Memory", "*.MEM", true, false, "Open Memory File", 1, false, true},
        {"Memory", "*.MEM", false, false, "Save Memory File As", 1, true, false},
        {"Log", "*.LOG", true, true, "Open Log File", 2, false, false},
        {"Log Export", "*.TXT", false, false, "Save Log Export File As", 3, true, false},
        {"Log Format", "*.FML", true, false, "Open Log Format File", 4, false, true},
        {"Rpt Format", "*.FMR", false, false, "Save Rpt Format File As", 5, true, false},
        {"Station", "*.DAT", false, false, "Save Station File As", 6, true, false},
        {"Log Reports", "*.mem", true, false, "Open Log Reports File", 6, false, true},
        // The interchange formats' words, longer than the program's own.
        {"ADIF Export", "*.ADI", false, false, "Save ADIF Export File As", 6, true, false},
        {"CHIRP Import", "*.CSV", true, false, "Open CHIRP Import File", 6, false, true},
    };
    test::ScopedWorkDir dir;
    for (const auto& c : cases) {
        // With no queued choice the scripted dialog cancels, so each call returns false after
        // exactly one request.
        ScriptedDialogs dialogs;
        QString name = QStringLiteral("kept");
        EXPECT_FALSE(FileDialogFor(dialogs, QString::fromLatin1(c.word),
                                   QString::fromLatin1(c.mask), c.openMode, c.newAllowed, name));
        ASSERT_EQ(dialogs.asked().size(), 1);
        const FileDialogRequest& r = dialogs.asked().front().file;
        SCOPED_TRACE(c.title);
        EXPECT_EQ(r.title, QString::fromLatin1(c.title));
        EXPECT_EQ(r.filterIndex, c.filterIndex);
        EXPECT_EQ(r.save, c.save);
        EXPECT_EQ(r.mustExist, c.mustExist);
        // The dialog starts in the current directory, the scoped work directory.
        EXPECT_EQ(r.directory, QDir::currentPath());
        EXPECT_EQ(name, QStringLiteral("kept"));  // cancelled: the name stays
    }
    EXPECT_EQ(FileDialogFilters(),
              QStringList({"Memory Files (*.MEM)", "Log Files (*.LOG)", "Text Files (*.TXT)",
                           "Log Export (*.FML)", "Report Format (*.FMR)", "All Files (*.*)"}));
}

TEST(FileDialogFor, HandsOutTheChosenPathOnlyWhenItFitsInAName) {
    const QString dir = QStringLiteral("/home/listener/radio/");
    // With the 21-character directory, 64 letters plus ".MEM" make 89 characters; one more letter
    // makes 90.
    const QString fits = dir + QString(89 - dir.size() - 4, QLatin1Char('a')) + ".MEM";
    const QString tooLong = dir + QString(90 - dir.size() - 4, QLatin1Char('a')) + ".MEM";
    ASSERT_EQ(fits.size(), 89);
    ASSERT_EQ(tooLong.size(), 90);

    ScriptedDialogs dialogs;
    // The choices are used in order, one per call.
    dialogs.chooseFile(fits);
    dialogs.chooseFile(tooLong);
    QString name = QStringLiteral("old.MEM");
    EXPECT_TRUE(FileDialogFor(dialogs, "Memory", "*.MEM", true, false, name));
    EXPECT_EQ(name, fits);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Cut to 89 characters the path would name another file: refused, the name stays.
    EXPECT_FALSE(FileDialogFor(dialogs, "Memory", "*.MEM", false, false, name));
    EXPECT_EQ(name, fits);
    // The refusal shows one error box naming the file without its directory, followed by a
    // carriage return.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(QStringLiteral("ERROR: ") +
                                                      tooLong.mid(dir.size()) + QLatin1Char('\r')));
    EXPECT_EQ(dialogs.asked().back().kind, BoxKind::Error);
}

// A dialog that, like the platform's own, may move the process into another directory while
// the user browses, then answers.
class WanderingDialogs final : public Dialogs {
public:
    // Run while the dialog is open, as browsing to another folder would.
    std::function<void()> whileOpen;
    // nullopt answers as a cancel.
    std::optional<QString> choice;
    // The text of each message box shown, so a test can require that there were none.
    QStringList boxes;

    Answer messageBox(BoxKind, const QString& text, const QString&) override {
        boxes << text;
        return Answer::Ok;
    }
    std::optional<QString> fileDialog(const FileDialogRequest&) override {
        if (whileOpen) whileOpen();
        return choice;
    }
    bool printDialog(PrintRequest&) override { return false; }
};

TEST(FileDialogFor, LeavesTheProgramDirectoryCurrentWhateverTheUserDid) {
    test::ScopedWorkDir program;
    program.write(QStringLiteral("ORVSET.INI"), "[OPTIONS]\r\n");
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("LOG1.LOG"));

    // The program directory must be current again after a choice and after a cancel alike, so
    // relative names such as ./ORVSET.INI still resolve.
    for (const bool ok : {true, false}) {
        WanderingDialogs dialogs;
        dialogs.whileOpen = [&] { QDir::setCurrent(elsewhere.path()); };
        if (ok) dialogs.choice = chosen;
        QString name;
        EXPECT_EQ(FileDialogFor(dialogs, "Log", "*.LOG", true, true, name), ok);
        EXPECT_EQ(name, ok ? chosen : QString());
        EXPECT_EQ(QDir::currentPath(), program.path());
        EXPECT_TRUE(QFile::exists(QStringLiteral("./ORVSET.INI")));
        EXPECT_TRUE(dialogs.boxes.isEmpty());
    }
}

TEST(FileDialogFor, ReportsAProgramDirectoryThatVanishedDuringTheDialog) {
    test::ScopedWorkDir outer;
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Orvane")));
    const QString program = outer.file(QStringLiteral("Orvane"));
    // The program directory is made current here; the dialog then deletes it.
    ASSERT_TRUE(QDir::setCurrent(program));

    WanderingDialogs dialogs;
    dialogs.whileOpen = [&] {
        QDir::setCurrent(outer.path());
        QDir(program).removeRecursively();
    };
    dialogs.choice = outer.file(QStringLiteral("A.MEM"));
    QString name = QStringLiteral("kept");
    EXPECT_FALSE(FileDialogFor(dialogs, "Memory", "*.MEM", true, false, name));
    EXPECT_EQ(name, QStringLiteral("kept"));
    // The box names the vanished directory by its last part, and the chosen file is not handed
    // out.
    EXPECT_EQ(dialogs.boxes,
              QStringList{QStringLiteral("ERROR: Orvane\rFile not found or other error.")});
}

TEST(FilterSuffix, TheFirstPlainExtensionOfAFilter) {
    // The suffix is the first extension listed in the filter, in the case it is written, and a
    // bare pattern without a description counts too. "*.*", "*" and a wildcard extension give no
    // suffix, so nothing is appended.
    const struct {
        const char* filter;
        const char* suffix;
        const char* path;  // "name" in /tmp with the suffix added
    } cases[] = {
        {"ADIF files (*.adi *.ADI)", "adi", "/tmp/name.adi"},
        {"PNG pictures (*.png)", "png", "/tmp/name.png"},
        {"*.CSV", "CSV", "/tmp/name.CSV"},
        {"All Files (*.*)", "", "/tmp/name"},
        {"Everything (*)", "", "/tmp/name"},
        {"Backups (*.b?k)", "", "/tmp/name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterSuffix(QLatin1String(c.filter)), QLatin1String(c.suffix)) << c.filter;
        EXPECT_EQ(WithFilterSuffix(QStringLiteral("/tmp/name"), QLatin1String(c.filter)),
                  QLatin1String(c.path))
            << c.filter;
    }
    // A name with a suffix of its own keeps it, even in a folder with a dot.
    EXPECT_EQ(WithFilterSuffix(QStringLiteral("/tmp/a.b/log.txt"), QStringLiteral("X (*.adi)")),
              QStringLiteral("/tmp/a.b/log.txt"));
    // A dot in a folder name does not count as a suffix of the file name.
    EXPECT_EQ(WithFilterSuffix(QStringLiteral("/tmp/a.b/log"), QStringLiteral("X (*.adi)")),
              QStringLiteral("/tmp/a.b/log.adi"));
}

TEST(SaveFileDialogFor, OffersTheFormatAndAllFilesAndAddsTheSuffix) {
    ScriptedDialogs dialogs;
    // The bare name comes back with the ADX filter at index 1 selected, so ".adx", its first
    // extension, is appended.
    dialogs.chooseFile(QStringLiteral("/tmp/log1"));
    QString name;
    ASSERT_TRUE(SaveFileDialogFor(dialogs, QStringLiteral("ADX"),
                                  QStringLiteral("ADX files (*.adx *.ADX)"), name));
    EXPECT_EQ(name, QStringLiteral("/tmp/log1.adx"));
    const FileDialogRequest& request = dialogs.asked().first().file;
    EXPECT_EQ(request.title, QStringLiteral("Save ADX File As"));
    EXPECT_EQ(request.filters, (QStringList{QStringLiteral("ADX files (*.adx *.ADX)"),
                                            QStringLiteral("All Files (*.*)")}));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.save && request.addSuffix);
    // With All Files selected the name stays as typed.
    dialogs.chooseFile(QStringLiteral("/tmp/log2"), 2);
    ASSERT_TRUE(SaveFileDialogFor(dialogs, QStringLiteral("ADX"),
                                  QStringLiteral("ADX files (*.adx *.ADX)"), name));
    EXPECT_EQ(name, QStringLiteral("/tmp/log2"));
}

TEST(AskSaveChanges, AsksOnlyWhenChangedAndPassesTheAnswerOn) {
    ScriptedDialogs quiet;
    // An unchanged document gives No without showing any box.
    EXPECT_EQ(AskSaveChanges(quiet, "Database", "exiting", false), Answer::No);
    EXPECT_TRUE(quiet.asked().isEmpty());

    for (const Answer a : {Answer::Yes, Answer::No, Answer::Cancel}) {
        ScriptedDialogs dialogs;
        dialogs.answer(a);
        EXPECT_EQ(AskSaveChanges(dialogs, "Memory file", "opening a new one", true), a);
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked().front().kind, BoxKind::ConfirmWithCancel);
        // The text is built from the document word and the action, with '\r' as the line break.
        EXPECT_EQ(dialogs.asked().front().text,
                  QStringLiteral("Memory file has been changed.\r\rSave Memory file before "
                                 "opening a new one?"));
    }
}

TEST(FileErrorBox, NamesTheFileWithoutItsDirectory) {
    // Both '/' and '\' count as directory separators, and a bare name stays as it is.
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/listener/logs/SW.LOG", "SW.LOG"},
        {".\\SWBCGIDE.DAT", "SWBCGIDE.DAT"},
        {"ORVAUX.EXE", "ORVAUX.EXE"},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        FileErrorBox(dialogs, QString::fromLatin1(c.path));
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked().front().kind, BoxKind::Error);
        EXPECT_EQ(dialogs.asked().front().text,
                  QStringLiteral("ERROR: ") + QString::fromLatin1(c.shown) +
                      QStringLiteral("\rFile not found or other error."));
    }
}

}  // namespace
}  // namespace orvane
