#pragma once
// The game window: two boards, the task under the mover's board, the thinking-time clock, the turn engine.

#include <QDialog>

class QTimer;

class TBingoForm : public QDialog {
    Q_OBJECT
public:
    explicit TBingoForm(QWidget* parent = nullptr);
    ~TBingoForm() override;

    // Prepares a new game from the current settings; draws nothing.
    void Init();

    QTimer* Timer1 = nullptr;
    // The window shown again when this one closes.
    QWidget* TitleWindow = nullptr;
};

extern TBingoForm* BingoForm;
