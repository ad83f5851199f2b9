#include "common/qstring_printer.h"
#include "panel_on_simulator.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace orvane {
namespace {

using test::PanelOnSimulator;

// The frequency commands among the receiver's commands.
QList<QByteArray> FrequencyCommands(const QList<QByteArray>& commands) {
    QList<QByteArray> out;
    for (const QByteArray& c : commands)
        if (c.startsWith('F') && c.size() >= 8) out << c;
    return out;
}

// Switches the R8A's display to MHz the way the panel does (a click on the unit).
void ShowMegahertz(PanelOnSimulator& p) {
    p.window->FreqLbl2BtnClick();
    ASSERT_EQ(p.label(PanelItem::FreqLbl2), QStringLiteral("MHz"));
}

TEST(FacePlateKeypad, ButtonsTypeAndTuneAFrequency) {
    struct Case {
        const char* keys;  // without the final Enter
        bool megahertz;    // the panel shows MHz
        QString typed;     // FreqLbl while typing
        QList<QByteArray> sent;
        double frequency;  // kHz afterwards (the receiver starts at 9580 kHz)
        QString shown;     // FreqLbl after the refresh
    } cases[] = {
        {"5.975", false, "5.975", {"F0597500\r"}, 5975.0, " 5975.00"},
        {"5975", false, "5975", {"F0597500\r"}, 5975.0, " 5975.00"},
        // 145.5 is MHz while the panel shows MHz (and takes antenna C), kHz otherwise.
        {"145.5", true, "145.5", {"AC\r", "F1455000\r"}, 145500.0, "145.5000"},
        {"145.5", false, "145.5", {"F0014550\r"}, 145.5, "  145.50"},
        // 104 lies between 100 and 108: kHz in either unit.
        {"104", false, "104", {"F0010400\r"}, 104.0, "  104.00"},
        {"104", true, "104", {"F0010400\r"}, 104.0, " 0.10400"},
        // Outside the receiver's ranges: the unchanged frequency goes out again.
        {"32000", false, "32000", {"F0958000\r"}, 9580.0, " 9580.00"},
        {"99.9", false, "99.9", {"F0958000\r"}, 9580.0, " 9580.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.megahertz ? " in MHz" : " in kHz"));
        PanelOnSimulator p;
        p.tune(9580.0);
        if (c.megahertz) ShowMegahertz(p);
        p.clear();

        p.clickKeys(c.keys);
        EXPECT_EQ(p.freqText(), c.typed);
        EXPECT_TRUE(p.window->keypad().inProgress());
        EXPECT_TRUE(p.window->panelActions().enterKey->isEnabled());
        EXPECT_TRUE(p.commands().isEmpty()) << "nothing is sent while typing";

        p.clickKeys("\r");
        const QList<QByteArray> sent = p.commands();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.mid(0, c.sent.size()), c.sent);
        EXPECT_EQ(FrequencyCommands(sent).size(), 1);
        EXPECT_TRUE(sent.contains("RA\r")) << "the refresh follows";
        EXPECT_DOUBLE_EQ(p.state->panel.Frequency, c.frequency);
        EXPECT_EQ(p.freqText(), c.shown);
        EXPECT_TRUE(p.window->keypad().idle());
        EXPECT_FALSE(p.window->panelActions().enterKey->isEnabled());
        EXPECT_EQ(p.window->focusWidget(), p.widget(PanelItem::BtnEnter));
    }
}

TEST(FacePlateKeypad, EntryLengthAndBackspace) {
    struct Case {
        const char* keys;
        QString shown;    // FreqLbl afterwards
        bool inProgress;  // an entry is still being typed
        PanelItem focus;  // the button that shows the last key taken
    } cases[] = {
        // six digits without a point; the 7 is shown refused
        {"1234567", "123456", true, PanelItem::Btn7},
        {"12.345678", "12.34567", true, PanelItem::Btn8},  // eight characters with one
        {"5..9", "5.9", true, PanelItem::Btn9},            // a second point is dropped
        {"597\b", "59", true, PanelItem::BtnBS},
        {"5\b", " 9580.00", false, PanelItem::BtnBS},  // emptied: the receiver's frequency is back
        {"\b", " 9580.00", false, PanelItem::PowerBtn},  // nothing typed: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QByteArray(c.keys).replace('\b', "<BS>").toStdString());
        PanelOnSimulator p;
        p.tune(9580.0);
        p.widget(PanelItem::PowerBtn)->setFocus();
        p.clear();
        p.clickKeys(c.keys);
        EXPECT_EQ(p.freqText(), c.shown);
        EXPECT_EQ(p.window->keypad().inProgress(), c.inProgress);
        EXPECT_EQ(p.window->panelActions().enterKey->isEnabled(), c.inProgress);
        EXPECT_EQ(p.window->focusWidget(), p.widget(c.focus));
        EXPECT_TRUE(FrequencyCommands(p.commands()).isEmpty());
    }
}

// The window is shown and active so that its keyboard shortcuts work.
class FacePlateKeys : public ::testing::Test {
protected:
    void SetUp() override {
        window().show();
        QApplication::setActiveWindow(&window());
        QCoreApplication::processEvents();  // the first showing runs FormShow
        window().pollTimer()->stop();
        // The start-up banner and progress window took the front for a moment.
        QApplication::setActiveWindow(&window());
        p.dialogs.clear();  // no schedule database in the test folder
        ASSERT_TRUE(window().isActiveWindow());
        p.tune(9580.0);
        p.clear();
    }
    TFacePlate& window() { return *p.window; }
    void type(const QList<std::pair<int, Qt::KeyboardModifiers>>& keys) {
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(&window(), Qt::Key(key), modifiers);
    }

    PanelOnSimulator p{2, {}, false};
};

TEST_F(FacePlateKeys, MainKeyboardDigitsPointAndEnterTune) {
    type(
        {{Qt::Key_5, {}}, {Qt::Key_Period, {}}, {Qt::Key_9, {}}, {Qt::Key_7, {}}, {Qt::Key_5, {}}});
    EXPECT_EQ(p.freqText(), QStringLiteral("5.975"));
    type({{Qt::Key_Return, {}}});
    EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F0597500\r"});
    EXPECT_EQ(p.freqText(), QStringLiteral(" 5975.00"));
}

TEST_F(FacePlateKeys, NumericKeypadAndBackspaceKeys) {
    type({{Qt::Key_1, Qt::KeypadModifier},
          {Qt::Key_5, Qt::KeypadModifier},
          {Qt::Key_3, Qt::KeypadModifier},
          {Qt::Key_9, Qt::KeypadModifier},
          {Qt::Key_Backspace, {}},
          {Qt::Key_4, Qt::KeypadModifier},
          {Qt::Key_5, Qt::KeypadModifier},
          {Qt::Key_Enter, Qt::KeypadModifier}});
    EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F1534500\r"});
    EXPECT_EQ(p.freqText(), QStringLiteral("15345.00"));
}

// The X11 shortcut map finds a keypad key only without its keypad modifier: keypad Enter arrives
// as plain Enter, next to the main keyboard's Return.
TEST_F(FacePlateKeys, KeypadEnterTunesAsTheX11ShortcutMapReportsIt) {
    type({{Qt::Key_9, {}}, {Qt::Key_5, {}}, {Qt::Key_8, {}}, {Qt::Key_0, {}}, {Qt::Key_Enter, {}}});
    EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F0958000\r"});
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
    EXPECT_FALSE(p.window->keypad().inProgress());
}

TEST_F(FacePlateKeys, EnterWithoutAnEntryAndEscapeWhileTypingDoNothing) {
    type({{Qt::Key_Return, {}}});
    EXPECT_TRUE(p.commands().isEmpty());
    type({{Qt::Key_7, {}}, {Qt::Key_Escape, {}}});
    EXPECT_TRUE(p.state->panel.PowerOn);
    EXPECT_FALSE(p.commands().contains("PF\r")) << "Esc while typing leaves the power alone";
    EXPECT_EQ(p.freqText(), QStringLiteral("7"));
}

// Typing as a user does: every key goes to the widget that has the keyboard focus.
void TypeAtFocus(const QList<std::pair<int, Qt::KeyboardModifiers>>& keys) {
    for (const auto& [key, modifiers] : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
}

QList<std::pair<int, Qt::KeyboardModifiers>> Digits(const char* text) {
    QList<std::pair<int, Qt::KeyboardModifiers>> keys;
    for (const char* c = text; *c; ++c)
        keys.append(std::pair<int, Qt::KeyboardModifiers>(Qt::Key_0 + (*c - '0'), {}));
    return keys;
}

TEST(FacePlateStart, TypedDigitsAndEnterTuneRightAfterTheFirstShowing) {
    PanelOnSimulator p{2, {}, false};
    p.window->show();
    QApplication::setActiveWindow(p.window.get());
    QCoreApplication::processEvents();  // the first showing runs FormShow
    p.window->pollTimer()->stop();
    QApplication::setActiveWindow(p.window.get());
    p.clear();
    EXPECT_EQ(QApplication::focusWidget(), p.widget(PanelItem::PowerBtn));

    TypeAtFocus(Digits("9580"));
    TypeAtFocus({{Qt::Key_Return, {}}});
    EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F0958000\r"});
    EXPECT_EQ(p.freqText(), QStringLiteral(" 9580.00"));
}

TEST_F(FacePlateKeys, AfterABoxTheKeyboardBelongsToThePanelAgain) {
    p.widget(PanelItem::StepLst)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), p.widget(PanelItem::StepLst));
    p.window->panelActions().openDatabase->trigger();  // no database here: an error box
    ASSERT_EQ(p.dialogs.asked().size(), 1);
    EXPECT_EQ(p.window->focusWidget(), p.widget(PanelItem::PowerBtn));
    QApplication::setActiveWindow(p.window.get());  // the progress window had the front

    p.clear();
    TypeAtFocus(Digits("6000"));
    TypeAtFocus({{Qt::Key_Return, {}}});
    EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F0600000\r"});
}

TEST_F(FacePlateKeys, EscInTheStepOrOffsetBoxEndsTheEditAndLeavesThePowerAlone) {
    for (QComboBox* box : {p.ui().stepLst, p.ui().offsetLst}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->currentText();
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        p.clear();

        TypeAtFocus(Digits("25"));
        EXPECT_NE(box->currentText(), before) << "the box takes the typing";
        TypeAtFocus({{Qt::Key_Escape, {}}});
        EXPECT_TRUE(p.state->panel.PowerOn);
        EXPECT_FALSE(p.commands().contains("PF\r")) << "Esc in the box leaves the power alone";
        EXPECT_EQ(box->currentText(), before) << "the typed text is dropped";
        EXPECT_EQ(QApplication::focusWidget(), p.widget(PanelItem::PowerBtn));

        // The edit has ended: digits tune again.
        TypeAtFocus(Digits("7300"));
        TypeAtFocus({{Qt::Key_Return, {}}});
        EXPECT_EQ(FrequencyCommands(p.commands()), QList<QByteArray>{"F0730000\r"});
    }
    // Esc on the panel itself is still the Power item.
    p.clear();
    TypeAtFocus({{Qt::Key_Escape, {}}});
    EXPECT_FALSE(p.state->panel.PowerOn);
}

TEST_F(FacePlateKeys, AMenuItemShortcutWinsOverTheMenuBarMnemonic) {
    // Alt+U is "Update display" and also the mnemonic of the "T&uning" menu.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        p.clear();
        TypeAtFocus({{Qt::Key_U, Qt::AltModifier}});
        EXPECT_EQ(p.commands(), QList<QByteArray>{"RA\r"}) << "the display is brought up to date";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

}  // namespace
}  // namespace orvane
