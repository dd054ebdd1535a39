/*
 * Builds the form for a weekly plan and turns its fields into a TPlan. The constructor fills the
 * fields, and a change of kind runs KindChanged, which enables or greys the table boxes. Nothing
 * is stored here: accept and reject just close the dialog, and the result is read through Plan().
 * The two combo boxes carry the plan's values as item data, apart from the visible texts.
 */
#include "app/PlanDialog.h"

#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPlanDialog::TPlanDialog(const QStringList& players, QDate today, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PlanDialog"));
    setWindowTitle(QStringLiteral("Wochenplan"));

    Fuer = new QComboBox(this);
    Fuer->setObjectName(QStringLiteral("Fuer"));
    // The item data goes into the plan: a child's entry carries the name, this one none, so Plan()
    // gives an empty Player for the class.
    Fuer->addItem(QStringLiteral("die ganze Klasse"), QString());
    for (const QString& player : players) {
        Fuer->addItem(player, player);
    }
    Art = new QComboBox(this);
    Art->setObjectName(QStringLiteral("Art"));
    for (const TTaskKind& kind : TaskKinds()) {
        Art->addItem(QStringLiteral("%1 (%2)")
                         .arg(QString::fromUtf8(kind.HelpName.data(), static_cast<qsizetype>(kind.HelpName.size())))
                         .arg(kind.Code),
                     kind.Code);
    }
    // findData gives -1 when no kind has this code; max then falls back to the first entry instead
    // of clearing the selection.
    Art->setCurrentIndex(std::max(0, Art->findData(301)));
    auto* tables = new QHBoxLayout;
    for (int table = 1; table <= 10; ++table) {
        // Alt and the table's digit ticks it (Alt+0 the 10).
        auto* box = new QCheckBox(table == 10 ? QStringLiteral("1&0") : QStringLiteral("&%1").arg(table), this);
        box->setObjectName(QStringLiteral("Reihe%1").arg(table));
        box->setAccessibleName(QStringLiteral("%1er-Reihe").arg(table));
        Reihen[static_cast<std::size_t>(table - 1)] = box;
        tables->addWidget(box);
    }
    SpieleZiel = new QRadioButton(QStringLiteral("Anzahl S&piele:"), this);
    SpieleZiel->setChecked(true);
    Spiele = new QSpinBox(this);
    Spiele->setObjectName(QStringLiteral("Spiele"));
    Spiele->setRange(1, 100);
    Spiele->setValue(3);
    Spiele->setAccessibleName(QStringLiteral("Anzahl Spiele"));
    SicherZiel = new QRadioButton(QStringLiteral("bis alles s&icher ist"), this);
    // Both radio buttons share the dialog as parent and so exclude each other, which is why
    // listening to one is enough.
    connect(SpieleZiel, &QRadioButton::toggled, Spiele, &QSpinBox::setEnabled);
    Bis = new QDateEdit(NextFriday(today), this);
    Bis->setObjectName(QStringLiteral("Bis"));
    Bis->setMinimumDate(today);
    Bis->setCalendarPopup(true);
    Bis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Speichern = new QPushButton(QStringLiteral("Plan s&peichern"), this);
    Speichern->setObjectName(QStringLiteral("Speichern"));
    Speichern->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);

    auto* form = new QFormLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(QStringLiteral("&Für:"), Fuer), Fuer);
    form->addRow(label(QStringLiteral("&Art:"), Art), Art);
    form->addRow(new QLabel(QStringLiteral("Reihen (nur Einmaleins, Alt+Ziffer):"), this), tables);
    auto* goal = new QHBoxLayout;
    goal->addWidget(SpieleZiel);
    goal->addWidget(Spiele);
    goal->addWidget(SicherZiel);
    goal->addStretch(1);
    form->addRow(new QLabel(QStringLiteral("Ziel:"), this), goal);
    form->addRow(label(QStringLiteral("&Bis:"), Bis), Bis);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Speichern);
    buttons->addWidget(Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The access key of the goal's number is the radio button's; the "p" of "speichern" would clash.
    Speichern->setText(QStringLiteral("Plan spei&chern"));

    connect(Art, &QComboBox::currentIndexChanged, this, &TPlanDialog::KindChanged);
    connect(Speichern, &QPushButton::clicked, this, &QDialog::accept);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The index was set before the signal was connected, so the boxes are matched to the first
    // kind by hand.
    KindChanged();
}

QDate TPlanDialog::NextFriday(QDate today) {
    // Qt counts Monday as 1 and Friday as 5; adding 7 keeps the remainder from going negative.
    // Wednesday gives (5 - 3 + 7) % 7 = 2 days, Saturday (5 - 6 + 7) % 7 = 6, and Friday 0, which
    // the next line turns into 7.
    const int days = (Qt::Friday - today.dayOfWeek() + 7) % 7;
    return today.addDays(days == 0 && today.dayOfWeek() == Qt::Friday ? 7 : days);
}

void TPlanDialog::KindChanged() {
    const bool tables = KindTakesTables(Art->currentData().toInt());
    for (QCheckBox* box : Reihen) {
        // Ticks stay while the boxes are disabled, so they are still there on return to a kind
        // with tables.
        box->setEnabled(tables);
    }
}

TPlan TPlanDialog::Plan() const {
    TPlan plan;
    plan.Player = Fuer->currentData().toString().toStdString();
    plan.Kind = Art->currentData().toInt();
    // Disabled boxes may still be ticked, so the kind is asked again before they count.
    if (KindTakesTables(plan.Kind)) {
        for (int table = 1; table <= 10; ++table) {
            if (Reihen[static_cast<std::size_t>(table - 1)]->isChecked()) {
                plan.Tables |= TableBit(table);
            }
        }
    }
    plan.UntilSure = SicherZiel->isChecked();
    plan.Games = plan.UntilSure ? 0 : Spiele->value();
    plan.End = Bis->date().toString(Qt::ISODate).toStdString();
    // Comes last because the id is made from fields set above.
    plan.Id = NewPlanId(plan);
    return plan;
}
