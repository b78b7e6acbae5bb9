#include "platform/workarea.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/twips.h"

QSize ScreenWorkArea::twips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a common laptop's work area.
    const QSize pixels = screen ? screen->availableGeometry().size() : QSize(1024, 738);
    return QSize(twips_from_px(pixels.width()), twips_from_px(pixels.height()));
}
