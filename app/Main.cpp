// The title window (TTitelBild): picture, exercise menu, StartIt, the number-range panel and the info boxes.
#include "app/Main.h"

#include "app/Einstellungen.h"
#include "app/FormLook.h"
#include "app/KartenDialog.h"
#include "app/Lernstand.h"
#include "app/PlanPanel.h"
#include "app/RadioGroup.h"
#include "app/ReihenDialog.h"
#include "app/UebenDialog.h"
#include "game/BingoSpiel.h"
#include "platform/Platform.h"
#include "platform/WindowMetrics.h"
#include "play/RecordKeeper.h"
#include "record/Practice.h"
#include "record/RecordPlace.h"
#include "tasks/ExerciseOptions.h"
#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"
#include "tools/BingoBoard.h"
#include "tools/Config.h"
#include "tools/IntParse.h"
#include "tools/MyTools.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

// The picture and the icon live in a static library, whose resources must be registered by hand.
static void InitTafoloResources() {
    Q_INIT_RESOURCE(tafolo);
}

TTitelBild* TitelBild = nullptr;

namespace {

const QString TitleHowTo = QStringLiteral("Wähle im Menü eine Übung, zum Beispiel mit Alt+P die Plus-Aufgaben.");

} // namespace

// The title picture and the window icon in its sizes, decoded.
struct TTitlePictures {
    QImage Picture;
    std::vector<QImage> Icons;
};

namespace {

const QString ProgramInfoText =
    QStringList{
        QStringLiteral("Tafolo     Version 1.0"),
        QString(),
        QStringLiteral("Dieses Programm ist Freeware."),
        QString(),
        QStringLiteral("Es darf kostenlos benutzt, kopiert und weitergegeben werden."),
        QStringLiteral("Fehlermeldungen, Anregungen, Bemerkungen und Kommentare zu"),
        QStringLiteral("diesem Programm bitte per e-Mail an:"),
        QStringLiteral("       tafolo@example.org"),
        QString(),
        QStringLiteral("Weitere Lernprogramme zum Download unter"),
        QStringLiteral("          https://www.example.org/lernprogramme"),
        QStringLiteral("oder   https://lernen.example.org"),
        QString(),
        QString(),
        QStringLiteral("Viel Spaß beim Üben!"),
        QString(),
        QStringLiteral("Das Tafolo-Team, im Dezember 2026"),
    }
        .join(QLatin1Char('\n'));

const QString PracticeTipsText =
    QStringList{
        QStringLiteral("Wie du mit diesem Lernprogrammen üben kannst!"),
        QString(),
        QString(),
        QStringLiteral("Übe möglichst oft!"),
        QString(),
        QStringLiteral("Übe nie länger als 30 Minuten, aber übe reglmäßig - am besten täglich!"),
        QString(),
        QStringLiteral("Übe an mehreren Tagen hintereinander die gleichen Aufgaben und notiere"),
        QStringLiteral("deine Ergebnisse! Du wirst feststellen, dass sich deine Leistungen "),
        QStringLiteral("verbessern. Üben lohnt sich!"),
        QString(),
        QStringLiteral("Setze dir ein Übungsziel! Du kannst zum Beispiel trainieren, "),
        QStringLiteral("deine Bedenkzeit zu verbessern oder die Fehlerquote zu senken."),
        QString(),
        QStringLiteral("Fertige dir ein Übungsprotokoll an, in dem du die Zahl der Fehler und"),
        QStringLiteral("die Bedenkzeit notierst!"),
        QString(),
        QStringLiteral("Mit der Zeit wirst du sehen, wie sich die Werte immer weiter verbessern."),
        QString(),
        QStringLiteral(
            "Übe auch Aufgaben die du schon kannst! Du kannst immernoch deine Geschwindigkeit und Sicherheit "
            "steigern."),
        QString(),
        QStringLiteral("Übe nicht, wenn du müde, hungrig oder verärgert bist!"),
        QString(),
        QStringLiteral("Lass dich beim Üben nicht ablenken!"),
        QString(),
        QStringLiteral("Es ist besser, täglich 20 Minuten zu üben, als einmal pro Woche zwei Stunden!"),
        QString(),
    }
        .join(QLatin1Char('\n'));

// Read in a worker thread: QImage only, no pixmaps, which belong to the GUI thread.
TTitlePictures DecodeTitlePictures() {
    TTitlePictures pictures;
    pictures.Picture = QImage(QStringLiteral(":/tafolo/titel.jpg"));
    pictures.Icons.push_back(QImage(QStringLiteral(":/tafolo/tafolo16.png")));
    for (const int size : {32, 48, 64}) {
        pictures.Icons.push_back(QImage(QStringLiteral(":/tafolo/icons/tafolo%1.png").arg(size)));
    }
    // Already in the pixel format of the display, so turning them into pixmaps copies nothing.
    for (QImage& icon : pictures.Icons) {
        icon.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    return pictures;
}

} // namespace

namespace {

// Reading shorter than this shows no box, so that a usual start does not flicker.
constexpr int QuietReadingMs = 300;

// The players' lines, each read on a thread of its own: a slow or stalled file server shows a box that can be
// cancelled instead of a window that no longer answers. nullopt when cancelled.
std::optional<std::vector<TPracticeLines>> ReadPracticeLines(const std::string& root,
                                                             const std::vector<std::string>& names, QWidget* parent) {
    std::vector<TLinesInBackground> reading;
    for (const std::string& name : names) {
        reading.emplace_back(root, name);
    }
    const auto allRead = [&reading] {
        return std::all_of(reading.begin(), reading.end(),
                           [](const TLinesInBackground& r) { return r.Ready() != nullptr; });
    };
    if (!allRead()) {
        QProgressDialog box(QStringLiteral("Der Lernstand wird gelesen…"), QStringLiteral("Abbrechen"), 0, 0, parent);
        box.setWindowTitle(QStringLiteral("Üben"));
        box.setWindowModality(Qt::ApplicationModal);
        box.setMinimumDuration(QuietReadingMs);
        box.setValue(0);
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (allRead()) {
                loop.quit();
            }
        });
        QObject::connect(&box, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        poll.start();
        loop.exec();
        if (!allRead()) {
            return std::nullopt;
        }
    }
    std::vector<TPracticeLines> lines;
    for (const TLinesInBackground& r : reading) {
        lines.push_back(*r.Ready());
    }
    return lines;
}

} // namespace

TTitelBild::TTitelBild(QWidget* parent) : TTitelBild(LoadConfig(), parent) {}

TTitelBild::TTitelBild(TConfig config, QWidget* parent)
    : QMainWindow(parent), PracticeToday([] {
          return RecordDay(ThePlatform().CalendarDay().toString(Qt::ISODate).toStdString()).value_or(0);
      }) {
    Config = std::move(config);
    TitelBild = this;
    InitTafoloResources();
    setObjectName(QStringLiteral("TitelBild"));
    setWindowTitle(QStringLiteral("Tafolo v1.0"));
    // The picture says nothing to a blind child: how a game starts is read with the window's name.
    setAccessibleDescription(TitleHowTo);
    // Decoding the picture and the icons takes about as long as building the menu and the panel: they are
    // decoded on a thread of their own meanwhile, and shown once the widgets stand.
    std::future<TTitlePictures> pictures = std::async(std::launch::async, DecodeTitlePictures);
    // A single border of fixed size with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    QPalette silver = client->palette();
    silver.setColor(QPalette::Window, ToQColor(clSilver));
    client->setPalette(silver);
    client->setAutoFillBackground(true);
    client->setFont(FormFont(client->font()));
    setCentralWidget(client);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    // A picture has no text of its own for a screen reader to read.
    Image1->setAccessibleName(QStringLiteral("Titelbild: Tafolo"));

    CreateMenu();
    CreatePanel();
    FormCreate();
    ShowPictures(pictures.get());
}

void TTitelBild::ShowPictures(const TTitlePictures& pictures) {
    Image1->setPixmap(QPixmap::fromImage(pictures.Picture));
    // The 16-pixel icon in the title bar, the larger ones for task bars and switchers. The window system gets
    // every size in one property before the window appears, so it stops at 64 pixels; larger views take the
    // installed theme icon of the desktop entry.
    QIcon icon;
    for (const QImage& image : pictures.Icons) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    // Every window of the program shows it, this one included.
    QApplication::setWindowIcon(icon);
}

TTitelBild::~TTitelBild() {
    if (TitelBild == this) {
        TitelBild = nullptr;
    }
}

void TTitelBild::CreateMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    setMenuBar(MainMenu1);

    auto menu = [](QMenuBar* bar, const char* name, const QString& text) {
        QMenu* m = bar->addMenu(text);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QString& text, void (TTitelBild::*handler)(),
                       const QKeySequence& shortcut = {}) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };

    Plus1 = menu(MainMenu1, "Plus1", QStringLiteral("&Plus"));
    Minus1 = menu(MainMenu1, "Minus1", QStringLiteral("&Minus"));
    Mal1 = menu(MainMenu1, "Mal1", QStringLiteral("M&al"));
    Geteilt1 = menu(MainMenu1, "Geteilt1", QStringLiteral("&Geteilt"));
    Spezial1 = menu(MainMenu1, "Spezial1", QStringLiteral("&Spezial"));
    Verschiedenes1 = menu(MainMenu1, "Verschiedenes1", QStringLiteral("&Info"));

    // Items above the exercises.
    Einstellungen1 = item(Spezial1, "Einstellungen1", QStringLiteral("&Einstellungen"),
                          &TTitelBild::Einstellungen1Click, QKeySequence(Qt::CTRL | Qt::Key_E));
    N8 = separator(Spezial1, "N8");

    for (const TTaskKind& kind : TaskKinds()) {
        QMenu* m = ExerciseMenu(kind.Menu);
        if (!kind.SeparatorBefore.empty()) {
            separator(m, std::string(kind.SeparatorBefore).c_str());
        }
        QAction* a = m->addAction(QString::fromUtf8(kind.MenuText.data(), qsizetype(kind.MenuText.size())));
        a->setObjectName(QString::fromUtf8(kind.ItemName.data(), qsizetype(kind.ItemName.size())));
        if (kind.ShortcutKey != 0) {
            // Qt's codes of the letter keys are the upper-case letters.
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(kind.ShortcutKey)));
        }
        connect(a, &QAction::triggered, this, [this, code = kind.Code] { StartExercise(code); });
    }

    // Items below the exercises.
    N2 = separator(Plus1, "N2");
    SetupPlus = item(Plus1, "SetupPlus", QStringLiteral("E&instellungen"), &TTitelBild::SetupPlusClick);
    N3 = separator(Minus1, "N3");
    MinusSetup = item(Minus1, "MinusSetup", QStringLiteral("E&instellungen"), &TTitelBild::MinusSetupClick);
    Info1 = item(Verschiedenes1, "Info1", QStringLiteral("&Programm"), &TTitelBild::InfoClick);
    Ueben = item(Verschiedenes1, "Ueben", QStringLiteral("&Tipps zum Üben"), &TTitelBild::UebenClick);
    Bingokarten = item(Spezial1, "Bingokarten", QStringLiteral("&Bingokarten drucken…"), &TTitelBild::BingokartenClick);
    FehlerUeben = item(Spezial1, "FehlerUeben", QStringLiteral("&Üben…"), &TTitelBild::FehlerUebenClick);
    Lernstand1 = item(Spezial1, "Lernstand1", QStringLiteral("Lerns&tand…"), &TTitelBild::LernstandClick);
    NReihen = separator(Mal1, "NReihen");
    ReihenWaehlen = item(Mal1, "ReihenWaehlen", QStringLiteral("&Reihen wählen…"), &TTitelBild::ReihenWaehlenClick);

    // "&Ende" is a command on the menu bar itself, not a menu.
    Ende1 = MainMenu1->addAction(QStringLiteral("&Ende"));
    Ende1->setObjectName(QStringLiteral("Ende1"));
    connect(Ende1, &QAction::triggered, this, &TTitelBild::Ende1Click);
}

QMenu* TTitelBild::ExerciseMenu(TKindMenu menu) {
    switch (menu) {
    case TKindMenu::Plus:
        return Plus1;
    case TKindMenu::Minus:
        return Minus1;
    case TKindMenu::Mal:
        return Mal1;
    case TKindMenu::Geteilt:
        return Geteilt1;
    case TKindMenu::Spezial:
        break;
    case TKindMenu::AddiereGeschickt:
        // The submenu sits in "Spezial" where its first exercise comes.
        if (!Addieregeschickt1) {
            Addieregeschickt1 = Spezial1->addMenu(QStringLiteral("&Addiere geschickt"));
            Addieregeschickt1->setObjectName(QStringLiteral("Addieregeschickt1"));
            Addieregeschickt1->menuAction()->setObjectName(QStringLiteral("Addieregeschickt1"));
        }
        return Addieregeschickt1;
    }
    return Spezial1;
}

void TTitelBild::CreatePanel() {
    QWidget* client = centralWidget();

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(6, 4, 395, 286);
    Panel1->hide();

    GroupBox1 = new QGroupBox(QStringLiteral(" Einstellungen "), client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setAutoFillBackground(true);
    GroupBox1->setGeometry(26, 14, 356, 267);
    GroupBox1->hide();

    SetupOK = new QPushButton(QStringLiteral("&Ok"), GroupBox1);
    SetupOK->setObjectName(QStringLiteral("SetupOK"));
    SetupOK->setGeometry(59, 226, 80, 31);
    // Outside a dialog Qt knows no default button: Enter reaches it through keyPressEvent.
    SetupOK->setDefault(true);
    SetupOK->setAutoDefault(true);
    connect(SetupOK, &QPushButton::clicked, this, &TTitelBild::SetupOKClick);

    SetupBreak = new QPushButton(QStringLiteral("&Abbruch"), GroupBox1);
    SetupBreak->setObjectName(QStringLiteral("SetupBreak"));
    SetupBreak->setGeometry(217, 226, 80, 31);
    SetupBreak->setAutoDefault(true);
    connect(SetupBreak, &QPushButton::clicked, this, &TTitelBild::SetupBreakClick);

    Zahlenbereich = new TRadioGroup(QStringLiteral("Zahlenbereich"), QStringLiteral(" &Zahlenbereich "),
                                    {QStringLiteral("Zahlen bis    &10"), QStringLiteral("Zahlen bis    &20"),
                                     QStringLiteral("&Zahlen bis  100"), QStringLiteral("Za&hlen bis 1000"),
                                     QStringLiteral("&ganze Zehner")},
                                    2, GroupBox1);
    Zahlenbereich->setGeometry(20, 30, 316, 99);
    Zahlenbereich->SetItemIndex(2);

    ZehnerUeber = new TRadioGroup(
        QStringLiteral("ZehnerUeber"), QStringLiteral(" Z&ehnerübergang "),
        {QStringLiteral("Aufgaben &mit Zehnerübergang"), QStringLiteral("Aufgaben &ohne Zehnerübergang")}, 1,
        GroupBox1);
    ZehnerUeber->setGeometry(20, 138, 316, 80);
    ZehnerUeber->SetItemIndex(0);

    QWidget::setTabOrder(SetupOK, SetupBreak);
    QWidget::setTabOrder(SetupBreak, Zahlenbereich);
    QWidget::setTabOrder(Zahlenbereich, ZehnerUeber);
}

void TTitelBild::FormCreate() {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            AppDeactivate();
        }
    });

    // The outer size counts the caption and the border but, as on the desktop the window was designed on,
    // not the menu bar: the picture area below the menu bar keeps its designed size.
    SetWindowSize(this, 406, 340);
    setFixedSize(width(), height() + MainMenu1->sizeHint().height());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SetWindowPos(this, screen.width() / 2 - WindowWidth(this) / 2, screen.height() / 2 - WindowHeight(this) / 2 - 40);

    Image1->setGeometry(0, 0, screen.width(), screen.height());
    Image1->lower();

    Exercise.PlayerName1.clear();
    Exercise.PlayerName2 = "PC";
    LoginNameText = LoginName();
    setWindowTitle(windowTitle() + QLatin1Char(' ') + QString::fromStdString(LoginNameText));
    if (!LoginNameText.empty()) {
        Exercise.PlayerName1 = FirstChars(ReadUserConfigValue(Config, LoginNameText));
    }
    if (Exercise.PlayerName1.empty()) {
        Exercise.PlayerName1 = "Mensch";
    }
    // A school switches reading aloud on for every child ("Vorlesen=ja", perhaps "Sprechtempo=-2").
    Exercise.ReadAloud = AsciiUpper(Config.Value("Vorlesen")) == "JA";
    const std::optional<int32_t> rate = TryStrToInt(Config.Value("Sprechtempo"));
    Exercise.SpeechRate = rate ? std::clamp(*rate, SlowestSpeech, FastestSpeech) : 0;
    Exercise.PlayerName1[0] = AsciiUpper(Exercise.PlayerName1[0]);
    Exercise.MaxNumber = 100;
    Exercise.NumberStep = 1;
    Exercise.CarryAllowed = true;
}

void TTitelBild::StartIt(const QString& caption, int kind) {
    StartGame(caption, kind, 0, {});
}

void TTitelBild::StartGame(const QString& caption, int kind, uint16_t tables, std::vector<TPracticeFact> practice,
                           const std::string& planId) {
    if ((Exercise.PlayerName1 == "Mensch" || Exercise.PlayerName2 == "Mensch") && Einstell) {
        Einstell->exec();
    }
    Exercise.TaskKind = kind;
    if (!BingoForm) {
        return;
    }
    // Tables and practice belong to this game only; the menu's next exercise is a usual one.
    TExercise game = Exercise;
    game.Tables = tables;
    game.PracticeFacts = std::move(practice);
    game.PlanId = planId;
    BingoForm->TitleWindow = this;
    BingoForm->Init(game);
    BingoForm->setWindowTitle(caption);
    hide();
    BingoForm->raise();
    BingoForm->activateWindow();
    BingoForm->exec();
    // The game window's close handler shows this window; a game window closed any other way must not
    // leave the program without a visible window.
    if (!isVisible()) {
        show();
    }
    // A game may have brought the plan on; the player may have changed in the settings. A plan's game is
    // counted from the record, so its lines are let reach the disk first, for a moment at most.
    if (!planId.empty() && BingoForm && BingoForm->Keeper != nullptr) {
        BingoForm->Keeper->WaitForRecord(std::chrono::seconds(1));
    }
    if (PlanPanel != nullptr) {
        PlanPanel->Refresh(Exercise.PlayerName1);
    }
}

void TTitelBild::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Once the window is on the screen (its first paint), not before: the plans are nothing it waits for.
    if (!PlanAsked) {
        PlanAsked = true;
        QTimer::singleShot(0, this, &TTitelBild::ReadPlan);
    }
}

void TTitelBild::ReadPlan() {
    if (PlanPanel == nullptr) {
        QWidget* client = centralWidget();
        PlanPanel = new TPlanPanel(client);
        PlanPanel->setGeometry(4, client->height() - 64, client->width() - 8, 60);
        connect(PlanPanel, &TPlanPanel::StartPlan, this, &TTitelBild::StartPlanGame);
        // A screen reader reads the plan with the window, before the menu.
        connect(PlanPanel, &TPlanPanel::Read, this, [this] {
            setAccessibleDescription(PlanPanel->Plan() ? PlanPanel->PlanText->text() +
                                                             QStringLiteral(". Alt+W startet ihn. ") + TitleHowTo
                                                       : TitleHowTo);
        });
    }
    PlanPanel->Refresh(Exercise.PlayerName1);
}

void TTitelBild::StartPlanGame(const TPlan& plan) {
    TExercise game = Exercise;
    game.TaskKind = plan.Kind;
    game.Tables = KindTakesTables(plan.Kind) ? plan.Tables : 0;
    const TTaskKind* entry = FindTaskKind(plan.Kind);
    if (entry == nullptr) {
        return;
    }
    const QString what = game.Tables != 0 ? QString::fromStdString(TablesCaption(game))
                                          : QString::fromStdString(KindCaption(*entry, Exercise.MaxNumber));
    StartGame(QStringLiteral("Wochenplan – ") + what, plan.Kind, game.Tables, {}, plan.Id);
}

void TTitelBild::StartExercise(int32_t kind) {
    if (const TTaskKind* entry = FindTaskKind(kind)) {
        StartIt(QString::fromStdString(KindCaption(*entry, Exercise.MaxNumber)), kind);
    }
}

void TTitelBild::StartExercise(const TExerciseOptions& options, bool practice, const std::string& practicePlayer) {
    Zahlenbereich->SetItemIndex(static_cast<int>(options.Range));
    ZehnerUeber->SetItemIndex(options.CarryAllowed ? 0 : 1);
    ApplyExerciseOptions(Exercise, options);
    Exercise.Tables = 0;
    if (practice) {
        StartPractice(options.Kind, practicePlayer);
    } else if (options.Tables != 0) {
        StartTables(options.Kind, options.Tables);
    } else {
        StartExercise(options.Kind);
    }
}

void TTitelBild::StartTables(int32_t kind, uint16_t tables) {
    TExercise game = Exercise;
    game.TaskKind = kind;
    game.Tables = tables;
    StartGame(QString::fromStdString(TablesCaption(game)), kind, tables, {});
}

void TTitelBild::StartPractice(int32_t kind, const std::string& playerName) {
    if ((Exercise.PlayerName1 == "Mensch" || Exercise.PlayerName2 == "Mensch") && Einstell) {
        Einstell->exec();
    }
    const TRecordPlace place = RecordPlaceFor(Config);
    if (place.Off || place.Folder.empty()) {
        ThePlatform().ShowMessage(QStringLiteral("Es wird kein Lernstand geführt, darum gibt es nichts zu üben."));
        return;
    }
    const auto nameOf = [this](int player) { return player == 1 ? Exercise.PlayerName1 : Exercise.PlayerName2; };
    std::vector<int> humans;
    for (const int player : {1, 2}) {
        if (nameOf(player) != "PC" && (playerName.empty() || nameOf(player) == playerName)) {
            humans.push_back(player);
        }
    }
    if (humans.empty()) {
        ThePlatform().ShowMessage(playerName.empty()
                                      ? QStringLiteral("Üben geht nur, wenn ein Mensch mitspielt.")
                                      : QStringLiteral("„%1“ spielt nicht mit: die Spieler sind %2 und %3.")
                                            .arg(QString::fromStdString(playerName),
                                                 QString::fromStdString(Exercise.PlayerName1),
                                                 QString::fromStdString(Exercise.PlayerName2)));
        return;
    }
    if (!BingoForm) {
        return;
    }
    const int32_t today = PracticeToday();
    const std::vector<TRecordLine> none;
    const std::vector<TRecordLine>& decided = BingoForm->Keeper ? BingoForm->Keeper->DecidedLines() : none;
    std::vector<std::string> names;
    for (const int player : humans) {
        names.push_back(nameOf(player));
    }
    const std::optional<std::vector<TPracticeLines>> read = ReadPracticeLines(place.Folder, names, this);
    if (!read) {
        return;
    }
    const std::vector<TPracticeLines>& lines = *read;
    std::vector<TUebenPlayer> players;
    for (std::size_t i = 0; i < humans.size(); ++i) {
        const int player = humans[i];
        std::vector<TPracticeKind> kinds = PracticeKinds(lines[i].With(decided), today);
        if (kind != 0) {
            std::erase_if(kinds, [kind](const TPracticeKind& k) { return k.Kind != kind; });
        }
        players.push_back({QString::fromStdString(nameOf(player)), player, std::move(kinds)});
    }
    int practising = 0;
    int32_t practised = 0;
    const TUebenPlayer& first = players.front();
    if (kind != 0 && players.size() == 1 && (first.Kinds.empty() || first.Kinds[0].Open + first.Kinds[0].Due > 0)) {
        if (first.Kinds.empty()) {
            const TTaskKind* entry = FindTaskKind(kind);
            ThePlatform().ShowMessage(
                QStringLiteral("Bei %1 gibt es in „%2“ nichts zu üben: keine offenen, fälligen oder unsicheren "
                               "Aufgaben.")
                    .arg(first.Name, entry ? QString::fromUtf8(entry->HelpName.data(),
                                                               static_cast<qsizetype>(entry->HelpName.size()))
                                           : QString::number(kind)));
            return;
        }
        practising = first.Player;
        practised = kind;
    } else {
        // Who practises and what; with nothing open or due the dialog says so and offers the unsure facts.
        TUebenDialog dialog(players, this);
        if (dialog.exec() != QDialog::Accepted || dialog.Kind() == 0) {
            return;
        }
        practising = dialog.Player();
        practised = dialog.Kind();
    }
    const TTaskKind* entry = FindTaskKind(practised);
    if (entry == nullptr) {
        return;
    }
    const std::size_t chosen = practising == humans.front() ? 0 : 1;
    TPracticeSet set;
    TBingoModel& model = BingoForm->Model();
    // Every deal, "Nochmal" included, takes the facts from what was decided so far.
    model.SetDealer([&](TExercise& game) {
        game.PracticePlayer = practising;
        const std::vector<TRecordLine>& sofar = BingoForm->Keeper ? BingoForm->Keeper->DecidedLines() : none;
        game.PracticeFacts = set.Deal(game, PracticeCandidates(lines[chosen].With(sofar), practised, today, true));
    });
    const QMetaObject::Connection observer =
        connect(&model, &TBingoModel::MoveDecided, this, [&set, practising](const TMoveOutcome& outcome) {
            if (outcome.Mover == practising) {
                set.Observe(outcome.Task, outcome.IsRight());
            }
        });
    const QString caption = QString::fromStdString(KindCaption(*entry, Exercise.MaxNumber));
    StartGame(caption + QStringLiteral(" – Üben"), entry->Code, 0, {});
    disconnect(observer);
    model.SetDealer({});
}

void TTitelBild::AppDeactivate() {
    if (BingoForm && BingoForm->Timer1) {
        BingoForm->Timer1->stop();
    }
}

void TTitelBild::PlusMinusSetup() {
    GroupBox1->show();
    Panel1->show();
    Panel1->raise();
    GroupBox1->raise();
    RememberedNumberStep = Exercise.NumberStep;
    RememberedMaxNumber = Exercise.MaxNumber;
    // Keyboard users start on the chosen number range.
    if (QRadioButton* chosen = Zahlenbereich->Item(Zahlenbereich->ItemIndex())) {
        chosen->setFocus();
    }
}

void TTitelBild::SetupPlusClick() {
    GroupBox1->setTitle(QStringLiteral(" Einstellungen für Plus-Augaben "));
    PlusMinusSetup();
}

void TTitelBild::MinusSetupClick() {
    GroupBox1->setTitle(QStringLiteral(" Einstellungen für Minus-Augaben "));
    PlusMinusSetup();
}

void TTitelBild::SetupOKClick() {
    GroupBox1->hide();
    Panel1->hide();
    // The items stand in the order of TNumberRange.
    const int range = Zahlenbereich->ItemIndex();
    if (range >= 0 && range <= static_cast<int>(TNumberRange::WholeTens)) {
        ApplyNumberRange(Exercise, static_cast<TNumberRange>(range));
    } else {
        Exercise.NumberStep = 1;
    }
    switch (ZehnerUeber->ItemIndex()) {
    case 0:
        Exercise.CarryAllowed = true;
        break;
    case 1:
        Exercise.CarryAllowed = false;
        break;
    default:
        break;
    }
}

void TTitelBild::SetupBreakClick() {
    GroupBox1->hide();
    Panel1->hide();
    Exercise.NumberStep = RememberedNumberStep;
    Exercise.MaxNumber = RememberedMaxNumber;
}

void TTitelBild::keyPressEvent(QKeyEvent* event) {
    // Enter that no focused button took confirms the shown number-range panel; the number pad's Enter too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GroupBox1->isVisible() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        SetupOK->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TTitelBild::Einstellungen1Click() {
    if (Einstell) {
        Einstell->exec();
    }
    if (PlanPanel != nullptr) {
        PlanPanel->Refresh(Exercise.PlayerName1);
    }
}

void TTitelBild::BingokartenClick() {
    TKartenDialog dialog(Exercise, this);
    dialog.exec();
}

void TTitelBild::ReihenWaehlenClick() {
    TReihenDialog dialog(ChosenTables, ChosenTablesKind, this);
    if (dialog.exec() != QDialog::Accepted || dialog.Tables() == 0) {
        return;
    }
    ChosenTables = dialog.Tables();
    ChosenTablesKind = dialog.Kind();
    StartTables(ChosenTablesKind, ChosenTables);
}

void TTitelBild::FehlerUebenClick() {
    StartPractice(0, {});
}

// Over the configured record folder; without one the window offers the choice of a folder.
void TTitelBild::LernstandClick() {
    const TRecordPlace place = RecordPlaceFor(Config);
    TLernstand window(place.Off ? QString() : QString::fromStdString(place.Folder), this);
    window.exec();
}

void TTitelBild::InfoClick() {
    ThePlatform().MessageDlgPos(ProgramInfoText, TMsgDlgType::mtInformation, 50, 50);
}

void TTitelBild::UebenClick() {
    ThePlatform().MessageDlgPos(PracticeTipsText, TMsgDlgType::mtInformation, 50, 50);
}

void TTitelBild::Ende1Click() {
    close();
}
