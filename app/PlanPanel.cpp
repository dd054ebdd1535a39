/*
 * Reads one player's plan on a worker thread and shows it beside a start button. Refresh starts
 * the worker, which fills a shared TResult; Finished takes that over on the panel's own thread,
 * updates the widgets and emits Read. At most one read runs at a time, and a Refresh during it
 * leaves its player in again_.
 */
#include "app/PlanPanel.h"

#include "platform/Platform.h"
#include "record/RecordPlace.h"
#include "record/RecordReader.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>

TPlanPanel::TPlanPanel(QWidget* parent)
    : QFrame(parent), Today([] { return ThePlatform().CalendarDay().toString(Qt::ISODate).toStdString(); }) {
    setObjectName(QStringLiteral("Wochenplan"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    PlanText = new QLabel(this);
    PlanText->setObjectName(QStringLiteral("PlanText"));
    PlanText->setWordWrap(true);
    PlanStart = new QPushButton(QStringLiteral("&Wochenplan spielen"), this);
    PlanStart->setObjectName(QStringLiteral("PlanStart"));
    PlanText->setBuddy(PlanStart);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(PlanText, 1);
    layout->addWidget(PlanStart);
    connect(PlanStart, &QPushButton::clicked, this, [this] {
        if (plan_) {
            emit StartPlan(*plan_);
        }
    });
    hide();
}

TPlanPanel::~TPlanPanel() {
    // The worker only reads; it is let finish so that nothing it touches goes away under it.
    if (worker_ != nullptr) {
        worker_->wait();
    }
}

void TPlanPanel::Refresh(const std::string& player) {
    if (worker_ != nullptr) {
        // Later calls overwrite this, so just the last player asked for is read next.
        again_ = player;
        return;
    }
    result_ = std::make_shared<TResult>();
    // The thread works on copies and never touches the panel; Today() is called here, before it
    // starts.
    worker_ = QThread::create([result = result_, player, today = Today()] {
        const TRecordPlace place = RecordPlaceFromConfig();
        if (place.Off || place.Folder.empty()) {
            // Leaving Plan unset makes Finished hide the panel.
            return;
        }
        const TPlansRead read = ReadPlans(place.Folder, PlanReaderOfProcess(!place.Configured), player);
        const std::vector<TPlan> plans = PlansFor(read.Plans, player, today);
        if (plans.empty()) {
            return;
        }
        const TPlan& plan = plans.front();
        const TPlayerRecord record = ReadNamedPlayer(place.Folder, player);
        const TPlanProgress progress = PlanProgressOf(plan, record.Lines);
        result->Plan = plan;
        result->Text = "Dein Plan " + PlanUntilText(plan, today) + ": " + PlanWhatText(plan) + " – " +
                       PlanProgressText(plan, progress);
    });
    // The signal comes from the worker thread, so Qt queues the call to the panel's thread, where
    // widgets may be touched.
    connect(worker_, &QThread::finished, this, &TPlanPanel::Finished);
    worker_->start();
}

void TPlanPanel::Finished() {
    worker_->deleteLater();
    // Must be null before the Refresh below, which would otherwise just store the name again.
    worker_ = nullptr;
    const std::shared_ptr<TResult> result = std::move(result_);
    plan_ = result->Plan;
    if (plan_) {
        const QString text = QString::fromStdString(result->Text);
        PlanText->setText(text);
        // What the button starts, for a screen reader on the button itself.
        PlanStart->setAccessibleDescription(text);
        show();
        raise();
    } else {
        hide();
    }
    emit Read();
    if (!again_.empty()) {
        // exchange empties again_ before the call; left filled, it would start another read after
        // each one.
        Refresh(std::exchange(again_, std::string()));
    }
}
