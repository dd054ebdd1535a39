#pragma once
// The full-screen backdrop of background mode; the title window is shown modally over it.

#include <QWidget>

class TBackGr : public QWidget {
    Q_OBJECT
public:
    explicit TBackGr(QWidget* parent = nullptr);
    ~TBackGr() override;

    void FormCreate();
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    bool titleShown_ = false;
};

extern TBackGr* BackGr;
