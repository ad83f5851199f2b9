/*
 * Drives the panel on a simulated receiver through its speech and contrast features: the speak
 * keys and what they say, the accessible description used instead when a screen reader runs, the
 * single message when no speech service exists, voice and rate from the [SPEECH] section, the
 * speech settings dialog, and the repaint on a new desktop palette. Each test builds its own
 * PanelOnSimulator, whose speaker and dialogs record what would be spoken or shown.
 */
#include "app/speech_settings_dialog.h"
#include "common/qstring_printer.h"
#include "controls/meter_reading.h"
#include "controls/panel_colours.h"
#include "panel_on_simulator.h"
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace orvane {
namespace {

using test::CustomSettings;
using test::PanelOnSimulator;
using test::SettingsFileText;

// Settings text for an R8A simulator with the given lines appended under a [SPEECH] header; each
// line of the section must end in \r\n like the rest of the file.
CustomSettings WithSpeech(const QByteArray& section) {
    return {SettingsFileText(2, "sim:r8a") + "[SPEECH]\r\n" + section, "sim:r8a"};
}

TEST(FacePlateSpeech, TheKeysSayTheWholePanelOrTheMeterAlone) {
    PanelOnSimulator p;
    p.sim().setSignal(150);
    p.clickKeys("7250\r");
    // Three polls after the keypad entry let the panel read back the tuned frequency and signal
    // before anything is spoken.
    for (int i = 0; i < 3; ++i) p.tick();
    EXPECT_EQ(p.items().speakStatus->shortcut(), QKeySequence(QStringLiteral("F12")));
    EXPECT_EQ(p.items().speakMeter->shortcut(), QKeySequence(QStringLiteral("Shift+F12")));

    p.items().speakStatus->trigger();
    ASSERT_EQ(p.speaker.spoken.size(), 1);
    const QString status = p.speaker.spoken[0];
    const QString meter = MeterReading(p.window->meterLevel());
    // The status starts with frequency, mode, bandwidth and meter reading, each taken from the
    // live controls, so only the order and wording are fixed here.
    EXPECT_TRUE(status.startsWith(QStringLiteral("7250.00 kHz, mode ") +
                                  p.ui().modeLst->currentText() + QStringLiteral(", bandwidth ") +
                                  p.ui().bwLst->currentText() + QStringLiteral(", ") + meter +
                                  QStringLiteral(", ")))
        << qPrintable(status);
    EXPECT_TRUE(status.contains(QStringLiteral("on the air")) ||
                status.endsWith(QStringLiteral("no station listed on the air")))
        << qPrintable(status);

    p.items().speakMeter->trigger();
    ASSERT_EQ(p.speaker.spoken.size(), 2);
    EXPECT_EQ(p.speaker.spoken[1], meter);
    EXPECT_TRUE(meter.startsWith(QLatin1Char('S'))) << qPrintable(meter);

    // Off, the keys say so rather than an old reading.
    p.window->PowerBtnClick();
    // One poll lets the panel see the power is off before the meter key is asked.
    p.tick();
    p.items().speakMeter->trigger();
    EXPECT_EQ(p.speaker.spoken.last(), QStringLiteral("The receiver is off or not connected."));
}

TEST(FacePlateSpeech, AScreenReaderHearsTheTextInsteadOfASecondVoiceEachTimeItIsAsked) {
    PanelOnSimulator p;
    p.tick();
    p.speaker.screenReader = true;
    for (int time = 0; time < 2; ++time) {
        // Clearing the description first makes the second request show up even though it sets the
        // same text as the first.
        p.ui().freqPnl->setAccessibleDescription(QString());
        p.items().speakMeter->trigger();
        EXPECT_EQ(p.ui().freqPnl->accessibleDescription(), MeterReading(p.window->meterLevel()))
            << "request " << time;
    }
    EXPECT_TRUE(p.speaker.spoken.isEmpty());
}

TEST(FacePlateSpeech, WithoutASpeechServiceOneMessageTellsWhyAndTheRestIsQuiet) {
    PanelOnSimulator p;
    p.tick();
    p.speaker.missing = QStringLiteral("No speech engine is installed.");
    for (int i = 0; i < 3; ++i) p.items().speakStatus->trigger();
    p.items().speakMeter->trigger();
    // Four requests, one message: the later requests stay silent rather than repeating it.
    ASSERT_EQ(p.dialogs.messages().size(), 1);
    EXPECT_TRUE(p.dialogs.messages()[0].contains(QStringLiteral("No speech engine")));
    EXPECT_TRUE(p.speaker.spoken.isEmpty());
}

TEST(FacePlateSpeech, TheVoiceAndRateComeFromTheSettingsAndABadRateIsTold) {
    const struct {
        const char* section;
        SpeechVoice voice;
        const char* told;  // nullptr: no message
    } cases[] = {
        {"VOICE=german\r\nRATE=4\r\n", {QStringLiteral("german"), 4}, nullptr},
        {"RATE=-3\r\n", {QString(), -3}, nullptr},
        {"VOICE=english\r\nRATE=99\r\n",
         {QStringLiteral("english"), 10},
         "SPEECH RATE: 99 is outside"},
        {"RATE=fast\r\n", {QString(), 0}, "SPEECH RATE: \"fast\" is not a number"},
    };
    // Rate 99 is told and brought to 10; a rate that is not a number is told and taken as 0; -3
    // passes unchanged; a missing VOICE gives the empty voice.
    for (const auto& c : cases) {
        PanelOnSimulator p(WithSpeech(c.section));
        p.tick();
        p.items().speakMeter->trigger();
        // Two requests check that a bad rate is told once while both readings are still spoken.
        p.items().speakMeter->trigger();
        EXPECT_EQ(p.speaker.lastVoice, c.voice) << c.section;
        EXPECT_EQ(p.speaker.spoken.size(), 2) << c.section;
        if (c.told) {
            ASSERT_EQ(p.dialogs.messages().size(), 1) << c.section;
            EXPECT_TRUE(p.dialogs.messages()[0].startsWith(QLatin1String(c.told)))
                << qPrintable(p.dialogs.messages()[0]);
        } else {
            EXPECT_TRUE(p.dialogs.messages().isEmpty()) << c.section;
        }
    }
}

TEST(SpeechSettingsDialog, ShowsTheVoiceWritesTheSectionAndTriesTheVoiceEntered) {
    PanelOnSimulator p(WithSpeech("VOICE=welsh\r\nRATE=2\r\n"));
    int helped = 0;
    SpeechSettingsDialog dialog(p.speaker, p.state->ini, p.dialogs, [&helped](int) { ++helped; });
    dialog.show(SpeechVoice{QStringLiteral("welsh"), 2});
    // A voice the service does not offer now stays chosen rather than being lost.
    EXPECT_EQ(dialog.entered(), (SpeechVoice{QStringLiteral("welsh"), 2}));
    EXPECT_TRUE(dialog.voiceBox()->currentText().contains(QStringLiteral("not offered")));
    EXPECT_EQ(dialog.voiceBox()->itemData(0).toString(), QString()) << "the desktop's default";

    // Choosing by item data picks the german voice whatever its shown label.
    dialog.voiceBox()->setCurrentIndex(dialog.voiceBox()->findData(QStringLiteral("german")));
    dialog.rateBox()->setValue(-5);
    // tryVoice speaks with the voice and rate entered in the dialog, before anything is written.
    dialog.tryVoice();
    ASSERT_EQ(p.speaker.spoken.size(), 1);
    EXPECT_EQ(p.speaker.lastVoice, (SpeechVoice{QStringLiteral("german"), -5}));

    ASSERT_TRUE(dialog.write());
    QFile file(QStringLiteral("ORVSET.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("VOICE=german")) << text.constData();
    EXPECT_TRUE(text.contains("RATE=-5")) << text.constData();
    EXPECT_TRUE(text.contains("[OPTIONS]")) << "the other sections stay";
}

// Gives the program a desktop palette as the desktop does, while its event loop runs (Qt tells
// the windows of a new palette only then).
void DesktopPalette(const QPalette& palette) {
    // The palette is captured by reference; this holds because exec below does not return until
    // the inner timer has exited the loop.
    QTimer::singleShot(0, [&palette] {
        QApplication::setPalette(palette);
        // The windows hear of it on the loop's next turn.
        QTimer::singleShot(0, [] { QApplication::exit(); });
    });
    QApplication::exec();
}

TEST(FacePlateContrast, AHighContrastDesktopRepaintsThePanelAtOnceAndBack) {
    PanelOnSimulator p;
    p.tick();
    // The desktop's news of a palette reaches the windows on the screen.
    p.window->show();
    // Without waiting for exposure the palette change could arrive before the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
    const QPalette before = QApplication::palette();
    // Puts the original desktop palette back even when an ASSERT below ends the test early, so
    // later tests start from the normal colours.
    const auto restore = qScopeGuard([&before] { DesktopPalette(before); });
    const auto text = [](const QWidget* w, QPalette::ColorGroup group = QPalette::Active) {
        return w->palette().color(group, QPalette::WindowText);
    };
    const QColor lime(0, 255, 0);
    ASSERT_EQ(text(p.ui().freqLbl), lime);

    QPalette contrast;
    const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0);
    // A white-on-black high contrast palette with a yellow highlight.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        contrast.setColor(role, black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        contrast.setColor(role, white);
    contrast.setColor(QPalette::Highlight, yellow);
    DesktopPalette(contrast);
    // The figures, the displays, the rows behind them and the status indicators follow it.
    EXPECT_EQ(text(p.ui().freqLbl), white);
    EXPECT_EQ(p.ui().freqPnl->palette().color(QPalette::Window), black);
    EXPECT_EQ(p.window->centralWidget()->palette().color(QPalette::Window), black);
    EXPECT_EQ(text(p.ui().recordLbl), yellow);
    // Disabled indicators are dimmed but must still reach a 3:1 contrast ratio against the black
    // background.
    EXPECT_GE(ContrastRatio(text(p.ui().recordLbl, QPalette::Disabled), black), 3.0);

    DesktopPalette(before);
    EXPECT_EQ(text(p.ui().freqLbl), lime);
    EXPECT_EQ(p.window->centralWidget()->palette().color(QPalette::Window), QColor(128, 128, 128));
}

}  // namespace
}  // namespace orvane
