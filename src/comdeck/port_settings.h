#pragma once

#include "comdeck/port_codings.h"
#include "platform/profile.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::comdeck {

// How a list box that is used by its selected item shows a value: an item selected, or a
// text with no item selected.
struct Choice {
    int item = NoItem;
    QString text;  // shown when no item is selected

    friend bool operator==(const Choice&, const Choice&) = default;
};

// The settings of one port as the window shows them, and as OK takes them back (then the
// items of the choices are the items the boxes stand for).
struct PortValues {
    QString rate;
    Choice parity;
    QString bits;
    QString stop;
    Choice flow;
    QString irq;
    QString address;
    Choice clash;
    bool fifo = false;
};

// One port as read from the files. unreadableClash holds a clash value that is no whole
// number; the clash box is then shown empty.
struct PortReading {
    PortValues values;
    std::optional<QString> unreadableClash;
};

// "COM" followed by the port number.
QString PortName(int port);

// The 16-bit driver of [boot], or a single blank when the key is absent.
QString ReadDriver(const Profile& systemIni);
// Everything the window shows for a port except the driver.
PortReading ReadPort(const Profile& winIni, const Profile& systemIni, int port);

// Fills the five line-settings values from a [Ports] entry such as "9600,n,8,1,x". An empty
// entry shows a single blank in all five boxes; missing fields show empty, a missing flow
// field (four fields or fewer) shows None; fields after the fifth are ignored.
void ShowLineSettings(const QString& entry, PortValues& values);
// The clash box for a value read: a blank or empty value as text, a whole number as the item
// of that index (no item outside 0 to 3), anything else as no item and reported as unreadable.
Choice ClashChoice(const QString& text, std::optional<QString>* unreadable);

// The six values OK writes for a port.
struct PortEntries {
    QString lineSettings;
    QString driver;
    QString irq;
    QString address;
    QString clash;
    QString fifo;
};

PortEntries ComposeEntries(const QString& driver, const PortValues& values);

enum class IniFile { Win, System };

// One key written to one of the two files.
struct ProfileWrite {
    IniFile file;
    QString section;
    QString key;
    QString value;

    friend bool operator==(const ProfileWrite&, const ProfileWrite&) = default;
};

// The six writes of OK, in the order they are made.
QList<ProfileWrite> PlannedWrites(int port, const PortEntries& entries);
// Makes the writes in order and stops at the first one that fails; returns that write's
// index, or -1 when all were written.
int PerformWrites(Profile& winIni, Profile& systemIni, const QList<ProfileWrite>& writes);

// The path of a settings file such as "SYSTEM.INI" in the Windows directory. An existing file
// whose name differs only in case (Wine keeps "system.ini") is the one used.
QString SettingsFilePath(const QString& windowsDirectory, const QString& name);

}  // namespace orvane::comdeck
