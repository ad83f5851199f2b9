#include "common/qstring_printer.h"
#include "database/band_plan_window.h"
#include "database/database_windows.h"
#include "database/owner_drawn.h"
#include "database/station_list_view.h"
#include "dxprograms/dx_list_window.h"
#include "panel_on_simulator.h"
#include "schedule/station_row_painter.h"
#include "settings/options_form.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QTimer>

namespace orvane {
namespace {

using test::PanelOnSimulator;

// Windows RGB values (red in the low byte) that none of the defaults use.
constexpr qint32 kRed = 255;
// 65280 is 0x00FF00: only the second byte is set, which is green in this red-low-byte layout.
constexpr qint32 kGreen = 65280;

// Makes the Options dialog end with OK (or Cancel) after changing the record as the user did.
void OptionsDoes(PanelOnSimulator& p, std::function<void(Settings&)> change, bool ok = true) {
    // The callback holds p by reference, so the panel must outlive every later CMOptions call. The
    // change and the answer are copied in. A later OptionsDoes call replaces this callback.
    p.window->setOptionsDialog([&p, change, ok](int) {
        change(p.state->settings);
        return ok;
    });
}

// Searches each top-level window and every descendant widget, and keeps those whose dynamic type
// is View. Windows that are not open yet are not found.
template <typename View>
QList<View*> AllOf() {
    QList<View*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* v = dynamic_cast<View*>(top)) found << v;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (auto* v = dynamic_cast<View*>(w)) found << v;
    }
    return found;
}

// At the first start the settings are chosen before the link is first opened: a device that
// opens at once is no reason for a message.
TEST(FacePlateOptions, FirstStartOnTheSimulatorSaysNothingAboutTheLink) {
    PanelOnSimulator p(2, {}, false);
    // With the settings file gone, the first showing must ask for settings before it opens the
    // link.
    ASSERT_TRUE(QFile::remove(p.dir.file(QStringLiteral("ORVSET.INI"))));
    ASSERT_FALSE(p.state->ini.exists());
    int asked = 0;
    p.window->setOptionsDialog([&p, &asked](int) {
        ++asked;
        // What OK in the dialog leaves: the settings file with the device, and the record.
        p.dir.write(QStringLiteral("ORVSET.INI"), test::SettingsFileText(2, p.device));
        p.state->settings.radio = ReceiverModel::R8A;
        p.state->settings.port = 1;
        return true;
    });
    p.window->show();
    QCoreApplication::processEvents();  // the first showing runs FormShow
    // Stopping the poll timer right after the first showing keeps later ticks from adding link
    // messages.
    p.window->pollTimer()->stop();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(p.state->linkState.isUp());
    for (const QString& message : p.dialogs.messages())
        EXPECT_FALSE(message.contains(QLatin1String("could not be opened")))
            << message.toStdString();
}

TEST(FacePlateOptions, NewMarkColoursReachEveryListAtOnce) {
    PanelOnSimulator p;
    OptionsDoes(p, [](Settings& s) {
        s.mark = kRed;
        s.high = kGreen;
    });
    ASSERT_TRUE(p.window->CMOptions(int(OptionsPage::General)));

    const QColor red = ColourFromWindowsRgb(kRed);
    const QColor green = ColourFromWindowsRgb(kGreen);
    auto* stations = qobject_cast<StationListView*>(p.widget(PanelItem::StationLst));
    ASSERT_NE(stations, nullptr);
    EXPECT_EQ(stations->rowColours(false).mark, red) << "the panel's station list";
    EXPECT_EQ(stations->rowColours(true).high, green);

    const QList<TQueryList*> lists = AllOf<TQueryList>();
    QList<TQueryGrid*> grids = AllOf<TQueryGrid>();
    // The band plan's grid shows no marks.
    const TBandPlan* bandPlan = p.window->queryWindows().bandPlan();
    // With no band plan window, bandGrid is null and removeIf drops nothing, since every grid
    // found is a real widget.
    const TQueryGrid* bandGrid = bandPlan ? bandPlan->grid() : nullptr;
    grids.removeIf([bandGrid](const TQueryGrid* g) { return g == bandGrid; });
    EXPECT_EQ(lists.size(), 4) << "three station lists and the find window";
    EXPECT_EQ(grids.size(), 2) << "the full schedule and who else";
    for (const TQueryList* l : lists) {
        EXPECT_EQ(l->colours().mark, red) << l->objectName().toStdString();
        EXPECT_EQ(l->colours().high, green) << l->objectName().toStdString();
    }
    for (const TQueryGrid* g : grids)
        EXPECT_EQ(g->colours().mark, red) << g->objectName().toStdString();

    const QList<TDXList*> dx = AllOf<TDXList>();
    ASSERT_EQ(dx.size(), 1);
    EXPECT_EQ(dx.first()->markColour(false), red) << "the DX programmes list";
    EXPECT_EQ(dx.first()->markColour(true), green);
}

TEST(FacePlateOptions, HintsTurnedOffAndOnAgainKeepEveryHint) {
    PanelOnSimulator p;  // an R8A: the memory and unit labels are clickable
    struct Case {
        const QLabel* label;
        const char* hint;
    };
    const Case cases[] = {{p.ui().memLbl, "Mem / Tune"},
                          {p.ui().freqLbl2, "kHz / MHz"},
                          {p.ui().timeLbl, "UTC/Local"}};
    // Hints are turned off and then on again with the same panel. Off must clear each tooltip, and
    // on must restore each one to exactly its original text, not leave it empty.
    for (const int hints : {0, 1}) {
        OptionsDoes(p, [hints](Settings& s) { s.hints = hints; });
        p.window->CMOptions(int(OptionsPage::General));
        for (const Case& c : cases)
            EXPECT_EQ(c.label->toolTip(), hints ? QLatin1String(c.hint) : QLatin1String(""))
                << c.label->objectName().toStdString() << " with hints " << hints;
    }
}

TEST(FacePlateOptions, AnotherModelChangesTheClickableLabels) {
    PanelOnSimulator p(1);  // an R8: nothing to click on the memory label
    EXPECT_EQ(p.widget(PanelItem::MemLbl)->toolTip(), QString());
    OptionsDoes(p, [](Settings& s) { s.radio = ReceiverModel::R8A; });
    // Changing the model on the Radio page rebuilds the label's tooltip, and changing it back
    // removes it again.
    p.window->CMOptions(int(OptionsPage::Radio));
    EXPECT_EQ(p.widget(PanelItem::MemLbl)->toolTip(), QStringLiteral("Mem / Tune"));
    OptionsDoes(p, [](Settings& s) { s.radio = ReceiverModel::R8; });
    p.window->CMOptions(int(OptionsPage::Radio));
    EXPECT_EQ(p.widget(PanelItem::MemLbl)->toolTip(), QString());
}

TEST(FacePlateOptions, ScanTypeLabelFollowsOkWhileTheLinkIsClosed) {
    PanelOnSimulator p(2, "SCANMODE=1\r\nSCANTYPE=1\r\nSCANDELAY=3\r\n");
    EXPECT_EQ(p.label(PanelItem::ScanTypeLbl), QStringLiteral("MS"));
    // The link is closed first, so the label can only follow the settings record, with no reading
    // from the receiver.
    p.window->Disconnect1Click();
    ASSERT_FALSE(p.state->linkState.isOpen());
    OptionsDoes(p, [](Settings& s) {
        s.scanMode = 3;
        s.scanType = 3;
    });
    p.window->CMOptions(int(OptionsPage::Scan));
    EXPECT_EQ(p.label(PanelItem::ScanTypeLbl), QStringLiteral("AC"));
}

TEST(FacePlateOptions, ClockDisplayChangedInTheDialogShowsAfterCancelToo) {
    PanelOnSimulator p;
    p.clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(14, 29, 10)));
    p.state->settings.time = 5.0;  // UTC is five hours after the local time
    p.state->settings.clock = 2;
    // The clock is treated as local time. With the clock set to 2 and an offset of 5.0, the time
    // reads 14:29 + 5 h = 19:29.
    p.window->UpdateClock();
    EXPECT_TRUE(p.ui().timeL->text().startsWith(QStringLiteral("19:29")))
        << p.ui().timeL->text().toStdString();
    // The Display page's Clock Display acts at once; the dialog then ends with Cancel.
    OptionsDoes(
        p, [](Settings& s) { s.clock = 1; }, false);
    p.window->CMOptions(int(OptionsPage::Display));
    EXPECT_EQ(p.ui().timeLbl->text(), QStringLiteral("LOCAL"));
    EXPECT_TRUE(p.ui().timeL->text().startsWith(QStringLiteral("14:29")))
        << p.ui().timeL->text().toStdString();
}

TEST(FacePlateOptions, RestartClosesAsExitDoesAndAsksTheSavePrompt) {
    struct Case {
        Answer save;  // the database's save prompt
        bool restarts;
    };
    for (const Case c : {Case{Answer::Cancel, false}, Case{Answer::No, true}}) {
        PanelOnSimulator p;
        p.state->db.DatabaseChanged = true;
        p.dialogs.clear();
        p.dialogs.answer(c.save);
        // The restart waits for the save prompt. With a Cancel answer it stops, and with a No
        // answer it goes on as an exit would. Each case uses a fresh panel.
        p.window->RestartProgram();
        EXPECT_FALSE(p.window->restartRequested()) << "not before the asking dialog has ended";
        // The restart is only requested after processEvents has let the asking dialog end.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.dialogs.messages().size(), 1) << "the save prompt";
        EXPECT_EQ(p.window->restartRequested(), c.restarts);
        if (c.restarts) {
            EXPECT_FALSE(p.state->linkState.isOpen()) << "closed as at exit";
            // XPOS= in the settings file shows that the exit's settings were written.
            EXPECT_TRUE(p.dir.read(QStringLiteral("ORVSET.INI")).contains("XPOS="))
                << "the settings of the exit were written";
        }
    }
}

TEST(FacePlatePrinting, ThePrinterSetupReachesLaterPrints) {
    PanelOnSimulator p;
    PageSetup chosen;
    chosen.printerName = QStringLiteral("Shack LaserJet");
    chosen.paper = int(QPageSize::A5);
    chosen.landscape = true;
    p.dialogs.pageSetup(chosen);
    p.window->panelActions().printerSetup->trigger();
    EXPECT_EQ(p.state->pageSetup, chosen);

    // Memory > Print, to a PDF file.
    PrintRequest toPdf;
    toPdf.toFile = true;
    toPdf.fileName = p.dir.file(QStringLiteral("memories.pdf"));
    p.dialogs.print(toPdf);
    // The print dialog answers with a PDF file. The print must open with the stored page setup and
    // printer name.
    p.window->panelActions().memoryPrint->trigger();
    ASSERT_EQ(p.dialogs.printsOpened().size(), 1);
    EXPECT_EQ(p.dialogs.printsOpened()[0].page, chosen);
    EXPECT_EQ(p.dialogs.printsOpened()[0].printerName, chosen.printerName);
    const QByteArray pdf = p.dir.read(QStringLiteral("memories.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    // A5 across: 595 x 420 points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << pdf.left(2000).toStdString();

    // A cancelled set-up keeps the last choice.
    p.dialogs.pageSetup(std::nullopt);
    // A nullopt page setup is a cancelled dialog, so the stored setup stays as it was.
    p.window->PrinterSetup1Click();
    EXPECT_EQ(p.state->pageSetup, chosen);
}

TEST(FacePlateOptions, SmallStepOpensTheRadioPageWithTheSmallStepsUnlessTheReceiverScans) {
    PanelOnSimulator p;
    QList<int> pages;
    p.window->setOptionsDialog([&pages](int page) {
        pages << page;
        return false;
    });
    QAction* smallStep = p.items().smallStep;
    EXPECT_EQ(smallStep->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+Z")));
    ASSERT_TRUE(smallStep->isEnabled());
    // With the receiver not scanning, the item opens the options on the Radio page.
    smallStep->trigger();
    EXPECT_EQ(pages, QList<int>{int(OptionsPage::Radio)});

    // While the receiver scans on its own the item is off, and the handler does nothing.
    p.sim().setScanning(true);
    // UpdateDisplay reads the simulator's scanning state into panel.RxScan. That state is what
    // disables the item.
    p.window->UpdateDisplay();
    ASSERT_TRUE(p.state->panel.RxScan);
    EXPECT_FALSE(smallStep->isEnabled());
    // Calling the handler directly checks that it also refuses, not only the disabled action. The
    // page list still holds a single entry.
    p.window->SmallStepsize1Click();
    EXPECT_EQ(pages, QList<int>{int(OptionsPage::Radio)});
}

}  // namespace
}  // namespace orvane
