// The player settings dialog (TEinstell): game kind, names, pointer speed and thinking time.
#include "app/Einstellungen.h"

#include "app/FormLook.h"
#include "app/RadioGroup.h"
#include "platform/Platform.h"
#include "tools/BingoBoard.h"
#include "tools/IntParse.h"
#include "tools/MyTools.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>

// Points to the dialog built last: the constructor sets it and the destructor clears it, so it is
// null while no dialog exists.
TEinstell* Einstell = nullptr;

namespace {

// Background of a name edit that holds "PC" for the computer. The system colour meant for it is black in
// this program's colour table, which would hide the name; a light grey reads as "not for typing".
const QColor GreyedBackground(212, 212, 212);

// An edit a player types into is white; one that holds the computer is disabled and greyed.
void SetTypable(QLineEdit* edit, bool typable) {
    edit->setEnabled(typable);
    QPalette palette = edit->palette();
    // Set without a colour group, Base applies to the disabled state too. That is what lets the
    // grey show, because the edit holding the computer is the disabled one.
    palette.setColor(QPalette::Base, typable ? ToQColor(clWindow) : GreyedBackground);
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    edit->setPalette(palette);
}

QString Stored(const std::string& name) {
    return QString::fromStdString(name);
}

} // namespace

// Keeps a reference to the settings, builds the controls at fixed pixel positions, then lets
// FormCreate fill in the names. Apart from those names, Settings is written only in OkButtonClick.
TEinstell::TEinstell(TExercise& settings, QWidget* parent) : QDialog(parent), Settings(settings) {
    Einstell = this;
    setObjectName(QStringLiteral("Einstell"));
    SetDialogLook(*this, QStringLiteral("Einstellungen"));
    setFixedSize(622, 446);

    SpielArt = new TRadioGroup(QStringLiteral("SpielArt"), QStringLiteral("Spielart"),
                               {QStringLiteral("&Mensch gegen Computer"), QStringLiteral("Mensch &gegen Mensch"),
                                QStringLiteral("&Computer gegen Mensch")},
                               1, this);
    SpielArt->setGeometry(20, 20, 218, 129);
    // Chosen before the signal is connected, so SpielArtClick cannot run while Edit1 and Edit2 are
    // still null.
    SpielArt->SetItemIndex(0);
    connect(SpielArt, &TRadioGroup::Click, this, &TEinstell::SpielArtClick);

    NamenBox = new QGroupBox(QStringLiteral("Namen der Spieler"), this);
    NamenBox->setObjectName(QStringLiteral("NamenBox"));
    NamenBox->setGeometry(276, 20, 326, 129);
    // The edit is a child of the group box, so its position counts from the box: x 89 inside a box
    // at x 276 stands at 365 in the dialog.
    Edit1 = new QLineEdit(NamenBox);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(89, 30, 217, 24);
    Label1 = new QLabel(QStringLiteral("&1. Spieler"), NamenBox);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 30, 66, 24);
    // A label's underlined key works only through a buddy: Alt+1 then puts the cursor into Edit1.
    Label1->setBuddy(Edit1);
    Edit2 = new QLineEdit(NamenBox);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(89, 79, 217, 24);
    Label2 = new QLabel(QStringLiteral("&2. Spieler"), NamenBox);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 79, 66, 24);
    Label2->setBuddy(Edit2);

    ZeitBox = new QGroupBox(QStringLiteral("maximale &Bedenkzeit"), this);
    ZeitBox->setObjectName(QStringLiteral("ZeitBox"));
    ZeitBox->setGeometry(20, 177, 218, 90);
    // OkButtonClick reads this text back as a whole number, so the starting text has to be one as
    // well. 0 means no time limit.
    Edit3 = new QLineEdit(QStringLiteral("30"), ZeitBox);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(20, 20, 50, 24);
    Label6 = new QLabel(QStringLiteral("0 für ein Spiel ohne Zeitlimit!"), ZeitBox);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->move(20, 59);
    Label6->adjustSize();

    SpeedBox = new QGroupBox(QStringLiteral("C&ursorgeschwindigkeit"), this);
    SpeedBox->setObjectName(QStringLiteral("SpeedBox"));
    SpeedBox->setGeometry(276, 177, 326, 90);
    TrackBar1 = new QSlider(Qt::Horizontal, SpeedBox);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(10, 20, 306, 30);
    // The slider position is stored unchanged as CursorStep, so this range is also the range of
    // steps the dialog can give: 1 to 7.
    TrackBar1->setRange(1, 7);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setValue(2);
    Label3 = new QLabel(QStringLiteral("langsam"), SpeedBox);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(10, 59);
    Label3->adjustSize();
    Label4 = new QLabel(QStringLiteral("mittel"), SpeedBox);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(148, 59);
    Label4->adjustSize();
    Label5 = new QLabel(QStringLiteral("schnell"), SpeedBox);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->move(276, 59);
    Label5->adjustSize();

    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(118, 295, 80, 41);
    // Enter confirms the dialog from the edits as well.
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TEinstell::OkButtonClick);
    EscButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    EscButton->setObjectName(QStringLiteral("EscButton"));
    EscButton->setGeometry(384, 295, 80, 41);
    connect(EscButton, &QPushButton::clicked, this, &TEinstell::EscButtonClick);

    VorlesenBox = new QGroupBox(QStringLiteral("Vorlesen"), this);
    VorlesenBox->setObjectName(QStringLiteral("VorlesenBox"));
    VorlesenBox->setGeometry(20, 356, 582, 70);
    Vorlesen = new QCheckBox(QStringLiteral("Aufgaben &vorlesen (Taste W: noch einmal)"), VorlesenBox);
    Vorlesen->setObjectName(QStringLiteral("Vorlesen"));
    Vorlesen->setGeometry(20, 28, 300, 24);
    Vorlesen->setChecked(Settings.ReadAloud);
    auto* rateLabel = new QLabel(QStringLiteral("Sprech&tempo"), VorlesenBox);
    rateLabel->setGeometry(330, 28, 90, 24);
    Sprechtempo = new QSlider(Qt::Horizontal, VorlesenBox);
    Sprechtempo->setObjectName(QStringLiteral("Sprechtempo"));
    Sprechtempo->setGeometry(420, 24, 142, 30);
    // The range comes before the value: a slider clamps what it is given, and its range before
    // this call is 0 to 99. A stored rate outside the two limits moves to the nearer one.
    Sprechtempo->setRange(SlowestSpeech, FastestSpeech);
    Sprechtempo->setSingleStep(1);
    Sprechtempo->setPageStep(1);
    Sprechtempo->setTickPosition(QSlider::TicksBelow);
    Sprechtempo->setValue(Settings.SpeechRate);
    Sprechtempo->setAccessibleName(QStringLiteral("Sprechtempo"));
    rateLabel->setBuddy(Sprechtempo);

    // Each call puts its second control right after its first, so the calls must run along the
    // chain. A new control has to be linked in between two neighbours.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, TrackBar1);
    setTabOrder(TrackBar1, OkButton);
    setTabOrder(OkButton, EscButton);
    setTabOrder(EscButton, Vorlesen);
    setTabOrder(Vorlesen, Sprechtempo);
    setTabOrder(Sprechtempo, SpielArt->Item(0));
    setTabOrder(SpielArt->Item(0), SpielArt->Item(1));
    setTabOrder(SpielArt->Item(1), SpielArt->Item(2));

    // Only now do the edits exist that FormCreate writes to.
    FormCreate();
    // The first showing starts at the start of the tab order, the name of player 1, not at the game kind
    // that was created first.
    Edit1->setFocus();
}

TEinstell::~TEinstell() {
    // A dialog built later may have taken over the pointer; then it must stay as it is.
    if (Einstell == this) {
        Einstell = nullptr;
    }
}

// Starts with the human as player 1 against the computer, matching the game kind chosen in the
// constructor. Both names go through FirstChars and back into Settings at once, before any click
// on Ok, so FormActivate and SpielArtClick find them there.
void TEinstell::FormCreate() {
    Edit2->setText(QStringLiteral("PC"));
    SetTypable(Edit2, false);
    Edit1->setText(Stored(Settings.PlayerName1));
    SetTypable(Edit1, true);
    Settings.PlayerName1 = FirstChars(Edit1->text().toStdString());
    Settings.PlayerName2 = FirstChars(Edit2->text().toStdString());
}

void TEinstell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return; // the window system showing it again (after minimising, say) is no new showing
    }
    // The reminder comes once the dialog is on the screen, so that the child sees where to type.
    QTimer::singleShot(0, this, [this] {
        // The user may have closed the dialog before the timer came round; then no reminder
        // appears. With the dialog as its context, the timer also does nothing once the dialog is
        // destroyed.
        if (isVisible()) {
            FormActivate();
        }
    });
}

void TEinstell::FormActivate() {
    // Looks at the stored names, not at the edits. "Mensch" is the name SpielArtClick fills in
    // where a human has none yet.
    if (Settings.PlayerName1 == "Mensch" || Settings.PlayerName2 == "Mensch") {
        ThePlatform().ShowMessage(QStringLiteral("Bitte gib deinen Namen ein!"));
    }
}

// Fills the edits for the chosen game kind from the names in Settings. Names typed but not yet
// confirmed with Ok are therefore replaced when the kind changes.
void TEinstell::SpielArtClick() {
    switch (SpielArt->ItemIndex()) {
    case 0:
        Edit2->setText(QStringLiteral("PC"));
        SetTypable(Edit2, false);
        // After a confirmed game of computer against human, PlayerName1 is "PC". Switching back
        // must not name the human so: with "PC" and "Anna" stored, Edit1 shows "Mensch" and Edit2
        // "PC".
        Edit1->setText(Settings.PlayerName1 == "PC" ? QStringLiteral("Mensch") : Stored(Settings.PlayerName1));
        SetTypable(Edit1, true);
        // Focus comes after SetTypable, since a disabled edit does not take it.
        Edit1->setFocus();
        break;
    case 1:
        Edit1->setText(Stored(Settings.PlayerName1));
        // Both names are shown as stored, so "PC" can stand here too, but in an edit that can be
        // typed into.
        Edit2->setText(Stored(Settings.PlayerName2));
        SetTypable(Edit1, true);
        SetTypable(Edit2, true);
        Edit1->setFocus();
        break;
    case 2:
        Edit1->setText(QStringLiteral("PC"));
        SetTypable(Edit1, false);
        Edit2->setText(Settings.PlayerName2 == "PC" ? QStringLiteral("Mensch") : Stored(Settings.PlayerName2));
        SetTypable(Edit2, true);
        Edit2->setFocus();
        break;
    default:
        break;
    }
}

void TEinstell::OkButtonClick() {
    // Two computers cannot play each other. The dialog stays open with the cursor in the first
    // name, and nothing is stored.
    if (Edit1->text() == QLatin1String("PC") && Edit2->text() == QLatin1String("PC")) {
        Edit1->setFocus();
        return;
    }
    // Checked before the first assignment below, so that a refused entry changes none of the
    // settings. An empty result means the text is no whole number.
    const std::optional<int32_t> seconds = TryStrToInt(Edit3->text().toStdString());
    if (!seconds) {
        ThePlatform().ShowMessage(QStringLiteral("Unerlaubtes Zeichen im Eingabefeld!"));
        Edit3->setFocus();
        return;
    }
    Settings.PlayerName1 = FirstChars(Edit1->text().toStdString());
    Settings.PlayerName2 = FirstChars(Edit2->text().toStdString());
    Settings.CursorStep = TrackBar1->value();
    Settings.ThinkTime = *seconds;
    Settings.ReadAloud = Vorlesen->isChecked();
    Settings.SpeechRate = Sprechtempo->value();
    accept();
}

void TEinstell::EscButtonClick() {
    // Writes nothing to Settings; the names FormCreate put there stay.
    reject();
}
