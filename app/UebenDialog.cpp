/*
 * Lets a player and a task kind be picked for practice. Checking a player's radio button runs
 * ShowKinds, which rebuilds the list, the hint and the state of the start button from that
 * player's counts. Two pairs run in step by index, Spieler with Players and ShownKinds with the
 * rows of Arten; Player() and Kind() rely on this to turn a selection into a number.
 */
#include "app/UebenDialog.h"

#include "app/FormLook.h"
#include "tasks/TaskKinds.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString KindName(int32_t code) {
    const TTaskKind* kind = FindTaskKind(code);
    if (kind == nullptr) {
        return QString::number(code);
    }
    return QString::fromUtf8(kind->HelpName.data(), static_cast<qsizetype>(kind->HelpName.size()));
}

} // namespace

// Zero counts are left out: Open 0 and Due 2 give "2 fällig". Both zero would give an empty text,
// which ShowKinds avoids by skipping such kinds.
QString PracticeCountText(const TPracticeKind& kind, bool unsure) {
    if (unsure) {
        return QStringLiteral("%1 unsicher").arg(kind.Unsure);
    }
    QStringList parts;
    if (kind.Open > 0) {
        parts << QStringLiteral("%1 offen").arg(kind.Open);
    }
    if (kind.Due > 0) {
        parts << QStringLiteral("%1 fällig").arg(kind.Due);
    }
    return parts.join(QStringLiteral(", "));
}

TUebenDialog::TUebenDialog(std::vector<TUebenPlayer> players, QWidget* parent)
    : QDialog(parent), Players(std::move(players)) {
    setObjectName(QStringLiteral("UebenDialog"));
    SetDialogLook(*this, QStringLiteral("Üben"));
    auto* layout = new QVBoxLayout(this);

    auto* who = new QGroupBox(QStringLiteral("Wer übt?"), this);
    who->setObjectName(QStringLiteral("WerUebt"));
    auto* whoLayout = new QVBoxLayout(who);
    for (std::size_t i = 0; i < Players.size(); ++i) {
        auto* button = new QRadioButton(QStringLiteral("&%1 %2").arg(i + 1).arg(Players[i].Name), who);
        button->setObjectName(QStringLiteral("Spieler%1").arg(Players[i].Player));
        button->setAccessibleName(Players[i].Name);
        whoLayout->addWidget(button);
        Spieler.push_back(button);
        // toggled also fires for the button that loses the choice; only the newly checked one
        // rebuilds the list.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                ShowKinds();
            }
        });
    }
    layout->addWidget(who);

    auto* what = new QLabel(QStringLiteral("&Was übst du?"), this);
    layout->addWidget(what);
    Hinweis = new QLabel(this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    layout->addWidget(Hinweis);
    Arten = new QListWidget(this);
    Arten->setObjectName(QStringLiteral("Arten"));
    Arten->setAccessibleName(QStringLiteral("Was übst du?"));
    what->setBuddy(Arten);
    layout->addWidget(Arten);

    Knoepfe = new QDialogButtonBox(this);
    UebenButton = Knoepfe->addButton(QStringLiteral("&Üben"), QDialogButtonBox::AcceptRole);
    UebenButton->setObjectName(QStringLiteral("UebenButton"));
    UebenButton->setDefault(true);
    QPushButton* cancel = Knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Going through the button keeps its enabled state in charge: click() does nothing while it is
    // disabled.
    connect(Arten, &QListWidget::itemActivated, this, [this] { UebenButton->click(); });
    layout->addWidget(Knoepfe);

    if (!Spieler.empty()) {
        // This already runs ShowKinds through toggled, so it must come after the list, the hint
        // and the button exist. The call below covers an empty player list.
        Spieler.front()->setChecked(true);
    }
    ShowKinds();
    Arten->setFocus();
}

int TUebenDialog::Player() const {
    for (std::size_t i = 0; i < Spieler.size(); ++i) {
        if (Spieler[i]->isChecked()) {
            return Players[i].Player;
        }
    }
    return 0;
}

int32_t TUebenDialog::Kind() const {
    const int row = Arten->currentRow();
    // currentRow is -1 without a selection, which gives 0.
    return row >= 0 && row < static_cast<int>(ShownKinds.size()) ? ShownKinds[static_cast<std::size_t>(row)] : 0;
}

void TUebenDialog::ShowKinds() {
    Arten->clear();
    ShownKinds.clear();
    const auto chosen = std::find_if(Spieler.begin(), Spieler.end(), [](QRadioButton* b) { return b->isChecked(); });
    if (chosen == Spieler.end()) {
        UebenButton->setEnabled(false);
        return;
    }
    const TUebenPlayer& player = Players[static_cast<std::size_t>(chosen - Spieler.begin())];
    const bool openOrDue = std::any_of(player.Kinds.begin(), player.Kinds.end(),
                                       [](const TPracticeKind& k) { return k.Open + k.Due > 0; });
    // One open or due fact in any kind decides for the whole list. With one kind at 2 open and
    // another at 4 unsure, just the first is shown, as "2 offen"; once it has nothing open or due,
    // the other appears as "4 unsicher".
    OnlyUnsure = !openOrDue;
    for (const TPracticeKind& kind : player.Kinds) {
        if (OnlyUnsure ? kind.Unsure > 0 : kind.Open + kind.Due > 0) {
            const QString text = KindName(kind.Kind) + QStringLiteral(": ") + PracticeCountText(kind, OnlyUnsure);
            // The parent argument appends the item to the list, so the push_back below must stay
            // in the same pass to keep rows and codes aligned.
            auto* item = new QListWidgetItem(text, Arten);
            item->setData(Qt::AccessibleTextRole, text);
            ShownKinds.push_back(kind.Kind);
        }
    }
    if (!OnlyUnsure) {
        Hinweis->setText(QStringLiteral("Offene und fällige Aufgaben von %1:").arg(player.Name));
    } else if (!ShownKinds.empty()) {
        Hinweis->setText(
            QStringLiteral("Bei %1 ist nichts offen oder fällig. Du kannst unsichere Aufgaben üben:").arg(player.Name));
    } else {
        Hinweis->setText(QStringLiteral("Bei %1 steht noch nichts zum Üben im Lernstand.").arg(player.Name));
    }
    Hinweis->setAccessibleName(Hinweis->text());
    Arten->setAccessibleDescription(Hinweis->text());
    if (!ShownKinds.empty()) {
        // The rebuilt list gets its first row selected, so Kind() has a code to return without a
        // further click.
        Arten->setCurrentRow(0);
    }
    // Set both ways, since the player shown before may have had nothing to practise and left it
    // disabled.
    UebenButton->setEnabled(!ShownKinds.empty());
}
