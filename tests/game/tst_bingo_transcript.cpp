// A transcript that holds the game's behaviour still: many games on fixed seeds (two computers, a human against
// the computer on either side, two humans; right and wrong cells, right and wrong passes, time-outs, clicks
// that hit nothing, activations, events during the computer's glide and during messages, a window closed in
// the middle of a turn), each turn written down as the player sees it: the task, the move, the label under the
// board, every message with its text, caption, icon and position, the pointer's path and the virtual time, and
// the boards at the end. The test compares the transcript with the one kept in the tree, so a change of
// structure that changes anything a player sees shows up as a difference.
//
// Set TAFOLO_REGENERATE_TRANSCRIPT=1 to write the transcript anew where a change of behaviour is meant.

#include "tst_bingo_support.h"

#include "play/RecordKeeper.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <memory>
#include <random>

namespace {

QString Escaped(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return out;
}

QString Escaped(const std::string& text) {
    return Escaped(QString::fromStdString(text));
}

const char* ResultWord(TMoveResult result) {
    switch (result) {
    case TMoveResult::Right:
        return "right";
    case TMoveResult::Wrong:
        return "wrong";
    case TMoveResult::RightPass:
        return "rightpass";
    case TMoveResult::WrongPass:
        return "wrongpass";
    case TMoveResult::TimeOut:
        return "timeout";
    }
    return "?";
}

const char* BoxKind(TestPlatform::Box::Kind kind) {
    switch (kind) {
    case TestPlatform::Box::Message:
        return "message";
    case TestPlatform::Box::DlgPos:
        return "dlgpos";
    case TestPlatform::Box::System:
        return "system";
    case TestPlatform::Box::Dialog:
        return "dialog";
    }
    return "?";
}

const char* MistakeWord(TMistakeKind kind) {
    switch (kind) {
    case TMistakeKind::WrongAnswer:
        return "answer";
    case TMistakeKind::WrongPass:
        return "pass";
    case TMistakeKind::TimeOut:
        return "time";
    }
    return "?";
}

QString CellText(const std::optional<TCell>& cell) {
    return cell ? QStringLiteral("%1,%2").arg(cell->Column).arg(cell->Row) : QStringLiteral("-");
}

// One game setting of the transcript and what happens around its turns.
struct TScenario {
    int Number = 0;
    TExercise Exercise;
    uint64_t Seed = 1;
    uint32_t Script = 1;     // seeds the test's own choices
    int Games = 1;           // more games through "&Nochmal"
    bool Storm = false;      // clicks, passes, ticks and activations arrive during the computer's glides
    int CloseAtWait = 0;     // the window is closed at this wait of a computer's glide (0: never)
    bool CloseInBox = false; // the window is closed while the first wrong-move message is open
};

std::vector<TScenario> Scenarios() {
    const int kinds[] = {101, 102, 103, 201, 202, 203, 301, 302, 303, 311, 312, 321, 322,
                         401, 402, 403, 411, 412, 501, 502, 511, 512, 513, 504, 505};
    const std::pair<const char*, const char*> players[] = {
        {"PC", "PC"}, {"Anna", "PC"}, {"PC", "Anna"}, {"Anna", "Bert"}};
    const int ranges[] = {100, 20, 10, 1000};
    const int thinkTimes[] = {30, 10, 0, 5, 30};
    std::vector<TScenario> all;
    for (int i = 0; i < 100; ++i) {
        TScenario s;
        s.Number = i + 1;
        s.Exercise.TaskKind = kinds[i % std::size(kinds)];
        s.Exercise.MaxNumber = ranges[(i / 3) % std::size(ranges)];
        s.Exercise.NumberStep = i % 11 == 7 ? 10 : 1;
        s.Exercise.CarryAllowed = i % 5 != 2;
        s.Exercise.ThinkTime = thinkTimes[i % std::size(thinkTimes)];
        s.Exercise.CursorStep = 1 + (i * 3) % 7;
        s.Exercise.PlayerName1 = players[i % 4].first;
        s.Exercise.PlayerName2 = players[i % 4].second;
        s.Seed = 1000 + static_cast<uint64_t>(i) * 7;
        s.Script = 77 + static_cast<uint32_t>(i);
        s.Games = i % 6 == 0 ? 3 : 1;
        s.Storm = i % 5 == 3;
        s.CloseAtWait = i % 17 == 5 ? 40 + i : 0;
        s.CloseInBox = i % 17 == 13;
        all.push_back(s);
    }
    return all;
}

// Plays the scenarios and writes what a player sees.
class TTranscriber {
public:
    QStringList Lines;

    void Play(const TScenario& s) {
        rng.seed(s.Script);
        Scenario = &s;
        TestPlatformScope platform;
        Platform = &platform;
        platform.Cursor = QPoint(5, 5);
        QWidget title;
        TBingoForm form;
        Form = &form;
        form.TitleWindow = &title;
        TRecordPlace off;
        off.Off = true;
        form.Keeper->SetWriter(std::make_unique<TRecordWriter>(off));
        // Nor are earlier lines read: what other tests recorded must not change what these games show.
        form.Keeper->SetRecordFolder({});
        // The test gives the ticks; the real timer would tick at the machine's pace.
        const QSignalBlocker realTicks(form.Timer1);
        PathFrom = 0;
        Waits = 0;
        Closed = false;
        BoxesSeen = 0;

        const TExercise& e = s.Exercise;
        Lines << QStringLiteral(
                     "scenario %1 kind=%2 range=%3 step=%4 carry=%5 think=%6 cursor=%7 players=%8/%9 seed=%10")
                     .arg(s.Number)
                     .arg(e.TaskKind)
                     .arg(e.MaxNumber)
                     .arg(e.NumberStep)
                     .arg(e.CarryAllowed ? 1 : 0)
                     .arg(e.ThinkTime)
                     .arg(e.CursorStep)
                     .arg(QString::fromStdString(e.PlayerName1), QString::fromStdString(e.PlayerName2))
                     .arg(s.Seed);

        QObject::connect(&form.Model(), &TBingoModel::TurnStarted, &form, [this] { TurnStarted(); });
        QObject::connect(&form.Model(), &TBingoModel::MoveDecided, &form,
                         [this](const TMoveOutcome& outcome) { MoveDecided(outcome); });
        platform.OnBoxOpen = [this](const TestPlatform::Box& box) { BoxOpened(box); };
        platform.OnWait = [this] { Waited(); };

        StartGame(form, s.Seed, e);
        form.show();
        form.activateWindow();
        if (!QTest::qWaitFor([&] { return form.Model().TurnCount() != 0 || form.Model().GameOver(); }, 5000)) {
            Lines << QStringLiteral("no first turn");
        }
        for (int game = 1; game <= s.Games && !Closed; ++game) {
            if (game > 1) {
                Lines << QStringLiteral("nochmal");
                ClickPass(form); // "&Nochmal": a new game of the same exercise
            }
            PlayHumans();
            GameEnded();
        }
        if (!Closed) {
            form.close();
        }
        QCoreApplication::processEvents();
        Lines << QStringLiteral("closed window=%1 title=%2 t=%3")
                     .arg(form.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          title.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                     .arg(platform.Now);
        platform.OnBoxOpen = nullptr;
        platform.OnWait = nullptr;
        Form = nullptr;
        Platform = nullptr;
    }

private:
    std::mt19937 rng;
    const TScenario* Scenario = nullptr;
    TestPlatform* Platform = nullptr;
    TBingoForm* Form = nullptr;
    size_t PathFrom = 0;
    int Waits = 0;
    bool Closed = false;
    bool Storming = false;
    int BoxesSeen = 0;

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // The button's access key presses it as a short animation whose click comes from a real 100 ms timer. Its
    // time is let pass at once, so the click lands at the same step of the game on a busy machine as on an idle
    // one, and the test needs no real time for it.
    void PressAltP() {
        QTest::keyClick(Form, Qt::Key_P, Qt::AltModifier);
        if (!Form->PassButton->isDown()) {
            return;
        }
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(Form->PassButton);
        for (const QAbstractEventDispatcher::TimerInfo& timer : timers) {
            QTimerEvent elapsed(timer.timerId);
            QCoreApplication::sendEvent(Form->PassButton, &elapsed);
        }
        if (Form->PassButton->isDown()) {
            Lines << QStringLiteral("pass button stays down");
        }
    }

    // A tick of the clock, as the timer gives one: only while it runs.
    void Tick() {
        if (Form->Timer1->isActive()) {
            Form->Timer1Timer();
        }
    }

    // The clock runs out at the next tick, if it runs.
    void TimeUp() {
        if (Form->Timer1->isActive()) {
            TBingoModelTesting::SetClockAngle(Form->Model(), 400);
            Form->Timer1Timer();
        }
    }

    QString Label() const {
        return QStringLiteral("label='%1'@%2,%3")
            .arg(Escaped(Form->Label1->text()))
            .arg(Form->Label1->x())
            .arg(Form->Label1->y());
    }

    // The pointer's path since the last move: its steps, a hash of them and where it stands.
    QString Path() {
        uint64_t hash = 1469598103934665603ULL;
        const auto mix = [&hash](int value) {
            for (int i = 0; i < 4; ++i) {
                hash ^= static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
                hash *= 1099511628211ULL;
            }
        };
        const std::vector<QPoint>& path = Platform->CursorPath;
        for (size_t i = PathFrom; i < path.size(); ++i) {
            mix(path[i].x());
            mix(path[i].y());
        }
        const size_t steps = path.size() - PathFrom;
        PathFrom = path.size();
        return QStringLiteral("path=%1/%2@%3,%4")
            .arg(steps)
            .arg(hash, 16, 16, QLatin1Char('0'))
            .arg(Platform->Cursor.x())
            .arg(Platform->Cursor.y());
    }

    void TurnStarted() {
        const TBingoModel& m = Form->Model();
        Lines << QStringLiteral("turn %1 p%2 task='%3' result='%4' t=%5")
                     .arg(m.TurnCount())
                     .arg(m.Mover())
                     .arg(Escaped(m.CurrentTask()), Escaped(m.CurrentResult()))
                     .arg(Platform->Now);
    }

    void MoveDecided(const TMoveOutcome& o) {
        Lines << QStringLiteral("move p%1 %2 answer='%3' cell=%4 solution=%5 won=%6 %7 %8 clock=%9 t=%10")
                     .arg(o.Mover)
                     .arg(QLatin1String(ResultWord(o.Result)), Escaped(o.Answer), CellText(o.Cell),
                          CellText(o.SolutionCell))
                     .arg(o.Won ? 1 : 0)
                     .arg(Label(), Path())
                     .arg(static_cast<double>(Form->Model().ClockAngle()), 0, 'f', 3)
                     .arg(Platform->Now);
    }

    void BoxOpened(const TestPlatform::Box& box) {
        ++BoxesSeen;
        QString line = QStringLiteral("box %1 caption='%2' type=%3 flags=%4 at=%5,%6 text='%7' %8 timer=%9")
                           .arg(QLatin1String(BoxKind(box.kind)), Escaped(box.caption))
                           .arg(static_cast<int>(box.type))
                           .arg(box.flags)
                           .arg(box.pos.x())
                           .arg(box.pos.y())
                           .arg(Escaped(box.text), Label())
                           .arg(Form->Timer1->isActive() ? 1 : 0);
        if (box.kind == TestPlatform::Box::Dialog) {
            for (const TMistake& mistake : Form->Keeper->Mistakes()) {
                line += QStringLiteral(" [%1 %2 '%3' '%4' '%5']")
                            .arg(Escaped(mistake.Player), QLatin1String(MistakeWord(mistake.Kind)),
                                 Escaped(mistake.Task), Escaped(mistake.Solution), Escaped(mistake.Answer));
            }
        }
        Lines << line;
        if (box.kind == TestPlatform::Box::DlgPos || box.kind == TestPlatform::Box::System) {
            // The clock ticks on while a message is open where it runs, past its time too; none of it may start
            // a turn.
            Tick();
            TimeUp();
            Lines << QStringLiteral("ticked in box clock=%1")
                         .arg(static_cast<double>(Form->Model().ClockAngle()), 0, 'f', 3);
        }
        if (box.kind == TestPlatform::Box::DlgPos && Scenario->CloseInBox && !Closed) {
            Closed = true;
            Lines << QStringLiteral("close in box");
            Form->close();
        }
    }

    // A wait of the computer's glide or its press of the pass button.
    void Waited() {
        ++Waits;
        if (Storming || Closed) {
            return;
        }
        if (Scenario->CloseAtWait != 0 && Waits == Scenario->CloseAtWait) {
            Closed = true;
            Lines << QStringLiteral("close at wait %1 t=%2").arg(Waits).arg(Platform->Now);
            Form->close();
            return;
        }
        if (!Scenario->Storm || Waits % 9 != 0) {
            return;
        }
        Storming = true;
        switch (Below(6)) {
        case 0:
            ClickPaintBox(*Form, QPoint(Below(580), Below(270)));
            break;
        case 1:
            ClickPass(*Form);
            break;
        case 2:
            Tick();
            break;
        case 3:
            TimeUp();
            break;
        case 4:
            Form->FormActivate();
            break;
        default:
            PressAltP();
            break;
        }
        Storming = false;
    }

    // The humans' turns from the top, until the game ends or the window is closed.
    void PlayHumans() {
        for (int step = 0; step < 3000; ++step) {
            TBingoModel& m = Form->Model();
            if (Closed || m.GameOver() || !Form->isVisible()) {
                return;
            }
            if (m.ComputerToMove() || Form->TurnRunning()) {
                Lines << QStringLiteral("stuck: computer to move=%1 running=%2")
                             .arg(m.ComputerToMove() ? 1 : 0)
                             .arg(Form->TurnRunning() ? 1 : 0);
                return;
            }
            const int ticks = Below(4) == 0 ? Below(30) : 0;
            for (int i = 0; i < ticks; ++i) {
                Tick();
            }
            const TBingoBoard& board = m.MoversBoard();
            const int action = Below(20);
            if (action < 9) {
                if (const TFieldButton* cell = FreeCellWith(board, m.CurrentResult())) {
                    Lines << QStringLiteral("human clicks right");
                    ClickCell(*Form, *cell, action == 0 ? Qt::RightButton : Qt::LeftButton);
                } else {
                    Lines << QStringLiteral("human passes (no cell)");
                    ClickPass(*Form);
                }
            } else if (action < 12) {
                const TFieldButton* cell = CellWithout(board, m.CurrentResult());
                Lines << QStringLiteral("human clicks wrong");
                ClickCell(*Form, *cell);
            } else if (action < 15) {
                Lines << QStringLiteral("human passes");
                if (action == 14) {
                    PressAltP();
                } else {
                    ClickPass(*Form);
                }
            } else if (action < 17) {
                Lines << QStringLiteral("human waits");
                const uint64_t turn = m.TurnCount();
                for (int i = 0; i < 100000 && Form->Timer1->isActive() && m.TurnCount() == turn && !m.GameOver(); ++i) {
                    Tick();
                }
                if (m.TurnCount() == turn && !m.GameOver()) {
                    Lines << QStringLiteral("human passes after all");
                    ClickPass(*Form);
                }
            } else if (action == 17) {
                // The gap between the first two cells of the mover's board, then a cell of the other board.
                const TFieldButton& corner = board(1, 1);
                Lines << QStringLiteral("human misses");
                ClickPaintBox(*Form, QPoint(corner.X + corner.Width + 2, corner.Y + 10));
                const TBingoBoard& other = m.Board(m.Mover() == 1 ? 2 : 1);
                ClickCell(*Form, other(1 + Below(5), 1 + Below(5)));
            } else {
                // Another window for a moment: the same player gets a new task.
                Lines << QStringLiteral("human switches away and back");
                Form->FormDeactivate();
                Form->FormActivate();
            }
        }
        Lines << QStringLiteral("too many steps");
    }

    void GameEnded() {
        const TBingoModel& m = Form->Model();
        Lines << QStringLiteral("end over=%1 mover=p%2 locked=%3 pass='%4' %5 timer=%6 t=%7")
                     .arg(m.GameOver() ? 1 : 0)
                     .arg(m.Mover())
                     .arg(m.InputLocked() ? 1 : 0)
                     .arg(Form->PassButton->text(), Label())
                     .arg(Form->Timer1->isActive() ? 1 : 0)
                     .arg(Platform->Now);
        for (int player = 1; player <= 2; ++player) {
            const TBingoBoard& board = m.Board(player);
            const TColor usual = player == 1 ? clYellow : clLime;
            for (int r = 1; r <= 5; ++r) {
                QStringList cells;
                for (int c = 1; c <= 5; ++c) {
                    const TFieldButton& cell = board(c, r);
                    QString text = Escaped(cell.AnswerText);
                    if (!cell.Raised || cell.Style != 1) {
                        text += QStringLiteral("%1%2")
                                    .arg(cell.Raised ? QStringLiteral("^") : QStringLiteral("*"))
                                    .arg(cell.Style);
                    }
                    if (cell.Color != usual) {
                        text += QStringLiteral("#%1").arg(static_cast<uint32_t>(cell.Color), 6, 16, QLatin1Char('0'));
                    }
                    cells << text;
                }
                Lines << QStringLiteral("board%1 %2").arg(player).arg(cells.join(QLatin1Char(' ')));
            }
        }
    }
};

} // namespace

class TestBingoTranscript : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(NoWindowLeft()); }

    void gamesPlayAsTheTranscriptSays() {
        TTranscriber transcriber;
        for (const TScenario& scenario : Scenarios()) {
            transcriber.Play(scenario);
            QVERIFY(NoWindowLeft());
        }
        const QString actual = transcriber.Lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString kept = QStringLiteral(TAFOLO_TRANSCRIPT);
        if (qEnvironmentVariableIntValue("TAFOLO_REGENERATE_TRANSCRIPT") == 1) {
            QFile out(kept);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            qInfo("transcript written: %lld lines", static_cast<long long>(transcriber.Lines.size()));
            return;
        }
        QFile in(kept);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(kept));
        const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        const QStringList got = actual.split(QLatin1Char('\n'));
        if (expected != got) {
            const QString artifacts = qEnvironmentVariable("TAFOLO_ARTIFACTS", QDir::tempPath());
            QDir().mkpath(artifacts);
            QFile out(artifacts + QStringLiteral("/transcript.actual.txt"));
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.write(actual.toUtf8());
            }
            qsizetype i = 0;
            while (i < expected.size() && i < got.size() && expected[i] == got[i]) {
                ++i;
            }
            const QString message =
                QStringLiteral("first difference at line %1:\n  kept:   %2\n  played: %3\n(whole run in %4)")
                    .arg(i + 1)
                    .arg(i < expected.size() ? expected[i] : QStringLiteral("<end>"),
                         i < got.size() ? got[i] : QStringLiteral("<end>"), out.fileName());
            QFAIL(qPrintable(message));
        }
    }
};

QTEST_MAIN(TestBingoTranscript)
#include "tst_bingo_transcript.moc"
