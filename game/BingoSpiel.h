#pragma once
// The game window: two boards, the task under the mover's board, the thinking-time clock, the end and pass
// buttons. The turns are the turn engine's (TTurnEngine): the window's handlers hand their events to it, and
// the engine asks for each step of a turn through its signals, which ConnectEngine ties to the window's steps.
//
// Every paint draws the whole window from state (PaintWindow): the model's boards, the names with the
// highlight last drawn, and the clock disc with the used wedge taken from ClockAngle. The "draw" steps of
// the handlers change that state and ask for a repaint.

#include "game/BoardKeys.h"
#include "game/DrawnPointer.h"
#include "game/GamePaint.h"
#include "model/BingoModel.h"
#include "platform/Session.h"
#include "play/TurnEngine.h"
#include "tools/Config.h"

#include <QDialog>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class TRecordKeeper;
class TVorlesen;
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

class TBingoForm : public QDialog {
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

    // The one game that can run at a time, and the engine that plays its turns.
    TBingoModel& Model() { return Engine->Model(); }
    const TBingoModel& Model() const { return Engine->Model(); }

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

    // A turn is being started or played: clicks, passes, time-outs and activations do not start another one.
    bool TurnRunning() const { return Engine->TurnRunning(); }
    // The bounding corners of the clock disc in client pixels (right and bottom included).
    QRect ClockCorners() const;

    // The client area from state, in client pixels: background, both boards, the names, the clock; what
    // lies outside `area` may be left out. Whatever is drawn over the game (a focus frame) goes after it.
    void PaintWindow(QPainter& painter, const QRect& area) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The steps of a turn as the engine asks for them.
    void ConnectEngine();
    void StopClock();
    void ShowTask(const QString& task);
    void GlideToCell(const TCell& cell);
    void GlideToPassButton();
    void PressPassButton();
    void ShowWrongCell(const QString& text);
    void ShowWrongPass(const QString& text, int otherPlayer);
    void ShowWinner(const QString& text, const QString& caption, bool computerWon);
    void ShowGameEnded();
    void ShowMistakes(const std::vector<TMistake>& mistakes, const std::vector<TNewlyFluent>& fluent);
    void InvalidateBoards();

    // Seconds per move of the running game; 0 or less: no limit.
    int32_t ThinkTime() const;
    void DrawCell(const TCell& cell);
    void ShowWrongMove(const QString& text, int x, int y);
    // Centre of the left (player 1) or right board in window pixels: where names and the task stand.
    int BoardCentreX(bool playerOne) const;
    // All the clock disc may paint.
    QRect ClockArea() const;

    TTurnEngine* Engine = nullptr;
    // Work that events asked for while it could not be done at once.
    struct TQueued {
        bool Activation = false; // handled once the platform's activation is done
        bool Paint = false;      // the paint box was invalidated: the next paint event runs FormPaint
    };
    TQueued Queued;
    TShown Shown;
    // The computer's pointer while it moves.
    std::optional<TComputerPointer> Pointer;
};

extern TBingoForm* BingoForm;
