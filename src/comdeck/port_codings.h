#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace orvane::comdeck {

// The items of the window's list boxes; the last item of each list except the port numbers is
// the blank item.
inline const QStringList kPortItems = {"1", "2", "3", "4", "5", "6", "7", "8"};
inline const QStringList kRateItems = {"110",    "300",    "1200",   "2400",  "4800",
                                       "9600",   "19200",  "38400",  "57600", "115200",
                                       "230400", "460800", "921600", ""};
inline const QStringList kParityItems = {"Even", "Odd", "None", "Mark", "Space", ""};
inline const QStringList kBitsItems = {"4", "5", "6", "7", "8", ""};
inline const QStringList kStopItems = {"1", "1.5", "2", ""};
inline const QStringList kFlowItems = {"Xon/Xoff", "Hardware", "None", ""};
inline const QStringList kIrqItems = {"2", "3", "4", "9", ""};
inline const QStringList kClashItems = {"Off", "Delay", "Warn", ""};

// Item indexes of the coded lists; NoItem stands for a box with no item selected.
inline constexpr int NoItem = -1;
enum ParityItem { ParityEven, ParityOdd, ParityNone, ParityMark, ParitySpace, ParityBlank };
enum FlowItem { FlowXonXoff, FlowHardware, FlowNone, FlowBlank };
enum ClashItem { ClashOff, ClashDelay, ClashWarn, ClashBlank };

// The parity item a letter of a line-settings text stands for (either case); any other
// character gives the blank item.
int ParityItemForLetter(QChar letter);
// The letter written for a parity item; the blank item and no item write "n".
QString ParityLetter(int item);

// The flow item a letter stands for (either case; "-" and a blank are None); any other
// character gives the blank item.
int FlowItemForLetter(QChar letter);
// The letter written for a flow item; None, the blank item and no item write "-".
QString FlowLetter(int item);

// The clash value written for a clash item: its index, "0" for the blank item, "-1" for no item.
QString ClashValue(int item);

// The item a list box stands for: its selected item while the box still shows that item's
// text, else the item whose text the box shows (ignoring case; the blank item is only ever
// named by selecting it), else NoItem.
int ShownItem(const QStringList& items, int selected, const QString& text);

}  // namespace orvane::comdeck
