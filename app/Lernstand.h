#pragma once
// The window "Lernstand": the players of a record folder with their totals; for the chosen player the kinds, the
// grids of the times table and of plus and minus up to 20 coloured and named by state, and the facts missed most
// often lately; saved as a PDF or a table. The folder is read on a worker thread and never written to.

#include "record/ClassOverview.h"
#include "record/Overview.h"

#include <QDate>
#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;
class QTimer;

// The small chart of the last weeks, painted as on paper.
class TWeekChart : public QWidget {
public:
    explicit TWeekChart(QWidget* parent = nullptr);
    void SetWeeks(std::vector<TWeekProgress> weeks);
    const std::vector<TWeekProgress>& Weeks() const { return weeks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TWeekProgress> weeks_;
};

class TLernstand : public QDialog {
    Q_OBJECT
public:
    // Reads `folder` as soon as the window is shown; "" shows the choice of a folder only.
    explicit TLernstand(QString folder, QWidget* parent = nullptr);
    ~TLernstand() override;

    // Tests answer these instead of the file dialogs; "" when the user cancels.
    std::function<QString(QWidget* parent)> AskFolder;
    std::function<QString(QWidget* parent)> AskPdfFileName;
    std::function<QString(QWidget* parent)> AskTableFileName;
    // The certificate's file for the named child.
    std::function<QString(QWidget* parent, const QString& name)> AskCertificateFileName;
    std::function<QDate()> Today;
    // Tests answer this instead of the dialog "Wochenplan"; nullopt when the teacher cancels.
    std::function<std::optional<TPlan>(QWidget* parent, const QStringList& players, QDate today)> AskPlan;
    const std::vector<TPlan>& Plans() const { return plans_; }

    // Starts reading the folder; the window fills in when the worker is done.
    void Read(const QString& folder);
    bool Reading() const { return worker_ != nullptr; }
    const TClassOverview& Overview() const { return overview_; }

    // The columns of the players table, in the order shown.
    enum TColumn {
        ColName,
        ColGames,
        ColMoves,
        ColRight,
        ColSeconds,
        ColRecentGames,
        ColRecentMoves,
        ColRecentRight,
        ColRecentSeconds,
        ColOpen,
        ColDue,
        ColPlan,
        ColumnCount
    };
    // The size the window opens with where the screen has room: 15 children and the details below them.
    static QSize DefaultSize();
    // Sorts the players by a column; names in German order, ties by name. The chosen player stays chosen.
    void SortBy(int column, Qt::SortOrder order);
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }
    // The player shown in a row of the table, -1 for none, ClassEntry for the class in the first row.
    static constexpr int ClassEntry = -2;
    int PlayerOfRow(int row) const;
    int shownPlayer_ = -1; // the player whose details are shown, -1 for none or the class
    const TClassSummary& Class() const { return class_; }

    QLabel* Ordner = nullptr;
    QPushButton* OrdnerWaehlen = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QLabel* Meldung = nullptr;
    QTableWidget* Spieler = nullptr;
    QComboBox* Sortierung = nullptr;
    QCheckBox* Absteigend = nullptr;
    QScrollArea* Details = nullptr;
    QLabel* SpielerName = nullptr;
    QTableWidget* Arten = nullptr;
    QTabWidget* Raster = nullptr;
    QTableWidget* Einmaleins = nullptr;
    QTableWidget* PlusRaster = nullptr;
    QTableWidget* MinusRaster = nullptr;
    QTableWidget* Fehler = nullptr;
    // In the class's view: the children furthest from their plan's goal.
    QTableWidget* Zurueck = nullptr;
    QPushButton* PlanButton = nullptr;
    QLabel* Legende = nullptr;
    TWeekChart* Wochen = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* TabelleButton = nullptr;
    QPushButton* UrkundeButton = nullptr;
    QPushButton* Schliessen = nullptr;

signals:
    // The folder was read and the window filled in.
    void ReadingDone();

public slots:
    void OrdnerWaehlenClick();
    void PdfButtonClick();
    void PlanButtonClick();
    void TabelleButtonClick();
    // The certificate of the shown child's fluent times tables; without one a message says so.
    void UrkundeButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TJob {
        std::atomic<std::size_t> Done{0};
        std::atomic<std::size_t> Total{0};
        bool Opened = false;
        TClassOverview Result;
        TPlansRead Plans;
    };

    void Finished();
    void ShowPlayers();
    void FitTable(QTableWidget& table);
    void ShowPlayer(int index);
    void ShowClass();
    std::string TodayText() const;

    QString folder_;
    bool shownOnce_ = false;
    TClassOverview overview_;
    TClassSummary class_;
    std::vector<TPlan> plans_;
    std::shared_ptr<TJob> job_;
    QThread* worker_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    qint64 readStarted_ = 0;
    std::vector<int> rows_; // the player of each row of the table
    int sortColumn_ = ColName;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
