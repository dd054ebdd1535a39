// A screen reader names every control of the title window, its menus, the number-range panel and the
// settings dialog in German: picture, slider and edits included, which carry no text of their own.

#include "tests/support/AppTestSupport.h"
#include "tests/support/ProgramWindows.h"

#include "app/Einstellungen.h"
#include "app/Main.h"
#include "tests/support/TestPlatform.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Roles a user operates or that stand for content of their own (the picture).
bool Interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Every interactive interface below `iface` whose name is empty, as "role at object name".
void Unnamed(QAccessibleInterface* iface, QStringList& missing, QStringList& named, int depth = 0) {
    if (iface == nullptr || depth > 12) {
        return;
    }
    const QString name = iface->text(QAccessible::Name);
    const QAccessible::Role role = iface->role();
    if (Interactive(role) && !(role == QAccessible::MenuItem && iface->state().invisible)) {
        const QString who = iface->object() != nullptr ? iface->object()->objectName() : QStringLiteral("?");
        if (name.trimmed().isEmpty()) {
            missing << QStringLiteral("%1 (role %2)").arg(who).arg(int(role));
        } else {
            named << name;
        }
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        Unnamed(iface->child(i), missing, named, depth + 1);
    }
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatformScope> Platform;
    std::unique_ptr<ScratchDir> Dir;

private slots:
    void init() {
        Platform = std::make_unique<TestPlatformScope>();
        Dir = std::make_unique<ScratchDir>();
        CreateProgramWindows();
    }

    void cleanup() {
        DeleteProgramWindows();
        Dir.reset();
        Platform.reset();
    }

    void everyControlOfTheShellHasAName() {
        // The number-range panel shown, as a user finds it after "E&instellungen".
        TitelBild->SetupPlusClick();
        TitelBild->show();
        QVERIFY(QTest::qWaitForWindowExposed(TitelBild));
        QStringList missing;
        QStringList named;
        Unnamed(QAccessible::queryAccessibleInterface(TitelBild), missing, named);
        for (QMenu* menu : TitelBild->findChildren<QMenu*>()) {
            Unnamed(QAccessible::queryAccessibleInterface(menu), missing, named);
        }
        Unnamed(QAccessible::queryAccessibleInterface(Einstell), missing, named);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        // The walk reached the window's content and the dialog, not only an empty frame.
        for (const QString& expected : {QStringLiteral("Titelbild: Tafolo"), QStringLiteral("Cursorgeschwindigkeit")}) {
            QVERIFY2(std::any_of(named.cbegin(), named.cend(),
                                 [&](const QString& name) { return name.trimmed() == expected; }),
                     qPrintable(expected));
        }
        // Names are read out: access-key ampersands do not belong in them.
        for (const QString& name : named) {
            QVERIFY2(!name.contains(QLatin1Char('&')), qPrintable(name));
        }
        TitelBild->hide();
    }

    // Controls without a caption of their own take their German name from what stands next to them.
    void uncaptionedControlsAreNamedInGerman_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::newRow("title picture") << "Image1"
                                       << "Titelbild: Tafolo";
        QTest::newRow("pointer speed") << "TrackBar1"
                                       << "Cursorgeschwindigkeit";
        QTest::newRow("thinking time") << "Edit3"
                                       << "maximale Bedenkzeit";
        QTest::newRow("player 1") << "Edit1"
                                  << "1. Spieler";
        QTest::newRow("player 2") << "Edit2"
                                  << "2. Spieler";
        // Groups inside the panel's group box: not the outer caption.
        QTest::newRow("number range") << "Zahlenbereich"
                                      << "Zahlenbereich";
        QTest::newRow("carry") << "ZehnerUeber"
                               << "Zehnerübergang";
        QTest::newRow("kind of game") << "SpielArt"
                                      << "Spielart";
    }
    void uncaptionedControlsAreNamedInGerman() {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QWidget* widget = TitelBild->findChild<QWidget*>(which);
        if (widget == nullptr) {
            widget = Einstell->findChild<QWidget*>(which);
        }
        QVERIFY(widget != nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->text(QAccessible::Name).trimmed(), name);
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "tst_accessible_names.moc"
