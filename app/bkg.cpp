#include "app/bkg.h"

#include "app/Main.h"
#include "app/ShowModal.h"
#include "game/MyButtons.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

TBackGr* BackGr = nullptr;

TBackGr::TBackGr(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    BackGr = this;
    setWindowTitle(QStringLiteral("BackGround"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clDesktop));
    setPalette(pal);
    setAutoFillBackground(true);
    FormCreate();
}

TBackGr::~TBackGr() {
    if (BackGr == this) {
        BackGr = nullptr;
    }
}

void TBackGr::FormCreate() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(0, 0, screen.width(), screen.height());
}

bool TBackGr::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return result;
}

void TBackGr::FormActivate() {
    // The backdrop is activated again whenever the title window's modal display hands focus back; the title
    // window is shown once, and its end ends the program.
    if (titleShown_ || TitelBild == nullptr) {
        return;
    }
    titleShown_ = true;
    ShowModalUntilClosed(TitelBild);
    close();
}
