// The program-wide look (Fusion, fixed palette, default sans-serif) and German texts for Qt's own dialogs.
#include "app/Startup.h"

#include "game/MyButtons.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

namespace {

// Fusion puts a group box's frame below its caption. The windows were designed with the frame running
// through the middle of the caption, as the desktop they come from draws it; controls placed near the top
// of a box would otherwise sit on the frame line.
class FormStyle : public QProxyStyle {
    static constexpr int CaptionIndent = 8;

public:
    FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr || box->text.isEmpty() || !(box->subControls & SC_GroupBoxFrame)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        const QRect frame = option->rect.adjusted(0, label.center().y(), 0, 0);
        painter->save();
        QRegion outside(option->rect);
        outside -= label.adjusted(-2, 0, 2, 0);
        painter->setClipRegion(outside);
        // An etched line: a dark one with a light one beside it.
        const QRect inner = frame.adjusted(0, 0, -1, -1);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->drawRect(inner.adjusted(0, 0, -1, -1));
        painter->setPen(option->palette.color(QPalette::Light));
        painter->drawRect(inner.adjusted(1, 1, 0, 0));
        painter->restore();

        QStyleOptionGroupBox rest(*box);
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        // The caption stands a little in from the left end of the frame line.
        if (control == CC_GroupBox && subControl == SC_GroupBoxLabel && rect.isValid() && rect.left() < CaptionIndent) {
            rect.translate(CaptionIndent - rect.left(), 0);
        }
        // Laid-out contents (the items of a radio group) start just below the caption.
        if (control == CC_GroupBox && subControl == SC_GroupBoxContents) {
            const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
            if (label.isValid()) {
                rect.setTop(label.bottom() + 2);
            }
        }
        return rect;
    }
};

} // namespace

void SetUpLookAndLanguage(QApplication& app) {
    QApplication::setStyle(new FormStyle);

    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    pal.setColor(QPalette::Button, ToQColor(clBtnFace));
    pal.setColor(QPalette::Base, ToQColor(clWindow));
    pal.setColor(QPalette::AlternateBase, ToQColor(cl3DLight));
    pal.setColor(QPalette::WindowText, ToQColor(clBlack));
    pal.setColor(QPalette::ButtonText, ToQColor(clBlack));
    pal.setColor(QPalette::Text, ToQColor(clBlack));
    pal.setColor(QPalette::Light, ToQColor(clWhite));
    pal.setColor(QPalette::Midlight, ToQColor(cl3DLight));
    pal.setColor(QPalette::Mid, ToQColor(clGray));
    pal.setColor(QPalette::Dark, ToQColor(clGray));
    pal.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    pal.setColor(QPalette::Highlight, QColor(0, 120, 215));
    pal.setColor(QPalette::HighlightedText, ToQColor(clWhite));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, ToQColor(clBlack));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clGrayText));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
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

std::jthread StartLoadingFontConfig() {
    // Fontconfig keeps one configuration per process and may be initialised from any thread.
    return std::jthread([] { FcInit(); });
}
