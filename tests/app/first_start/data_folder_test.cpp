/*
 * Tests how the program picks its data folder from the command line and enters it.
 * ChooseDataFolder turns the arguments, XDG_DATA_HOME, the home directory and the working
 * directory into a DataFolder with a kind and an absolute path, or refuses with a message.
 * EnterDataFolder then creates the folder or requires it to exist, and makes it the current
 * directory. WantsFirstStart uses the folder's kind and contents to decide whether first-start
 * setup runs. The entry tests change the process's current directory, so their fixture restores it
 * after each one.
 */
#include "app/data_folder.h"
#include "support/test_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using Kind = DataFolder::Kind;

// One table row: the arguments and XDG_DATA_HOME that are given, and the kind and path the choice
// must produce. The name labels failures.
struct FolderCase {
    const char* name;
    QStringList arguments;
    QString xdgDataHome;
    Kind kind;
    QString path;
};

TEST(DataFolder, CommandLineChoosesTheFolder) {
    // Fixed home and working directories keep the expected paths independent of the machine. For
    // example, a relative "--data old/files" resolves against cwd to /work/here/old/files.
    const QString home = QStringLiteral("/home/ann");
    const QString cwd = QStringLiteral("/work/here");
    // The rows set the precedence. --data beats --desktop. --desktop uses XDG_DATA_HOME only when
    // it is absolute, and otherwise falls back to home plus .local/share. A trailing slash is
    // dropped, so /srv/r8/ becomes /srv/r8.
    const QList<FolderCase> cases{
        {"no option: the working directory", {"orvane"}, "", Kind::WorkingDirectory, ""},
        {"other options only", {"orvane", "--trace", "t.log"}, "", Kind::WorkingDirectory, ""},
        {"desktop, XDG_DATA_HOME unset",
         {"orvane", "--desktop"},
         "",
         Kind::PerUser,
         "/home/ann/.local/share/orvane"},
        {"desktop, XDG_DATA_HOME set",
         {"orvane", "--desktop"},
         "/data/ann",
         Kind::PerUser,
         "/data/ann/orvane"},
        {"desktop, relative XDG_DATA_HOME ignored",
         {"orvane", "--desktop"},
         "rel/share",
         Kind::PerUser,
         "/home/ann/.local/share/orvane"},
        {"named absolute", {"orvane", "--data", "/srv/r8"}, "", Kind::Named, "/srv/r8"},
        {"named with =", {"orvane", "--data=/srv/r8/"}, "", Kind::Named, "/srv/r8"},
        {"named relative",
         {"orvane", "--data", "old/files"},
         "",
         Kind::Named,
         "/work/here/old/files"},
        {"named wins over desktop",
         {"orvane", "--desktop", "--data", "/srv/r8"},
         "/x",
         Kind::Named,
         "/srv/r8"},
    };
    for (const FolderCase& c : cases) {
        DataFolder folder;
        QString error;
        // ASSERT ends the test at the first row that is refused, because folder would then hold
        // nothing worth comparing.
        ASSERT_TRUE(ChooseDataFolder(c.arguments, c.xdgDataHome, home, cwd, folder, error))
            << c.name;
        EXPECT_EQ(folder.kind, c.kind) << c.name;
        EXPECT_EQ(folder.path, c.path) << c.name;
    }
}

TEST(DataFolder, DataWithoutAFolderIsRefused) {
    // Three spellings of --data without a folder: no next argument, nothing after "=", and an
    // empty next argument. Each must fail, and the message must name the option.
    for (const QStringList& arguments :
         {QStringList{"orvane", "--data"}, QStringList{"orvane", "--data="},
          QStringList{"orvane", "--data", ""}}) {
        DataFolder folder;
        QString error;
        EXPECT_FALSE(ChooseDataFolder(arguments, {}, "/home/ann", "/", folder, error))
            << arguments.join(' ').toStdString();
        EXPECT_TRUE(error.contains("--data")) << error.toStdString();
    }
}

// Restores the current directory that EnterDataFolder changes.
class DataFolderEntry : public ::testing::Test {
protected:
    // TearDown runs even after a failed expectation, so a changed directory cannot leak into later
    // tests.
    void TearDown() override { QDir::setCurrent(previous_); }
    // Captured when the fixture is constructed, before the test body calls EnterDataFolder.
    QString previous_ = QDir::currentPath();
    QTemporaryDir root_;
};

TEST_F(DataFolderEntry, PerUserFolderIsMadeWithItsParentsAndEntered) {
    // The parents of this nested path do not exist yet, so the test shows that entering a per-user
    // folder creates the whole chain.
    const DataFolder folder{Kind::PerUser, root_.filePath("share/deep/orvane")};
    ASSERT_TRUE(EnterDataFolder(folder).ok());
    // Both sides are compared as canonical paths, so a temporary location reached through a link
    // still matches.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path).canonicalPath());
    EXPECT_TRUE(WantsFirstStart(folder));
}

TEST_F(DataFolderEntry, NamedFolderMustExistAndIsNeverMade) {
    const DataFolder missing{Kind::Named, root_.filePath("typo")};
    // A named folder that is missing must fail, and the reason must name the path. The folder must
    // not be created, and the current directory must stay where it was.
    const Result r = EnterDataFolder(missing);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.reason().contains(missing.path)) << r.reason().toStdString();
    EXPECT_FALSE(QDir(missing.path).exists());
    EXPECT_EQ(QDir::currentPath(), previous_);
}

TEST_F(DataFolderEntry, FolderWithExistingFilesIsUsedAsItIs) {
    // Files brought from an earlier installation: either the settings or the database alone
    // mark a folder in use, and nothing in it is touched on entering.
    for (const char* file : {"ORVSET.INI", "SWBCGIDE.DAT"}) {
        QTemporaryDir dir;
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content does not matter; only the presence of one of the two files is tested.
        f.write("[OPTIONS]\r\nRADIO=1\r\n");
        f.close();
        const DataFolder perUser{Kind::PerUser, dir.path()};
        ASSERT_TRUE(EnterDataFolder(perUser).ok());
        EXPECT_FALSE(WantsFirstStart(perUser)) << file;
        // Exactly the one file remains, so entering the folder created, renamed and removed
        // nothing.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{file});
    }
    // A named folder never gets the first start, even when empty.
    const DataFolder named{Kind::Named, root_.path()};
    // The fixture's temporary root is empty, yet it still gets no first start because its kind is
    // Named.
    ASSERT_TRUE(EnterDataFolder(named).ok());
    EXPECT_FALSE(WantsFirstStart(named));
}

}  // namespace
}  // namespace orvane
