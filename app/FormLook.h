#pragma once
// The look shared by the title window and the dialogs it opens.

#include "game/MyButtons.h"

#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

// The windows were laid out for a sans-serif with the letter widths of Arial; a font as wide as the
// usual Linux default would be cut off at the edges of the group boxes. Liberation Sans has those widths.
inline QFont FormFont(QFont font) {
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(14);
    return font;
}

// A dialog of the title window: fixed in size with only a close button in its caption, the button face as
// background and the form font.
inline void SetDialogLook(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette face = dialog.palette();
    face.setColor(QPalette::Window, ToQColor(clBtnFace));
    dialog.setPalette(face);
    dialog.setFont(FormFont(dialog.font()));
}
