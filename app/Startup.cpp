#include "app/Startup.h"

#include "tools/BingoBoard.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {

QColor rgb(TColor c) { return QColor::fromRgb(c); }

} // namespace

void SetUpLookAndLanguage(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::Window, rgb(clBtnFace));
    pal.setColor(QPalette::Button, rgb(clBtnFace));
    pal.setColor(QPalette::Base, rgb(clWindow));
    pal.setColor(QPalette::AlternateBase, rgb(cl3DLight));
    pal.setColor(QPalette::WindowText, rgb(clBlack));
    pal.setColor(QPalette::ButtonText, rgb(clBlack));
    pal.setColor(QPalette::Text, rgb(clBlack));
    pal.setColor(QPalette::Light, rgb(clWhite));
    pal.setColor(QPalette::Midlight, rgb(cl3DLight));
    pal.setColor(QPalette::Mid, rgb(clGray));
    pal.setColor(QPalette::Dark, rgb(clGray));
    pal.setColor(QPalette::Shadow, rgb(cl3DDkShadow));
    pal.setColor(QPalette::Highlight, QColor(0, 120, 215));
    pal.setColor(QPalette::HighlightedText, rgb(clWhite));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, rgb(clBlack));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, rgb(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, rgb(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::Text, rgb(clGrayText));
    QApplication::setPalette(pal);

    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setPixelSize(14);
    QApplication::setFont(font);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}
