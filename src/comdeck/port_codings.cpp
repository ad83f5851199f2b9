/*
 * Converts the items of the window's coded list boxes to and from the short codes kept in the
 * settings files: letters for parity and flow, and a number for clashing. ShownItem decides which
 * item an editable box stands for when the user may have typed text instead of picking an item.
 */
#include "comdeck/port_codings.h"

namespace orvane::comdeck {

int ParityItemForLetter(QChar letter) {
    // Upper-casing first makes "n" and "N" both give ParityNone; a null QChar also lands in
    // default and gives the blank item.
    switch (letter.toUpper().unicode()) {
        case 'E':
            return ParityEven;
        case 'O':
            return ParityOdd;
        case 'N':
            return ParityNone;
        case 'M':
            return ParityMark;
        case 'S':
            return ParitySpace;
        default:
            return ParityBlank;
    }
}

// NoItem (-1) and the blank item both fall to default and write "n".
QString ParityLetter(int item) {
    switch (item) {
        case ParityEven:
            return QStringLiteral("e");
        case ParityOdd:
            return QStringLiteral("o");
        case ParityMark:
            return QStringLiteral("m");
        case ParitySpace:
            return QStringLiteral("s");
        default:
            return QStringLiteral("n");
    }
}

int FlowItemForLetter(QChar letter) {
    switch (letter.toUpper().unicode()) {
        case 'X':
            return FlowXonXoff;
        case 'P':
            return FlowHardware;
        case '-':
        // A blank arrives here from ShowLineSettings when the flow field is empty.
        case ' ':
            return FlowNone;
        default:
            return FlowBlank;
    }
}

QString FlowLetter(int item) {
    switch (item) {
        case FlowXonXoff:
            return QStringLiteral("x");
        case FlowHardware:
            return QStringLiteral("p");
        default:
            return QStringLiteral("-");
    }
}

// Delay (1) writes "1", the blank item writes "0", and NoItem writes "-1".
QString ClashValue(int item) {
    if (item == ClashBlank) return QStringLiteral("0");
    if (item < 0 || item > ClashBlank) return QStringLiteral("-1");
    return QString::number(item);
}

int ShownItem(const QStringList& items, int selected, const QString& text) {
    // With parity selected at 2 and the text "None", the item stands as it is. If the user typed
    // "none", this check fails on case and the loop finds 2. Empty text returns NoItem unless the
    // blank item itself is selected.
    if (selected >= 0 && selected < items.size() && items.at(selected) == text) return selected;
    if (text.isEmpty()) return NoItem;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return NoItem;
}

}  // namespace orvane::comdeck
