#pragma once
// The player settings dialog: who plays, their names, the computer's pointer speed, the thinking time.

#include <QDialog>

class TEinstell : public QDialog {
    Q_OBJECT
public:
    explicit TEinstell(QWidget* parent = nullptr);
    ~TEinstell() override;
};

extern TEinstell* Einstell;
