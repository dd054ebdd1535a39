#pragma once
// The game window: two boards, the task under the mover's board, the thinking-time clock, the turn engine.
//
// Everything drawn goes into one picture of the client area (Canvas) and stays there until painted over,
// so the clock wedge can be painted away tick by tick and a cell redrawn over a disc at any moment, not
// only inside a paint event. Qt's own paint events just show that picture.

#include "tools/BingoBoard.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class QToolButton;
class TBingoForm;
class TBoardKeys;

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
    explicit TBingoForm(QWidget* parent = nullptr);
    ~TBingoForm() override;

    QPushButton* EndeButton = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* PassButton = nullptr;
    QTimer* Timer1 = nullptr;
    bool ShowExactTime = false;
    // The window shown again when this one closes.
    QWidget* TitleWindow = nullptr;

    // The one game that can run at a time.
    TBingoBoard Board1;
    TBingoBoard Board2;
    bool PlayerOneToMove = true;
    bool GameOver = false;
    bool InputLocked = false; // a message about a wrong click or pass is open
    std::string CurrentTask;
    std::string CurrentResult;
    long double ClockAngle = 0; // degrees of thinking time used in this turn; up after 360
    long double ClockStep = 0;  // degrees per tick of Timer1

    // The first command-line argument was "test": every new game runs fast and with a short clock.
    bool TestArgument = false;
    // Counts the turns begun, so observers can tell one turn from the next.
    uint64_t TurnCount = 0;
    // Keyboard play and what a screen reader finds of the boards and the clock.
    TBoardKeys* Keys = nullptr;

    void EndeButtonClick();
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void FormPaint();
    // Prepares a new game from the current settings; draws nothing.
    void Init();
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
    static bool FiveInALine(const TBingoBoard& board);
    void AnnounceWinner();

    // A turn is being started or played (a computer move, a human's move with its message, the
    // end-of-game message): clicks, passes, time-outs and activations do not start another one meanwhile.
    bool TurnRunning() const { return TurnDepth > 0; }
    // The picture of the client area that every drawing goes into.
    const QImage& Canvas() const { return Image; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TTurnGuard;

    TBingoBoard& MoversBoard() { return PlayerOneToMove ? Board1 : Board2; }
    const std::string& MoversName() const;
    bool ComputerToMove() const;
    void ComputerMove();
    void PressPassButton();
    void DrawCell(const TFieldButton& cell);
    void ClearCanvas();
    // Starts a painter on the picture with the window's font; `overPaintBox` moves and clips it to PaintBox1.
    void BeginCanvas(QPainter& painter, bool overPaintBox);
    void InvalidatePaintBox();
    void ShowWrongMove(const QString& text, int x, int y);

    // What the next activation follows: our own modal message takes the activation away and gives it back.
    enum class TAfterBox { Nothing, WrongMove, GameEnd };

    QImage Image;
    int TurnDepth = 0;
    bool Announcing = false; // the end-of-game message is open
    bool ActivationQueued = false;
    TAfterBox ActivationAfterBox = TAfterBox::Nothing;
    bool RepaintPending = false; // an invalidation waits for the next paint event to draw everything
    bool CloseRequested = false; // closing waits until the turn in progress has stopped
};

extern TBingoForm* BingoForm;
