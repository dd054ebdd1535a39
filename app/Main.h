#pragma once
// The title window: the picture and the menu from which every exercise is chosen.

#include <QMainWindow>

class TTitelBild : public QMainWindow {
    Q_OBJECT
public:
    explicit TTitelBild(QWidget* parent = nullptr);
    ~TTitelBild() override;

    void StartIt(const QString& caption, int kind);
};

extern TTitelBild* TitelBild;
