// The game window: its controls and geometry, the paint from state, and the turn engine's handlers.
#include "game/BingoSpiel.h"

#include "game/BoardKeys.h"
#include "game/DrawnPointer.h"
#include "game/FehlerListe.h"
#include "game/MyButtons.h"
#include "game/Vorlesen.h"
#include "platform/Platform.h"
#include "platform/WindowMetrics.h"
#include "play/RecordKeeper.h"
#include "record/RecordPlace.h"
#include "tools/Config.h"
#include "tools/MyTools.h"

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
#include <optional>

TBingoForm* BingoForm = nullptr;

namespace {

const QString PassCaption = QStringLiteral("Ich &passe");
const QString AgainCaption = QStringLiteral("&Nochmal");

QString ExactTimeText(const QTime& time) {
    return QStringLiteral("%1:%2 Uhr %3 Sekunden")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second());
}

// The ellipse with the given bounding corners, right and bottom edge excluded as the desktop's canvas draws it.
QRect EllipseBox(const QRect& corners) {
    return QRect(corners.topLeft(), corners.size() - QSize(2, 2));
}

// The desktop's pie over the ellipse with the given bounding corners: the arc runs
// counterclockwise (on screen) from the ray through `start` to the ray through `end`; both rays coinciding give
// the whole ellipse. Filled as a wedge that reaches a pixel past the rim, so that it covers every pixel of the
// disc's own outline inside the wedge: Qt rasterises a pie's arc a little differently from an ellipse's. The
// painter's pen draws the two rays, so even the first sliver shows as a line.
void DrawPie(QPainter& painter, const QRect& corners, QPoint start, QPoint end) {
    const int x1 = corners.left();
    const int y1 = corners.top();
    const int x2 = corners.right();
    const int y2 = corners.bottom();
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

// Marks a turn as being played for as long as one handler plays it, so that no other click, pass, time-out
// or activation starts a turn of its own meanwhile. A close asked for meanwhile is carried out afterwards.
class TTurnScope {
public:
    explicit TTurnScope(TBingoForm& form) : Form(form) { Form.Phase = TBingoForm::TTurnPhase::Playing; }
    ~TTurnScope() {
        Form.Phase = TBingoForm::TTurnPhase::Idle;
        Form.Keys->Sync();
        if (Form.Queued.Close) {
            QMetaObject::invokeMethod(&Form, &TBingoForm::close, Qt::QueuedConnection);
        }
    }
    TTurnScope(const TTurnScope&) = delete;
    TTurnScope& operator=(const TTurnScope&) = delete;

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

TBingoForm::TBingoForm(QWidget* parent) : TBingoForm(LoadConfig(), parent) {}

TBingoForm::TBingoForm(TConfig config, QWidget* parent) : QDialog(parent), Game(new TBingoModel(this)) {
    Config = std::move(config);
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

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(EndeButton, &QPushButton::clicked, this, &TBingoForm::EndeButtonClick);
    connect(PassButton, &QToolButton::clicked, this, &TBingoForm::PassButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TBingoForm::Timer1Timer);
    connect(Game, &TBingoModel::CellChanged, this, &TBingoForm::DrawCell);
    connect(Game, &TBingoModel::ClockMoved, this, [this] { update(ClockArea()); });
    Game->SetTimeSource([] { return static_cast<int64_t>(ThePlatform().TickCount()); });

    // The computer's hand where the system pointer cannot be seen moving; from now on it notes where the
    // user's pointer is over the window, where its glides start.
    new TDrawnPointer(this);
    FormCreate();
    Keys = new TBoardKeys(*this, *this);
    Vorlesen = new TVorlesen(*this, *Label1, *Game);
    Keeper = new TRecordKeeper(*Game, this);
    Keeper->SetWriter(std::make_unique<TRecordWriter>(RecordPlaceFor(Config)));
    connect(Game, &TBingoModel::CellChanged, Keys, &TBoardKeys::Sync);
    connect(Game, &TBingoModel::ClockMoved, Keys, &TBoardKeys::Sync);
}

TBingoForm::~TBingoForm() {
    // Its event filters read the game, which is gone before the child widgets are.
    delete Keys;
    Keys = nullptr;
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

    PassButton->move(BoardCentreX(true) - PassButton->width() / 2 + 50, PassButton->y());
    EndeButton->move(BoardCentreX(false) - EndeButton->width() / 2 - 50, EndeButton->y());
    Label1->move(Label1->x(), PaintBox1->y() + PaintBox1->height());
    QFont labelFont = Label1->font();
    labelFont.setPointSize(14);
    Label1->setFont(labelFont);
    Label1->adjustSize();

    ShowExactTime = AsciiUpper(Config.Value("BingoZeit")) == "JA";
}

void TBingoForm::Init(const TExercise& exercise) {
    TExercise game = exercise;
    if (TestArgument) {
        game.CursorStep = 6;
        game.ThinkTime = 10;
    }
    Game->PrepareGame(game);
    PassButton->setText(PassCaption);
    if (TestArgument) {
        Timer1->start();
    }
    Keys->NewGame();
}

int32_t TBingoForm::ThinkTime() const {
    return Game->Exercise().ThinkTime;
}

QWidget* TBingoForm::BoardsWidget() const {
    return PaintBox1;
}

QWidget* TBingoForm::EndButton() const {
    return EndeButton;
}

QLabel* TBingoForm::TaskLabel() const {
    return Label1;
}

int TBingoForm::BoardCentreX(bool playerOne) const {
    return playerOne ? WindowWidth(this) / 4 : 3 * (WindowWidth(this) / 4);
}

QRect TBingoForm::ClockCorners() const {
    const int cx = WindowWidth(this) / 2;
    const int h = WindowHeight(this);
    return QRect(QPoint(cx - 30, h - 110), QPoint(cx + 30, h - 50));
}

QRect TBingoForm::ClockArea() const {
    return ClockCorners().adjusted(-1, -1, 1, 1);
}

void TBingoForm::DrawCell(const TCell& where) {
    update(FieldButtonRect(Game->At(where)).translated(PaintBox1->pos()));
}

void TBingoForm::FormPaint() {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            DrawCell(TCell{1, c, r});
            DrawCell(TCell{2, c, r});
        }
    }
    DrawPlayerNames();
    if (ThinkTime() > 0) {
        ResetClock();
    }
}

void TBingoForm::DrawPlayerNames() {
    Shown.HighlightPlayerOne = Game->PlayerOneToMove();
    update(0, 0, width(), PaintBox1->y());
}

void TBingoForm::ResetClock() {
    Game->ResetClock();
    if (!Timer1->isActive()) {
        Timer1->start();
    }
    Shown.ClockDisc = true;
    Shown.ClockWedge = false;
    update(ClockArea());
}

void TBingoForm::PaintWindow(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, ToQColor(clBtnFace));
    painter.setFont(font());
    painter.save();
    painter.setClipRect(PaintBox1->geometry() & area);
    painter.translate(PaintBox1->pos());
    const QRect boxArea = area.translated(-PaintBox1->pos());
    PaintBoard(painter, Game->Board1(), boxArea);
    PaintBoard(painter, Game->Board2(), boxArea);
    painter.restore();
    if (area.top() < PaintBox1->y()) {
        PaintPlayerNames(painter);
    }
    if (area.intersects(ClockArea())) {
        PaintClock(painter);
    }
}

void TBingoForm::PaintBoard(QPainter& painter, const TBingoBoard& board, const QRect& area) const {
    for (const auto& column : board.Cells) {
        for (const TFieldButton& cell : column) {
            if (area.intersects(FieldButtonRect(cell))) {
                DrawFieldButton(cell, painter);
            }
        }
    }
}

void TBingoForm::PaintPlayerNames(QPainter& painter) const {
    painter.save();
    QFont nameFont = font();
    nameFont.setPointSize(14);
    // Crisp glyphs: each layer of the embossing covers the one below exactly.
    nameFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    const QString name1 = QString::fromStdString(Game->PlayerName(1));
    const QString name2 = QString::fromStdString(Game->PlayerName(2));
    const int x1 = BoardCentreX(true) - 4 - metrics.horizontalAdvance(name1) / 2;
    const int x2 = BoardCentreX(false) - 4 - metrics.horizontalAdvance(name2) / 2;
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
    if (Shown.HighlightPlayerOne) {
        text(clYellow, x1, 11, name1);
    } else {
        text(clLime, x2, 11, name2);
    }
    painter.restore();
}

void TBingoForm::PaintClock(QPainter& painter) const {
    if (!Shown.ClockDisc) {
        return;
    }
    painter.save();
    painter.setPen(ToQColor(clBlue));
    painter.setBrush(ToQColor(clBlue));
    const QRect corners = ClockCorners();
    painter.drawEllipse(EllipseBox(corners));
    if (Shown.ClockWedge) {
        // The used time is the wedge from 12 o'clock clockwise to the hand, painted in the background colour.
        // The hand stands on the rim, the other ray points straight up from one pixel left of the centre.
        const long double pi = std::numbers::pi_v<long double>;
        const long double t = Game->ClockAngle() / 360 * 2 * pi - pi / 2;
        const QPoint centre = corners.center();
        const QPoint twelve(centre.x() - 1, WindowHeight(this) / 2 - 100);
        // Once the hand has gone round, every tick's wedge together has covered the whole disc.
        const QPoint hand = Game->ClockAngle() >= 360 ? twelve
                                                      : centre + QPoint(static_cast<int>(std::trunc(30 * std::cos(t))),
                                                                        static_cast<int>(std::trunc(30 * std::sin(t))));
        painter.setPen(ToQColor(clBtnFace));
        painter.setBrush(ToQColor(clBtnFace));
        DrawPie(painter, corners, hand, twelve);
    }
    painter.restore();
}

void TBingoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TBingoForm::FormShow() {
    // A window being shown is drawn afresh from the background up: no clock until ResetClock draws it.
    Shown = TShown{};
    FormPaint();
    FormPaint();
    update();
}

void TBingoForm::InvalidatePaintBox() {
    Queued.Paint = true;
    update(PaintBox1->geometry());
}

void TBingoForm::paintEvent(QPaintEvent* event) {
    // The platform's repaint after an invalidation is the game's FormPaint, which restarts the clock.
    if (Queued.Paint) {
        Queued.Paint = false;
        FormPaint();
    }
    QPainter painter(this);
    PaintWindow(painter, event->rect());
    Keys->PaintFocus(painter);
}

void TBingoForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (!isActiveWindow()) {
        FormDeactivate();
    } else if (!Queued.Activation) {
        // Handled once the activation itself is done: a computer move may run inside FormActivate.
        Queued.Activation = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                Queued.Activation = false;
                if (isActiveWindow()) {
                    FormActivate();
                }
            },
            Qt::QueuedConnection);
    }
}

void TBingoForm::FormActivate() {
    const TAfterBox afterBox = Queued.AfterBox;
    Queued.AfterBox = TAfterBox::Nothing;
    // Closing the end-of-game message brings no activation of the window's own.
    if (afterBox == TAfterBox::GameEnd) {
        return;
    }
    FormPaint();
    // Closing a wrong-move message gives no new task: the handler that showed it passes the turn.
    if (afterBox != TAfterBox::WrongMove && isVisible() && !TurnRunning()) {
        TTurnScope turn(*this);
        NextTurn();
    }
    if (ThinkTime() > 0) {
        Game->SetClockStepFor(ThinkTime());
    }
}

void TBingoForm::FormDeactivate() {
    Timer1->stop();
    // Our own modal message takes the activation away; its closing gives it back.
    if (Game->InputLocked()) {
        Queued.AfterBox = TAfterBox::WrongMove;
    } else if (Phase == TTurnPhase::Announcing) {
        Queued.AfterBox = TAfterBox::GameEnd;
    }
}

void TBingoForm::closeEvent(QCloseEvent* event) {
    if (TurnRunning()) {
        // The turn in progress stops at its next step and the window closes then.
        Queued.Close = true;
        event->ignore();
        return;
    }
    Queued.Close = false;
    FormClose();
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TBingoForm::FormClose() {
    // A game ended by "Ende" or the close box has its mistakes too; a won game showed them already.
    if (!Game->GameOver()) {
        ShowMistakes();
    }
    ShowRecordMessage();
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

void TBingoForm::NextTurn() {
    // Two computers take their turns in this loop, one after another, so a long game keeps the stack flat.
    for (;;) {
        if (Game->InputLocked() || Game->GameOver() || Queued.Close) {
            return;
        }
        if (!Game->MoverHasFreeCell()) {
            return;
        }
        DrawPlayerNames();
        if (ThinkTime() > 0) {
            ResetClock();
        }
        Game->StartTurn();
        Label1->setText(QString::fromStdString(Game->CurrentTask()));
        Label1->adjustSize();
        const int w = QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) / 2;
        Label1->move(BoardCentreX(Game->PlayerOneToMove()) - w, Label1->y());
        Label1->raise();
        Keys->Sync();
        ThePlatform().ProcessMessages();
        if (Game->GameOver() || Queued.Close) {
            return;
        }
        if (!Game->ComputerToMove()) {
            return;
        }
        const TMoveOutcome outcome = ComputerMove();
        if (Queued.Close) {
            return;
        }
        if (outcome.Won) {
            AnnounceWinner();
            return;
        }
    }
}

TMoveOutcome TBingoForm::ComputerMove() {
    TComputerPointer pointer(*this, PointerMode, Game->Exercise().CursorStep);
    // The computer looks at the cells one by one, letting events in after each, and marks the first free one
    // with the answer; the cells it looks at before finding it are all those the search passed.
    const TSearch search = Game->FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
    const int passed = search.Cell ? search.Examined - 1 : search.Examined;
    for (int i = 0; i < passed; ++i) {
        ThePlatform().ProcessMessages();
    }
    if (search.Cell) {
        const TFieldButton& cell = Game->At(*search.Cell);
        pointer.GlideTo(WindowLeft(this) + PaintBox1->x() + 4 + cell.X + cell.Width / 2,
                        WindowTop(this) + PaintBox1->y() + 23 + cell.Y + cell.Height / 2);
        if (Queued.Close) {
            return {};
        }
        const std::optional<TMoveOutcome> outcome = Game->Answer(*search.Cell);
        ThePlatform().ProcessMessages();
        return outcome.value_or(TMoveOutcome{});
    }
    pointer.GlideTo(WindowLeft(this) + PassButton->x() + PassButton->width() / 2,
                    WindowTop(this) + 20 + PassButton->y() + PassButton->height() / 2);
    if (Queued.Close) {
        return {};
    }
    PressPassButton();
    return Game->Pass().value_or(TMoveOutcome{});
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

void TBingoForm::AnnounceWinner() {
    Timer1->stop();
    std::string name = Game->MoversName();
    QString caption = QStringLiteral("Gratulation!");
    unsigned flags = MB_TASKMODAL | MB_ICONWARNING;
    if (Game->ComputerToMove()) {
        name = "Der PC";
        caption = QStringLiteral("Schade!");
        flags = MB_ICONERROR;
    }
    QString text = QString::fromStdString(name) + QStringLiteral(" hat gewonnen!");
    if (ShowExactTime) {
        text += QStringLiteral("\n\nGenaue Zeit:\n") + ExactTimeText(ThePlatform().TimeOfDay());
    }
    const TTurnPhase before = Phase;
    Phase = TTurnPhase::Announcing;
    Keys->Sync();
    while (ThePlatform().MessageBox(this, text, caption, flags) != IDOK) {
    }
    Label1->setText(QString());
    PassButton->setText(AgainCaption);
    Keys->Sync();
    // Still announcing: closing these windows gives the game window no new turn, as the end box's closing does.
    ShowRecordMessage();
    ShowMistakes();
    Phase = before;
}

void TBingoForm::ShowRecordMessage() {
    const QString message = Keeper->TakeMessage();
    if (!message.isEmpty()) {
        ThePlatform().ShowMessage(message);
    }
}

void TBingoForm::ShowMistakes() {
    if (Keeper->Mistakes().empty() || !MistakesWindowWantedFor(Config.Value("Fehlerliste"))) {
        return;
    }
    TFehlerListe mistakes(Keeper->Mistakes(), this);
    ThePlatform().ShowDialog(mistakes);
}

void TBingoForm::ShowWrongMove(const QString& text, int x, int y) {
    Keys->Sync();
    while (ThePlatform().MessageDlgPos(text, TMsgDlgType::mtError, x, y) != IDOK) {
    }
}

void TBingoForm::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
    // No click counts while a turn is played or while the computer is to move.
    if (TurnRunning() || Game->ComputerToMove()) {
        return;
    }
    if (Game->InputLocked() || Game->GameOver()) {
        return;
    }
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const TCell where{Game->Mover(), c, r};
            if (FieldButtonHit(Game->At(where), x, y)) {
                AnswerWith(where);
                return;
            }
        }
    }
}

void TBingoForm::AnswerWith(const TCell& cell) {
    if (TurnRunning() || Game->ComputerToMove() || cell.Player != Game->Mover()) {
        return;
    }
    TTurnScope turn(*this);
    const std::optional<TMoveOutcome> outcome = Game->Answer(cell);
    if (!outcome) {
        return;
    }
    if (outcome->Result == TMoveResult::Wrong) {
        Timer1->stop();
        std::string text = "Schade! Das war leider falsch!";
        if (Game->Exercise().TaskKind % 10 == 1) {
            text += "\n" + outcome->Task + outcome->Solution;
        }
        // At the window's centre: the plain half-size point would be a fixed spot on the screen, off the window
        // wherever the window is not at the screen's corner.
        ShowWrongMove(QString::fromStdString(FirstChars(text, MaxTextLength)), WindowLeft(this) + WindowWidth(this) / 2,
                      WindowTop(this) + WindowHeight(this) / 2);
        Game->Resume();
    }
    if (outcome->Won) {
        AnnounceWinner();
    } else {
        NextTurn();
    }
}

void TBingoForm::PassButtonClick() {
    if (TurnRunning()) {
        return;
    }
    if (PassButton->text() == AgainCaption) {
        TTurnScope turn(*this);
        InvalidatePaintBox();
        Init(Game->Exercise());
        NextTurn();
        return;
    }
    if (Game->ComputerToMove()) {
        return;
    }
    TTurnScope turn(*this);
    const TFieldButton& corner = Game->Board(Game->PlayerOneToMove() ? 2 : 1)(1, 1);
    const int boxX = WindowLeft(this) + PaintBox1->x() + corner.X;
    const int boxY = WindowTop(this) + PaintBox1->y() + corner.Y;
    const std::optional<TMoveOutcome> outcome = Game->Pass();
    if (!outcome) {
        return;
    }
    if (outcome->Result == TMoveResult::WrongPass) {
        Timer1->stop();
        ShowWrongMove(QStringLiteral("Das ist die Lösung!"), boxX, boxY);
        Game->Resume();
    }
    NextTurn();
}

void TBingoForm::Timer1Timer() {
    if (Game->InputLocked() || Game->GameOver()) {
        return;
    }
    Shown.ClockWedge = true;
    if (Game->TickClock()) {
        // A computer move or a message in progress finishes its own turn; the time-out does not cut in.
        if (TurnRunning()) {
            return;
        }
        TTurnScope turn(*this);
        if (Game->TimeOut()) {
            NextTurn();
        }
    }
}
