// The game window: its controls and geometry, the paint from state, and the handlers that hand the turns' events
// to the turn engine.
#include "game/BingoSpiel.h"

#include "game/BoardKeys.h"
#include "game/DrawnPointer.h"
#include "game/FehlerListe.h"
#include "game/MyButtons.h"
#include "game/Vorlesen.h"
#include "platform/Platform.h"
#include "platform/WindowMetrics.h"
#include "play/RecordKeeper.h"
#include "play/TurnEngine.h"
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
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <optional>

// Points to the form built last and is null when there is none. The destructor clears it only if
// it still points to the form being destroyed, so a newer form keeps its entry.
TBingoForm* BingoForm = nullptr;

namespace {

const QString PassCaption = QStringLiteral("Ich &passe");
// PassButtonClick tells the button's two jobs apart by comparing its text with this caption, so a
// change of the button's text also changes what a click does.
const QString AgainCaption = QStringLiteral("&Nochmal");

// Hours and minutes are padded to two digits, seconds are not: 9:05:07 gives "09:05 Uhr 7
// Sekunden".
QString ExactTimeText(const QTime& time) {
    return QStringLiteral("%1:%2 Uhr %3 Sekunden")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second());
}

} // namespace

TPaintBox::TPaintBox(TBingoForm* form) : QWidget(form), Form(form) {
    setObjectName(QStringLiteral("PaintBox1"));
    // The form paints the boards itself, in the area this child widget lies over. Qt fills no
    // background for the box, so it does not cover them.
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

// The engine is made before the body runs, because the connections and the geometry code below
// reach the game through it. As a child of the form it is deleted by Qt.
TBingoForm::TBingoForm(TConfig config, QWidget* parent) : QDialog(parent), Engine(new TTurnEngine(this)) {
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
    TBingoModel* game = &Engine->Model();
    connect(game, &TBingoModel::CellChanged, this, &TBingoForm::DrawCell);
    connect(game, &TBingoModel::ClockMoved, this, [this] { update(ClockArea()); });

    // The computer's hand where the system pointer cannot be seen moving; from now on it notes where the
    // user's pointer is over the window, where its glides start.
    new TDrawnPointer(this);
    // Must come before the keys are built: ClockCorners is worked out from the window size, which
    // is final only after this call.
    FormCreate();
    Keys = new TBoardKeys(*this, *Engine, TKeysWidgets{PaintBox1, EndeButton, Label1, ClockCorners()});
    Vorlesen = new TVorlesen(*this, *Label1, Engine->Model());
    Keeper = &Engine->Keeper();
    const TRecordPlace place = RecordPlaceFor(Config);
    Keeper->SetWriter(std::make_unique<TRecordWriter>(place));
    // An empty folder tells the keeper that recording is off.
    Keeper->SetRecordFolder(place.Off ? std::string() : place.Folder);
    // Needs Keys to exist, since one of the engine's signals is connected to it.
    ConnectEngine();
    connect(game, &TBingoModel::CellChanged, Keys, &TBoardKeys::Sync);
    connect(game, &TBingoModel::ClockMoved, Keys, &TBoardKeys::Sync);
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
    // The positions worked out here are not recalculated on a resize, so the user must not be able
    // to change the size.
    setFixedSize(size());

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    SetWindowPos(this, (screenArea.width() - WindowWidth(this)) / 2,
                 (screenArea.height() - WindowHeight(this)) / 2 - 20);

    // The pass button sits 50 pixels right of the left board's centre, the end button 50 left of
    // the right one's. With a window width of 606 and buttons 70 wide, their left edges are at 166
    // and 368.
    PassButton->move(BoardCentreX(true) - PassButton->width() / 2 + 50, PassButton->y());
    EndeButton->move(BoardCentreX(false) - EndeButton->width() / 2 - 50, EndeButton->y());
    // Replaces the shifted height from above: the label starts right below the paint box, at 45 +
    // 270 = 315.
    Label1->move(Label1->x(), PaintBox1->y() + PaintBox1->height());
    QFont labelFont = Label1->font();
    labelFont.setPointSize(14);
    Label1->setFont(labelFont);
    Label1->adjustSize();

    // Case does not matter, and any value other than "ja" leaves the exact time off.
    ShowExactTime = AsciiUpper(Config.Value("BingoZeit")) == "JA";
}

// Also runs for each new deal the engine asks for, so it must undo what the end of the last game
// left, such as the button's caption. The keys come last because they start from the prepared
// model.
void TBingoForm::Init(const TExercise& exercise) {
    // A copy, so the test settings do not reach the caller's exercise.
    TExercise game = exercise;
    if (TestArgument) {
        game.CursorStep = 6;
        game.ThinkTime = 10;
    }
    Model().PrepareGame(game);
    PassButton->setText(PassCaption);
    if (TestArgument) {
        Timer1->start();
    }
    Keys->NewGame();
}

int32_t TBingoForm::ThinkTime() const {
    return Model().Exercise().ThinkTime;
}

// The division comes first, so both centres are multiples of the same rounded quarter: a width of
// 606 gives 151 and 453, not 454.
int TBingoForm::BoardCentreX(bool playerOne) const {
    return playerOne ? WindowWidth(this) / 4 : 3 * (WindowWidth(this) / 4);
}

// Both corner points belong to the rectangle, so it is 61 pixels wide and high, not 60.
QRect TBingoForm::ClockCorners() const {
    const int cx = WindowWidth(this) / 2;
    const int h = WindowHeight(this);
    return QRect(QPoint(cx - 30, h - 110), QPoint(cx + 30, h - 50));
}

QRect TBingoForm::ClockArea() const {
    return ClockCorners().adjusted(-1, -1, 1, 1);
}

// A cell's rectangle is relative to the paint box, but the form does the drawing, so it is moved
// into the form's coordinates. The update only queues the painting.
void TBingoForm::DrawCell(const TCell& where) {
    update(FieldButtonRect(Model().At(where)).translated(PaintBox1->pos()));
}

// More than a repaint: with a think time above zero it also restarts the clock, so do not call it
// just to refresh the picture.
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
    // The highlight is a copy taken here, so a change of mover in the model shows only after this
    // has been called.
    Shown.HighlightPlayerOne = Model().PlayerOneToMove();
    update(0, 0, width(), PaintBox1->y());
}

void TBingoForm::ResetClock() {
    Model().ResetClock();
    // A timer that is already running keeps its rhythm; only the model's clock goes back to the
    // start.
    if (!Timer1->isActive()) {
        Timer1->start();
    }
    Shown.ClockDisc = true;
    // The wedge stays hidden until the engine's ClockHandDue sets it again.
    Shown.ClockWedge = false;
    update(ClockArea());
}

void TBingoForm::PaintWindow(QPainter& painter, const QRect& area) const {
    const TGameLayout layout{PaintBox1->geometry(), BoardCentreX(true),           BoardCentreX(false),
                             ClockCorners(),        WindowHeight(this) / 2 - 100, font()};
    PaintGame(painter, area, Model(), Shown, layout);
}

void TBingoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for them would restart the clock in the middle of a turn.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TBingoForm::FormShow() {
    // A window being shown is drawn afresh from the background up: no clock until ResetClock draws it.
    Shown = TShown{};
    FormPaint();
    FormPaint();
    // FormPaint marks just the boards, the names and the clock; this covers the rest of the
    // window.
    update();
}

// Unlike a plain update, this makes the next paint event run FormPaint, and so restarts the clock.
void TBingoForm::InvalidateBoards() {
    Queued.Paint = true;
    update(PaintBox1->geometry());
}

void TBingoForm::paintEvent(QPaintEvent* event) {
    // The platform's repaint after an invalidation is the game's FormPaint, which restarts the clock.
    if (Queued.Paint) {
        // FormPaint queues further updates. With the flag still set, each of those paints would
        // run it again and the clock would keep restarting.
        Queued.Paint = false;
        FormPaint();
    }
    // Opened after FormPaint, so this same paint already shows the state it has just set.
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
        // Losing the focus takes effect at once, while gaining it is queued. The flag folds
        // several activations into one waiting call.
        FormDeactivate();
    } else if (!Queued.Activation) {
        // Handled once the activation itself is done: a computer move may run inside FormActivate.
        Queued.Activation = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before FormActivate, which may process events for a long time: an
                // activation that arrives meanwhile is then queued and not lost.
                Queued.Activation = false;
                // The window may have lost the focus again while the call was waiting.
                if (isActiveWindow()) {
                    FormActivate();
                }
            },
            Qt::QueuedConnection);
    }
}

void TBingoForm::FormActivate() {
    Engine->Activate(isVisible());
}

void TBingoForm::FormDeactivate() {
    Engine->Deactivate();
}

void TBingoForm::closeEvent(QCloseEvent* event) {
    if (!Engine->MayClose()) {
        // The turn in progress stops at its next step and the window closes then.
        event->ignore();
        return;
    }
    FormClose();
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TBingoForm::FormClose() {
    Engine->LeaveGame();
    if (TitleWindow != nullptr) {
        TitleWindow->setVisible(true);
    }
}

void TBingoForm::EndeButtonClick() {
    // Goes through closeEvent, so the button too has to wait for a turn in progress.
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
    Engine->NextTurn();
}

void TBingoForm::AnnounceWinner() {
    Engine->AnnounceWinner();
}

// The coordinates are relative to the paint box, as those of the cells are. A click that hits no
// cell of the mover does nothing.
void TBingoForm::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
    // Only the mover's board is looked at; the engine decides whether the click counts now.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const TCell where{Model().Mover(), c, r};
            if (FieldButtonHit(Model().At(where), x, y)) {
                Engine->AnswerWith(where);
                // Leaves at once because the answer may change the mover, and the loop reads the
                // mover afresh for each cell.
                return;
            }
        }
    }
}

void TBingoForm::PassButtonClick() {
    if (PassButton->text() == AgainCaption) {
        Engine->PlayAgain();
    } else {
        Engine->Pass();
    }
}

void TBingoForm::Timer1Timer() {
    Engine->Tick();
}

// Call it once, since a second call would run every slot twice. Apart from the last, these
// connections are direct: the engine goes on only when the slot has returned, so a glide or a
// message box holds up the turn.
void TBingoForm::ConnectEngine() {
    TTurnEngine* e = Engine;
    connect(e, &TTurnEngine::GamePaintDue, this, &TBingoForm::FormPaint);
    connect(e, &TTurnEngine::NamesDue, this, &TBingoForm::DrawPlayerNames);
    connect(e, &TTurnEngine::ClockStartDue, this, &TBingoForm::ResetClock);
    connect(e, &TTurnEngine::ClockStopDue, this, &TBingoForm::StopClock);
    // Only sets the flag; the wedge appears with the next repaint of the clock area, such as the
    // one ClockMoved asks for.
    connect(e, &TTurnEngine::ClockHandDue, this, [this] { Shown.ClockWedge = true; });
    connect(e, &TTurnEngine::TaskDue, this, &TBingoForm::ShowTask);
    connect(e, &TTurnEngine::TurnStateChanged, Keys, &TBoardKeys::Sync);
    connect(e, &TTurnEngine::EventsDue, this, [] { ThePlatform().ProcessMessages(); });
    connect(e, &TTurnEngine::GlideToCellDue, this, &TBingoForm::GlideToCell);
    connect(e, &TTurnEngine::GlideToPassDue, this, &TBingoForm::GlideToPassButton);
    // Ends the pointer that the glide methods create on first use; the next glide then makes a new
    // one with the cursor step of the current exercise.
    connect(e, &TTurnEngine::GlideDone, this, [this] { Pointer.reset(); });
    connect(e, &TTurnEngine::PassPressDue, this, &TBingoForm::PressPassButton);
    connect(e, &TTurnEngine::WrongCellDue, this, &TBingoForm::ShowWrongCell);
    connect(e, &TTurnEngine::WrongPassDue, this, &TBingoForm::ShowWrongPass);
    connect(e, &TTurnEngine::WinnerDue, this, &TBingoForm::ShowWinner);
    connect(e, &TTurnEngine::GameEndDue, this, &TBingoForm::ShowGameEnded);
    connect(e, &TTurnEngine::RecordMessageDue, this,
            [](const QString& message) { ThePlatform().ShowMessage(message); });
    connect(e, &TTurnEngine::MistakesDue, this, &TBingoForm::ShowMistakes);
    connect(e, &TTurnEngine::BoardsRepaintDue, this, &TBingoForm::InvalidateBoards);
    connect(e, &TTurnEngine::DealDue, this, &TBingoForm::Init);
    // Queued, so the window closes from the event loop after the engine's own call has returned,
    // not inside it.
    connect(e, &TTurnEngine::CloseDue, this, &TBingoForm::close, Qt::QueuedConnection);
}

void TBingoForm::StopClock() {
    Timer1->stop();
}

void TBingoForm::ShowTask(const QString& task) {
    Label1->setText(task);
    Label1->adjustSize();
    // Half the text's width, to centre the task on the mover's board: a text 80 pixels wide around
    // a centre of 151 starts at 111.
    const int w = QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) / 2;
    Label1->move(BoardCentreX(Model().PlayerOneToMove()) - w, Label1->y());
    Label1->raise();
}

void TBingoForm::GlideToCell(const TCell& where) {
    if (!Pointer) {
        Pointer.emplace(*this, PointerMode, Model().Exercise().CursorStep);
    }
    const TFieldButton& cell = Model().At(where);
    // Adds up screen coordinates from the window's corner, the box, a fixed offset and the middle
    // of the cell. With the box at x 20, a cell at x 10 and 40 wide, the target is 20 + 4 + 10 +
    // 20 = 54 pixels from the window's left edge.
    Pointer->GlideTo(WindowLeft(this) + PaintBox1->x() + 4 + cell.X + cell.Width / 2,
                     WindowTop(this) + PaintBox1->y() + 23 + cell.Y + cell.Height / 2);
}

void TBingoForm::GlideToPassButton() {
    if (!Pointer) {
        Pointer.emplace(*this, PointerMode, Model().Exercise().CursorStep);
    }
    Pointer->GlideTo(WindowLeft(this) + PassButton->x() + PassButton->width() / 2,
                     WindowTop(this) + 20 + PassButton->y() + PassButton->height() / 2);
}

// Shows the pass button held down for a moment without running its click.
void TBingoForm::PressPassButton() {
    // Qt ignores setChecked on a button that is not checkable, so this has to come first. Setting
    // the state by code does not emit clicked, which is why PassButtonClick stays out of it.
    PassButton->setCheckable(true);
    PassButton->setChecked(true);
    // Paints at once; a queued update might not be shown before the wait begins.
    PassButton->repaint();
    Delay(100);
    PassButton->setChecked(false);
    PassButton->setCheckable(false);
    PassButton->repaint();
}

void TBingoForm::ShowWrongMove(const QString& text, int x, int y) {
    // Any answer other than OK opens the message again, so the game cannot go on until it is
    // confirmed.
    while (ThePlatform().MessageDlgPos(text, TMsgDlgType::mtError, x, y) != IDOK) {
    }
}

void TBingoForm::ShowWrongCell(const QString& text) {
    // At the window's centre: the plain half-size point would be a fixed spot on the screen, off the window
    // wherever the window is not at the screen's corner.
    ShowWrongMove(text, WindowLeft(this) + WindowWidth(this) / 2, WindowTop(this) + WindowHeight(this) / 2);
}

void TBingoForm::ShowWrongPass(const QString& text, int otherPlayer) {
    // The message is placed at the first cell of the given player's board.
    const TFieldButton& corner = Model().Board(otherPlayer)(1, 1);
    ShowWrongMove(text, WindowLeft(this) + PaintBox1->x() + corner.X, WindowTop(this) + PaintBox1->y() + corner.Y);
}

void TBingoForm::ShowWinner(const QString& winner, const QString& caption, bool computerWon) {
    QString text = winner;
    if (ShowExactTime) {
        // Read once before the loop, so a box that has to be shown again still gives the same
        // time.
        text += QStringLiteral("\n\nGenaue Zeit:\n") + ExactTimeText(ThePlatform().TimeOfDay());
    }
    const unsigned flags = computerWon ? MB_ICONERROR : MB_TASKMODAL | MB_ICONWARNING;
    while (ThePlatform().MessageBox(this, text, caption, flags) != IDOK) {
    }
}

void TBingoForm::ShowGameEnded() {
    Label1->setText(QString());
    // From here on the button starts a new game; Init sets the pass caption back.
    PassButton->setText(AgainCaption);
}

void TBingoForm::ShowMistakes(const std::vector<TMistake>& mistakes, const std::vector<TNewlyFluent>& fluent) {
    if (!MistakesWindowWantedFor(Config.Value("Fehlerliste"))) {
        return;
    }
    // Lives on the stack, so the list exists just as long as ShowDialog runs.
    TFehlerListe list(mistakes, this, fluent);
    ThePlatform().ShowDialog(list);
}
