#pragma once
// The child's plan on the title window: "Dein Plan bis Freitag: Einmaleins 3er und 6er – noch 3 Spiele" with a
// button (Alt+W) that starts its game. Made only once the title window is shown, and read on a thread of its
// own for the window's own player, so the title window opens as fast without it and a slow class folder on the
// school's server never holds it up.

#include "record/Plans.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QThread;

class TPlanPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPlanPanel(QWidget* parent);
    ~TPlanPanel() override;

    // Reads the plans and the player's record again; the panel shows when a plan counts for the player.
    void Refresh(const std::string& player);
    bool Reading() const { return worker_ != nullptr; }
    const std::optional<TPlan>& Plan() const { return plan_; }

    // Tests set the day instead of the clock.
    std::function<std::string()> Today;

    QLabel* PlanText = nullptr;
    QPushButton* PlanStart = nullptr;

signals:
    void StartPlan(const TPlan& plan);
    // The plans were read (whether one counts or not).
    void Read();

private:
    struct TResult {
        std::optional<TPlan> Plan;
        std::string Text;
    };
    void Finished();

    QThread* worker_ = nullptr;
    std::shared_ptr<TResult> result_;
    std::optional<TPlan> plan_;
    std::string again_; // a player to read for once the running read is done
};
