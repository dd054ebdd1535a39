#pragma once
// The game window: two boards, the task under the mover's board, the thinking-time clock, and the turn
// engine that paces the game (TBingoModel) in the order the window's events call it: the model decides each
// move, the window shows its messages, glides the computer's pointer and starts the next turn.
//
// Every paint draws the whole window from state (PaintWindow): the model's boards, the names with the
// highlight last drawn, and the clock disc with the used wedge taken from ClockAngle. The "draw" steps of
// the handlers change that state and ask for a repaint.

#include "game/BoardKeys.h"

class TVorlesen;
#include "model/BingoModel.h"
#include "platform/Session.h"
#include "tools/Config.h"

#include <QDialog>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class TRecordKeeper;
class QPainter;
class QPushButton;
class QTimer;
class QToolButton;
class TBingoForm;

// The windowless drawing surface that carries both boards: it draws nothing itself (the form paints the
// boards into its picture) and hands every mouse press to the form in its own coordinates.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(TBingoForm* form);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TBingoForm* Form;
};

class TBingoForm : public QDialog, public TKeysHost {
    Q_OBJECT
public:
    // The configuration read at start; without one (a test's window) it is read here.
    explicit TBingoForm(TConfig config, QWidget* parent = nullptr);
    explicit TBingoForm(QWidget* parent = nullptr);
    ~TBingoForm() override;

    QPushButton* EndeButton = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* PassButton = nullptr;
    QTimer* Timer1 = nullptr;
    bool ShowExactTime = false;
    TConfig Config;
    // The window shown again when this one closes.
    QWidget* TitleWindow = nullptr;

    // The first command-line argument was "test": every new game runs fast and with a short clock.
    bool TestArgument = false;
    // How the computer's pointer is shown, decided once at start-up.
    TPointerMode PointerMode = TPointerMode::Real;
    // Keyboard play and what a screen reader finds of the boards and the clock.
    TBoardKeys* Keys = nullptr;
    TVorlesen* Vorlesen = nullptr;
    // The learning record of every human move, and the game's mistakes.
    TRecordKeeper* Keeper = nullptr;

    // The one game that can run at a time.
    TBingoModel& Model() { return *Game; }
    const TBingoModel& Model() const override { return *Game; }

    void EndeButtonClick();
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void FormPaint();
    // Prepares a new game of the exercise; its boards show at the next paint.
    void Init(const TExercise& exercise);
    void FormShow();
    void FormCreate();
    void FormClose();
    void PassButtonClick();
    void FormActivate();
    void Timer1Timer();
    void FormDeactivate();

    void DrawPlayerNames();
    void ResetClock();
    void NextTurn();
    void AnnounceWinner();

    // A turn is being started or played (a computer move, a human's move with its message, the
    // end-of-game message): clicks, passes, time-outs and activations do not start another one meanwhile.
    bool TurnRunning() const override { return Phase != TTurnPhase::Idle; }
    // The bounding corners of the clock disc in client pixels (right and bottom included).
    QRect ClockCorners() const override;
    // The mover answers with a cell of their board: what a click on it and Enter on it do.
    void AnswerWith(const TCell& cell) override;
    QWidget* BoardsWidget() const override;
    QWidget* EndButton() const override;
    QLabel* TaskLabel() const override;

    // The client area from state, in client pixels: background, both boards, the names, the clock; what
    // lies outside `area` may be left out. Whatever is drawn over the game (a focus frame) goes after it.
    void PaintWindow(QPainter& painter, const QRect& area) const;
    void PaintBoard(QPainter& painter, const TBingoBoard& board, const QRect& area) const;
    void PaintPlayerNames(QPainter& painter) const;
    void PaintClock(QPainter& painter) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TTurnScope;

    // Where the turn engine stands. Events that arrive in the middle of a turn (the glide, the pass button's
    // press, a message box all let them in) read it to know whether they may act.
    enum class TTurnPhase {
        Idle,       // no turn is being played: a human's task waits for an answer, or no game runs
        Playing,    // a handler starts or plays a turn: a computer move, a human's move with its message
        Announcing, // the end-of-game message is open
    };
    // What the next activation follows: our own modal message takes the activation away and gives it back.
    enum class TAfterBox { Nothing, WrongMove, GameEnd };
    // Work that events asked for while the engine could not do it at once.
    struct TQueued {
        bool Activation = false; // handled once the platform's activation is done
        TAfterBox AfterBox = TAfterBox::Nothing;
        bool Paint = false; // the paint box was invalidated: the next paint event runs FormPaint
        bool Close = false; // closing waits until the turn in progress has stopped
    };
    // What the window shows beyond the model: the name highlighted when the names were last drawn, and the
    // clock disc since ResetClock drew it, with the wedge of the used time once a tick has painted it.
    struct TShown {
        bool HighlightPlayerOne = true;
        bool ClockDisc = false;
        bool ClockWedge = false;
    };

    // Seconds per move of the running game; 0 or less: no limit.
    int32_t ThinkTime() const;
    TMoveOutcome ComputerMove();
    void PressPassButton();
    void DrawCell(const TCell& cell);
    void InvalidatePaintBox();
    void ShowWrongMove(const QString& text, int x, int y);
    // After a game: why the learning record cannot be kept (once per run), then the humans' mistakes.
    void ShowRecordMessage();
    void ShowMistakes();
    // Centre of the left (player 1) or right board in window pixels: where names and the task stand.
    int BoardCentreX(bool playerOne) const;
    // All the clock disc may paint.
    QRect ClockArea() const;

    TBingoModel* Game = nullptr;
    TTurnPhase Phase = TTurnPhase::Idle;
    TQueued Queued;
    TShown Shown;
};

extern TBingoForm* BingoForm;
