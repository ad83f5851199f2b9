/*
 * A default byte-count wait built from repeated waitForReadyRead calls under one deadline.
 */
#include "platform/serial_port.h"

#include <QDeadlineTimer>

namespace orvane {

bool SerialPort::waitForBytes(qint64 count, int ms) {
    // A negative ms counts as zero, so the loop only checks what is queued.
    QDeadlineTimer deadline(ms > 0 ? ms : 0);
    while (bytesAvailable() < count) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !isOpen()) break;
        if (!waitForReadyRead(static_cast<int>(left))) break;  // timed out or failed
    }
    return bytesAvailable() >= count;
}

}  // namespace orvane
