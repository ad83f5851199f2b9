/*
 * Reads one serial port's settings from the two profiles and writes them back. Reading turns the
 * [Ports] line-settings entry and the [386Enh] keys into PortValues, showing a single blank
 * wherever a key is absent. Writing goes the other way: ComposeEntries codes the values and cuts
 * them to 255 characters, PlannedWrites lists six keys in a fixed order, and PerformWrites makes
 * them until one fails. SettingsFilePath finds each file in the Windows directory whatever the
 * case of its name.
 */
#include "comdeck/port_settings.h"

#include <QDir>

namespace orvane::comdeck {

namespace {

// A single blank shown in a box stands for a key that is absent from the file.
const QString kBlank = QStringLiteral(" ");
const QString kPorts = QStringLiteral("Ports");
const QString kBoot = QStringLiteral("boot");
const QString kEnh = QStringLiteral("386Enh");
const QString kDriverKey = QStringLiteral("comm.drv");

// Values are read into and written from 256-byte buffers, so they hold at most 255 characters.
constexpr int kValueBuffer = 256;
// 255, the longest value ComposeEntries keeps.
constexpr int kLongestValue = kValueBuffer - 1;

// The value of a key, or a single blank when the key is absent. The profile drops trailing
// blanks of a default, so absence is told apart by reading with two different defaults.
QString ValueOrBlank(const Profile& profile, const QString& section, const QString& key) {
    // A stored "0" reads as "0" both times and is returned; an absent key reads "0" then "1" and
    // becomes a blank; a stored empty value is returned at once as an empty string.
    const QString first = profile.readString(section, key, QStringLiteral("0"), kValueBuffer);
    if (first != QLatin1String("0")) return first;
    const QString second = profile.readString(section, key, QStringLiteral("1"), kValueBuffer);
    return second == QLatin1String("1") ? kBlank : first;
}

// Gives ifEmpty for an empty field, which is how a missing parity or flow letter is handled.
QChar FirstCharacter(const QString& field, QChar ifEmpty) {
    return field.isEmpty() ? ifEmpty : field.front();
}

}  // namespace

// Port 3 gives "COM3"; the same name prefixes every key read or written for that port.
QString PortName(int port) {
    return QStringLiteral("COM") + QString::number(port);
}

QString ReadDriver(const Profile& systemIni) {
    return ValueOrBlank(systemIni, kBoot, kDriverKey);
}

void ShowLineSettings(const QString& entry, PortValues& values) {
    if (entry.isEmpty()) {
        // An absent or empty entry shows a blank in all five boxes, with no item selected in
        // parity or flow.
        values.rate = values.bits = values.stop = kBlank;
        values.parity = {NoItem, kBlank};
        values.flow = {NoItem, kBlank};
        return;
    }
    const QStringList fields = entry.split(QLatin1Char(','));
    // A field past the end reads as empty, so "9600,n" gives empty bits and stop.
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    values.rate = field(0);
    // An empty parity field passes a null QChar, which ParityItemForLetter turns into the blank
    // item.
    values.parity = {ParityItemForLetter(FirstCharacter(field(1), QChar())), {}};
    values.bits = field(2);
    values.stop = field(3);
    // An empty flow field reads as the blank that ends the entry, which means None.
    const int flow =
        fields.size() > 4 ? FlowItemForLetter(FirstCharacter(field(4), kBlank.front())) : FlowNone;
    values.flow = {flow, {}};
}

Choice ClashChoice(const QString& text, std::optional<QString>* unreadable) {
    unreadable->reset();
    // The blank is kept as text, so an absent key shows a blank with no item selected.
    if (text.isEmpty() || text == kBlank) return {NoItem, text};
    bool ok = false;
    // "2" parses as 2 and selects Warn; "Warn" fails to parse.
    const int index = text.toInt(&ok, 10);
    if (!ok) {
        *unreadable = text;
        // An empty choice: no item and no text, so the box shows nothing.
        return {};
    }
    // A whole number outside 0 to 3, such as 5, selects no item and shows no text.
    return {index >= ClashOff && index <= ClashBlank ? index : NoItem, {}};
}

PortReading ReadPort(const Profile& winIni, const Profile& systemIni, int port) {
    const QString name = PortName(port);
    PortReading reading;
    PortValues& v = reading.values;
    // The empty default makes an absent entry read as empty, which ShowLineSettings shows as
    // blanks.
    ShowLineSettings(winIni.readString(kPorts, name + QLatin1Char(':'), {}, kValueBuffer), v);
    v.irq = ValueOrBlank(systemIni, kEnh, name + QStringLiteral("Irq"));
    v.address = ValueOrBlank(systemIni, kEnh, name + QStringLiteral("Base"));
    v.clash = ClashChoice(ValueOrBlank(systemIni, kEnh, name + QStringLiteral("AutoAssign")),
                          &reading.unreadableClash);
    v.fifo =
        ValueOrBlank(systemIni, kEnh, name + QStringLiteral("FIFO")).startsWith(QLatin1Char('1'));
    return reading;
}

PortEntries ComposeEntries(const QString& driver, const PortValues& values) {
    const QString comma = QStringLiteral(",");
    PortEntries e;
    // Rate "9600", Even, bits "8", stop "1" and Hardware compose "9600,e,8,1,p".
    e.lineSettings = values.rate + comma + ParityLetter(values.parity.item) + comma + values.bits +
                     comma + values.stop + comma + FlowLetter(values.flow.item);
    e.driver = driver;
    e.irq = values.irq;
    e.address = values.address;
    e.clash = ClashValue(values.clash.item);
    e.fifo = values.fifo ? QStringLiteral("1") : QStringLiteral("0");
    for (QString* text : {&e.lineSettings, &e.driver, &e.irq, &e.address})
        text->truncate(kLongestValue);
    return e;
}

QList<ProfileWrite> PlannedWrites(int port, const PortEntries& entries) {
    const QString name = PortName(port);
    // WIN.INI's line settings come first; the driver goes to [boot] whatever the port, and the
    // four [386Enh] keys follow.
    return {
        {IniFile::Win, kPorts, name + QLatin1Char(':'), entries.lineSettings},
        {IniFile::System, kBoot, kDriverKey, entries.driver},
        {IniFile::System, kEnh, name + QStringLiteral("Irq"), entries.irq},
        {IniFile::System, kEnh, name + QStringLiteral("Base"), entries.address},
        {IniFile::System, kEnh, name + QStringLiteral("AutoAssign"), entries.clash},
        {IniFile::System, kEnh, name + QStringLiteral("FIFO"), entries.fifo},
    };
}

int PerformWrites(Profile& winIni, Profile& systemIni, const QList<ProfileWrite>& writes) {
    for (int i = 0; i < writes.size(); ++i) {
        const ProfileWrite& w = writes.at(i);
        Profile& target = w.file == IniFile::Win ? winIni : systemIni;
        // Returns at the first write the profile refuses, so no later write is attempted.
        if (!target.writeString(w.section, w.key, w.value)) return i;
    }
    return -1;
}

QString SettingsFilePath(const QString& windowsDirectory, const QString& name) {
    const QDir dir(windowsDirectory);
    // The exact name is tried first, so a file with that name is used even when a name differing
    // only in case also exists.
    if (dir.exists(name)) return dir.absoluteFilePath(name);
    // Hidden and system files are listed too, so the search still finds a settings file that
    // carries those attributes.
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : present)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(entry);
    // When no match exists, the path of the file to be created keeps the name as given.
    return dir.absoluteFilePath(name);
}

}  // namespace orvane::comdeck
