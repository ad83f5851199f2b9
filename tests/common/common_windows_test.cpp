/*
 * Checks several windows and helpers against real Qt widgets. They are the Qt save dialog's suffix
 * handling, the print status dialog's abort flag and fixed size, the about box lines filled from a
 * system facts source, the banner picture, and the font substitutes used for a panel's column
 * layout. Modal dialogs are driven from a zero-delay timer that runs inside the dialog's own event
 * loop. FixedFacts stands in as a facts source that counts its reads.
 */
#include "common/about_box.h"
#include "common/banner.h"
#include "common/banner_picture.h"
#include "common/font_substitutes.h"
#include "common/print_status_dialog.h"
#include "common/qstring_printer.h"
#include "common/system_facts.h"
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace orvane {
namespace {

// The real save dialog: a name typed without a suffix gets the one of the filter selected, the
// first at opening or the one the listener picks, before the dialog hands the path out.
TEST(QtFileDialog, ANameWithoutSuffixGetsTheSelectedFiltersOne) {
    // The dialog opens in a temporary directory, so the accepted path lands there.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        int pick;  // filter picked in the dialog, -1 for the one selected at opening
        bool addSuffix;
        const char* chosen;
    };
    // With the first filter selected at opening the name gets ".png", picking the second gives
    // ".pdf", and without addSuffix "plot" stays bare.
    const Case cases[] = {{-1, true, "plot.png"}, {1, true, "plot.pdf"}, {-1, false, "plot"}};
    for (const Case& c : cases) {
        QtDialogs dialogs(nullptr);
        FileDialogRequest request;
        request.title = QStringLiteral("Export signal plot");
        request.filters = {QStringLiteral("PNG pictures (*.png)"),
                           QStringLiteral("PDF documents (*.pdf)")};
        request.directory = dir.path();
        request.save = true;
        request.addSuffix = c.addSuffix;
        // The zero-delay timer fires once fileDialog has shown the dialog and entered its loop, so
        // the lambda finds it as the active modal widget. An ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Found by object name among the widget-based dialog's children; if either is missing,
            // the test fails.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(types && name);
            if (c.pick >= 0) {
                // As a choice in the list: the dialog takes it on activated.
                types->setCurrentIndex(c.pick);
                // setCurrentIndex does not emit activated, which Qt sends only on a user's choice,
                // so the test emits it by hand.
                emit types->activated(c.pick);
            }
            name->setText(QStringLiteral("plot"));
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        // Blocks until the timer's lambda accepts the dialog.
        const std::optional<QString> path = dialogs.fileDialog(request);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(QFileInfo(*path).fileName(), QLatin1String(c.chosen));
    }
}

TEST(PrintStatus, AbortButtonSetsTheFlagThatShowingClears) {
    TPrintStatusDlg dialog;
    dialog.show();
    EXPECT_FALSE(dialog.AbortRequested());
    dialog.setPageNo(QStringLiteral("Page 1 of 3 from"));
    dialog.refresh();
    EXPECT_FALSE(dialog.AbortRequested());

    // Clicking Abort sets the flag but leaves the window shown.
    QTest::mouseClick(dialog.abortButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.AbortRequested());
    EXPECT_TRUE(dialog.isVisible());  // the print loop closes the window, not the button

    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.AbortRequested());  // still readable after the loop closed it
    // Showing the window again clears the flag for the next print run.
    dialog.show();
    EXPECT_FALSE(dialog.AbortRequested());

    // Escape, which would reject an ordinary QDialog, here only sets the flag.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.AbortRequested());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PrintStatus, LongFileNamesKeepTheWindowItsSize) {
    TPrintStatusDlg dialog;
    const QString path = QStringLiteral("/home/listener/logs/") + QString(120, QLatin1Char('x')) +
                         QStringLiteral(".LOG");
    dialog.setFileName(path);
    dialog.show();
    // The 120-character name must not widen the window. The full path goes into the tooltip, while
    // the label keeps at least the ".LOG" ending.
    EXPECT_EQ(dialog.size(), QSize(254, 154));
    const auto* label = dialog.fileNameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->toolTip(), path);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral(".LOG")));
}

// Hands out fixed facts and counts each read; the count is mutable because read is const.
class FixedFacts final : public SystemFactsSource {
public:
    SystemFacts facts;
    mutable int reads = 0;
    SystemFacts read() const override {
        ++reads;
        return facts;
    }
};

TEST(AboutBox, FillsItsThreeLinesAfreshEachTime) {
    FixedFacts source;
    // The free memory figure is shown divided by 1000: 512'000'000 becomes "512000 kb", and later
    // 2'000 becomes "2 kb".
    source.facts = {ProcessorMode::Enhanced, true, 512'000'000, 98};
    TAboutBox box(source);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Orvane"));

    box.FillLines(0, 0);
    EXPECT_EQ(box.systemText(), QStringLiteral("Enhanced (386) Mode, Math Coprocessor Present"));
    EXPECT_EQ(box.memoryText(), QStringLiteral("512000 kb Free Memory, 98% Free File Handles"));
    // With zero counts the third line shows "Database not loaded" instead of figures.
    EXPECT_EQ(box.databaseText(), QStringLiteral("Database not loaded"));

    source.facts = {ProcessorMode::Other, false, 2'000, 50};
    box.FillLines(8123, 917);
    // Two fills give two reads, so each fill asks the source again rather than keeping the first
    // answer.
    EXPECT_EQ(source.reads, 2);
    // A mode other than Enhanced drops the mode text and its comma.
    EXPECT_EQ(box.systemText(), QStringLiteral("Math Coprocessor Not Present"));
    EXPECT_EQ(box.memoryText(), QStringLiteral("2 kb Free Memory, 50% Free File Handles"));
    EXPECT_EQ(box.databaseText(), QStringLiteral("8123 Frequencies, 917 Stations in Database"));
}

TEST(AboutBox, HelpButtonAndF1AskForTopic970) {
    FixedFacts source;
    TAboutBox box(source);
    // Both the button and F1 must emit helpRequested with 970 and leave the box open.
    QSignalSpy help(&box, &TAboutBox::helpRequested);
    box.show();
    auto* button = box.helpButton();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_F1);
    ASSERT_EQ(help.count(), 2);
    EXPECT_EQ(help.at(0).at(0).toInt(), 970);
    EXPECT_EQ(help.at(1).at(0).toInt(), 970);
    EXPECT_TRUE(box.isVisible());
}

// The distinct colours of an image, and how many pixels have the given one.
std::set<QRgb> ColoursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

int PixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(Banner, ShowsItsLimeOnBlackPictureAtItsFixedSize) {
    // The QPointer turns null once the banner is deleted, which the end of the test checks.
    QPointer<TBanner> banner = new TBanner(QStringLiteral("9.8.7"));
    banner->show();
    EXPECT_EQ(banner->size(), QSize(520, 317));
    const QImage picture = banner->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(520, 317));
    // More than ten distinct colours rules out a plain fill.
    EXPECT_GT(ColoursOf(picture).size(), 10u);  // a picture, not a blank fill
    EXPECT_GT(PixelsOf(picture, kPictureLime), 2000);
    EXPECT_EQ(picture.pixelColor(0, 0), kPictureBlack);  // the corners stay black

    // The version is part of the picture: another version draws differently.
    QImage other(picture.size(), QImage::Format_RGB32);
    // Paints the same picture for another version into an image of the same size; any difference
    // shows that the version is drawn.
    QPainter painter(&other);
    PaintBanner(painter, other.rect(), QStringLiteral("1.0.0"));
    painter.end();
    EXPECT_NE(other, picture);

    banner->close();  // closing frees it
    // Closing only schedules the deletion. Delivering the posted DeferredDelete events carries it
    // out, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(banner.isNull());
}

TEST(FontSubstitutes, PanelColumnsDoNotRunIntoEachOther) {
    InstallFontSubstitutes();
    const QStringList installed = QFontDatabase::families();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    const bool any =
        std::any_of(substitutes.cbegin(), substitutes.cend(), [&](const QString& family) {
            // The font database names faces found at several foundries "Family [foundry]".
            return std::any_of(installed.cbegin(), installed.cend(), [&](const QString& face) {
                return face.compare(family, Qt::CaseInsensitive) == 0 ||
                       face.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive);
            });
        });
    // Skipped rather than failed when no substitute face exists, since the measured font would
    // then be whatever Qt falls back to.
    if (!any) GTEST_SKIP() << "none of the narrow sans serif faces is installed";

    // The panel list draws the time from 0 and the seven day letters centred on 86.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The time text must end before the day letters start, half their width left of 86. For
    // example, if the letters measured 40 pixels, the time would have to be narrower than 66.
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("1200-1400")),
              86 - metrics.horizontalAdvance(QStringLiteral("smtwhfa")) / 2);
}

}  // namespace
}  // namespace orvane
