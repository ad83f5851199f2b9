#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace orvane {

// The colours of the program's pictures: the lime-on-black of the receiver's panel.
inline const QColor kPictureLime{0, 255, 0};
inline const QColor kPictureDimGreen{0, 140, 0};
inline const QColor kPictureBlack{0, 0, 0};

// The start-up picture over the whole of area: the program's name, an antenna mast sending
// waves to a receiver panel, what the program is for, and its version.
void PaintBanner(QPainter& painter, const QRect& area, const QString& version);

// The antenna mast with its waves, fitted into area (transparent background).
void PaintAntennaMotif(QPainter& painter, const QRectF& area, const QColor& colour);

// The program's logo: the name beside the mast, lime on black, over the whole of area.
void PaintLogo(QPainter& painter, const QRect& area);

// The program's icon: the mast on a black rounded square.
void PaintProgramIcon(QPainter& painter, const QRect& area);

}  // namespace orvane
