#pragma once
// A framed group of radio buttons with one selected item, laid out in columns that fill top to bottom.
// The title window's number-range choices and the settings dialog's game kind are such groups.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // The items' object names are the group's name followed by their index.
    TRadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns, QWidget* parent);

    // The selected item, -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;

signals:
    // Another item became selected: by mouse, arrow key or access key, or by SetItemIndex.
    void Click();

private:
    QButtonGroup* Buttons;
};
