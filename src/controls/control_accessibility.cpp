/*
 * Gives Qt's accessibility layer interfaces for the program's painted controls.
 * PaintedControlAccessible is the factory Qt consults: it picks an interface by the class name Qt
 * passes. Each interface reads the control's live state on every query instead of keeping a copy.
 * InstallControlAccessibility registers the factory.
 */
#include "controls/control_accessibility.h"

#include "controls/meter_reading.h"
#include "controls/ov_meter.h"
#include "controls/ov_switch_button.h"
#include "platform/screen_reader_names.h"

#include <QAccessibleWidget>

namespace orvane {

namespace {

// A doubled ampersand is parked as character 1 while single ones are removed, then it is restored,
// so "Save && &Quit" reads "Save & Quit".
QString WithoutAccelerator(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// The switch button: a push button that latches its lamp, or a lamp alone.
class SwitchButtonAccessible : public QAccessibleWidget {
public:
    // role() recomputes the role from isButton on every query, so the role given here is not the
    // only one the control can report.
    explicit SwitchButtonAccessible(TOvSwitchButton* button)
        : QAccessibleWidget(button,
                            button->isButton() ? QAccessible::Button : QAccessible::CheckBox) {}

    TOvSwitchButton* control() const { return static_cast<TOvSwitchButton*>(widget()); }

    QAccessible::Role role() const override {
        return control()->isButton() ? QAccessible::Button : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                // An explicit accessible name takes precedence over the caption.
                return name.isEmpty() ? WithoutAccelerator(control()->caption()) : name;
            }
            case QAccessible::Value: {
                // A control that shows a state label instead of its lamp reads that label.
                if (control()->isGlyph()) return {};
                return control()->isOn() ? control()->capLabel2() : control()->capLabel1();
            }
            case QAccessible::Accelerator: {
                // mnemonic takes the Alt+letter shortcut from the ampersand in the caption; a
                // caption without one gives an empty sequence and an empty text.
                const QKeySequence key = QKeySequence::mnemonic(control()->caption());
                return key.toString(QKeySequence::NativeText);
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = control()->isOn();
        // Checked follows the lamp, and pressed follows the control's Down state.
        s.pressed = control()->isDown() == ButtonState::Down;
        // A lamp is only read: the program switches it.
        if (!control()->isButton()) s.readOnly = true;
        return s;
    }

    QStringList actionNames() const override {
        // A plain lamp or a disabled button offers no actions, so a screen reader cannot switch
        // it.
        if (!control()->isButton() || !widget()->isEnabled()) return {};
        return {pressAction(), toggleAction()};
    }

    void doAction(const QString& action) override {
        if (!control()->isButton() || !widget()->isEnabled()) return;
        // Press and toggle both lead to a single click; any other action name is ignored.
        if (action == pressAction() || action == toggleAction()) control()->click();
    }
};

// The S-meter: a level indicator that reads "S7" or "S9 plus 24 dB".
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterAccessible(TOvMeter* meter) : QAccessibleWidget(meter, QAccessible::Indicator) {}

    TOvMeter* meter() const { return static_cast<TOvMeter*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The value interface lets a screen reader read the level as a number between
        // kMeterLevelOff and kMeterLevelMax.
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? QStringLiteral("S-meter") : name;
        }
        // The spoken value comes from MeterReading, while currentValue gives the raw level.
        if (t == QAccessible::Value) return MeterReading(meter()->level());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QVariant currentValue() const override { return meter()->level(); }
    void setCurrentValue(const QVariant&) override {}  // the receiver sets the level
    QVariant maximumValue() const override { return kMeterLevelMax; }
    QVariant minimumValue() const override { return kMeterLevelOff; }
    QVariant minimumStepSize() const override { return 1; }
};

}  // namespace

// The picture mark is tested before the class name, so a marked switch or meter still reads as a
// graphic.
QAccessibleInterface* PaintedControlAccessible(const QString& className, QObject* object) {
    // A painted picture is a graphic, whatever its class.
    if (object && object->isWidgetType() && object->property(kScreenReaderPicture).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // The static_cast is only reached when the name Qt passes is exactly this control's own class
    // name.
    if (className == QLatin1String(TOvSwitchButton::staticMetaObject.className()))
        return new SwitchButtonAccessible(static_cast<TOvSwitchButton*>(object));
    if (className == QLatin1String(TOvMeter::staticMetaObject.className()))
        return new MeterAccessible(static_cast<TOvMeter*>(object));
    // Returning nothing lets Qt fall back to its other factories and its built-in interfaces.
    return nullptr;
}

void InstallControlAccessibility() {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(&PaintedControlAccessible);
}

}  // namespace orvane
