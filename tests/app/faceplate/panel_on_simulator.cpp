#include "panel_on_simulator.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace orvane::test {

QByteArray SettingsFileText(int radio, const QByteArray& device, const QByteArray& moreOptions) {
    return "[OPTIONS]\r\nRADIO=" + QByteArray::number(radio) +
           "\r\nPORT=1\r\nWINBUFFER=1\r\nANTENNA=1\r\nTIME= 0.00\r\n" + moreOptions +
           "[PORTS]\r\nCOM1=" + device + "\r\n";
}

PanelOnSimulator::PanelOnSimulator(int radio, const QByteArray& moreOptions)
    : PanelOnSimulator(radio, moreOptions, true) {}

PanelOnSimulator::PanelOnSimulator(int radio, const QByteArray& moreOptions, bool formShow)
    : device(radio == 1 ? "sim:r8" : "sim:r8a") {
    dir.write(QStringLiteral("ORVSET.INI"), SettingsFileText(radio, device, moreOptions));
    state = std::make_unique<ProgramState>(clock);
    window = std::make_unique<TFacePlate>(*state, dialogs);
    if (!formShow) return;
    window->FormShow();
    window->pollTimer()->stop();
}

PanelOnSimulator::~PanelOnSimulator() {
    window.reset();
}

SimSerialPort& PanelOnSimulator::sim() {
    return state->ports.simulator(QString::fromLatin1(device));
}

QList<QByteArray> PanelOnSimulator::commands() const {
    QList<QByteArray> out;
    for (const sim::TranscriptEntry& e : state->ports.simulator(QString::fromLatin1(device)).transcript())
        if (e.kind == sim::TranscriptEntry::Kind::Command) out << e.bytes;
    return out;
}

QString PanelOnSimulator::label(const char* name) const {
    const auto* l = qobject_cast<QLabel*>(control(name));
    return l ? l->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

void PanelOnSimulator::tune(double kHz) {
    state->panel.Frequency = kHz;
    state->receiver.SetFrequency();
    window->UpdateDisplay();
}

void PanelOnSimulator::clickKeys(const char* keys) {
    for (const char* k = keys; *k; ++k) {
        QByteArray name;
        if (*k >= '0' && *k <= '9')
            name = QByteArray("Btn") + *k;
        else if (*k == '.')
            name = "BtnDec";
        else if (*k == '\b')
            name = "BtnBS";
        else if (*k == '\r')
            name = "BtnEnter";
        if (auto* b = qobject_cast<QPushButton*>(control(name.constData()))) b->click();
    }
}

}  // namespace orvane::test
