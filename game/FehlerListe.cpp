#include "game/FehlerListe.h"

#include "tasks/SpokenTask.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int SmallestPixelSize = 12;
constexpr int LargestPixelSize = 120;

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// What the child should know of the mistake: the solution and what went wrong, in words a child reads.
QString GivenText(const TMistake& mistake) {
    const QString solution = Q(mistake.Solution);
    switch (mistake.Kind) {
    case TMistakeKind::WrongAnswer:
        return QStringLiteral("richtig ist %1, du hattest %2").arg(solution, Q(mistake.Answer));
    case TMistakeKind::WrongPass:
        // Passing was the mistake: the answer was there to be found.
        return QStringLiteral("die %1 war auf deinem Brett").arg(solution);
    case TMistakeKind::TimeOut:
        return QStringLiteral("richtig ist %1, die Zeit war um").arg(solution);
    }
    return {};
}

// The task as it was asked, gap and all, without the "=" before an empty answer.
QString AskedTask(const TMistake& mistake) {
    QString task = Q(mistake.Task).simplified();
    while (task.endsWith(QLatin1Char('='))) {
        task.chop(1);
        task = task.trimmed();
    }
    return task;
}

// The players in the order they first made a mistake, each with their tasks once.
std::vector<std::pair<std::string, std::vector<TMistake>>> ByPlayer(const std::vector<TMistake>& mistakes) {
    // A vector searched by name, since a map would sort the players and lose the order of their
    // first mistakes.
    std::vector<std::pair<std::string, std::vector<TMistake>>> players;
    std::set<std::pair<std::string, std::string>> seen;
    for (const TMistake& mistake : mistakes) {
        // The key is player and task together, so the same task missed by two players is listed
        // under both. If one player answers 7 · 8 with 54 and later with 48, only the 54 is kept.
        if (!seen.insert({mistake.Player, mistake.Task}).second) {
            continue;
        }
        auto player = std::find_if(players.begin(), players.end(),
                                   [&](const auto& entry) { return entry.first == mistake.Player; });
        if (player == players.end()) {
            players.emplace_back(mistake.Player, std::vector<TMistake>{});
            // Adding an entry can move the vector's storage, so the iterator is taken afresh
            // before it is used below.
            player = players.end() - 1;
        }
        player->second.push_back(mistake);
    }
    return players;
}

} // namespace

QString MistakeText(const TMistake& mistake) {
    return AskedTask(mistake) + QStringLiteral(": ") + GivenText(mistake);
}

QString SpokenMistakeText(const TMistake& mistake) {
    return QString::fromStdString(SpokenTask(mistake.Task)) + QStringLiteral(", ") + GivenText(mistake);
}

QString NewlyFluentText(const std::vector<std::string>& facts, bool spoken) {
    QStringList names;
    for (const std::string& fact : facts) {
        names << QString::fromStdString(spoken ? SpokenTask(fact) : fact);
    }
    // A colon is a word to a screen reader ("Doppelpunkt"): the ear gets a pause instead.
    return (spoken ? QStringLiteral("neu flüssig, ") : QStringLiteral("Neu flüssig: ")) +
           names.join(QStringLiteral(", "));
}

TFehlerListe::TFehlerListe(const std::vector<TMistake>& mistakes, QWidget* parent,
                           const std::vector<TNewlyFluent>& fluent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FehlerListe"));
    setWindowTitle(QStringLiteral("Das üben wir noch"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Fehler"));
    list_->setAccessibleName(QStringLiteral("Das üben wir noch"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setWordWrap(false);
    auto players = ByPlayer(mistakes);
    for (const TNewlyFluent& news : fluent) {
        if (std::none_of(players.begin(), players.end(), [&news](const auto& p) { return p.first == news.Player; })) {
            players.emplace_back(news.Player, std::vector<TMistake>{});
        }
    }
    for (const auto& [player, tasks] : players) {
        // The player's name heads their tasks; it is read, but cannot be chosen.
        auto* heading = new QListWidgetItem(Q(player) + QLatin1Char(':'), list_);
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setData(Qt::AccessibleTextRole, Q(player));
        for (const TMistake& mistake : tasks) {
            auto* item = new QListWidgetItem(QStringLiteral("    ") + MistakeText(mistake), list_);
            // Each item names its player too: a screen reader user may land on any item.
            item->setData(Qt::AccessibleTextRole, Q(player) + QStringLiteral(", ") + SpokenMistakeText(mistake));
        }
        for (const TNewlyFluent& news : fluent) {
            if (news.Player == player && !news.Facts.empty()) {
                auto* item = new QListWidgetItem(QStringLiteral("    ") + NewlyFluentText(news.Facts), list_);
                item->setData(Qt::AccessibleTextRole,
                              Q(player) + QStringLiteral(", ") + NewlyFluentText(news.Facts, true));
            }
        }
    }
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->flags() & Qt::ItemIsSelectable) {
            list_->setCurrentRow(row);
            break;
        }
    }

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(640, 480);
    list_->setFocus();
}

void TFehlerListe::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitFont();
}

void TFehlerListe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitFont();
}

// The biggest pixel size at which every line fits the list without scrolling; the smallest size, with
// scrolling, when even that does not fit.
void TFehlerListe::FitFont() {
    if (list_->count() == 0) {
        return;
    }
    const QSize room = list_->viewport()->size();
    // An item's own margins in the Fusion style, with some air.
    const int margin = 2 * list_->spacing() + 12;
    // Fails at the first line that is too wide; otherwise the summed line heights decide. Headings
    // are measured in bold, which usually runs wider.
    const auto fits = [&](int pixelSize) {
        QFont font = list_->font();
        font.setPixelSize(pixelSize);
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics plain(font);
        const QFontMetrics heading(bold);
        int height = 0;
        for (int row = 0; row < list_->count(); ++row) {
            const QListWidgetItem* item = list_->item(row);
            const QFontMetrics& metrics = item->font().bold() ? heading : plain;
            if (metrics.horizontalAdvance(item->text()) + margin > room.width()) {
                return false;
            }
            height += metrics.height() + 2 * list_->spacing() + 2;
        }
        return height <= room.height();
    };
    int lo = SmallestPixelSize;
    int hi = LargestPixelSize;
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 12 and hi 13, mid is 13, whereas rounding
        // down would give 12 and leave lo unchanged forever. If every size tried fails, lo stays
        // at the smallest without being tested.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    QFont font = list_->font();
    // A font set in points reports a pixel size of -1, so it never matches here and gets its pixel
    // size below.
    if (font.pixelSize() == lo) {
        return;
    }
    font.setPixelSize(lo);
    list_->setFont(font);
    // Items with a font of their own don't follow the list's font, so each is given the new size,
    // with its bold flag carried over for the next measurement.
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        QFont itemFont = font;
        itemFont.setBold(item->font().bold());
        item->setFont(itemFont);
    }
}
