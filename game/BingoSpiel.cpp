#include "game/BingoSpiel.h"

#include "game/MyButtons.h"
#include "platform/Platform.h"
#include "platform/WindowMetrics.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tools/Config.h"
#include "tools/MyTools.h"
#include "tools/Settings.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <numbers>

TBingoForm* BingoForm = nullptr;

namespace {

const QString PassCaption = QStringLiteral("Ich &passe");
const QString AgainCaption = QStringLiteral("&Nochmal");
const std::string ComputerName = "PC";

QColor ToQColor(TColor color) {
    return QColor::fromRgb(static_cast<QRgb>(color));
}

// Configuration words compare with only the letters a to z made upper case.
std::string UpperAscii(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return text;
}

QString ExactTimeText(const QTime& time) {
    return QStringLiteral("%1:%2 Uhr %3 Sekunden")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second());
}

// The ellipse with the bounding corners (x1, y1) and (x2, y2), right and bottom edge excluded as the
// desktop's canvas draws it.
QRect EllipseBox(int x1, int y1, int x2, int y2) {
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// The desktop's pie over the ellipse with the bounding corners (x1, y1) and (x2, y2): the arc runs
// counterclockwise (on screen) from the ray through `start` to the ray through `end`; both rays coinciding give
// the whole ellipse. Filled as a wedge that reaches a pixel past the rim, so that it covers every pixel of the
// disc's own outline inside the wedge: Qt rasterises a pie's arc a little differently from an ellipse's. The
// painter's pen draws the two rays, so even the first sliver shows as a line.
void DrawPie(QPainter& painter, int x1, int y1, int x2, int y2, QPoint start, QPoint end) {
    const QPointF centre((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    const double a1 = std::atan2(centre.y() - start.y(), start.x() - centre.x()) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(centre.y() - end.y(), end.x() - centre.x()) * 180.0 / std::numbers::pi;
    double span = a2 - a1;
    while (span <= 0) {
        span += 360.0;
    }
    while (span > 360.0) {
        span -= 360.0;
    }
    QPainterPath wedge(centre);
    wedge.arcTo(QRectF(x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2), a1, span);
    wedge.closeSubpath();
    painter.drawPath(wedge);
}

} // namespace

// Marks a turn as running for as long as one handler plays it, so that no other click, pass, time-out or
// activation starts a turn of its own meanwhile. A close asked for meanwhile is carried out afterwards.
class TTurnGuard {
public:
    explicit TTurnGuard(TBingoForm& form) : Form(form) { ++Form.TurnDepth; }
    ~TTurnGuard() {
        if (--Form.TurnDepth == 0 && Form.CloseRequested) {
            QMetaObject::invokeMethod(&Form, &TBingoForm::close, Qt::QueuedConnection);
        }
    }
    TTurnGuard(const TTurnGuard&) = delete;
    TTurnGuard& operator=(const TTurnGuard&) = delete;

private:
    TBingoForm& Form;
};

TPaintBox::TPaintBox(TBingoForm* form) : QWidget(form), Form(form) {
    setObjectName(QStringLiteral("PaintBox1"));
    setAttribute(Qt::WA_NoSystemBackground);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Form->PaintBox1MouseDown(event->button(), at.x(), at.y());
}

// The second press of a double click is a press of its own.
void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

TBingoForm::TBingoForm(QWidget* parent) : QDialog(parent) {
    BingoForm = this;
    setObjectName(QStringLiteral("BingoForm"));
    setWindowTitle(QStringLiteral("Tafolo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette face = palette();
    face.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(face);
    QFont windowFont = font();
    windowFont.setPixelSize(14);
    setFont(windowFont);

    // The design layout; FormCreate then fits the window around the paint box.
    resize(713, 428);
    EndeButton = new QPushButton(QStringLiteral("&Ende"), this);
    EndeButton->setObjectName(QStringLiteral("EndeButton"));
    EndeButton->setGeometry(374, 374, 70, 41);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(20, 20, 670, 336);
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAutoFillBackground(true);
    QFont labelFont = Label1->font();
    labelFont.setPixelSize(23);
    Label1->setFont(labelFont);
    Label1->move(20, 374);
    Label1->adjustSize();
    PassButton = new QToolButton(this);
    PassButton->setObjectName(QStringLiteral("PassButton"));
    PassButton->setText(PassCaption);
    PassButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PassButton->setAutoRaise(false);
    PassButton->setFocusPolicy(Qt::NoFocus);
    PassButton->setGeometry(256, 374, 70, 41);
    setTabOrder(EndeButton, PassButton);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(EndeButton, &QPushButton::clicked, this, &TBingoForm::EndeButtonClick);
    connect(PassButton, &QToolButton::clicked, this, &TBingoForm::PassButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TBingoForm::Timer1Timer);

    TestArgument = FirstArgument == "test";
    FormCreate();
}

TBingoForm::~TBingoForm() {
    if (BingoForm == this) {
        BingoForm = nullptr;
    }
}

void TBingoForm::FormCreate() {
    PaintBox1->setGeometry(PaintBox1->x(), 45, 580, 270);

    // The buttons and the label keep their distance to the bottom edge when the window shrinks.
    const int designHeight = height();
    SetWindowSize(this, PaintBox1->width() + 26, PaintBox1->height() + 160);
    const int shift = height() - designHeight;
    for (QWidget* anchored :
         {static_cast<QWidget*>(PassButton), static_cast<QWidget*>(EndeButton), static_cast<QWidget*>(Label1)}) {
        anchored->move(anchored->x(), anchored->y() + shift);
    }
    setFixedSize(size());

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    SetWindowPos(this, (screenArea.width() - WindowWidth(this)) / 2,
                 (screenArea.height() - WindowHeight(this)) / 2 - 20);

    PassButton->move(WindowWidth(this) / 4 - PassButton->width() / 2 + 50, PassButton->y());
    EndeButton->move(3 * (WindowWidth(this) / 4) - EndeButton->width() / 2 - 50, EndeButton->y());
    Label1->move(Label1->x(), PaintBox1->y() + PaintBox1->height());
    QFont labelFont = Label1->font();
    labelFont.setPointSize(14);
    Label1->setFont(labelFont);
    Label1->adjustSize();

    Image = QImage(size(), QImage::Format_RGB32);
    Image.fill(ToQColor(clBtnFace));

    ShowExactTime = UpperAscii(ReadConfigValue(FindConfigFile(), "BingoZeit")) == "JA";
}

void TBingoForm::Init() {
    PlayerOneToMove = true;
    GameOver = false;
    InputLocked = false;
    PassButton->setText(PassCaption);
    RandomizeFromClock();
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            InitFieldButton(Board1(c, r), (c - 1) * 52, (r - 1) * 52, 46, 46, 1, true, clYellow);
            InitFieldButton(Board2(c, r), (c - 1) * 52 + 310, (r - 1) * 52, 46, 46, 1, true, clLime);
        }
    }
    FillBoards(TaskKind, Board1, Board2);
    if (TestArgument) {
        CursorStep = 6;
        ThinkTime = 10;
        Timer1->start();
    }
}

void TBingoForm::BeginCanvas(QPainter& painter, bool overPaintBox) {
    painter.begin(&Image);
    painter.setFont(font());
    if (overPaintBox) {
        painter.setClipRect(PaintBox1->geometry());
        painter.translate(PaintBox1->pos());
    }
}

void TBingoForm::ClearCanvas() {
    Image.fill(ToQColor(clBtnFace));
}

void TBingoForm::DrawCell(const TFieldButton& cell) {
    QPainter painter;
    BeginCanvas(painter, true);
    DrawFieldButton(cell, painter);
    painter.end();
    update(QRect(PaintBox1->x() + cell.X, PaintBox1->y() + cell.Y, cell.Width + 2, cell.Height + 2));
}

void TBingoForm::FormPaint() {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            DrawCell(Board1(c, r));
            DrawCell(Board2(c, r));
        }
    }
    DrawPlayerNames();
    if (ThinkTime > 0) {
        ResetClock();
    }
}

void TBingoForm::DrawPlayerNames() {
    QPainter painter;
    BeginCanvas(painter, false);
    QFont nameFont = font();
    nameFont.setPointSize(14);
    // Crisp glyphs: each layer of the embossing covers the one below exactly, old highlight included.
    nameFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    const QString name1 = QString::fromStdString(PlayerName1);
    const QString name2 = QString::fromStdString(PlayerName2);
    const int h1 = metrics.horizontalAdvance(name1) / 2;
    const int h2 = metrics.horizontalAdvance(name2) / 2;
    const int x1 = WindowWidth(this) / 4 - 4 - h1;
    const int x2 = 3 * (WindowWidth(this) / 4) - 4 - h2;
    // The desktop puts a text's top-left corner at the point; Qt wants the baseline.
    const auto text = [&](TColor color, int x, int y, const QString& name) {
        painter.setPen(ToQColor(color));
        painter.drawText(x, y + metrics.ascent(), name);
    };
    text(clWhite, x1 + 1, 12, name1);
    text(clWhite, x2 + 1, 12, name2);
    text(clGrayText, x1 - 1, 10, name1);
    text(clGrayText, x2 - 1, 10, name2);
    text(clInactiveCaptionText, x1, 11, name1);
    text(clInactiveCaptionText, x2, 11, name2);
    if (PlayerOneToMove) {
        text(clYellow, x1, 11, name1);
    } else {
        text(clLime, x2, 11, name2);
    }
    painter.end();
    update(0, 0, width(), PaintBox1->y());
}

void TBingoForm::ResetClock() {
    ClockAngle = 0;
    if (!Timer1->isActive()) {
        Timer1->start();
    }
    QPainter painter;
    BeginCanvas(painter, false);
    const int cx = WindowWidth(this) / 2;
    const int h = WindowHeight(this);
    painter.setPen(ToQColor(clBlue));
    painter.setBrush(ToQColor(clBlue));
    const QRect box = EllipseBox(cx - 30, h - 110, cx + 30, h - 50);
    painter.drawEllipse(box);
    painter.end();
    update(box.adjusted(-1, -1, 1, 1));
}

void TBingoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TBingoForm::FormShow() {
    const qreal ratio = devicePixelRatioF();
    if (Image.size() != size() * ratio) {
        Image = QImage(size() * ratio, QImage::Format_RGB32);
        Image.setDevicePixelRatio(ratio);
    }
    // A window being shown is drawn afresh from the background up.
    ClearCanvas();
    FormPaint();
    FormPaint();
    update();
}

void TBingoForm::InvalidatePaintBox() {
    RepaintPending = true;
    update(PaintBox1->geometry());
}

void TBingoForm::paintEvent(QPaintEvent* event) {
    if (RepaintPending) {
        RepaintPending = false;
        QPainter eraser(&Image);
        eraser.fillRect(PaintBox1->geometry(), ToQColor(clBtnFace));
        eraser.end();
        FormPaint();
    }
    QPainter painter(this);
    painter.drawImage(
        event->rect(), Image,
        QRectF(event->rect().topLeft() * Image.devicePixelRatio(), event->rect().size() * Image.devicePixelRatio()));
}

void TBingoForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (!isActiveWindow()) {
        FormDeactivate();
    } else if (!ActivationQueued) {
        // Handled once the activation itself is done: a computer move may run inside FormActivate.
        ActivationQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ActivationQueued = false;
                if (isActiveWindow()) {
                    FormActivate();
                }
            },
            Qt::QueuedConnection);
    }
}

void TBingoForm::FormActivate() {
    const TAfterBox afterBox = ActivationAfterBox;
    ActivationAfterBox = TAfterBox::Nothing;
    // Closing the end-of-game message brings no activation of the window's own.
    if (afterBox == TAfterBox::GameEnd) {
        return;
    }
    FormPaint();
    // Closing a wrong-move message gives no new task: the handler that showed it passes the turn.
    if (afterBox != TAfterBox::WrongMove && isVisible() && !TurnRunning()) {
        TTurnGuard guard(*this);
        NextTurn();
    }
    if (ThinkTime > 0) {
        // The tenfold of a large ThinkTime needs 64 bits; the step then just gets very small.
        ClockStep = 360.0L / (static_cast<long double>(static_cast<int64_t>(ThinkTime) * 10));
    }
}

void TBingoForm::FormDeactivate() {
    Timer1->stop();
    // Our own modal message takes the activation away; its closing gives it back.
    if (InputLocked) {
        ActivationAfterBox = TAfterBox::WrongMove;
    } else if (Announcing) {
        ActivationAfterBox = TAfterBox::GameEnd;
    }
}

void TBingoForm::closeEvent(QCloseEvent* event) {
    if (TurnRunning()) {
        // The turn in progress stops at its next step and the window closes then.
        CloseRequested = true;
        event->ignore();
        return;
    }
    CloseRequested = false;
    FormClose();
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TBingoForm::FormClose() {
    if (TitleWindow != nullptr) {
        TitleWindow->setVisible(true);
    }
}

void TBingoForm::EndeButtonClick() {
    close();
}

void TBingoForm::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window only through the end button or the close box, never by a slip of the finger.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

const std::string& TBingoForm::MoversName() const {
    return PlayerOneToMove ? PlayerName1 : PlayerName2;
}

bool TBingoForm::ComputerToMove() const {
    return MoversName() == ComputerName;
}

void TBingoForm::NextTurn() {
    // Two computers take their turns in this loop, one after another, so a long game keeps the stack flat.
    for (;;) {
        if (InputLocked || GameOver || CloseRequested) {
            return;
        }
        TBingoBoard& board = MoversBoard();
        bool anyFree = false;
        for (const auto& column : board.Cells) {
            for (const TFieldButton& cell : column) {
                anyFree = anyFree || cell.Raised;
            }
        }
        if (!anyFree) {
            return;
        }
        ++TurnCount;
        DrawPlayerNames();
        if (ThinkTime > 0) {
            ResetClock();
        }
        int column = 0;
        int row = 0;
        do {
            column = RandomBelow(5) + 1;
            row = RandomBelow(5) + 1;
        } while (!board(column, row).Raised);
        CurrentTask = FirstChars(board(column, row).TaskText);
        CurrentResult = FirstChars(board(column, row).AnswerText);
        const double threshold = ComputerToMove() ? 0.18 : 0.1;
        if (RandomFraction() < threshold) {
            MakeTask(TaskKind, board, CurrentResult, CurrentTask);
        }
        Label1->setText(QString::fromStdString(CurrentTask));
        Label1->adjustSize();
        const int w = QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) / 2;
        Label1->move(PlayerOneToMove ? WindowWidth(this) / 4 - w : 3 * (WindowWidth(this) / 4) - w, Label1->y());
        Label1->raise();
        ThePlatform().ProcessMessages();
        if (GameOver || CloseRequested) {
            return;
        }
        if (!ComputerToMove()) {
            return;
        }
        ComputerMove();
        if (CloseRequested) {
            return;
        }
        if (FiveInALine(board)) {
            AnnounceWinner();
            return;
        }
        PlayerOneToMove = !PlayerOneToMove;
    }
}

void TBingoForm::ComputerMove() {
    TBingoBoard& board = MoversBoard();
    bool found = false;
    for (int c = 1; c <= 5 && !found; ++c) {
        for (int r = 1; r <= 5 && !found; ++r) {
            TFieldButton& cell = board(c, r);
            if (cell.Raised && cell.AnswerText == CurrentResult) {
                const QPoint from = ThePlatform().CursorPos();
                GlideCursorTo(from.x(), from.y(), WindowLeft(this) + PaintBox1->x() + 4 + cell.X + cell.Width / 2,
                              WindowTop(this) + PaintBox1->y() + 23 + cell.Y + cell.Height / 2);
                if (CloseRequested) {
                    return;
                }
                cell.Raised = false;
                cell.Style = cell.Style + 1;
                DrawCell(cell);
                found = true;
            }
            ThePlatform().ProcessMessages();
        }
    }
    if (!found) {
        const QPoint from = ThePlatform().CursorPos();
        GlideCursorTo(from.x(), from.y(), WindowLeft(this) + PassButton->x() + PassButton->width() / 2,
                      WindowTop(this) + 20 + PassButton->y() + PassButton->height() / 2);
        if (CloseRequested) {
            return;
        }
        PressPassButton();
    }
}

// Shows the pass button held down for a moment without running its click.
void TBingoForm::PressPassButton() {
    PassButton->setCheckable(true);
    PassButton->setChecked(true);
    PassButton->repaint();
    Delay(100);
    PassButton->setChecked(false);
    PassButton->setCheckable(false);
    PassButton->repaint();
}

bool TBingoForm::FiveInALine(const TBingoBoard& board) {
    return ::FiveInALine(board);
}

void TBingoForm::AnnounceWinner() {
    Timer1->stop();
    std::string name = MoversName();
    QString caption = QStringLiteral("Gratulation!");
    unsigned flags = MB_TASKMODAL | MB_ICONWARNING;
    if (name == ComputerName) {
        name = "Der PC";
        caption = QStringLiteral("Schade!");
        flags = MB_ICONERROR;
    }
    QString text = QString::fromStdString(name) + QStringLiteral(" hat gewonnen!");
    if (ShowExactTime) {
        text += QStringLiteral("\n\nGenaue Zeit:\n") + ExactTimeText(ThePlatform().TimeOfDay());
    }
    Announcing = true;
    while (ThePlatform().MessageBox(this, text, caption, flags) != IDOK) {
    }
    Announcing = false;
    GameOver = true;
    Label1->setText(QString());
    PassButton->setText(AgainCaption);
}

void TBingoForm::ShowWrongMove(const QString& text, int x, int y) {
    while (ThePlatform().MessageDlgPos(text, TMsgDlgType::mtError, x, y) != IDOK) {
    }
}

void TBingoForm::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
    // No click counts while a turn is played or while the computer is to move.
    if (TurnRunning() || ComputerToMove()) {
        return;
    }
    if (InputLocked || GameOver) {
        return;
    }
    TTurnGuard guard(*this);
    bool hit = false;
    TBingoBoard& board = MoversBoard();
    for (int r = 1; r <= 5 && !GameOver; ++r) {
        for (int c = 1; c <= 5 && !GameOver; ++c) {
            TFieldButton& cell = board(c, r);
            if (!FieldButtonHit(cell, x, y)) {
                continue;
            }
            hit = true;
            if (cell.AnswerText == CurrentResult) {
                cell.Raised = false;
                cell.Style = cell.Style + 1;
                DrawCell(cell);
            } else {
                Timer1->stop();
                InputLocked = true;
                std::string text = "Schade! Das war leider falsch!";
                if (TaskKind % 10 == 1) {
                    text += "\n" + CurrentTask + CurrentResult;
                }
                // At the window's centre: the plain half-size point would be a fixed spot on the screen, off
                // the window wherever the window is not at the screen's corner.
                ShowWrongMove(QString::fromStdString(FirstChars(text, MaxTextLength)),
                              WindowLeft(this) + WindowWidth(this) / 2, WindowTop(this) + WindowHeight(this) / 2);
                InputLocked = false;
            }
        }
    }
    if (FiveInALine(board)) {
        AnnounceWinner();
    } else if (hit) {
        PlayerOneToMove = !PlayerOneToMove;
        NextTurn();
    }
}

void TBingoForm::PassButtonClick() {
    if (TurnRunning()) {
        return;
    }
    if (PassButton->text() == AgainCaption) {
        TTurnGuard guard(*this);
        InvalidatePaintBox();
        Init();
        NextTurn();
        return;
    }
    if (ComputerToMove()) {
        return;
    }
    TTurnGuard guard(*this);
    const TFieldButton& corner = (PlayerOneToMove ? Board2 : Board1)(1, 1);
    const int boxX = WindowLeft(this) + PaintBox1->x() + corner.X;
    const int boxY = WindowTop(this) + PaintBox1->y() + corner.Y;
    TFieldButton* solution = nullptr;
    TBingoBoard& board = MoversBoard();
    for (int r = 1; r <= 5 && solution == nullptr; ++r) {
        for (int c = 1; c <= 5 && solution == nullptr; ++c) {
            if (board(c, r).Raised && board(c, r).AnswerText == CurrentResult) {
                solution = &board(c, r);
            }
        }
    }
    if (solution != nullptr) {
        const TColor color = solution->Color;
        const int32_t style = solution->Style;
        solution->Raised = false;
        solution->Color = clRed;
        solution->Style = 4;
        DrawCell(*solution);
        Timer1->stop();
        InputLocked = true;
        ShowWrongMove(QStringLiteral("Das ist die Lösung!"), boxX, boxY);
        solution->Raised = true;
        solution->Color = clBtnFace;
        DrawCell(*solution);
        solution->Color = color;
        solution->Style = style;
        InputLocked = false;
    }
    PlayerOneToMove = !PlayerOneToMove;
    NextTurn();
}

void TBingoForm::Timer1Timer() {
    if (InputLocked || GameOver) {
        return;
    }
    ClockAngle += ClockStep;
    const long double pi = std::numbers::pi_v<long double>;
    const long double t = ClockAngle / 360 * 2 * pi - pi / 2;
    const int cx = WindowWidth(this) / 2;
    const int h = WindowHeight(this);
    const int hx = cx + static_cast<int>(std::trunc(30 * std::cos(t)));
    const int hy = h + static_cast<int>(std::trunc(30 * std::sin(t))) - 80;
    QPainter painter;
    BeginCanvas(painter, false);
    painter.setPen(ToQColor(clBtnFace));
    painter.setBrush(ToQColor(clBtnFace));
    const QRect box = EllipseBox(cx - 30, h - 110, cx + 30, h - 50);
    DrawPie(painter, cx - 30, h - 110, cx + 30, h - 50, QPoint(hx, hy), QPoint(cx - 1, WindowHeight(this) / 2 - 100));
    painter.end();
    update(box.adjusted(-1, -1, 1, 1));
    if (ClockAngle > 360) {
        // A computer move or a message in progress finishes its own turn; the time-out does not cut in.
        if (TurnRunning()) {
            return;
        }
        TTurnGuard guard(*this);
        PlayerOneToMove = !PlayerOneToMove;
        NextTurn();
    }
}
