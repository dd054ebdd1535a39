// A framed group of radio buttons laid out in columns, as the settings dialog and the range panel use.
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), Buttons(new QButtonGroup(this)) {
    setObjectName(name);
    // Without a name of its own a group inside another group box is read out with the outer box's caption.
    setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 4, 8, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(0);
    const int count = static_cast<int>(items.size());
    const int rows = columns > 0 ? (count + columns - 1) / columns : count;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QString::number(i));
        Buttons->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows, Qt::AlignVCenter | Qt::AlignLeft);
    }
    // Items share the height evenly, as the rows of a radio group do.
    for (int row = 0; row < rows; ++row) {
        grid->setRowStretch(row, 1);
    }
    for (int column = 0; column < columns; ++column) {
        grid->setColumnStretch(column, 1);
    }
    // Only a change of the selection counts: clicking the item already selected is no click of the group.
    connect(Buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            emit Click();
        }
    });
}

int TRadioGroup::ItemIndex() const {
    return Buttons->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = Buttons->button(index)) {
        button->setChecked(true);
    }
}

QRadioButton* TRadioGroup::Item(int index) const {
    return qobject_cast<QRadioButton*>(Buttons->button(index));
}

int TRadioGroup::Count() const {
    return static_cast<int>(Buttons->buttons().size());
}
