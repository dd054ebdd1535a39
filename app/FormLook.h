#pragma once
// The look shared by the title window and the settings dialog.

#include "game/MyButtons.h"

#include <QFont>
#include <QStringList>

// The windows were laid out for a sans-serif with the letter widths of Arial; a font as wide as the
// usual Linux default would be cut off at the edges of the group boxes. Liberation Sans has those widths.
inline QFont FormFont(QFont font) {
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(14);
    return font;
}
